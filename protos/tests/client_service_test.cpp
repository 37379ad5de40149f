// The client session service: its messages on the wire, the user-stream
// envelopes as the client builds and reads them, and the stub against the fake
// service on the loopback test server.
#include "clientService/clientService.grpc.pb.h"
#include "clientService/clientService.pb.h"
#include "constraints/constraints.pb.h"
#include "fake_client_service.h"
#include "grpc_test_server.h"
#include "schema_checks.h"

#include <google/protobuf/descriptor.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace clientService;
using schemachecks::bytes;
using schemachecks::golden;
using schemachecks::hex;
using schemachecks::rpc;

namespace {

// Tests the client session service on two levels. The schema tests compare golden bytes, parsed
// messages and descriptors and need no server. The stub tests run on a fixture that registers a
// fake service with a loopback server, send calls through the generated stub and then read back
// what the server recorded. Client event rows go through a small wrapper that adds the access
// block, so their expected bytes are put together from the same constant.
const google::protobuf::FileDescriptor* schemaFile() { return TCPClientEvent::descriptor()->file(); }

// The access block every client event carries: request id "r1", token 00 ff.
const std::string kAccess = "52 08 0a 02 72 31 12 02 00 ff";

// Fills in what kAccess spells out as bytes, so the two have to be changed together. The block's
// length 08 is four bytes for the request id and four for the token.
void fillAccess(TCPClientEvent& event)
{
    event.mutable_accessinfo()->set_requestid("r1");
    // The length is given because the token begins with a zero byte, at which a string built from
    // the bare literal would end.
    event.mutable_accessinfo()->set_accesstoken(std::string("\x00\xff", 2));
}

} // namespace

TEST(ClientServiceSchema, FileShapeAndConventions)
{
    // The expected path, package and imports of the schema are written out here, so a change to
    // its import list has to be repeated in this one.
    schemachecks::checkFileShape(schemaFile(),
        { "clientService/clientService.proto", "clientService",
            { "common/accessInfo.proto", "common/replyInfo.proto", "common/permissions.proto", "common/room.proto",
                "common/chat.proto", "common/userSource.proto", "common/userState.proto",
                "common/media_stream_content.proto", "roomStateService/roomStateService.proto",
                "google/protobuf/timestamp.proto", "constraints/constraints.proto" },
            36, 6, 1 });
    // Only this schema file is passed in; the imported files, such as those under common, are not
    // in the list.
    schemachecks::checkAllMessages({ schemaFile() });
}

TEST(ClientServiceSchema, UnaryMessagesGoldenBytes)
{
    schemachecks::checkGolden({
        golden<PingRequest>(
            "ping request is empty", [](auto&) {}, ""),
        golden<FakeUserRequest>(
            "remove variant: room and test user only",
            [](auto& m) {
                // The room is field 5 (2a) and the removed user is field 33, whose tag 266 is
                // written as 8a 02.
                m.set_roomid("r");
                m.set_removeuserid("u");
            },
            "2a 01 72 8a 02 01 75"),
        golden<FakeUserRequest>(
            "add variant",
            [](auto& m) {
                // The add variant shares only the room with the remove variant. Its other fields
                // are 30 and 34 to 36, so each of their tags takes two bytes.
                m.set_roomid("r");
                m.set_cloneuserid("c");
                m.set_count(2);
                m.set_timeoutsecond(3600);
                m.set_vip(true);
            },
            "2a 01 72 f2 01 01 63 90 02 02 98 02 90 1c a0 02 01"),
        golden<PromoteRequest>(
            "declared room first, written in number order",
            [](auto& m) {
                // Setter order has no effect on the bytes. Action 2, user ids 4, room 5 and
                // permission 6 are written by rising number.
                m.set_roomid("r");
                m.set_action(ALLOW);
                m.set_permission(common::VIP);
                m.add_userids("u");
            },
            "10 01 22 01 75 2a 01 72 30 07"),
        golden<PromoteRequest>(
            "default action is not written", [](auto& m) { m.set_action(DEFAULT); }, ""),
        golden<RoomInfoRequest>(
            "room and build number",
            [](auto& m) {
                // The room is field 5 and the version field 6. The version 1234 becomes d2 09, low
                // seven bits first: 82 + 9 * 128.
                m.set_roomid("r");
                m.set_clientversion(1234);
            },
            "2a 01 72 30 d2 09"),
        golden<RoomInfoReply>(
            "signalling host at 21", [](auto& m) { m.set_tcphost("tls://h:1"); },
            "aa 01 09 74 6c 73 3a 2f 2f 68 3a 31"),
        golden<ChangeHandRequest>(
            "lowered hand",
            [](auto& m) {
                // The room's number differs between messages: it is 3 here, 2 in MoveUserRequest
                // and 5 in PromoteRequest. Bytes of one request therefore cannot be read as
                // another.
                m.set_userid("u");
                m.set_roomid("r");
                m.set_handstate(LOWERED);
            },
            "12 01 75 1a 01 72 20 02"),
        golden<MoveUserRequest>(
            "users in the caller's order",
            [](auto& m) {
                // Strings are never packed, so each user id has its own tag 1a. The ids keep the
                // order in which they were added, here b before a.
                m.set_roomid("r");
                m.add_userids("b");
                m.add_userids("a");
            },
            "12 01 72 1a 01 62 1a 01 61"),
    });
    // Position 1 is the second declared field. The check sets the declaration order against the
    // number order seen in the golden row.
    EXPECT_EQ(PromoteRequest::descriptor()->field(1)->name(), "roomId");
}

