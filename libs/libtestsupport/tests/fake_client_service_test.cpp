// The client session service's stub against its fake: every unary method is
// called under its own path.
#include "fake_client_service.h"
#include "grpc_test_server.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// Drives a table of rows, each pairing a full gRPC path with a lambda that makes one call through
// the generated stub. After each call the loop asks the server for the last call recorded under
// that row's path, so a stub method that went out under a different path leaves the lookup empty.
// Only RoomInfo has a scripted reply and a filled request; the other rows check status and path
// alone.
TEST(FakeClientService, StubCallsEveryUnaryMethodUnderItsPath)
{
    // Declared before the server, so it is destroyed after it: the server is given only a pointer
    // to this object.
    testsupport::FakeClientService fake;
    testsupport::GrpcTestServer server;
    server.addService(&fake);
    server.start();
    const auto channel = server.createChannel();

    clientService::RoomInfoReply roomInfo;
    roomInfo.set_tcphost("tls://signal.example:9000");
    // The fake is keyed by the bare method name, while the rows and the server's call records use
    // the full path.
    fake.setReply("RoomInfo", roomInfo);

    using Stub = clientService::clientService::Stub;
    struct Row {
        const char* path;
        std::function<grpc::Status(Stub&, grpc::ClientContext*)> call;
    };
    const std::vector<Row> rows {
        { "/clientService.clientService/RoomInfo",
            [](Stub& s, grpc::ClientContext* c) {
                clientService::RoomInfoRequest request;
                request.set_roomid("r");
                clientService::RoomInfoReply reply;
                const auto status = s.RoomInfo(c, request, &reply);
                EXPECT_EQ(reply.tcphost(), "tls://signal.example:9000");
                return status;
            } },
        { "/clientService.clientService/CheckVersion",
            [](Stub& s, grpc::ClientContext* c) {
                clientService::CheckVersionReply reply;
                // The braces build an empty request of the type the method takes.
                return s.CheckVersion(c, {}, &reply);
            } },
        { "/clientService.clientService/Promote",
            [](Stub& s, grpc::ClientContext* c) {
                clientService::PromoteReply reply;
                return s.Promote(c, {}, &reply);
            } },
        { "/clientService.clientService/FakeUser",
            [](Stub& s, grpc::ClientContext* c) {
                clientService::FakeUserReply reply;
                return s.FakeUser(c, {}, &reply);
            } },
        { "/clientService.clientService/Ping",
            [](Stub& s, grpc::ClientContext* c) {
                clientService::PingReply reply;
                return s.Ping(c, {}, &reply);
            } },
        { "/clientService.clientService/ChatSend",
            [](Stub& s, grpc::ClientContext* c) {
                common::ChatSendReply reply;
                return s.ChatSend(c, {}, &reply);
            } },
        { "/clientService.clientService/ChatHistory",
            [](Stub& s, grpc::ClientContext* c) {
                common::ChatHistoryReply reply;
                return s.ChatHistory(c, {}, &reply);
            } },
        { "/clientService.clientService/ChangeHand",
            [](Stub& s, grpc::ClientContext* c) {
                clientService::ChangeHandReply reply;
                return s.ChangeHand(c, {}, &reply);
            } },
        { "/clientService.clientService/MoveUser",
            [](Stub& s, grpc::ClientContext* c) {
                clientService::MoveUserReply reply;
                return s.MoveUser(c, {}, &reply);
            } },
    };

    for (const Row& row : rows) {
        // Names the row in every failure below, those inside the lambda included.
        SCOPED_TRACE(row.path);
        // One stub per call, dropped after it, as the call objects do.
        auto stub = clientService::clientService::NewStub(channel);
        // A client context serves a single call, so each row needs its own.
        grpc::ClientContext context;
        EXPECT_TRUE(row.call(*stub, &context).ok());
        const auto call = server.lastCall(row.path);
        // Stops here when nothing was recorded, before the next line dereferences the result.
        ASSERT_TRUE(call);
        EXPECT_EQ(call->method, row.path);
    }
    // Nine rows must give nine records in all; an extra or repeated call would pass the checks in
    // the loop but not this one.
    EXPECT_EQ(server.calls().size(), rows.size());
    EXPECT_EQ(
        server.lastCall("/clientService.clientService/RoomInfo")->request<clientService::RoomInfoRequest>().roomid(),
        "r");
}
