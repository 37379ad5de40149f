// The clock of captured media: milliseconds on the epoch's scale that never
// step backwards. It starts at the wall-clock time of its first use and then
// advances with a monotonic clock, so a change of the system time moves no
// frame or sound block out of order.
#pragma once

#include <cstdint>

namespace stagecapture {

// Capture time now, in milliseconds since the epoch; callable from any thread.
int64_t captureTimeMs();

} // namespace stagecapture