TEST(ClientServiceSchema, HelloCarriesOnlyTheTrueCapabilities)
{
    schemachecks::checkGolden({
        golden<ClientCapabilities>(
            "the client's capabilities",
            [](auto& m) {
                // Setting false leaves no trace on the wire, because the field has no presence.
                // The reader sees the same as if the capability had never been mentioned.
                m.set_mediaservervideo(false);
                m.set_supportslocalstagecapture(true);
                m.set_supportsroompasscode(true);
            },
            "18 01 20 01"),
        golden<ClientHello>(
            "hello without browser fields",
            [](auto& m) {
                m.set_clientversion(1234);
                // The repeated mutable call returns the capabilities already created, so both
                // flags land in one submessage of 04 bytes.
                m.mutable_capabilities()->set_supportslocalstagecapture(true);
                m.mutable_capabilities()->set_supportsroompasscode(true);
                m.set_ostype("mac");
                m.set_deploychannel("Dev-Beta");
            },
            "08 d2 09 12 04 18 01 20 01 1a 03 6d 61 63 32 08 44 65 76 2d 42 65 74 61"),
        golden<TCPClientEvent>(
            "hello event: the access block (10) before the hello (12)",
            [](auto& m) {
                // Field 10 takes six bytes in total, tag and length included. The hello then
                // follows as field 12 with the length 06, which holds the capabilities' own tag,
                // length and four bytes.
                m.mutable_accessinfo()->set_requestid("r1");
                m.mutable_hello()->mutable_capabilities()->set_supportslocalstagecapture(true);
                m.mutable_hello()->mutable_capabilities()->set_supportsroompasscode(true);
            },
            "52 04 0a 02 72 31 62 06 12 04 18 01 20 01"),
    });
    const auto* capabilities = ClientCapabilities::descriptor();
    // The reservation keeps number 1 from being declared again, so bytes from an older sender
    // cannot turn into a different capability.
    EXPECT_TRUE(capabilities->IsReservedNumber(1));
    EXPECT_EQ(capabilities->FindFieldByNumber(2)->name(), "MediaServerVideo");
}

