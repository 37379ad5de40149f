// The live room-event stub against its fake, over TLS on loopback.
#include "fake_live_event_service.h"
#include "grpc_test_server.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

using testsupport::FakeLiveEventService;

namespace {

// Runs a client stub against a scripted streaming fake and checks which notices the reader sees
// and which status ends the stream. Each test sets a script, if it needs one, before it opens the
// stream. A script either lets the stream run to its end, with its notices and final status, or
// holds it open for the test to push to, cancel or release. Tests with a held stream wait on the
// fake's count of open streams, because the server side runs on other threads.
class LiveEventStream : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.addService(&fake);
        server.start();
        stub = liveService::event::NewStub(server.createChannel());
    }

    void TearDown() override
    {
        // Released before the shutdown, so that a test that stopped at a failed assertion does not
        // carry a held stream into it.
        fake.releaseStreams();
        server.shutdown();
    }

    static liveService::RoomEventRequest roomRequest()
    {
        liveService::RoomEventRequest request;
        request.mutable_accessinfo()->set_requestid("launch000001");
        // The explicit length keeps the leading zero byte: without it the string would end there
        // and be empty. The five bytes are the zero and four letters.
        request.mutable_accessinfo()->set_accesstoken(std::string("\x00join", 5));
        request.set_roomid("room-1");
        return request;
    }

    // Reads every notice until the stream ends; returns the kinds as numbers.
    static std::vector<int> readAll(grpc::ClientReader<liveService::RoomEventReply>& reader)
    {
        std::vector<int> kinds;
        liveService::RoomEventReply notice;
        // Read returns false at the end of the stream, whether it ended well or not; only Finish,
        // called by the tests afterwards, tells which.
        while (reader.Read(&notice))
            kinds.push_back(notice.eventtype());
        return kinds;
    }

    // Members are destroyed in reverse order: the stub first, then the server, then the fake the
    // server points to.
    FakeLiveEventService fake;
    testsupport::GrpcTestServer server;
    std::unique_ptr<liveService::event::Stub> stub;
};

} // namespace

TEST_F(LiveEventStream, WelcomeThenScriptedNoticesThenCleanEnd)
{
    FakeLiveEventService::Script script;
    // A notice that carries an error status is still an ordinary notice: the list expected below
    // has it in place and the stream goes on after it.
    auto withErrorStatus = FakeLiveEventService::notice(liveService::ROOM_TRANSCRIPTION_CHANGE);
    withErrorStatus.mutable_replyinfo()->set_statuscode(common::INTERNAL_ERROR);
    script.notices = { FakeLiveEventService::notice(liveService::ROOM_TOOLBOX_CHANGE), withErrorStatus,
        FakeLiveEventService::notice(200), FakeLiveEventService::notice(liveService::ROOM_FILES_CHANGE) };
    fake.setScript(script);

    grpc::ClientContext context;
    auto reader = stub->Room(&context, roomRequest());
    // The welcome is not part of the script but comes first, so four scripted notices read as five
    // kinds.
    EXPECT_EQ(readAll(*reader),
        (std::vector<int> { liveService::ROOM_STREAM_WELCOME, liveService::ROOM_TOOLBOX_CHANGE,
            liveService::ROOM_TRANSCRIPTION_CHANGE, 200, liveService::ROOM_FILES_CHANGE }));
    EXPECT_TRUE(reader->Finish().ok());

    const auto call = server.lastCall("/liveService.event/Room");
    ASSERT_TRUE(call);
    const auto request = call->request<liveService::RoomEventRequest>();
    EXPECT_EQ(request.roomid(), "room-1");
    EXPECT_EQ(request.accessinfo().accesstoken(), std::string("\x00join", 5));
    // The token travels in the request only, never as metadata.
    EXPECT_TRUE(call->applicationMetadata().empty());
    EXPECT_EQ(fake.streamsOpened(), 1);
}

TEST_F(LiveEventStream, StreamEndsWithTheScriptedStatus)
{
    FakeLiveEventService::Script script;
    // No notices are scripted, so the reader sees the welcome and then this status.
    script.end = grpc::Status(grpc::StatusCode::UNAVAILABLE, "going down");
    fake.setScript(script);

    grpc::ClientContext context;
    auto reader = stub->Room(&context, roomRequest());
    EXPECT_EQ(readAll(*reader), std::vector<int> { liveService::ROOM_STREAM_WELCOME });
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
    liveService::RoomEventReply notice;
    ASSERT_TRUE(reader->Read(&notice));
    EXPECT_EQ(notice.eventtype(), liveService::ROOM_STREAM_WELCOME);
    // The push below is meant for a stream that the fake already counts as open, so the test waits
    // for that first.
    ASSERT_TRUE(fake.waitForOpenStreams(1));

    fake.push(FakeLiveEventService::notice(liveService::ROOM_CHANGE));
    ASSERT_TRUE(reader->Read(&notice));
    EXPECT_EQ(notice.eventtype(), liveService::ROOM_CHANGE);

    // Cancelling only asks for the end of the call; the failed read and the status show that it
    // took effect.
    context.TryCancel();
    EXPECT_FALSE(reader->Read(&notice));
    EXPECT_EQ(reader->Finish().error_code(), grpc::StatusCode::CANCELLED);
    // The fake learns of the cancellation on its own thread, hence a wait for zero instead of an
    // immediate check.
    EXPECT_TRUE(fake.waitForOpenStreams(0));
}

TEST_F(LiveEventStream, ReleasedStreamEndsCleanlyAndANewOneStartsOver)
{
    FakeLiveEventService::Script script;
    script.holdOpen = true;
    fake.setScript(script);

    grpc::ClientContext first;
    auto reader = stub->Room(&first, roomRequest());
    liveService::RoomEventReply notice;
    ASSERT_TRUE(reader->Read(&notice));
    ASSERT_TRUE(fake.waitForOpenStreams(1));
    fake.releaseStreams();
    EXPECT_FALSE(reader->Read(&notice));
    EXPECT_TRUE(reader->Finish().ok());

    // A stream opened after a push does not replay it; each starts with its welcome.
    grpc::ClientContext second;
    auto again = stub->Room(&second, roomRequest());
    ASSERT_TRUE(again->Read(&notice));
    EXPECT_EQ(notice.eventtype(), liveService::ROOM_STREAM_WELCOME);
    // The earlier release does not carry over: the second stream is held open too, until it is
    // released itself.
    ASSERT_TRUE(fake.waitForOpenStreams(1));
    fake.releaseStreams();
    EXPECT_FALSE(again->Read(&notice));
    EXPECT_TRUE(again->Finish().ok());
    // This total counts ended streams as well, so it is 2 although only one stream was open at a
    // time.
    EXPECT_EQ(fake.streamsOpened(), 2);
}

TEST_F(LiveEventStream, CompanyStreamIsNotServed)
{
    grpc::ClientContext context;
    liveService::CompanyEventRequest request;
    auto reader = stub->Company(&context, request);
    liveService::CompanyEventReply notice;
    // Opening the stream reports no error by itself; the refusal shows as a failed first read and
    // then in Finish.
    EXPECT_FALSE(reader->Read(&notice));
    EXPECT_EQ(reader->Finish().error_code(), grpc::StatusCode::UNIMPLEMENTED);
    // The server records the call even though the method is not implemented.
    EXPECT_EQ(server.calls("/liveService.event/Company").size(), 1u);
}
