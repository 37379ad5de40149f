// The machinery of every unary backend call.
//
// A call class derives from RPCBase with its request and reply types; its
// constructor fills in the names, then runs perform() with an invoker that
// fills the request, makes a fresh stub on the channel and calls the blocking
// method. perform() adds the trace header (and the caller's token, Base64) to
// the request metadata, sets the deadline, reads the backend's own status from
// the trailing metadata and throws GRPCException for a failed call. Calls are
// never retried here.
#pragma once

#include "backend/error_info.h"
#include "backend/grpc_exception.h"
#include "utils.h"

#include <QByteArray>
#include <chrono>
#include <cstdint>
#include <functional>
#include <grpcpp/grpcpp.h>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

// What the backend said about a call in its trailing metadata.
struct ReplyStatusInfo {
    // Present only for a number that is a defined reply status.
    std::optional<common::ReplyStatusCode> statusCode;
    std::string statusMessage;
};

namespace grpc_helpers {

inline constexpr char traceparentKey[] = "traceparent";
inline constexpr char tokenKey[] = "corvane.token";
inline constexpr char statusKey[] = "corvane.status";
inline constexpr char statusMessageKey[] = "corvane.status_message";

// Adds the trace-context header of one call.
template <class Context> void makeTraceparent(Context& context)
{
    context.AddMetadata(traceparentKey, utils::traceParent());
}

// The request metadata of one call, in this order: the trace header, then the
// token in padded Base64 when there is a token.
template <class Context> void addRequestMetadata(Context& context, const QByteArray& token)
{
    makeTraceparent(context);
    if (!token.isEmpty())
        context.AddMetadata(tokenKey, token.toBase64().toStdString());
}

} // namespace grpc_helpers

ReplyStatusInfo extractReplyInfo(const std::multimap<grpc::string_ref, grpc::string_ref>& trailingMetadata,
    const char* serviceName, const std::string& requestId);

// Returns for a successful call (logging warnings where the reply status asks
// for them) and throws GRPCException for a failed one.
void evaluateGRPCStatusAndReplyInfo(const char* serviceName, const std::string& callName, const std::string& requestId,
    const grpc::Status& status, std::uint64_t timeout, const std::string& peer, const ReplyStatusInfo& replyInfo);

// The canonical upper-case name of a gRPC status code; "???" for other values.
std::string grpcStatusCodeName(int code);

ErrorInfo toErrorInfo(const GRPCException& exception);

// "std::optional(<number>)" or "nullopt".
flog::field replyStatusCodeField(const char* key, const std::optional<common::ReplyStatusCode>& code);

std::ostream& operator<<(std::ostream& os, grpc_connectivity_state state);

template <class RequestType, class ReplyType> class RPCBase {
public:
    using Request = RequestType;
    using Reply = ReplyType;
    using Invoker = std::function<grpc::Status(grpc::ClientContext*, Request&, Reply*)>;

    RPCBase(const RPCBase&) = delete;
    RPCBase& operator=(const RPCBase&) = delete;

    const char* serviceName;
    std::string callName;
    std::string requestId;
    Reply reply;
    QByteArray token;
    std::optional<common::ReplyStatusCode> replyStatusCode;

protected:
    RPCBase(const char* serviceName, std::string callName, QByteArray token = {})
        : serviceName(serviceName)
        , callName(std::move(callName))
        , requestId(utils::nextRequestId())
        , token(std::move(token))
    {
    }
    ~RPCBase() = default;

    void perform(const Invoker& invoker, unsigned timeoutSeconds)
    {
        Request request;
        grpc::ClientContext context;
        grpc_helpers::addRequestMetadata(context, token);
        context.set_deadline(std::chrono::system_clock::now() + std::chrono::seconds(timeoutSeconds));
        const grpc::Status status = invoker(&context, request, &reply);
        const ReplyStatusInfo replyInfo = extractReplyInfo(context.GetServerTrailingMetadata(), serviceName, requestId);
        replyStatusCode = replyInfo.statusCode;
        evaluateGRPCStatusAndReplyInfo(
            serviceName, callName, requestId, status, timeoutSeconds, context.peer(), replyInfo);
    }
};
