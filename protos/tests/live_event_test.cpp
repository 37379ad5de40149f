// The live room-event service: notices on the wire, and the stub streaming
// from the fake service on the loopback test server.
#include "fake_live_event_service.h"
#include "google/api/annotations.pb.h"
#include "grpc_test_server.h"
#include "liveService/event.grpc.pb.h"
#include "schema_checks.h"

#include <google/protobuf/descriptor.h>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace liveService;
using schemachecks::bytes;
using schemachecks::golden;
using schemachecks::hex;
using testsupport::FakeLiveEventService;

TEST(LiveEventSchema, FileShapeAndConventions)
{
    const auto* file = RoomEventReply::descriptor()->file();
    schemachecks::checkFileShape(file,
        { "liveService/event.proto", "liveService",
            { "common/accessInfo.proto", "common/replyInfo.proto", "google/api/annotations.proto" }, 4, 2, 1 });
    schemachecks::checkAllMessages({ file });
}

TEST(LiveEventSchema, GoldenBytes)
{
    schemachecks::checkGolden({
        golden<RoomEventReply>(
            "files changed", [](auto& m) { m.set_eventtype(ROOM_FILES_CHANGE); }, "10 05"),
        golden<RoomEventReply>(
            "kind the enumeration lacks", [](auto& m) { m.set_eventtype(static_cast<RoomEventType>(200)); },
            "10 c8 01"),
        golden<RoomEventRequest>(
            "room id alone", [](auto& m) { m.set_roomid("r1"); }, "12 02 72 31"),
        golden<RoomEventRequest>(
            "request with its access block",
            [](auto& m) {
                // Both access fields land in one submessage of six bytes: 0a 06 opens it, 0a 01 71
                // is the request id and 12 01 74 the token. The next 12 01 72 is outside it and is
                // the room id, so tag 12 means two different fields here.
                m.mutable_accessinfo()->set_requestid("q");
                m.mutable_accessinfo()->set_accesstoken("t");
                m.set_roomid("r");
            },
            "0a 06 0a 01 71 12 01 74 12 01 72"),
        golden<CompanyEventReply>(
            "two ids in order",
            [](auto& m) {
                m.add_ids("a");
                m.add_ids("b");
            },
            "1a 01 61 1a 01 62"),
    });
    // A notice without a kind reads as the invalid kind.
    RoomEventReply empty;
    ASSERT_TRUE(empty.ParseFromString(""));
    EXPECT_EQ(empty.eventtype(), ROOM_INVALID_EVENT);
}

TEST(LiveEventSchema, NoticeKindsStayNumbers)
{
    struct Row {
        const char* wire;
        int number;
    };
    // Here -1 has the ten-byte sign-extended form that protobuf itself writes, so this row too
    // comes back byte for byte.
    for (const Row& row :
        { Row { "10 c8 01", 200 }, Row { "10 06", 6 }, Row { "10 ff ff ff ff ff ff ff ff ff 01", -1 } }) {
        SCOPED_TRACE(row.wire);
        RoomEventReply notice;
        ASSERT_TRUE(notice.ParseFromString(bytes(row.wire)));
        EXPECT_EQ(static_cast<int>(notice.eventtype()), row.number);
        EXPECT_FALSE(RoomEventType_IsValid(notice.eventtype()));
        EXPECT_EQ(hex(notice.SerializeAsString()), row.wire);
    }
    // The company kinds skip 2 and 3; those numbers parse and stay.
    for (int number : { 2, 3 }) {
        CompanyEventReply notice;
        ASSERT_TRUE(notice.ParseFromString(bytes(number == 2 ? "10 02" : "10 03")));
        EXPECT_EQ(static_cast<int>(notice.eventtype()), number);
        EXPECT_FALSE(CompanyEventType_IsValid(number));
    }
    // A status block does not change the kind.
    RoomEventReply withStatus;
    // Tag 10 appears at two levels. Inside the three-byte status block it carries e8 07, which is
    // 104 + 7 * 128 = 1000, the internal error; after the block it carries 3, the kind of the
    // notice.
    ASSERT_TRUE(withStatus.ParseFromString(bytes("0a 03 10 e8 07 10 03")));
    EXPECT_EQ(withStatus.replyinfo().statuscode(), common::INTERNAL_ERROR);
    EXPECT_EQ(withStatus.eventtype(), ROOM_TOOLBOX_CHANGE);
}

