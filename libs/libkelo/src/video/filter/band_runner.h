#pragma once

#include <functional>

namespace filter {

// Begins |work| on another thread, at once or later; false when no thread
// will run it.
using BandHelperStart = std::function<bool(std::function<void()> work)>;

// A free thread of Qt's global pool, if there is one: the pool's threads
// sleep while they have nothing to do.
bool startOnFreePoolThread(std::function<void()> work);

// Calls |band| once for every band from 0 to |count| - 1, on this thread and
// on up to |helpers| threads begun with |start|, each thread taking the next
// band not yet taken. A helper that begins once every band is taken finds
// nothing to do and never calls |band|: this thread never waits for a thread
// that has not begun, only sleeps until the bands others took have ended.
// The first exception a band throws is thrown here once every band has ended.
void runBands(int count, int helpers, const std::function<void(int band)>& band,
    const BandHelperStart& start = startOnFreePoolThread);

} // namespace filter
