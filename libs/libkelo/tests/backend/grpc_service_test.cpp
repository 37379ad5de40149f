// The room-action service against the loopback test server.
#include "log_capture.h"
#include "backend/call_fixture.h"
#include "backend/calls/client_service_calls.h"
#include "fake_client_service.h"
#include "fake_room_service.h"
#include "fake_room_state_service.h"
#include "backend/grpc_service.h"
#include "utils.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace testsupport;
using namespace std::chrono_literals;

namespace {

// The service is declared last and so is destroyed first, while the log and the fake services
// still exist. Each test starts with a token and a channel set; tests of missing inputs take them
// away again.
class RoomActions : public CallFixture {
protected:
    void SetUp() override
    {
        start({ &client, &rooms, &roomStates });
        service.setToken("join");
        service.setChannel(channel);
    }

    // Scripts the ending of one method, named by its full path. With grpc::OK the status stays
    // unset and the call succeeds on the wire, so the trailing entries alone decide: {
    // "corvane.status", "0" } scripts a success, "1006" a refusal.
    void fail(const std::string& method, grpc::StatusCode code, testsupport::Metadata trailing = {})
    {
        CallScript script;
        script.trailingMetadata = std::move(trailing);
        if (code != grpc::OK)
            script.status = grpc::Status(code, "scripted failure");
        server.setScript(method, script);
    }

    FakeClientService client;
    FakeRoomService rooms;
    FakeRoomStateService roomStates;
    LogCapture log;
    // A long interval keeps the ping out of the recorded calls.
    GrpcService service { std::chrono::hours(1) };
};

// Room chat and direct messages to a user both arrive at this one method, so a script set for it
// affects both.
constexpr char kChatSend[] = "/clientService.clientService/ChatSend";

} // namespace

TEST(GrpcServicePing, PingsWithoutATokenWhileItHasAChannel)
{
    FakeClientService client;
    GrpcTestServer server;
    server.addService(&client);
    server.start();
    LogCapture log;

    // Serves just to read the default interval; the test goes on with a shorter one so that it
    // needn't wait five seconds for a ping.
    GrpcService defaults;
    EXPECT_EQ(defaults.pingInterval(), 5000ms);

    GrpcService service(30ms);
    QSignalSpy channelChanged(&service, &GrpcService::channelChanged);
    service.setToken("join");
    const auto channel = server.createChannel();
    service.setChannel(channel);
    // Setting the same channel again must change nothing: one signal and one log record for two
    // calls.
    service.setChannel(channel);
    EXPECT_EQ(channelChanged.count(), 1);
    EXPECT_EQ(log.count("setting channel"), 1u);
    EXPECT_TRUE(log.contains(flog::DEBU, "GrpcService starting ping timer"));
    EXPECT_TRUE(service.isPinging());

    // Waiting for two pings shows that the timer repeats, since a single ping could also come from
    // setting the channel.
    QTRY_VERIFY_WITH_TIMEOUT(server.calls("/clientService.clientService/Ping").size() >= 2, 10000);
    for (const auto& call : server.calls("/clientService.clientService/Ping")) {
        // The service holds the token "join" at this point, so its absence here shows that pings
        // leave it out on purpose. The trace header is still sent.
        EXPECT_EQ(call.applicationMetadata().count("corvane.token"), 0u);
        EXPECT_EQ(call.applicationMetadata().count("traceparent"), 1u);
    }

    // Taking the channel away is also what stops the timer. The change is logged like any other,
    // which is why the last "setting channel" record belongs to this call.
    service.setChannel(nullptr);
    EXPECT_TRUE(log.contains(flog::DEBU, "GrpcService stopping ping timer"));
    EXPECT_FALSE(service.isPinging());
    EXPECT_EQ(log.withMessage("setting channel").back().field("obj"), "GrpcService");

    log.clear();
    // Called directly, as the timer no longer runs: without a channel, ping() logs an error and
    // returns.
    service.ping();
    EXPECT_TRUE(log.contains(flog::ERRO, "method called without a channel"));
}

