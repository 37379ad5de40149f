// Waiting in tests while the event loop keeps turning: queued signals from
// the audio threads arrive meanwhile.
#pragma once

#include <QCoreApplication>
#include <chrono>
#include <thread>

namespace audio_testing {

using namespace std::chrono_literals;

// True once |done| holds, false when |timeout| passed first.
template <class F> bool waitFor(F done, std::chrono::milliseconds timeout = 10000ms)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

} // namespace audio_testing
