// The record of one service failure: what every service emits in its
// serviceError signal and what the error-report service sends to the backend.
#pragma once

#include <QMetaType>
#include <cstdint>
#include <ostream>
#include <string>

struct ErrorInfo {
    // Whole seconds since the Unix epoch when the record was made.
    std::int64_t timestamp = 0;
    std::string service;
    std::string method;
    std::string endpoint;
    std::string endpointIP;
    std::string status;
    std::string requestId;
    std::string error;

    bool operator==(const ErrorInfo&) const = default;

    // Seconds since the epoch, now.
    static std::int64_t now();
};

Q_DECLARE_METATYPE(ErrorInfo)

// "ErrorInfo{timestamp=...,service=...,...,error=...}"
std::ostream& operator<<(std::ostream& os, const ErrorInfo& info);
