// Checks shared by the schema tests: golden wire bytes, and checks that run
// over every message of a group of schema files through reflection.
#pragma once

#include "grpc_test_server.h"

#include <functional>
#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <grpcpp/grpcpp.h>
#include <memory>
#include <string>
#include <vector>

namespace schemachecks {

// "0a 03 61" or "0x0a 0x03 0x61" to bytes, and back to "0a 03 61".
std::string bytes(const std::string& hex);
std::string hex(const std::string& bytes);

std::string varint(uint64_t value);
std::string tag(int field, int wireType);
std::string lengthDelimited(int field, const std::string& content);

struct GoldenCase {
    std::string name;
    std::function<std::unique_ptr<google::protobuf::Message>()> build;
    std::string hex;
};

template <typename T, typename Fill> GoldenCase golden(std::string name, Fill fill, std::string hex)
{
    return { std::move(name),
        [fill] {
            auto message = std::make_unique<T>();
            fill(*message);
            return message;
        },
        std::move(hex) };
}

// Each case serialises to its bytes, parses back equal and re-serialises unchanged.
void checkGolden(const std::vector<GoldenCase>& cases);

struct FileShape {
    std::string name;
    std::string package;
    std::vector<std::string> imports;
    int messages;
    int enums;
    int services;
};

// The file, looked up through a message or enum of it so that the linker keeps it.
void checkFileShape(const google::protobuf::FileDescriptor* file, const FileShape& expected);

// Checks run over every message of the given files:
// - the default message writes nothing and parses back from nothing;
// - fields the schema does not declare (reserved ones first) survive parsing, copying and re-serialising;
// - invalid UTF-8 in any string field, repeated element or map key or value fails the parse, while the
//   same bytes in a bytes field parse;
// - every field with presence, set to its default value, is written and parses back as present.
void checkAllMessages(const std::vector<const google::protobuf::FileDescriptor*>& files);

// One RPC called through its generated stub with default request and reply.
struct RpcCase {
    std::string path;
    std::string httpPost; // the annotated POST route, empty when the RPC has none
    std::function<grpc::Status(const std::shared_ptr<grpc::Channel>&, grpc::ClientContext*)> call;
};

template <typename Service, typename Stub, typename Request, typename Reply>
RpcCase rpc(
    std::string path, std::string httpPost, grpc::Status (Stub::*method)(grpc::ClientContext*, const Request&, Reply*))
{
    return { std::move(path), std::move(httpPost),
        [method](const std::shared_ptr<grpc::Channel>& channel, grpc::ClientContext* context) {
            // A stub per call, as the client makes them.
            auto stub = Service::NewStub(channel);
            Request request;
            Reply reply;
            return (stub.get()->*method)(context, request, &reply);
        } };
}

// The service's RPCs are exactly the cases, in order, with their HTTP routes; each stub method
// reaches the server under its path with the caller's metadata and nothing else of the application's.
void checkStubs(const std::string& serviceName, const std::vector<RpcCase>& cases, testsupport::GrpcTestServer& server);

// Through the given RPC: scripted trailing metadata reach the client, and a reply held back past
// the deadline ends the call with DEADLINE_EXCEEDED.
void checkTrailersAndDeadline(const RpcCase& rpcCase, testsupport::GrpcTestServer& server);

// Context with a deadline and the request metadata the client sends.
std::unique_ptr<grpc::ClientContext> clientContext(std::chrono::milliseconds timeout = std::chrono::seconds(10));

} // namespace schemachecks
