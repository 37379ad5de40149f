// What an encoder is built with: its queue bound and its clock.
#pragma once

#include <chrono>
#include <functional>

struct EncoderProperties {
    // The most raw frames waiting for encoding; 0 or less: no limit.
    int maxQueuedFrames = 0;
    // Every time the encoder reads goes through this clock.
    std::function<std::chrono::steady_clock::time_point()> timePointNow
        = [] { return std::chrono::steady_clock::now(); };
};
