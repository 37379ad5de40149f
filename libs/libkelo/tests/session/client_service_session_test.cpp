// The session controller with real services on loopback: sign-in, the room
// channel and its room-information reads, and the signalling connection to a
// TLS peer; connection state, reconnection, sleep and wake, shutdown reasons,
// the error code and room passcodes.
#include "client_service_fixture.h"
#include "session/user_stream_service.h"
#include "shell/system_utilities.h"

#include <QSignalSpy>

using namespace client_service_test;
using Action = SignallingTestPeer::Action;

namespace {

// Adds the steps for rooms with a passcode. They build on one another: joinPasscodeRoom() brings
// the stream to the point where it waits, typePasscodeAndWaitForRejection() makes one attempt, and
// backoffAfterRejection() reads what that attempt recorded.
class ClientServiceSessionTest : public ClientServiceFixture {
protected:
    // Rejects the join of every connection with a wrong passcode.
    static SignallingTestPeer::Script rejectScript() { return { Action::send(SignallingTestPeer::status(1024)) }; }

    UserStreamService* currentUserService() const
    {
        // Null when there is no stream or it is of another type. The handler replaces the object
        // on reconnection, so fetch it anew after each one.
        return qobject_cast<UserStreamService*>(service->userServiceHandler().service());
    }

    // Types |passcode| and waits for the room's answer.
    void typePasscodeAndWaitForRejection(const QString& passcode)
    {
        // Without this, the code left by the previous rejection would satisfy the wait below at
        // once. The list is cleared afterwards, so that the entry for the reset is gone and the
        // first RoomPasscodeInvalid in it belongs to this attempt.
        service->clearErrorCode();
        emitted.clear();
        emit service->requestRoomEnter(passcode);
        ASSERT_TRUE(waitFor([&] { return service->errorCode() == ServiceError::RoomPasscodeInvalid; }))
            << emittedText() << describe(LogCapture::instance().records());
    }

    // The back-off entries right after the last wrong passcode's error code.
    std::vector<std::string> backoffAfterRejection() const
    {
        // Requires that the rejection has been recorded since the list was last cleared.
        // Collection stops at the first entry that is not about the back-off:
        // "errorCode:RoomPasscodeInvalid", "backoffActive:yes", "backoffRemaining:2000",
        // "state:Connecting" gives the two middle entries.
        auto it = std::find(emitted.begin(), emitted.end(), "errorCode:RoomPasscodeInvalid");
        std::vector<std::string> found;
        for (++it; it < emitted.end() && it->rfind("backoff", 0) == 0; ++it)
            found.push_back(*it);
        return found;
    }