TEST_F(RoomActions, MissingInputsStopAnActionBeforeItsCall)
{
    QSignalSpy chatStatus(&service, &GrpcService::sendChatStatus);
    service.setToken({});
    service.sendChat("me", "sub", "room-1", "hi");
    auto records = log.withMessage("method called without a token");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].level, flog::ERRO);
    EXPECT_EQ(records[0].field("roomId"), "room-1");
    // An action stopped for lack of a token tells its caller nothing by signal; the log record is
    // the one trace of it.
    EXPECT_EQ(chatStatus.count(), 0);

    service.setToken("join");
    log.clear();
    // The empty third argument is the sender's subroom. One missing part of the sender is enough
    // to stop the message, and the sender is reported here although the receiver is complete.
    service.sendDirectMsgToUser("me", "my-room", "", "you", "your-room", "hi");
    EXPECT_TRUE(log.contains(flog::ERRO, "method called without a sender info"));
    service.sendDirectMsgToUser("me", "my-room", "my-sub", "", "your-room", "hi");
    EXPECT_TRUE(log.contains(flog::ERRO, "method called without enough receiver info"));
    service.sendDirectMsgToSubroom("me", "my-room", "my-sub", "", "their-room", "hi");
    service.sendDirectMsgToRoom("me", "my-room", "my-sub", "", "hi");
    // The log was last cleared before the first direct message, so the three records are one each
    // from the message to a user, to a subroom and to a room.
    EXPECT_EQ(log.count("method called without enough receiver info"), 3u);
    service.requestRoomFeatureChange("", RoomFeature::RaiseHands, true);
    EXPECT_TRUE(log.contains(flog::ERRO, "method called without a roomId"));

    log.clear();
    // With this role string the method returns without a log record, and the check at the end of
    // the test shows that no call was made either.
    service.setUserRole("room-1", "user-1", "moderators");
    EXPECT_TRUE(log.records().empty());

    service.setChannel(nullptr);
    // This action gathers its inputs in one "invalid parameter" record, with channelIsNull naming
    // the cause, while moveUsersToLobby() below logs a message of its own for a missing channel.
    service.changeHandState("user-1", "room-1", UserHandState::Raised);
    records = log.withMessage("method called with invalid parameter");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].field("channelIsNull"), "yes");
    EXPECT_EQ(records[0].field("handState"), "Raised");
    service.moveUsersToLobby("room-1", { "u1" });
    EXPECT_EQ(log.withMessage("method called without a channel").at(0).field("roomId"), "room-1");

    // Calls were never cleared in this test, so an empty list covers all the actions above. The
    // ping can't disturb it, as the fixture's interval is an hour.
    EXPECT_TRUE(server.calls().empty());
    EXPECT_EQ(chatStatus.count(), 0);
}

