// The direction of a device list.
#pragma once

#include <ostream>

enum class AudioDeviceType {
    Input = 0,
    Output = 1,
};

// "input", "output" or "unknown", as log fields show it.
std::ostream& operator<<(std::ostream& os, AudioDeviceType type);