TEST(LiveEventSchema, BothMethodsStreamFromTheServerWithPostRoutes)
{
    const auto* service = google::protobuf::DescriptorPool::generated_pool()->FindServiceByName("liveService.event");
    ASSERT_NE(service, nullptr);
    ASSERT_EQ(service->method_count(), 2);
    // Holds descriptors rather than names: a message type has a single descriptor in the generated
    // pool, so comparing pointers is enough.
    struct Row {
        const char* name;
        const char* route;
        const google::protobuf::Descriptor* request;
        const google::protobuf::Descriptor* reply;
    };
    const Row rows[] = {
        { "Room", "/room", RoomEventRequest::descriptor(), RoomEventReply::descriptor() },
        { "Company", "/company", CompanyEventRequest::descriptor(), CompanyEventReply::descriptor() },
    };
    // The position in the table must match the order of declaration in the service.
    for (int i = 0; i < 2; ++i) {
        const auto* method = service->method(i);
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(method->name(), rows[i].name);
        EXPECT_EQ(method->input_type(), rows[i].request);
        EXPECT_EQ(method->output_type(), rows[i].reply);
        EXPECT_FALSE(method->client_streaming());
        EXPECT_TRUE(method->server_streaming());
        const auto& http = method->options().GetExtension(google::api::http);
        EXPECT_EQ(http.post(), rows[i].route);
        EXPECT_EQ(http.body(), "*");
        EXPECT_EQ(http.response_body(), "");
        EXPECT_EQ(http.additional_bindings_size(), 0);
    }
}

namespace {

// Runs a real stub against the fake service over a channel to the test server. Each test sets a
// script before opening its stream, where it needs one, then reads notices and finally asks for
// the status.
class LiveEventStream : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.addService(&fake);
        server.start();
        // The channel is created after the server has started, so that there is something to
        // connect to.
        stub = event::NewStub(server.createChannel());
    }

    void TearDown() override
    {
        // Held streams are let go before the shutdown. A handler still waiting on an open stream
        // would keep a graceful gRPC shutdown from completing.
        fake.releaseStreams();
        server.shutdown();
    }

    static RoomEventRequest roomRequest()
    {
        RoomEventRequest request;
        request.mutable_accessinfo()->set_requestid("launch000001");
        // The token begins with a zero byte, so its length is given explicitly. Built from the
        // literal alone, the string would end at that byte and be empty; this way it has five
        // bytes and shows that binary tokens pass through.
        request.mutable_accessinfo()->set_accesstoken(std::string("\x00join", 5));
        request.set_roomid("room-1");
        return request;
    }

    // Reads notices until the stream ends; the kinds as numbers.
    static std::vector<int> readAll(grpc::ClientReader<RoomEventReply>& reader)
    {
        std::vector<int> kinds;
        RoomEventReply notice;
        // Read returns false for a clean end and for a failure alike, so callers have to call
        // Finish to learn which it was.
        while (reader.Read(&notice))
            kinds.push_back(notice.eventtype());
        return kinds;
    }

    // Members are destroyed in reverse order: the stub first, then the server, and last the fake
    // that the server was given a pointer to.
    FakeLiveEventService fake;
    testsupport::GrpcTestServer server;
    std::unique_ptr<event::Stub> stub;
};

} // namespace

TEST_F(LiveEventStream, WelcomeThenScriptedNoticesThenCleanEnd)
{
    FakeLiveEventService::Script script;
    // A notice with an error status in its reply block is an ordinary message to gRPC. It must
    // arrive with its kind and must not end the stream.
    auto withErrorStatus = FakeLiveEventService::notice(ROOM_TRANSCRIPTION_CHANGE);
    withErrorStatus.mutable_replyinfo()->set_statuscode(common::INTERNAL_ERROR);
    // 200 has no name in the enumeration and is expected to come through in its place, between two
    // known kinds.
    script.notices = { FakeLiveEventService::notice(ROOM_TOOLBOX_CHANGE), withErrorStatus,
        FakeLiveEventService::notice(200), FakeLiveEventService::notice(ROOM_FILES_CHANGE) };
    fake.setScript(script);

    grpc::ClientContext context;
    auto reader = stub->Room(&context, roomRequest());
    // The welcome is not part of the script; the fake sends it ahead of the scripted notices on a
    // served stream.
    EXPECT_EQ(readAll(*reader),
        (std::vector<int> {
            ROOM_STREAM_WELCOME, ROOM_TOOLBOX_CHANGE, ROOM_TRANSCRIPTION_CHANGE, 200, ROOM_FILES_CHANGE }));
    EXPECT_TRUE(reader->Finish().ok());

    const auto call = server.lastCall("/liveService.event/Room");
    ASSERT_TRUE(call);
    // A server-streaming call carries exactly one request. The helper builds the same message each
    // time, so a fresh copy can serve as the expected value.
    EXPECT_EQ(call->requests, std::vector<std::string> { roomRequest().SerializeAsString() });
    EXPECT_EQ(fake.streamsOpened(), 1);
}