TEST_F(RoomActions, EachActionMakesItsCallWithTheJoinToken)
{
    QSignalSpy chatStatus(&service, &GrpcService::sendChatStatus);
    QSignalSpy moved(&service, &GrpcService::usersMoved);

    // The method takes just a room and a user; the rest of the request is filled in by the
    // service: not a VIP, one user, and 3600 seconds, which is one hour.
    service.addFakeUser("room-1", "user-1");
    auto fake = server.lastCall("/clientService.clientService/FakeUser")->request<clientService::FakeUserRequest>();
    EXPECT_FALSE(fake.vip());
    EXPECT_EQ(fake.count(), 1u);
    EXPECT_EQ(fake.timeoutsecond(), 3600u);
    EXPECT_TRUE(log.contains(flog::INFO, "addFakeUser call succeeded"));

    // Removal goes through the same FakeUser method as adding. What marks it is the id in the
    // removeuserid field.
    service.removeFakeUser("room-1", "fake-1");
    EXPECT_EQ(server.lastCall("/clientService.clientService/FakeUser")
                  ->request<clientService::FakeUserRequest>()
                  .removeuserid(),
        "fake-1");

    service.setUserPermissionFlag("room-1", "user-1", UserPermissionType::FileUpload, true);
    const auto promote
        = server.lastCall("/clientService.clientService/Promote")->request<clientService::PromoteRequest>();
    EXPECT_EQ(promote.permission(), common::UPLOAD);
    EXPECT_EQ(promote.action(), clientService::ALLOW);
    EXPECT_EQ(log.withMessage("setPermissionFlag call succeeded").at(0).field("permission"), "FileUpload");

    // 5 is not a known hand state. The conversion logs an error but doesn't stop the action: the
    // call still goes out, with HIDDEN as the fallback.
    service.changeHandState("user-1", "room-1", static_cast<UserHandState::State>(5));
    EXPECT_TRUE(log.contains(flog::ERRO, "convert encountered an unexpected hand state"));
    EXPECT_EQ(server.lastCall("/clientService.clientService/ChangeHand")
                  ->request<clientService::ChangeHandRequest>()
                  .handstate(),
        clientService::HIDDEN);
    service.changeHandState("user-1", "room-1", UserHandState::Lowered);
    EXPECT_EQ(server.lastCall("/clientService.clientService/ChangeHand")
                  ->request<clientService::ChangeHandRequest>()
                  .handstate(),
        clientService::LOWERED);

    service.sendChat("me", "sub-1", "room-1", "hi");
    service.sendDirectMsgToUser("me", "my-room", "my-sub", "you", "your-room", "psst");
    // The one signal comes from sendChat(); the direct message after it succeeded and added none.
    EXPECT_EQ(chatStatus.count(), 1) << "direct messages report failures only";
    EXPECT_TRUE(chatStatus.at(0).at(0).toBool());
    EXPECT_TRUE(log.contains(flog::INFO, "direct message was sent to user"));

    service.moveUsersToLobby("room-1", { "u1", "u2" });
    ASSERT_EQ(moved.count(), 1);
    EXPECT_TRUE(moved.at(0).at(0).toBool());

    service.requestWaitingRoomEnabledChange("room-1", true);
    service.requestWaitingRoomWelcomeNoteChange("room-1", "welcome");
    // Each change sends a request of its own, and the recorded order is the order of the two
    // actions, so index 0 is the switch and index 1 the note.
    const auto options = server.calls("/roomStateService.roomStateService/UpdateOption");
    ASSERT_EQ(options.size(), 2u);
    EXPECT_TRUE(options[0].request<roomStateService::UpdateOptionRequest>().waitingroomoptionsupdate().enabled());
    EXPECT_EQ(options[1].request<roomStateService::UpdateOptionRequest>().waitingroomoptionsupdate().welcomenote(),
        "welcome");

    const auto calls = server.calls();
    // Two FakeUser, one Promote, two ChangeHand, two ChatSend, one MoveUser and two UpdateOption
    // calls make ten. A stray ping would raise the count and also fail the token check below.
    EXPECT_EQ(calls.size(), 10u);
    for (const auto& call : calls)
        EXPECT_EQ(token(call), "join") << call.method;
}

