/*
 * Supplies the clock reading and the one-line text form of a failure record.
 */
#include "backend/error_info.h"

#include <chrono>

std::int64_t ErrorInfo::now()
{
    // duration_cast truncates, so 1.9 seconds gives 1.
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::ostream& operator<<(std::ostream& os, const ErrorInfo& info)
{
    // Values are written as they are, without quotes or escapes.
    return os << "ErrorInfo{timestamp=" << info.timestamp << ",service=" << info.service << ",method=" << info.method
              << ",endpoint=" << info.endpoint << ",endpointIP=" << info.endpointIP << ",status=" << info.status
              << ",requestId=" << info.requestId << ",error=" << info.error << "}";
}