TEST(ClientServiceSchema, ClientEventsGoldenBytes)
{
    // Wraps a row's fill function so that the access block is added first. The fill function is a
    // plain function pointer, so the lambdas in the rows must not capture anything. The inner
    // lambda copies that pointer, because it can run after this function has returned. Inside this
    // lambda the parameter hex hides the conversion function of the same name.
    auto event = [](std::string name, void (*fill)(TCPClientEvent&), std::string hex) {
        return golden<TCPClientEvent>(
            std::move(name),
            [fill](TCPClientEvent& m) {
                fillAccess(m);
                fill(m);
            },
            std::move(hex));
    };
    // Where kAccess stands in the expected text follows from its field number 10: members 2, 3 and
    // 4 are written before it, members 11 to 15 after it.
    schemachecks::checkGolden({
        event(
            "ping: empty field 3 and the access block", [](auto& m) { m.mutable_pingrequest(); }, "1a 00 " + kAccess),
        event(
            "close without reason: empty field 2", [](auto& m) { m.mutable_userstreamclose()->set_reason(INVALID); },
            "12 00 " + kAccess),
        event(
            "close on quit", [](auto& m) { m.mutable_userstreamclose()->set_reason(QUITTING); },
            "12 02 10 03 " + kAccess),
        event(
            "close on update", [](auto& m) { m.mutable_userstreamclose()->set_reason(CLIENT_UPDATING); },
            "12 02 10 06 " + kAccess),
        event(
            "join without subroom and passcode",
            [](auto& m) {
                m.mutable_userstreamrequest()->set_roomid("r");
                m.mutable_userstreamrequest()->set_stageappearancetime(5);
            },
            "0a 05 2a 01 72 38 05 " + kAccess),
        event(
            "join with subroom and passcode hash",
            [](auto& m) {
                // The join takes 0a = 10 bytes: three for the room, three for the subroom and four
                // for the hash.
                m.mutable_userstreamrequest()->set_roomid("r");
                m.mutable_userstreamrequest()->set_subroomid("s");
                // The explicit length keeps the leading zero byte of the hash; without it the
                // field would be empty and not written.
                m.mutable_userstreamrequest()->set_roompasscodehash(std::string("\x00\x01", 2));
            },
            "0a 0a 2a 01 72 32 01 73 42 02 00 01 " + kAccess),
        event(
            "user state on break, minimum bandwidth",
            [](auto& m) {
                // The state is field 3 with the number 9 and the bandwidth mode is field 4 with
                // the number 2. The next row shows the opposite case, where both are at their
                // defaults and the member shrinks to 22 00.
                m.mutable_userstateupdate()->set_state(common::ON_BREAK);
                m.mutable_userstateupdate()->set_bandwidthmode(MINIMUM);
            },
            "22 04 18 09 20 02 " + kAccess),
        event(
            "user state connected, normal bandwidth: empty member", [](auto& m) { m.mutable_userstateupdate(); },
            "22 00 " + kAccess),
        event(
            "subroom join", [](auto& m) { m.mutable_subroomjoin()->set_subroomid("s"); }, kAccess + " 5a 03 32 01 73"),
        event(
            "both media server lists",
            [](auto& m) {
                m.mutable_mediaserverlistrequest()->set_audio(true);
                m.mutable_mediaserverlistrequest()->set_video(true);
            },
            kAccess + " 6a 04 08 01 10 01"),
        event(
            "stage capture: both states, one unchanged",
            [](auto& m) {
                // The update is field 14 (72). Its inner fields 1 and 2 carry the numbers 01 and
                // 02.
                m.mutable_stagecaptureupdate()->set_localrecordingstate(ACTIVE);
                m.mutable_stagecaptureupdate()->set_locallivestreamingstate(INACTIVE);
            },
            kAccess + " 72 04 08 01 10 02"),
        event(
            "reaction cleared", [](auto& m) { m.mutable_reactionupdate()->set_reaction(""); }, kAccess + " 7a 00"),
        event(
            "reaction shown", [](auto& m) { m.mutable_reactionupdate()->set_reaction("clap"); },
            kAccess + " 7a 06 0a 04 63 6c 61 70"),
        event(
            "several members are well-formed",
            [](auto& m) {
                // The envelope has no oneof, so adding the hello does not clear the ping. The ping
                // lands before the access block and the hello after it.
                m.mutable_pingrequest();
                m.mutable_hello();
            },
            "1a 00 " + kAccess + " 62 00"),
    });
}