TEST_F(RoomActions, OnlyTransportFailuresBecomeServiceErrors)
{
    QSignalSpy chatStatus(&service, &GrpcService::sendChatStatus);
    QSignalSpy errors(&service, &GrpcService::serviceError);

    fail(kChatSend, grpc::UNAVAILABLE);
    // For a direct message, failure is the case in which sendChatStatus is emitted, here with
    // false. UNAVAILABLE also counts as a transport failure, so serviceError follows.
    service.sendDirectMsgToUser("me", "my-room", "my-sub", "you", "your-room", "psst");
    ASSERT_EQ(chatStatus.count(), 1);
    EXPECT_FALSE(chatStatus.at(0).at(0).toBool());
    ASSERT_EQ(errors.count(), 1);
    const auto info = errors.at(0).at(0).value<ErrorInfo>();
    EXPECT_EQ(info.service, "clientService.clientService");
    // The method in the error is the name of the client's call class, not the ChatSend method on
    // the wire. This tells a failed direct message from a failed room chat.
    EXPECT_EQ(info.method, "SendDirectChatToUserRPC");
    EXPECT_EQ(info.status, "UNAVAILABLE");
    EXPECT_EQ(info.error, "scripted failure");
    const auto record = log.withMessage("exception on SendDirectChatToUserRPC").at(0);
    EXPECT_EQ(record.level, flog::WARN);
    // Fixes the order of the fields: obj stands second and the sender's subroom, which the action
    // itself adds, stands last.
    EXPECT_EQ(record.fields.at(1).key, "obj");
    EXPECT_EQ(record.field("exceptionType"), "GRPCException");
    EXPECT_EQ(record.fields.back().key, "senderSubroomId");

    fail(kChatSend, grpc::PERMISSION_DENIED);
    // The backend answered this time, if with a refusal. The sender still learns of the failure,
    // but serviceError isn't emitted and its count stays at 1.
    service.sendDirectMsgToUser("me", "my-room", "my-sub", "you", "your-room", "psst");
    EXPECT_EQ(chatStatus.count(), 2);
    EXPECT_EQ(errors.count(), 1);

    // A refusal in the reply status is the backend's answer, not a failure to report.
    fail(kChatSend, grpc::OK, { { "corvane.status", "1006" } });
    service.sendChat("me", "sub-1", "room-1", "hi");
    EXPECT_EQ(chatStatus.count(), 3);
    // Index 2 is the third signal, the one for this refused chat. It is false although gRPC ended
    // with OK.
    EXPECT_FALSE(chatStatus.at(2).at(0).toBool());
    EXPECT_EQ(errors.count(), 1);

    fail("/clientService.clientService/ChangeHand", grpc::DEADLINE_EXCEEDED);
    // A deadline counts as a transport failure, like UNAVAILABLE. The level depends on the action:
    // ERRO here, WARN for the direct message above.
    service.changeHandState("user-1", "room-1", UserHandState::Raised);
    EXPECT_EQ(errors.count(), 2);
    EXPECT_EQ(log.withMessage("exception on changeHandState").at(0).level, flog::ERRO);

    QSignalSpy moved(&service, &GrpcService::usersMoved);
    fail("/clientService.clientService/MoveUser", grpc::INVALID_ARGUMENT);
    // INVALID_ARGUMENT is treated like PERMISSION_DENIED: the result signal carries false and the
    // number of service errors stays at 2.
    service.moveUsersToLobby("room-1", { "u1" });
    ASSERT_EQ(moved.count(), 1);
    EXPECT_FALSE(moved.at(0).at(0).toBool());
    EXPECT_EQ(errors.count(), 2);
}

