#include "video/filter/band_runner.h"

#include "sanitizer_handoff.h"

#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <mutex>

namespace {

// What the threads of one run share; a helper that begins late keeps it
// alive after the run has returned.
struct Bands {
    explicit Bands(int count)
        : count(count)
    {
    }
    const int count;
    std::atomic<int> next { 0 };
    std::atomic<int> finished { 0 };
    std::mutex errorMutex;
    std::exception_ptr error;
};

// Only a band taken reads |run|: once every band is taken the run may have
// returned and |run| gone.
void takeBands(Bands& state, const std::function<void(int)>* run)
{
    for (int band = state.next.fetch_add(1); band < state.count; band = state.next.fetch_add(1)) {
        try {
            (*run)(band);
        } catch (...) {
            const std::lock_guard lock(state.errorMutex);
            if (!state.error)
                state.error = std::current_exception();
        }
        if (state.finished.fetch_add(1, std::memory_order_acq_rel) + 1 == state.count)
            state.finished.notify_all();
    }
}

} // namespace

namespace filter {

bool startOnFreePoolThread(std::function<void()> work)
{
    return QThreadPool::globalInstance()->tryStart(std::move(work));
}

void runBands(int count, int helpers, const std::function<void(int band)>& band, const BandHelperStart& start)
{
    if (count <= 0)
        return;
    const auto state = std::make_shared<Bands>(count);
    const std::function<void(int)>* run = &band;
    helpers = std::clamp(helpers, 0, count - 1);
    for (int i = 0; i < helpers && state->next.load(std::memory_order_relaxed) < count; ++i) {
        sanitizer::handoffDone(state.get());
        const bool started = start([state, run] {
            sanitizer::handoffTaken(state.get());
            takeBands(*state, run);
            sanitizer::handoffDone(state.get());
        });
        if (!started)
            break;
    }
    takeBands(*state, run);
    // The bands others took write into the caller's pictures: they have
    // ended before this returns.
    for (int done = state->finished.load(std::memory_order_acquire); done < count;
         done = state->finished.load(std::memory_order_acquire))
        state->finished.wait(done, std::memory_order_acquire);
    sanitizer::handoffTaken(state.get());
    if (state->error)
        std::rethrow_exception(state->error);
}

} // namespace filter