TEST(ClientServiceSchema, StageCaptureStatesHavePresence)
{
    schemachecks::checkGolden({
        golden<StageCaptureUpdate>(
            "zero states are still written",
            [](auto& m) {
                // These fields track presence, so setting them to zero is enough to have them
                // written as 08 00 and 10 00.
                m.set_localrecordingstate(UNSPECIFIED);
                m.set_locallivestreamingstate(UNSPECIFIED);
            },
            "08 00 10 00"),
    });
    StageCaptureUpdate parsed;
    // Only the recording state is sent. The live streaming state must come back as absent, not as
    // a zero that somebody sent.
    ASSERT_TRUE(parsed.ParseFromString(bytes("08 00")));
    EXPECT_TRUE(parsed.has_localrecordingstate());
    EXPECT_FALSE(parsed.has_locallivestreamingstate());
    // An optional field sits in a synthetic oneof that takes its name with an underscore in front.
    // Dropping the optional keyword would remove this oneof and the presence with it.
    EXPECT_EQ(StageCaptureUpdate::descriptor()->field(1)->containing_oneof()->name(), "_localLiveStreamingState");
}

TEST(ClientServiceSchema, DeprecationMarksAndValidationRule)
{
    const auto* file = schemaFile();
    int blocks = 0;
    for (int i = 0; i < file->message_type_count(); ++i) {
        const auto* first = file->message_type(i)->FindFieldByNumber(1);
        // Field 1 may be missing or may be something else, such as the version in ClientHello, so
        // both the pointer and the name are tested.
        if (first && (first->name() == "accessInfo" || first->name() == "replyInfo")) {
            EXPECT_TRUE(first->options().deprecated()) << first->full_name();
            ++blocks;
        }
    }
    // Without a fixed count, a renamed block would slip out of the condition above and no
    // expectation would fail. A message added with such a block has to raise this number.
    EXPECT_EQ(blocks, 14);
    // The envelope's access block travels on every event and is not deprecated.
    EXPECT_FALSE(TCPClientEvent::descriptor()->FindFieldByName("accessInfo")->options().deprecated());
    EXPECT_TRUE(TCPServerEvent::descriptor()->FindFieldByName("waitingRoomOptionUpdate")->options().deprecated());
    EXPECT_TRUE(UserStreamReply::descriptor()->FindFieldByName("fake")->options().deprecated());

    const auto* reaction = ReactionUpdate::descriptor()->FindFieldByName("reaction");
    // Without the extension, GetExtension would return a default message with no rule text, so the
    // test stops here with the clearer failure.
    ASSERT_TRUE(reaction->options().HasExtension(constraints::validation));
    EXPECT_EQ(reaction->options().GetExtension(constraints::validation).rules(), "max=16,utf8_printable");
}

TEST(ClientServiceSchema, ParticipantRecordOnTheWire)
{
    UserStreamReply reply;
    reply.set_userid("u1");
    (*reply.mutable_metadata())["city"] = "<b>Bern</b>";
    // The reference points into the map entry that the index just created, so the lines below fill
    // the reply itself and nothing has to be put back.
    auto& stream = (*reply.mutable_mediastreams())["s1"];
    stream.set_type(common::VIDEO_FACE);
    stream.set_uri("skarn://relay/abc");
    // The zero byte is at the end here. The explicit length keeps it, and the comparison after
    // parsing uses the same two-byte string.
    stream.set_streamaccesskey(std::string("\x01\x00", 2));
    reply.mutable_handstatechangetime()->set_seconds(1);
    reply.set_handstate(static_cast<HandState>(7));

    // The reserved field 6 from an older sender survives a round trip.
    const std::string received = reply.SerializeAsString() + bytes("32 01 78");
    UserStreamReply parsed;
    ASSERT_TRUE(parsed.ParseFromString(received));
    EXPECT_EQ(parsed.metadata().at("city"), "<b>Bern</b>");
    EXPECT_EQ(parsed.mediastreams().at("s1").uri(), "skarn://relay/abc");
    EXPECT_EQ(parsed.mediastreams().at("s1").streamaccesskey(), std::string("\x01\x00", 2));
    EXPECT_EQ(parsed.handstate(), 7); // open enumeration: the number is kept
    // The number 7 has no name in the enumeration, yet it is returned as it stands. Code that
    // switches over the hand state has to expect numbers without a case.
    EXPECT_FALSE(HandState_IsValid(parsed.handstate()));
    // The sizes match only if the three bytes of field 6 were kept as well. The order of the
    // fields is not compared.
    EXPECT_EQ(parsed.SerializeAsString().size(), received.size());

    const auto* type = UserStreamReply::descriptor();
    EXPECT_TRUE(type->IsReservedNumber(6));
    // Reserving the name stops a new field called city; it places no limit on the keys of the
    // metadata map.
    EXPECT_TRUE(type->IsReservedName("city"));
    EXPECT_TRUE(type->FindFieldByName("metadata")->is_map());
    EXPECT_TRUE(type->FindFieldByName("mediaStreams")->is_map());
    EXPECT_EQ(type->field(0)->name(), "userId");
}

