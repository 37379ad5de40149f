#pragma once

// Holds every thread of a thread pool, so that work started meanwhile waits
// in the pool's queue until release().

#include <QSemaphore>
#include <QThreadPool>
#include <memory>

namespace testsupport {

class PoolBlocker {
public:
    explicit PoolBlocker(QThreadPool* pool = QThreadPool::globalInstance())
        : m_threads(pool->maxThreadCount())
    {
        for (int i = 0; i < m_threads; ++i) {
            // The tasks hold the semaphores too: a task that wakes from its
            // acquire after the blocker went still finds them alive.
            pool->start([state = m_state] {
                state->started.release();
                state->released.acquire();
                state->finished.release();
            });
        }
        m_state->started.acquire(m_threads);
    }

    // Releases the pool and waits until every holding task has returned, so
    // no pool thread is left waiting when the application ends.
    ~PoolBlocker()
    {
        release();
        m_state->finished.acquire(m_threads);
    }

    PoolBlocker(const PoolBlocker&) = delete;
    PoolBlocker& operator=(const PoolBlocker&) = delete;

    void release()
    {
        if (!m_released)
            m_state->released.release(m_threads);
        m_released = true;
    }

private:
    struct State {
        QSemaphore started;
        QSemaphore released;
        QSemaphore finished;
    };
    const std::shared_ptr<State> m_state = std::make_shared<State>();
    const int m_threads;
    bool m_released = false;
};

} // namespace testsupport