TEST_F(RoomActions, RoomFeatureChangeReportsTheUpdatedRoom)
{
    QSignalSpy updated(&service, &GrpcService::roomsUpdated);
    roomService::RoomUpdateReply reply;
    reply.mutable_room()->set_displayname("Studio");
    auto* feature = reply.mutable_room()->add_features();
    feature->set_id(common::USE_MEDIA_SERVER_VIDEO);
    feature->set_state(common::ENABLED);
    // Replies are set by the short method name, scripts by the full path. The reply stays in place
    // when fail() scripts this method later on, so the second request gets both the room and the
    // reply status.
    rooms.setReply("Update", reply);

    // Without a reply status nothing is reported.
    service.requestRoomFeatureChange("room-1", RoomFeature::UseMediaServerVideo, true);
    auto request = server.lastCall("/roomService.roomService/Update")->request<roomService::RoomUpdateRequest>();
    EXPECT_EQ(request.roomid(), "room-1");
    ASSERT_EQ(request.room().features_size(), 1);
    EXPECT_EQ(request.room().features(0).id(), common::USE_MEDIA_SERVER_VIDEO);
    EXPECT_EQ(request.room().features(0).state(), common::ENABLED);
    EXPECT_FALSE(request.room().features(0).remove());
    // The request was sent and answered, as the checks above show; what is missing is a reply
    // status of OK.
    EXPECT_EQ(updated.count(), 0);

    fail("/roomService.roomService/Update", grpc::OK, { { "corvane.status", "0" } });
    service.requestRoomFeatureChange("room-1", RoomFeature::UseMediaServerVideo, true);
    ASSERT_EQ(updated.count(), 1);
    const auto infos = updated.at(0).at(0).value<QList<RoomInfo>>();
    ASSERT_EQ(infos.size(), 1);
    // The scripted reply sets no room id, so "room-1" has to come from the argument of the
    // request, while the name and the feature come from the reply.
    EXPECT_EQ(infos[0].id, "room-1");
    EXPECT_EQ(infos[0].name, "Studio");
    EXPECT_TRUE(infos[0].useMediaServerVideo);

    // The numbers are cast to RoomFeature, so they tie the table to the enum's values. 14 maps to
    // UNDEFINED_FEATURE, the result for a value without a counterpart.
    const std::vector<std::pair<int, common::RoomFeatureId>> table { { 0, common::DISALLOW_MINIMUM_BANDWIDTH_MODE },
        { 4, common::ALLOW_WEBVIEWER }, { 5, common::SORT_VIDEO_GRID_ALPHABETICALLY },
        { 13, common::LOCAL_LIVE_STREAMING }, { 14, common::UNDEFINED_FEATURE } };
    for (const auto& [feature, id] : table)
        EXPECT_EQ(roomFeatureId(static_cast<RoomFeature>(feature)), id) << feature;
    // Switching a feature off sends it with the state DISABLED.
    service.requestRoomFeatureChange("room-1", RoomFeature::HideRaisedHands, false);
    request = server.lastCall("/roomService.roomService/Update")->request<roomService::RoomUpdateRequest>();
    EXPECT_EQ(request.room().features(0).id(), common::HIDE_RAISED_HANDS);
    EXPECT_EQ(request.room().features(0).state(), common::DISABLED);
}

TEST_F(RoomActions, RequestsQueueOnTheServiceThread)
{
    auto* threaded = new GrpcService;
    // Token and channel are set by direct calls, which is fine while the object still belongs to
    // this thread. After the move, requests go through its event loop.
    threaded->setToken("join");
    threaded->setChannel(channel);
    utils::moveToNewThread(threaded, "GrpcServiceThread");
    // The pointer becomes null once the thread object is deleted, which the end of the test waits
    // for.
    QPointer<QThread> thread = threaded->thread();

    std::vector<bool> statuses;
    QObject receiver;
    // The receiver lives in the test's thread, so the lambda is queued to this thread and not run
    // on the service's. That is why statuses needs no lock.
    QObject::connect(threaded, &GrpcService::sendChatStatus, &receiver, [&](bool ok) { statuses.push_back(ok); });
    for (const char* text : { "one", "two", "three" }) {
        // Called by name with an automatic connection, the method is queued because the object
        // lives in another thread. The call returns before the message is sent, and the arguments
        // are copied into the event.
        QMetaObject::invokeMethod(threaded, "sendChat", Q_ARG(QString, "me"), Q_ARG(QString, "sub-1"),
            Q_ARG(QString, "room-1"), Q_ARG(QString, text));
    }
    // Waiting here runs the event loop, without which the queued status signals wouldn't reach the
    // lambda. Three statuses mean that all three calls are over and recorded.
    QTRY_COMPARE_WITH_TIMEOUT(statuses.size(), 3u, 10000);
    std::vector<std::string> texts;
    for (const auto& call : server.calls(kChatSend))
        texts.push_back(call.request<common::ChatSendRequest>().chatmessage().text());
    EXPECT_EQ(texts, (std::vector<std::string> { "one", "two", "three" }));

    // The object is deleted by the event loop of its own thread, not here. The thread must then
    // end and go away by itself within the five seconds.
    threaded->deleteLater();
    QTRY_VERIFY_WITH_TIMEOUT(thread.isNull(), 5000);
}
