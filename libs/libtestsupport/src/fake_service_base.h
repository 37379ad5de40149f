// Scripted replies for fake services built from the generated service bases.
// Each RPC answers OK with its scripted reply (an empty reply unless one was
// set) or runs its handler. Scripts may be changed while the server runs.
//
// A fake derives from the generated `Service` and from FakeServiceBase, and
// answers each unary RPC with TESTSUPPORT_FAKE_UNARY(Rpc, RequestType, ReplyType).
#pragma once

#include <functional>
#include <google/protobuf/message.h>
#include <grpcpp/grpcpp.h>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace testsupport {

class FakeServiceBase {
public:
    using Handler = std::function<grpc::Status(
        grpc::ServerContext* context, const google::protobuf::Message& request, google::protobuf::Message* reply)>;

    virtual ~FakeServiceBase();

    // The reply for every following call of `rpc` (the RPC name, e.g. "SwitchCompany").
    void setReply(const std::string& rpc, const google::protobuf::Message& reply);
    // Computes the reply instead; takes precedence over a scripted reply.
    void setHandler(const std::string& rpc, Handler handler);
    void reset();
    // Called with the RPC name of each call that has neither a scripted reply nor a handler
    // (it still gets an empty OK reply).
    void setUnscriptedCallback(std::function<void(const std::string& rpc)> callback);

protected:
    grpc::Status answer(const std::string& rpc, grpc::ServerContext* context, const google::protobuf::Message& request,
        google::protobuf::Message* reply);

private:
    std::mutex m_mutex;
    std::map<std::string, std::shared_ptr<const google::protobuf::Message>> m_replies;
    std::map<std::string, Handler> m_handlers;
    std::function<void(const std::string& rpc)> m_unscripted;
};

} // namespace testsupport

#define TESTSUPPORT_FAKE_UNARY(Rpc, RequestType, ReplyType)                                                            \
    grpc::Status Rpc(grpc::ServerContext* context, const RequestType* request, ReplyType* reply) override              \
    {                                                                                                                  \
        return answer(#Rpc, context, *request, reply);                                                                 \
    }
