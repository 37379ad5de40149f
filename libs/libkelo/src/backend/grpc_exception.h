// The failure of one backend call: a gRPC error status, or a reply status of
// 1000 or more in the trailing metadata.
#pragma once

#include "common/replyInfo.pb.h"
#include "flog.h"
#include "backend/service_error.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

class GRPCException : public std::runtime_error {
public:
    GRPCException(const char* serviceName, std::string callName, std::string requestId, int grpcStatusCode,
        std::string grpcError, std::uint64_t timeout, const std::string& peer,
        std::optional<common::ReplyStatusCode> replyStatusCode, std::string replyStatusMessage);
    ~GRPCException() override;

    // The service error of the reply status; UnknownError without one.
    ServiceError::Code serviceErrorCode() const;
    // Appends the exception's fields to |record| (the service name is not logged).
    flog::record& appendLogFields(flog::record& record) const;

    const char* serviceName;
    std::string callName;
    std::string requestID;
    std::string peer;
    int grpcStatusCode;
    std::string grpcError;
    // The call's deadline in seconds.
    std::uint64_t timeout;
    std::optional<common::ReplyStatusCode> replyStatusCode;
    std::string replyStatusMessage;
};
