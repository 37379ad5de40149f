// An in-process gRPC server on 127.0.0.1 (ephemeral port) with TLS from a test
// certificate authority. It hosts any number of services built from the
// generated service bases, records every call (method path, client metadata,
// request bytes, deadline) and plays per-method scripts: extra initial or
// trailing metadata, a replaced status, or a reply held back past the
// client's deadline.
#pragma once

#include "test_certificate_authority.h"

#include <chrono>
#include <grpcpp/grpcpp.h>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

using Metadata = std::multimap<std::string, std::string>;

struct RecordedCall {
    std::string method; // "/package.Service/Method"
    Metadata clientMetadata; // as received, the transport's own keys included
    std::vector<std::string> requests; // each request message, serialised
    std::chrono::system_clock::time_point deadline;
    std::string peer;

    // The client metadata without the keys that gRPC itself sends
    // (user-agent, grpc-*, te, content-type, :authority and the like).
    Metadata applicationMetadata() const;

    // The request with the given index, parsed as T (a default T if absent or unparsable).
    template <typename T> T request(size_t index = 0) const
    {
        T message;
        if (index < requests.size())
            message.ParseFromString(requests[index]);
        return message;
    }
};

struct CallScript {
    Metadata initialMetadata;
    Metadata trailingMetadata;
    // Holds the reply back this long, or until the client gives up or the server stops.
    std::chrono::milliseconds replyDelay { 0 };
    // Replaces the status the service returned.
    std::optional<grpc::Status> status;
};

class GrpcTestServer {
public:
    explicit GrpcTestServer(std::shared_ptr<TestCertificateAuthority> authority = nullptr);
    ~GrpcTestServer();
    GrpcTestServer(const GrpcTestServer&) = delete;
    GrpcTestServer& operator=(const GrpcTestServer&) = delete;

    // Services must outlive the server and be added before start().
    void addService(grpc::Service* service);
    // Binds 127.0.0.1 on an ephemeral port and starts serving; throws on failure.
    void start();
    void shutdown();

    int port() const;
    std::string address() const; // "127.0.0.1:<port>"
    const TestCertificateAuthority& certificateAuthority() const;
    const IssuedCertificate& serverCertificate() const;
    // A TLS channel to the server that trusts exactly the test authority.
    std::shared_ptr<grpc::Channel> createChannel(const grpc::ChannelArguments& arguments = {}) const;
    // The same channel, connected before it is returned (throws when that fails within 60 s),
    // so that the TLS handshake is not paid out of the first call's deadline: a client keeps
    // its channel for long, and a slow machine must not make a short deadline run out.
    std::shared_ptr<grpc::Channel> createConnectedChannel(const grpc::ChannelArguments& arguments = {}) const;

    // Scripts per full method path; the default script applies to methods without one.
    void setScript(const std::string& method, CallScript script);
    void setDefaultScript(CallScript script);
    void clearScripts();

    std::vector<RecordedCall> calls() const;
    std::vector<RecordedCall> calls(const std::string& method) const;
    std::optional<RecordedCall> lastCall(const std::string& method) const;
    // Waits until at least `count` calls have delivered their first request.
    bool waitForCalls(size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
    void clearCalls();

    // Shared with the per-call interceptors, which the server ends before it goes.
    struct Private;

private:
    std::unique_ptr<Private> d;
};

} // namespace testsupport
