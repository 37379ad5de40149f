/*
 * Looks up the answer to each fake RPC by its name: a handler first, then a stored reply, then an
 * empty OK reply. One mutex guards the scripts, and it is held for the lookup only.
 */
#include "fake_service_base.h"

namespace testsupport {

FakeServiceBase::~FakeServiceBase() = default;

void FakeServiceBase::setReply(const std::string& rpc, const google::protobuf::Message& reply)
{
    // New() creates an empty message of the reply's concrete type. Each call stores a fresh
    // object, so an answer() still copying the previous one is undisturbed.
    std::shared_ptr<google::protobuf::Message> copy(reply.New());
    copy->CopyFrom(reply);
    std::lock_guard lock(m_mutex);
    m_replies[rpc] = std::move(copy);
}

void FakeServiceBase::setHandler(const std::string& rpc, Handler handler)
{
    std::lock_guard lock(m_mutex);
    m_handlers[rpc] = std::move(handler);
}

void FakeServiceBase::reset()
{
    // The unscripted callback survives a reset.
    std::lock_guard lock(m_mutex);
    m_replies.clear();
    m_handlers.clear();
}

void FakeServiceBase::setUnscriptedCallback(std::function<void(const std::string& rpc)> callback)
{
    std::lock_guard lock(m_mutex);
    m_unscripted = std::move(callback);
}

grpc::Status FakeServiceBase::answer(const std::string& rpc, grpc::ServerContext* context,
    const google::protobuf::Message& request, google::protobuf::Message* reply)
{
    // Copies taken under the lock let a handler or callback run without it, so either may call
    // setReply() without deadlock.
    Handler handler;
    std::shared_ptr<const google::protobuf::Message> scripted;
    std::function<void(const std::string&)> unscripted;
    {
        std::lock_guard lock(m_mutex);
        if (const auto it = m_handlers.find(rpc); it != m_handlers.end())
            handler = it->second;
        else if (const auto found = m_replies.find(rpc); found != m_replies.end())
            scripted = found->second;
        else
            unscripted = m_unscripted;
    }
    if (handler)
        return handler(context, request, reply);
    if (!scripted) {
        if (unscripted)
            unscripted(rpc);
        return grpc::Status::OK;
    }
    // CopyFrom() between different message types would abort the process.
    if (scripted->GetDescriptor() != reply->GetDescriptor())
        return grpc::Status(grpc::StatusCode::INTERNAL,
            "scripted reply for " + rpc + " is a " + scripted->GetTypeName() + ", not a " + reply->GetTypeName());
    reply->CopyFrom(*scripted);
    return grpc::Status::OK;
}

} // namespace testsupport
