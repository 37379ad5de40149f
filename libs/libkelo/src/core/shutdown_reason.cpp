#include "core/shutdown_reason.h"

std::ostream& operator<<(std::ostream& os, ShutdownReason reason)
{
    switch (reason) {
    case ShutdownReason::None:
        return os << "None";
    case ShutdownReason::Quitting:
        return os << "Quitting";
    case ShutdownReason::Updating:
        return os << "Updating";
    case ShutdownReason::ChangingRoom:
        return os << "ChangingRoom";
    }
    return os << "unknown reason";
}
