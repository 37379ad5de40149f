// What the engine makes asynchronously (a Loader with asynchronous: true, an
// asynchronous incubator) is made in short slices from the event loop: each
// slice creates for at most its time, then input, posted events and frames get
// their turn before the next. Slices follow one another for as long as
// anything incubates, whether or not a window draws frames: the controller a
// QQuickWindow hands out carries incubation on only after its own window's
// frames while animations run, so a scene rendered offscreen with the same
// engine (the stage capture's) never finished its loaders while the main
// window had nothing to draw.
//
// Making a view leaves much of what it took free again (the documents'
// compilation, the creator's bookkeeping), but the allocator keeps those pages.
// Once nothing has been made for a while after a creation, the free pages of
// every heap go back to the system, once.
#pragma once

#include <QBasicTimer>
#include <QObject>
#include <QQmlIncubationController>
#include <chrono>
#include <functional>

class IncubationController final : public QObject, public QQmlIncubationController {
public:
    // A third of a frame at 60 Hz, as Qt's own windows allow.
    static constexpr std::chrono::milliseconds defaultSlice{5};

    // How long the engine stays without creating before the free memory goes back.
    static constexpr std::chrono::milliseconds defaultReleaseDelay { 2000 };

    explicit IncubationController(std::chrono::milliseconds slice = defaultSlice, QObject* parent = nullptr);

    std::chrono::milliseconds slice() const { return m_slice; }
    // How many slices ran since the controller was made.
    int sliceCount() const { return m_sliceCount; }
    // How many times the free memory went back since the controller was made.
    int releaseCount() const { return m_releaseCount; }
    // What gives the free memory back (by default the C library's heap trim), and after
    // how long without creating.
    void setMemoryRelease(std::chrono::milliseconds delay, std::function<void()> release);

protected:
    void incubatingObjectCountChanged(int count) override;
    void timerEvent(QTimerEvent* event) override;

private:
    std::chrono::milliseconds m_slice;
    QBasicTimer m_timer;
    int m_sliceCount = 0;
    std::chrono::milliseconds m_releaseDelay = defaultReleaseDelay;
    std::function<void()> m_release;
    QBasicTimer m_releaseTimer;
    int m_releaseCount = 0;
};
