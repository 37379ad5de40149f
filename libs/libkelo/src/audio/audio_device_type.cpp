#include "audio/audio_device_type.h"

std::ostream& operator<<(std::ostream& os, AudioDeviceType type)
{
    switch (type) {
    case AudioDeviceType::Input:
        return os << "input";
    case AudioDeviceType::Output:
        return os << "output";
    }
    return os << "unknown";
}
