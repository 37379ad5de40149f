// The machinery of every unary backend call.
//
// A call class derives from RPCBase with its request and reply types; its
// constructor fills in the names, then runs perform() with an invoker that
// fills the request and calls the blocking method on the channel's stub.
// perform() adds the trace header (and the caller's token, Base64) to the
// request metadata, sets the deadline, reads the backend's own status from the
// trailing metadata and throws GRPCException for a failed call. Calls are never
// retried here.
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
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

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

// The stub of |Service| for |channel|: one per channel, made on the first
// call over it and shared by every later call (a stub is safe for concurrent
// calls). The stub does not keep the channel alive; the caller's handle does
// for the length of its call, and the stub is dropped once the channel is gone.
template <class Service> typename Service::Stub& stubFor(const std::shared_ptr<grpc::Channel>& channel)
{
    using Stub = typename Service::Stub;
    struct Entry {
        std::weak_ptr<grpc::Channel> channel;
        std::unique_ptr<Stub> stub;
    };
    static std::mutex mutex;
    static std::vector<Entry> entries;

    std::lock_guard lock(mutex);
    Stub* found = nullptr;
    for (auto it = entries.begin(); it != entries.end();) {
        if (it->channel.expired()) {
            it = entries.erase(it);
            continue;
        }
        if (!it->channel.owner_before(channel) && !channel.owner_before(it->channel))
            found = it->stub.get();
        ++it;
    }
    if (found)
        return *found;
    // An unowned handle: a stub that owned its channel would keep it alive for ever.
    const std::shared_ptr<grpc::ChannelInterface> unowned(std::shared_ptr<void>(), channel.get());
    entries.push_back({ channel, std::make_unique<Stub>(unowned) });
    return *entries.back().stub;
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
