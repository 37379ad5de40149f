/*
 * Carries the details of a failed backend call from evaluateGRPCStatusAndReplyInfo() to the code
 * that logs it, maps it to a service error or turns it into an ErrorInfo.
 */
#include "backend/grpc_exception.h"

#include <chrono>

// what() gives the same text for each instance; the details are in the fields. serviceName is kept
// as a pointer, so the string must outlive the exception.
GRPCException::GRPCException(const char* serviceName, std::string callName, std::string requestId, int grpcStatusCode,
    std::string grpcError, std::uint64_t timeout, const std::string& peer,
    std::optional<common::ReplyStatusCode> replyStatusCode, std::string replyStatusMessage)
    : std::runtime_error("grpc call exception")
    , serviceName(serviceName)
    , callName(std::move(callName))
    , requestID(std::move(requestId))
    , peer(peer)
    , grpcStatusCode(grpcStatusCode)
    , grpcError(std::move(grpcError))
    , timeout(timeout)
    , replyStatusCode(replyStatusCode)
    , replyStatusMessage(std::move(replyStatusMessage))
{
}

GRPCException::~GRPCException() = default;

ServiceError::Code GRPCException::serviceErrorCode() const
{
    return replyStatusCode ? serviceErrorFromReplyStatus(*replyStatusCode) : ServiceError::UnknownError;
}

flog::record& GRPCException::appendLogFields(flog::record& record) const
{
    record << flog::makeField("exceptionType", "GRPCException") << flog::makeField("callName", callName)
           << flog::makeField("peer", peer) << flog::makeField("grpcStatusCode", grpcStatusCode)
           << flog::makeField("grpcError", grpcError) << flog::makeField("requestID", requestID)
           << flog::makeField("timeout", std::chrono::seconds(static_cast<std::chrono::seconds::rep>(timeout)));
    // The reply message is logged only next to a reply code; without a code it stays in the field
    // and out of the log.
    if (replyStatusCode) {
        record << flog::makeField("replyStatusCode", common::ReplyStatusCode_Name(*replyStatusCode))
               << flog::makeField("replyStatusMessage", replyStatusMessage);
    }
    return record;
}