TEST(ClientServiceSchema, ServerEventMembersAreIndependent)
{
    TCPServerEvent event;
    event.mutable_replyinfo()->set_statuscode(common::USER_UPDATE);
    event.mutable_userstreamreply()->set_userid("u");
    event.mutable_chatmessage()->set_text("hi");
    TCPServerEvent parsed;
    // The event goes through its bytes so that the checks below see what a receiver would get, not
    // just what was set on the sender's object.
    ASSERT_TRUE(parsed.ParseFromString(event.SerializeAsString()));
    EXPECT_TRUE(parsed.has_userstreamreply());
    EXPECT_TRUE(parsed.has_chatmessage());
    // Zero oneofs means that setting one member never clears another, so a reader has to allow for
    // several being present at once.
    EXPECT_EQ(TCPServerEvent::descriptor()->oneof_decl_count(), 0);
    EXPECT_EQ(TCPClientEvent::descriptor()->oneof_decl_count(), 0);

    // Waiting-room options without their fields read as false and empty.
    TCPServerEvent waiting;
    // Field 17 with a length of 0. The options message itself has presence, while its enabled flag
    // and welcome note fall back to their defaults.
    ASSERT_TRUE(waiting.ParseFromString(bytes("8a 01 00")));
    ASSERT_TRUE(waiting.has_waitingroomoptionsupdate());
    EXPECT_FALSE(waiting.waitingroomoptionsupdate().enabled());
    EXPECT_EQ(waiting.waitingroomoptionsupdate().welcomenote(), "");
}

// Gives each test its own fake service and its own running server. GoogleTest builds a new fixture
// object per test, so recorded calls and scripted replies do not carry over.
class ClientServiceStub : public ::testing::Test {
protected:
    void SetUp() override
    {
        // gRPC settles which services a server offers when the server is built, so the fake is
        // added before the start.
        server.addService(&fake);
        server.start();
    }

    // Declared before the server and therefore destroyed after it. The server was given a pointer
    // to the fake, which thus outlives it.
    testsupport::FakeClientService fake;
    testsupport::GrpcTestServer server;
};