    // Joins the passcode room |roomId|: the stream waits for a passcode.
    void joinPasscodeRoom(const QString& roomId = "room-1")
    {
        // Both replies are changed before the join, because the passcode flag is present in the
        // room list and in the host look-up. The look-up reply needs the peer's port, so
        // startPeer() has to come first.
        replyToRoomList({ { roomId.toStdString(), true }, { "room-2", false } });
        answerLookUp(true);
        signIn();
        service->setJoinAllowed(true);
        service->joinRoom(roomId);
        // Connecting is where the stream rests here: it stays in this state until a passcode is
        // entered.
        ASSERT_TRUE(waitForState(ClientService::Connecting));
        ASSERT_TRUE(service->isPasscodeEntryRequired());
    }
};

TEST_F(ClientServiceSessionTest, SignInJoinAndConnect)
{
    make();
    startPeer();
    EXPECT_EQ(service->state(), ClientService::Disconnected);
    joinAndConnect();
    // Checked without a wait: joinAndConnect() returns once the state is Connected, and
    // serviceConnected has to have been emitted by then.
    EXPECT_TRUE(inOrder({ "state:Connecting", "state:Connected", "serviceConnected" })) << emittedText();
    EXPECT_TRUE(service->connected());
    EXPECT_TRUE(service->validService());
    // No room token was given, so the join uses the access token from the sign-in.
    EXPECT_EQ(service->joinToken(), "access-1");
    // The peer sends user-2 after the self record that completes the connection, so Connected can
    // be reached with one user in the model.
    ASSERT_TRUE(waitFor([&] { return userModel.size() == 2; }));
    ASSERT_NE(userModel.self(), nullptr);
    EXPECT_EQ(userModel.self()->id(), "user-1");
    // The room's record was read before the stream was made.
    EXPECT_FALSE(server.calls(kRoomList).empty());
    EXPECT_NE(service->roomModel()->getRoom("room-1"), nullptr);
    EXPECT_EQ(currentUserService()->thread()->objectName(), "userService");
}

TEST_F(ClientServiceSessionTest, DroppedConnectionReplacesChannelsAndStream)
{
    make();
    joinAndConnect();
    ASSERT_TRUE(waitFor([&] { return userModel.size() == 2; }));
    // The spy has to exist before the drop, as the users are removed while the old stream is being
    // replaced.
    QSignalSpy removed(&userModel, &UserModel::usersRemoved);
    emitted.clear();
    peer->closeClient();
    // The connection count is what proves a reconnect: right after closeClient() the state can
    // still be the old Connected. The test triggers nothing further, so the controller reconnects
    // by itself.
    ASSERT_TRUE(waitFor([&] { return peer->connections() == 2 && service->state() == ClientService::Connected; }))
        << emittedText();
    // (The recorder sees serviceDisconnected after the controller's own
    // receivers, which replace the channels and the stream.)
    EXPECT_TRUE(inOrder({ "state:Connecting", "roomChannel:null", "platformChannel:null", "state:Disconnected",
        "platformChannel:set", "roomChannel:set", "serviceDisconnected", "state:Connecting", "state:Connected" }))
        << emittedText();
    ASSERT_GE(removed.size(), 1);
    // Both users leave in one signal, not in one signal each.
    EXPECT_EQ(removed[0].at(0).toStringList().size(), 2);
    ASSERT_TRUE(waitFor([&] { return userModel.size() == 2; }));
}

TEST_F(ClientServiceSessionTest, NoStreamWhileJoiningIsNotAllowed)
{
    make();
    startPeer();
    signIn();
    service->joinRoom("room-1");
    ASSERT_TRUE(waitFor([&] { return service->roomModel()->getRoom("room-1") != nullptr; }));
    // Something that must not happen cannot be waited for, so the test gives a stream 300 ms to
    // appear. The room record has already arrived by then, which rules out a pending read as the
    // cause.
    QTest::qWait(300);
    // The channel and the room read do not depend on the permission to join; the host look-up and
    // the signalling connection do. Without a stream a reaction has nowhere to go and is refused.
    EXPECT_TRUE(service->grpcChannel());
    EXPECT_TRUE(service->validService());
    EXPECT_FALSE(service->userServiceHandler().hasService());
    EXPECT_TRUE(server.calls(kRoomInfo).empty());
    EXPECT_EQ(peer->connections(), 0);
    EXPECT_EQ(service->state(), ClientService::Disconnected);
    EXPECT_FALSE(service->sendReaction("thumbs-up"));
}

TEST_F(ClientServiceSessionTest, NoStreamBeforeTheFirstRoomReadOfANewRoom)
{
    make();
    startPeer();
    signIn();
    testsupport::CallScript slow;
    // The reply takes 1200 ms and the check comes after 600 ms, in the middle of the first room
    // read. Joining is already allowed, so the outstanding read is the one thing that holds the
    // stream back. Once the reply is in, the connection follows without a further call.
    slow.replyDelay = 1200ms;
    server.setScript(kRoomList, slow);
    service->setJoinAllowed(true);
    service->joinRoom("room-1");
    QTest::qWait(600);
    EXPECT_FALSE(service->userServiceHandler().hasService());
    EXPECT_EQ(service->state(), ClientService::Disconnected);
    ASSERT_TRUE(waitForState(ClientService::Connected));
    EXPECT_FALSE(server.calls(kRoomList).empty());
}

TEST_F(ClientServiceSessionTest, SleepWhileConnectingThenWake)
{
    make();
    startPeer();
    joinPasscodeRoom();
    EXPECT_TRUE(service->sendReaction("thumbs-up")); // a stream exists
    emitted.clear();
    // Emitted by hand in place of the operating system's notice. The expectations follow without a
    // wait, so the controller has to do its part within the emission.
    emit SystemUtilities::instance()->aboutToBeSuspended();
    EXPECT_TRUE(service->systemSuspended());
    EXPECT_TRUE(inOrder({ "platformChannel:null", "state:Disconnected" })) << emittedText();
    // The session never reached Connected, so there is no serviceDisconnected, and the room
    // channel survives the sleep. SleepWhileConnectedThenWake shows the other case, where both
    // happen.
    EXPECT_FALSE(wasEmitted("roomChannel:null")) << emittedText();
    EXPECT_FALSE(wasEmitted("serviceDisconnected"));
    EXPECT_TRUE(service->grpcChannel());
    EXPECT_FALSE(service->platformGrpcChannel());

    emit SystemUtilities::instance()->unsuspended();
    EXPECT_TRUE(service->platformGrpcChannel());
    // The new stream stops at Connecting again, as no passcode has been entered.
    ASSERT_TRUE(waitForState(ClientService::Connecting));
    EXPECT_TRUE(service->userServiceHandler().hasService());
}

TEST_F(ClientServiceSessionTest, SleepWhileConnectedThenWake)
{
    make();
    joinAndConnect();
    ASSERT_TRUE(waitFor([&] { return userModel.size() == 2; }));
    emitted.clear();
    emit SystemUtilities::instance()->aboutToBeSuspended();
    // A connected session loses both channels, and its users go at the same time. The platform
    // channel is dropped first; the room channel follows the change to Disconnected.
    EXPECT_TRUE(inOrder({ "platformChannel:null", "state:Disconnected", "roomChannel:null", "serviceDisconnected" }))
        << emittedText();
    EXPECT_EQ(userModel.size(), 0);
    EXPECT_FALSE(service->grpcChannel());
    EXPECT_FALSE(service->platformGrpcChannel());
    // The stream said goodbye before it went.
    ASSERT_TRUE(waitFor([&] { return !closes().empty(); }));
    EXPECT_EQ(closes()[0].event.userstreamclose().reason(), clientService::QUITTING);
    // Stays asleep for 300 ms to show that the lost connection does not start the usual
    // reconnection before the wake signal.
    QTest::qWait(300);
    EXPECT_FALSE(service->userServiceHandler().hasService());

    // Both channels are back as soon as the signal returns; the stream needs the network and is
    // waited for.
    emit SystemUtilities::instance()->unsuspended();
    EXPECT_TRUE(service->grpcChannel());
    EXPECT_TRUE(service->platformGrpcChannel());
    ASSERT_TRUE(waitFor([&] { return peer->connections() == 2 && service->state() == ClientService::Connected; }));
}

TEST_F(ClientServiceSessionTest, UpdatingReasonWinsOverTheRoomChange)
{
    make();
    joinAndConnect();
    // A stream keeps the first shutdown reason it is given. The room change below then offers
    // ChangingRoom, which is logged and ignored, so the peer is told CLIENT_UPDATING.
    service->setShutdownReasonUpdating();
    // Cleared so that the expected count of exactly one covers the room change alone.
    LogCapture::instance().clear();
    service->joinRoom("room-2");
    const auto ignored = LogCapture::instance().withMessage("already has a shutdown reason, ignoring new reason");
    ASSERT_EQ(ignored.size(), 1u);
    EXPECT_EQ(ignored[0].field("oldReason"), "Updating");
    EXPECT_EQ(ignored[0].field("newReason"), "ChangingRoom");
    ASSERT_TRUE(waitFor([&] { return !closes().empty(); }));
    EXPECT_EQ(closes()[0].event.userstreamclose().reason(), clientService::CLIENT_UPDATING);
    // The next stream joins the new room.
    ASSERT_TRUE(waitFor([&] { return peer->connections() == 2 && service->state() == ClientService::Connected; }));
}

TEST_F(ClientServiceSessionTest, NothingIsCreatedAfterShutdown)
{
    make();
    joinAndConnect();
    requestShutdown();
    ASSERT_TRUE(waitFor([&] { return !closes().empty(); }));
    EXPECT_EQ(closes()[0].event.userstreamclose().reason(), clientService::QUITTING);
    EXPECT_EQ(service->state(), ClientService::Disconnected);
    // Taken after the shutdown. The calls below are ones that lead to a new channel or stream in a
    // live session, so an unchanged count shows that they no longer do.
    const size_t channelsBefore = channelRequests.size();
    service->forceRefreshConnection();
    service->setJoinAllowed(false);
    service->setJoinAllowed(true);
    service->joinRoom("room-2");
    emit SystemUtilities::instance()->aboutToBeSuspended();
    emit SystemUtilities::instance()->unsuspended();
    QTest::qWait(300);
    EXPECT_FALSE(service->userServiceHandler().hasService());
    EXPECT_EQ(channelRequests.size(), channelsBefore);
    EXPECT_FALSE(service->platformGrpcChannel());
    // Still the one connection from before the shutdown.
    EXPECT_EQ(peer->connections(), 1);
}

TEST_F(ClientServiceSessionTest, LateSignalsOfAReplacedStreamChangeNothing)
{
    make();
    joinAndConnect();
    ASSERT_TRUE(waitFor([&] { return userModel.size() == 2; }));
    // Kept only to emit from it before the replacement; it is not used after
    // forceRefreshConnection().
    UserStreamService* old = currentUserService();
    ASSERT_NE(old, nullptr);
    // The old stream reports, on its thread, while the main thread is busy;
    // the reports reach the controller only after it replaced the stream.
    QMetaObject::invokeMethod(
        old,
        [old] {
            UserInfo intruder;
            intruder.id = "intruder";
            emit old->statusChanged(true);
            emit old->statusChanged(false);
            emit old->statusChanged(true);
            emit old->statusChanged(true);
            emit old->serviceError(ServiceError::InvalidRoom);
            emit old->userUpdate(intruder, {});
            emit old->userLeft("user-1");
            emit old->selfUserDowngraded();
        },
        Qt::BlockingQueuedConnection);
    emitted.clear();
    LogCapture::instance().clear();
    service->forceRefreshConnection();
    ASSERT_TRUE(waitFor([&] { return peer->connections() == 2 && service->state() == ClientService::Connected; }))
        << emittedText();
    ASSERT_TRUE(waitFor([&] { return userModel.size() == 2; }));
    // Exact comparison instead of inOrder(): one restart and nothing else. A late status report
    // that got through would add further state entries.
    EXPECT_EQ(
        recorded("state:"), (std::vector<std::string> { "state:Disconnected", "state:Connecting", "state:Connected" }))
        << emittedText();
    EXPECT_EQ(recorded("errorCode:"), std::vector<std::string> {}) << emittedText();
    // Each check answers one of the late reports: the intruder was not added, user-1 was not
    // removed, and the self user was not downgraded.
    EXPECT_EQ(userModel.getUserById("intruder"), nullptr);
    EXPECT_NE(userModel.getUserById("user-1"), nullptr);
    EXPECT_FALSE(userModel.self()->downgradedToSpectator());
    // The four reports above, and the old stream's own report of its end.
    EXPECT_GE(LogCapture::instance().count("received signal from invalid user service"), 4u);
}

TEST_F(ClientServiceSessionTest, StreamFollowsSubroomAndRefreshedTokenWithoutRestart)
{
    make();
    joinAndConnect();
    // From here on no state entry may appear, which is how the last expectation shows that the
    // stream was not restarted.
    emitted.clear();
    service->setSubroomId("sub-7");
    // Waits for the peer to get the subroom join on the existing connection, before the token is
    // renewed.
    ASSERT_TRUE(waitFor([&] {
        return !peer->received([](const clientService::TCPClientEvent& e) { return e.has_subroomjoin(); }).empty();
    }));

    // A renewed login token rewrites the URL with the new token.
    authService::v2::AuthenticateRefreshTokenReply reply;
    reply.set_accesstoken("access-2");
    reply.set_refreshtoken("refresh-2");
    reply.mutable_accesstokenattributes()->set_companyid("company-1");
    reply.mutable_accesstokenattributes()->set_userid("user-1");
    auth.setReply("AuthenticateRefreshToken", reply);
    emit service->requestAuthRefresh();
    ASSERT_TRUE(waitFor([&] { return service->joinToken() == "access-2"; })) << emittedText();
    // The URL carries the new token in base64 and keeps the subroom. The marker that distinguishes
    // a refreshed token from a different one must not remain in the published URL.
    const QUrlQuery query(service->serviceUrl());
    EXPECT_EQ(query.queryItemValue("token"), base64("access-2"));
    EXPECT_FALSE(query.hasQueryItem("refreshedToken"));
    EXPECT_EQ(query.queryItemValue("subroomId"), "sub-7");
    EXPECT_TRUE(inOrder({ "loginToken:access-2", "joinToken:access-2" })) << emittedText();
    // Time for an unwanted restart to show: it would bring a second connection and a close
    // message.
    QTest::qWait(300);
    EXPECT_EQ(peer->connections(), 1);
    EXPECT_TRUE(closes().empty());
    EXPECT_TRUE(recorded("state:").empty()) << emittedText();
}

TEST_F(ClientServiceSessionTest, NewTokenWithoutRefreshRestartsAndAnotherPortReplacesTheChannel)
{
    make();
    joinAndConnect();
    QUrl url = service->serviceUrl();
    QUrlQuery query(url);
    // The old item is removed first, since addQueryItem() would append a second "token" beside it.
    query.removeAllQueryItems("token");
    query.addQueryItem("token", base64("room-token"));
    url.setQuery(query);
    // The same room with a different token, and nothing that marks it as a refresh. Unlike a
    // renewed login token, this ends the stream with LEAVING_ROOM and starts another one.
    service->setServiceUrl(url);
    ASSERT_TRUE(waitFor([&] { return !closes().empty(); }));
    EXPECT_EQ(closes()[0].event.userstreamclose().reason(), clientService::LEAVING_ROOM);
    ASSERT_TRUE(waitFor([&] { return peer->connections() == 2 && service->state() == ClientService::Connected; }));

    emitted.clear();
    // A changed port means a different endpoint, so the room channel itself is replaced. The
    // recording factory ignores the port and still leads to the test server, which is why the join
    // succeeds although nothing is started on 8443; the requested port is visible in
    // |channelRequests|.
    url.setPort(8443);
    service->setServiceUrl(url);
    EXPECT_TRUE(inOrder({ "roomChannel:null", "roomChannel:set" })) << emittedText();
    EXPECT_EQ(channelRequests.back(), (std::pair<QString, int>(PlatformEnv().hostname(), 8443)));
    ASSERT_TRUE(waitFor([&] { return peer->connections() == 3 && service->state() == ClientService::Connected; }));
}

TEST_F(ClientServiceSessionTest, LeavingEmitsItsSequenceInOrder)
{
    make();
    startPeer();
    signIn();
    service->setJoinAllowed(true);
    // Joined with a subroom so that leaving has a subroom id to clear; otherwise there might be no
    // change to report.
    service->joinRoom("room-1", "sub-1");
    ASSERT_TRUE(waitForState(ClientService::Connected));
    emitted.clear();
    service->leaveRoom();
    // Entries are compared whole, so "roomId:" stands for the emptied id and does not match
    // "roomId:room-1". The channel and the stream go before the ids are cleared, and the service
    // URL is emptied last.
    EXPECT_TRUE(inOrder({ "roomIdAboutToChange", "roomChannel:null", "state:Disconnected",
        "roomId:", "joinToken:", "subroomId:", "serviceUrl:" }))
        << emittedText();
    ASSERT_TRUE(waitFor([&] { return !closes().empty(); }));
    EXPECT_EQ(closes()[0].event.userstreamclose().reason(), clientService::LEAVING_ROOM);
    EXPECT_FALSE(service->validService());
}

TEST_F(ClientServiceSessionTest, SelfStageAppearanceTimeSeedsTheNextStreamOfTheRoom)
{
    make();
    // The same script serves both connections, so the time 1234 comes from the peer's record of
    // the self user. The first join request cannot know it yet.
    startPeer({ selfJoinScript(1234) });
    joinAndConnect();
    ASSERT_TRUE(waitFor([&] { return service->selfStageAppearanceTime() == 1234; }));
    peer->closeClient();
    ASSERT_TRUE(waitFor([&] { return peer->connections() == 2 && service->state() == ClientService::Connected; }));
    const auto joins = peer->received([](const clientService::TCPClientEvent& e) { return e.has_userstreamrequest(); });
    ASSERT_EQ(joins.size(), 2u);
    // The second request carries the time learned on the first connection, so the user keeps it
    // across a reconnect within the room.
    EXPECT_EQ(joins[1].event.userstreamrequest().stageappearancetime(), 1234);
    service->joinRoom("room-2");
    // Reset within the joinRoom() call, so the value of room-1 cannot reach the first request for
    // room-2.
    EXPECT_EQ(service->selfStageAppearanceTime(), 0);
}

TEST_F(ClientServiceSessionTest, ChatMessagesAreSplitByType)
{
    make();
    joinAndConnect();
    QSignalSpy chats(service.get(), &ClientService::newChatMsg);
    QSignalSpy directs(service.get(), &ClientService::newDirectMsg);
    // One message of each type, alike except for the type and the receiver; user-1 is the self
    // user. Requiring exactly one entry in each spy fails if a message is reported through both
    // signals.
    for (auto type : { common::ROOM_CHAT, common::DIRECT }) {
        clientService::TCPServerEvent event;
        auto* message = event.mutable_chatmessage();
        message->set_id("m");
        message->mutable_sender()->set_userid("user-2");
        message->mutable_receiver()->set_userid(type == common::DIRECT ? "user-1" : "");
        message->set_type(type);
        message->set_text("hello");
        peer->sendToClient(event);
    }
    ASSERT_TRUE(waitFor([&] { return chats.size() == 1 && directs.size() == 1; }));
    EXPECT_EQ(directs[0].at(0).value<ChatMsgInfo>().type, ChatMsgType::Direct);
}

// ---- passcodes ---------------------------------------------------------------------

TEST_F(ClientServiceSessionTest, WrongPasscodesBackOff)
{
    make();
    startPeer({ rejectScript() });
    joinPasscodeRoom();
    // One row for each attempt. The first three wrong passcodes are free, the fourth costs 2000
    // ms, and each further one doubles that up to 8000 ms: 2000, 4000, 8000, 8000.
    const std::vector<std::vector<std::string>> expected = {
        {},
        {},
        {},
        { "backoffActive:yes", "backoffRemaining:2000" },
        { "backoffActive:yes", "backoffRemaining:4000" },
        { "backoffActive:yes", "backoffRemaining:8000" },
        { "backoffActive:yes", "backoffRemaining:8000" },
    };
    for (size_t i = 0; i < expected.size(); ++i) {
        // The signal is emitted directly, without waiting for the back-off to run out, and the
        // attempt still reaches the room. The delay is reported by the controller but does not
        // hold back this request.
        typePasscodeAndWaitForRejection("wrong-" + QString::number(i));
        EXPECT_EQ(backoffAfterRejection(), expected[i]) << "attempt " << i + 1 << emittedText();
        EXPECT_FALSE(service->passcodeAutoSubmitted());
        EXPECT_TRUE(service->isPasscodeEntryRequired());
        // The room is never left for a wrong passcode.
        EXPECT_EQ(service->roomId(), "room-1");
    }
    EXPECT_TRUE(service->passcodeBackoffActive());
    EXPECT_GT(service->passcodeBackoffRemainingMs(), 0);
    const auto hashes
        = peer->received([](const clientService::TCPClientEvent& e) { return e.has_userstreamrequest(); });
    // Seven attempts, seven join requests: the stream sent none while it was waiting for the first
    // passcode.
    ASSERT_EQ(hashes.size(), 7u);
    // The request carries a hash made from the room id and the passcode, not the typed text.
    EXPECT_EQ(QByteArray::fromStdString(hashes[0].event.userstreamrequest().roompasscodehash()),
        ClientService::passcodeHash("room-1", "wrong-0"));
}

TEST_F(ClientServiceSessionTest, RejectedStoredPasscodeEndsTheBackoff)
{
    make();
    // One script for each connection: four rejections start the back-off, the fifth connection
    // accepts the passcode, and the sixth rejects it. The seventh, for the final attempt, is
    // rejected as well, like the last script.
    startPeer({ rejectScript(), rejectScript(), rejectScript(), rejectScript(), selfJoinScript(), rejectScript() });
    joinPasscodeRoom();
    for (int i = 0; i < 4; ++i)
        typePasscodeAndWaitForRejection("wrong");
    ASSERT_TRUE(service->passcodeBackoffActive());

    service->clearErrorCode();
    emit service->requestRoomEnter("right");
    ASSERT_TRUE(waitForState(ClientService::Connected));
    // An accepted passcode is stored and marked for automatic submission, so the user is not asked
    // again on a reconnect.
    EXPECT_TRUE(service->passcodeAutoSubmitted());
    EXPECT_FALSE(service->isPasscodeEntryRequired());

    // The next stream submits the stored passcode, which the room now rejects.
    emitted.clear();
    peer->closeClient();
    ASSERT_TRUE(waitFor([&] { return service->errorCode() == ServiceError::RoomPasscodeInvalid; })) << emittedText();
    // The user did not type this passcode, so its rejection does not count as another wrong
    // attempt. It clears the back-off instead of lengthening it, and the room asks for a passcode
    // again.
    EXPECT_EQ(backoffAfterRejection(), std::vector<std::string> { "backoffActive:no" });
    EXPECT_FALSE(service->passcodeBackoffActive());
    EXPECT_TRUE(service->isPasscodeEntryRequired());
    const auto joins = peer->received([](const clientService::TCPClientEvent& e) { return e.has_userstreamrequest(); });
    ASSERT_EQ(joins.size(), 6u);
    EXPECT_EQ(QByteArray::fromStdString(joins[5].event.userstreamrequest().roompasscodehash()),
        ClientService::passcodeHash("room-1", "right"));

    // The count starts again.
    typePasscodeAndWaitForRejection("wrong again");
    EXPECT_EQ(backoffAfterRejection(), std::vector<std::string> {});
}

TEST_F(ClientServiceSessionTest, AnotherRoomEndsTheBackoffLeavingDoesNot)
{
    make();
    startPeer({ rejectScript() });
    joinPasscodeRoom();
    // Four attempts, because the first three do not start a back-off.
    for (int i = 0; i < 4; ++i)
        typePasscodeAndWaitForRejection("wrong");
    ASSERT_TRUE(service->passcodeBackoffActive());
    emitted.clear();
    service->leaveRoom();
    // Leaving keeps the back-off, so going out of the room does not cut the waiting time short.
    // Joining a different room does end it, within the joinRoom() call.
    EXPECT_TRUE(service->passcodeBackoffActive());
    EXPECT_FALSE(wasEmitted("backoffActive:no"));
    service->joinRoom("room-2");
    EXPECT_TRUE(wasEmitted("backoffActive:no"));
    EXPECT_FALSE(service->passcodeBackoffActive());
}

// ---- channels ----------------------------------------------------------------------

TEST_F(ClientServiceSessionTest, RealChannelReadsTheRoomOverTls)
{
    // The room channel comes from the real factory here, so the controller's own root certificates
    // have to verify the test server. The other tests use the test server's ready-made channel and
    // do not cover this.
    make(true);
    const QSslCertificate root(QByteArray::fromStdString(authority()->certificatePem()), QSsl::Pem);
    EXPECT_TRUE(service->rootCertificatesPem().contains(root.toPem()));
    service->setEnabled(true);
    // The address differs from the platform's hostname, which is what sends the request to the
    // real factory. There is no sign-in: the token in the URL is enough for the room read.
    service->setServiceUrl(roomUrl("room-1", "room-token", {}, "127.0.0.1", server.port()));
    ASSERT_TRUE(waitFor([&] { return service->roomModel()->getRoom("room-1") != nullptr; }))
        << describe(LogCapture::instance().records());
    const auto call = server.lastCall(kRoomList);
    ASSERT_TRUE(call.has_value());
    // The read asks for the joined room by id instead of fetching the whole list.
    EXPECT_EQ(call->request<roomService::RoomListRequest>().filterroomids(0), "room-1");
}

} // namespace
