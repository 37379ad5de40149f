/*
 * Adds the monotonic time elapsed since one fixed origin to the wall-clock reading stored with it.
 */
#include "stagecapture/capture_time.h"

#include <chrono>

namespace stagecapture {

namespace {

struct Origin {
    std::chrono::steady_clock::time_point monotonic = std::chrono::steady_clock::now();
    int64_t epochMs = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::system_clock::now().time_since_epoch())
                          .count();
};

} // namespace

int64_t captureTimeMs()
{
    // Initialised exactly once, even under concurrent first calls; with epochMs 5000, a call 250
    // ms later returns 5250.
    static const Origin origin;
    const auto elapsed = std::chrono::steady_clock::now() - origin.monotonic;
    return origin.epochMs + std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
}

} // namespace stagecapture