TEST_F(ClientServiceStub, EveryMethodHasItsPathAndKind)
{
    // The nine unary methods in declaration order, without the user stream. The loop below and the
    // index used at the end of the test both depend on this order.
    const std::vector<schemachecks::RpcCase> unary {
        rpc<::clientService::clientService>(
            "/clientService.clientService/RoomInfo", "", &::clientService::clientService::Stub::RoomInfo),
        rpc<::clientService::clientService>(
            "/clientService.clientService/CheckVersion", "", &::clientService::clientService::Stub::CheckVersion),
        rpc<::clientService::clientService>(
            "/clientService.clientService/Promote", "", &::clientService::clientService::Stub::Promote),
        rpc<::clientService::clientService>(
            "/clientService.clientService/FakeUser", "", &::clientService::clientService::Stub::FakeUser),
        rpc<::clientService::clientService>(
            "/clientService.clientService/Ping", "", &::clientService::clientService::Stub::Ping),
        rpc<::clientService::clientService>(
            "/clientService.clientService/ChatSend", "", &::clientService::clientService::Stub::ChatSend),
        rpc<::clientService::clientService>(
            "/clientService.clientService/ChatHistory", "", &::clientService::clientService::Stub::ChatHistory),
        rpc<::clientService::clientService>(
            "/clientService.clientService/ChangeHand", "", &::clientService::clientService::Stub::ChangeHand),
        rpc<::clientService::clientService>(
            "/clientService.clientService/MoveUser", "", &::clientService::clientService::Stub::MoveUser),
    };

    // Declared order, with the user stream fourth; no method carries options.
    const auto* service = schemaFile()->service(0);
    EXPECT_EQ(service->full_name(), "clientService.clientService");
    // Nine unary rows plus the stream make ten. A larger count must stop the test here, or u would
    // run past the end of the table.
    ASSERT_EQ(service->method_count(), 10);
    EXPECT_EQ(service->options().ByteSizeLong(), 0u);
    // i counts the declared methods and u only the unary ones. They part after the stream at
    // position 3: Ping has i = 5 but u = 4.
    for (int i = 0, u = 0; i < service->method_count(); ++i) {
        const auto* method = service->method(i);
        SCOPED_TRACE(method->name());
        EXPECT_EQ(method->options().ByteSizeLong(), 0u);
        if (method->name() == "UserStream") {
            EXPECT_EQ(i, 3);
            EXPECT_TRUE(method->client_streaming());
            EXPECT_TRUE(method->server_streaming());
            // Comparing pointers is enough, because a descriptor pool holds a single descriptor
            // for each type.
            EXPECT_EQ(method->input_type(), TCPClientEvent::descriptor());
            EXPECT_EQ(method->output_type(), TCPServerEvent::descriptor());
            // Skips the path check and the step of u, which keeps the table lined up with the
            // remaining methods.
            continue;
        }
        EXPECT_FALSE(method->client_streaming() || method->server_streaming());
        EXPECT_EQ("/" + service->full_name() + "/" + method->name(), unary[u++].path);
    }
    EXPECT_EQ(service->FindMethodByName("ChatSend")->input_type()->full_name(), "common.ChatSendRequest");

    // Each stub call reaches the server under its path, with the caller's metadata only.
    const auto channel = server.createChannel();
    for (const auto& call : unary) {
        SCOPED_TRACE(call.path);
        // A gRPC client context serves a single call and must not be reused, so each pass gets a
        // new one. The channel, in contrast, is shared by the whole loop.
        auto context = schemachecks::clientContext();
        EXPECT_TRUE(call.call(channel, context.get()).ok());
        const auto recorded = server.lastCall(call.path);
        // Checked before the record is dereferenced. It is empty when no call arrived under this
        // path, for instance because the stub used another one.
        ASSERT_TRUE(recorded);
        // The list has one element, since a unary call delivers a single request message.
        EXPECT_EQ(recorded->requests, std::vector<std::string> { std::string() });
        EXPECT_EQ(recorded->applicationMetadata().count("corvane.token"), 1u);
    }
    // One recorded call per row shows that the stub sent nothing extra. The count is taken before
    // the server is handed to the trailer and deadline check.
    EXPECT_EQ(server.calls().size(), unary.size());

    // Index 4 is Ping. Adding a row further up in the table would silently pick another method.
    schemachecks::checkTrailersAndDeadline(unary[4], server);
}

TEST_F(ClientServiceStub, RoomInfoReplyReachesTheCaller)
{
    RoomInfoReply scripted;
    scripted.set_tcphost("tls://signal.example:9000");
    scripted.mutable_room()->set_displayname("Lobby");
    // The scripted reply is stored under the bare method name, whereas recorded calls are looked
    // up by their full path.
    fake.setReply("RoomInfo", scripted);

    RoomInfoRequest request;
    request.set_roomid("room-1");
    request.set_clientversion(1234);
    RoomInfoReply reply;
    auto context = schemachecks::clientContext();
    // The stub is a temporary that lives until the end of this statement. That is long enough,
    // because the call is synchronous and has filled the reply by then. A failed call ends the
    // test, so the checks below never read an unfilled reply.
    ASSERT_TRUE(
        ::clientService::clientService::NewStub(server.createChannel())->RoomInfo(context.get(), request, &reply).ok());
    EXPECT_EQ(reply.tcphost(), "tls://signal.example:9000");
    EXPECT_EQ(reply.room().displayname(), "Lobby");
    // Compares the recorded bytes with the request serialized again on this side, which covers
    // both the room and the version in a single check.
    EXPECT_EQ(server.lastCall("/clientService.clientService/RoomInfo")->requests.at(0), request.SerializeAsString());
}