TEST_F(LiveEventStream, StreamEndsWithTheScriptedStatus)
{
    FakeLiveEventService::Script script;
    // Replaces the default ending, which the test above sees as OK.
    script.end = grpc::Status(grpc::StatusCode::UNAVAILABLE, "going down");
    fake.setScript(script);

    grpc::ClientContext context;
    auto reader = stub->Room(&context, roomRequest());
    // The welcome is still delivered before the failure: messages sent ahead of the final status
    // are not lost to it.
    EXPECT_EQ(readAll(*reader), std::vector<int> { ROOM_STREAM_WELCOME });
    const grpc::Status status = reader->Finish();
    EXPECT_EQ(status.error_code(), grpc::StatusCode::UNAVAILABLE);
    EXPECT_EQ(status.error_message(), "going down");
}

TEST_F(LiveEventStream, HeldStreamPassesPushedNoticesUntilCancelled)
{
    FakeLiveEventService::Script script;
    script.holdOpen = true;
    fake.setScript(script);

    grpc::ClientContext context;
    auto reader = stub->Room(&context, roomRequest());
    RoomEventReply notice;
    ASSERT_TRUE(reader->Read(&notice));
    EXPECT_EQ(notice.eventtype(), ROOM_STREAM_WELCOME);
    // Having read the welcome does not prove that the fake counts the stream as open. Waiting for
    // that keeps the push below from coming too early and being missed.
    ASSERT_TRUE(fake.waitForOpenStreams(1));

    fake.push(FakeLiveEventService::notice(ROOM_CHANGE));
    ASSERT_TRUE(reader->Read(&notice));
    EXPECT_EQ(notice.eventtype(), ROOM_CHANGE);

    // Cancelling ends the stream from the client's side; the pending Read gives false and Finish
    // reports CANCELLED instead of OK.
    context.TryCancel();
    EXPECT_FALSE(reader->Read(&notice));
    EXPECT_EQ(reader->Finish().error_code(), grpc::StatusCode::CANCELLED);
    // The server learns of the cancellation asynchronously, so the test waits for the count to
    // drop rather than reading it once.
    EXPECT_TRUE(fake.waitForOpenStreams(0));
}

TEST_F(LiveEventStream, ReleasedStreamEndsCleanlyAndTheNextStartsWithItsWelcome)
{
    FakeLiveEventService::Script script;
    script.holdOpen = true;
    fake.setScript(script);

    // Each call needs its own ClientContext, as gRPC does not allow one to be reused; hence the
    // second one below.
    grpc::ClientContext first;
    auto reader = stub->Room(&first, roomRequest());
    RoomEventReply notice;
    ASSERT_TRUE(reader->Read(&notice));
    ASSERT_TRUE(fake.waitForOpenStreams(1));
    fake.push(FakeLiveEventService::notice(ROOM_TOOLBOX_CHANGE));
    // The pushed notice is read before the release, so the next Read can only meet the end of the
    // stream.
    ASSERT_TRUE(reader->Read(&notice));
    fake.releaseStreams();
    EXPECT_FALSE(reader->Read(&notice));
    EXPECT_TRUE(reader->Finish().ok());

    // Notices pushed before a stream opened are not replayed on it.
    grpc::ClientContext second;
    auto again = stub->Room(&second, roomRequest());
    ASSERT_TRUE(again->Read(&notice));
    // The variable still held the toolbox notice from the first stream, so seeing the welcome
    // shows that a new message was read and that the old push was not repeated.
    EXPECT_EQ(notice.eventtype(), ROOM_STREAM_WELCOME);
    ASSERT_TRUE(fake.waitForOpenStreams(1));
    fake.releaseStreams();
    EXPECT_FALSE(again->Read(&notice));
    EXPECT_TRUE(again->Finish().ok());
    // This counts streams over the whole test, unlike the wait above, which looks at those open at
    // the moment.
    EXPECT_EQ(fake.streamsOpened(), 2);
}

TEST_F(LiveEventStream, CompanyStreamIsNotServed)
{
    grpc::ClientContext context;
    // Opening the stream does not report the refusal. It shows first as a failed Read and is
    // explained by Finish.
    auto reader = stub->Company(&context, CompanyEventRequest());
    CompanyEventReply notice;
    EXPECT_FALSE(reader->Read(&notice));
    EXPECT_EQ(reader->Finish().error_code(), grpc::StatusCode::UNIMPLEMENTED);
    // The server records the call even though no handler answers it, so the request did reach the
    // right path.
    EXPECT_EQ(server.calls("/liveService.event/Company").size(), 1u);
}
