// Wire form of the client session service: method paths, the unary messages
// and the user-stream envelopes as the client builds and reads them.
#include "clientService/clientService.grpc.pb.h"
#include "clientService/clientService.pb.h"
#include "constraints/constraints.pb.h"
#include "wire_bytes.h"

#include <google/protobuf/descriptor.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using google::protobuf::Descriptor;
using google::protobuf::DescriptorPool;
using google::protobuf::FieldDescriptor;
using google::protobuf::FileDescriptor;

namespace {

// Checks the client session service through its generated descriptors and message classes alone,
// without starting a server or opening a channel. The descriptor tests compare names, streaming
// kinds, options and reserved numbers with expected values. The wire tests fill messages and
// compare their hex form, or parse bytes and look at what was kept. The helpers here supply the
// schema file's descriptor and the access block that the client event rows expect, and each test
// builds its own messages.
const FileDescriptor* clientServiceFile() { return clientService::TCPClientEvent::descriptor()->file(); }

void fillAccessInfo(clientService::TCPClientEvent& event)
{
    auto* access = event.mutable_accessinfo();
    access->set_requestid("r1");
    // The explicit length 2 is needed because the token starts with a zero byte. Built from the
    // literal alone, the string would end there and the token would be empty.
    access->set_accesstoken(std::string("\x00\xff", 2));
}

} // namespace

TEST(ClientServiceSchema, ServiceHasTheTenMethodsWithTheirPathsAndKinds)
{
    // One row of the expected service table. Request and reply hold full names with their package,
    // since the chat methods take their types from common and the others from clientService.
    struct Method {
        const char* name;
        const char* request;
        const char* reply;
        bool clientStreaming;
        bool serverStreaming;
    };
    // The rows follow the declaration order in the schema, because they are matched by index and
    // not by name. A method inserted in the middle of the service needs its row at the same place.
    const std::vector<Method> expected {
        { "RoomInfo", "clientService.RoomInfoRequest", "clientService.RoomInfoReply", false, false },
        { "CheckVersion", "clientService.CheckVersionRequest", "clientService.CheckVersionReply", false, false },
        { "Promote", "clientService.PromoteRequest", "clientService.PromoteReply", false, false },
        { "UserStream", "clientService.TCPClientEvent", "clientService.TCPServerEvent", true, true },
        { "FakeUser", "clientService.FakeUserRequest", "clientService.FakeUserReply", false, false },
        { "Ping", "clientService.PingRequest", "clientService.PingReply", false, false },
        { "ChatSend", "common.ChatSendRequest", "common.ChatSendReply", false, false },
        { "ChatHistory", "common.ChatHistoryRequest", "common.ChatHistoryReply", false, false },
        { "ChangeHand", "clientService.ChangeHandRequest", "clientService.ChangeHandReply", false, false },
        { "MoveUser", "clientService.MoveUserRequest", "clientService.MoveUserReply", false, false },
    };

    // The pool is searched by full name. Package and service share one name here, so it appears
    // twice.
    const auto* service = DescriptorPool::generated_pool()->FindServiceByName("clientService.clientService");
    ASSERT_NE(service, nullptr);
    // This constant comes from the generated gRPC header, while the lookup above uses the protobuf
    // descriptors, so the check ties the two generated outputs together.
    EXPECT_STREQ(clientService::clientService::service_full_name(), "clientService.clientService");
    // A serialized size of zero means that no option is set, whichever option it might be.
    EXPECT_EQ(service->options().ByteSizeLong(), 0u);
    // Stops the test before the loop can index past the expected rows.
    ASSERT_EQ(service->method_count(), static_cast<int>(expected.size()));
    for (int i = 0; i < service->method_count(); ++i) {
        const auto* method = service->method(i);
        SCOPED_TRACE(method->name());
        EXPECT_EQ(method->name(), expected[i].name);
        // gRPC's path: slash, package and service, slash, method.
        EXPECT_EQ("/" + service->full_name() + "/" + method->name(),
            std::string("/clientService.clientService/") + expected[i].name);
        EXPECT_EQ(method->input_type()->full_name(), expected[i].request);
        EXPECT_EQ(method->output_type()->full_name(), expected[i].reply);
        // The two flags together give the kind of call: both false is unary, both true is a
        // bidirectional stream.
        EXPECT_EQ(method->client_streaming(), expected[i].clientStreaming);
        EXPECT_EQ(method->server_streaming(), expected[i].serverStreaming);
        EXPECT_EQ(method->options().ByteSizeLong(), 0u);
    }

    // No route annotations: the file does not import the HTTP annotations.
    for (int i = 0; i < clientServiceFile()->dependency_count(); ++i)
        EXPECT_NE(clientServiceFile()->dependency(i)->name(), "google/api/annotations.proto");
}

TEST(ClientServiceSchema, UnaryRequestsKeepTheirNumbersAndSkipDefaults)
{
    clientService::PingRequest ping;
    EXPECT_EQ(wire::hex(ping), "");

    clientService::FakeUserRequest remove;
    remove.set_roomid("r");
    remove.set_removeuserid("u");
    // The tag 8a 02 decodes as 10 + 2 * 128 = 266, which is field 33 with wire type 2. The fields
    // of the add variant are unset and leave no bytes.
    EXPECT_EQ(wire::hex(remove), "2a 01 72 8a 02 01 75");

    clientService::FakeUserRequest add;
    add.set_roomid("r");
    add.set_cloneuserid("c");
    add.set_count(2);
    add.set_timeoutsecond(3600);
    add.set_vip(true);
    // Fields 30, 34, 35 and 36 each need a two-byte tag. The timeout 3600 is the varint 90 1c,
    // that is 16 + 28 * 128.
    EXPECT_EQ(wire::hex(add), "2a 01 72 f2 01 01 63 90 02 02 98 02 90 1c a0 02 01");

    // Declared roomId, action, permission, userIds; written in number order.
    clientService::PromoteRequest promote;
    promote.set_roomid("r");
    promote.set_action(clientService::ALLOW);
    promote.set_permission(common::VIP);
    promote.add_userids("u");
    // By number: action 2, user ids 4, room 5, permission 6. The room was set first but is written
    // third.
    EXPECT_EQ(wire::hex(promote), "10 01 22 01 75 2a 01 72 30 07");
    // field() takes the position in the declaration, not the field number: roomId is declared
    // second and has the number 5.
    EXPECT_EQ(clientService::PromoteRequest::descriptor()->field(1)->name(), "roomId");

    clientService::RoomInfoReply reply;
    reply.set_tcphost("tls://h:1");
    EXPECT_EQ(wire::hex(reply), "aa 01 09 74 6c 73 3a 2f 2f 68 3a 31");
}

TEST(ClientServiceSchema, DeprecatedBlocksOfUnaryMessagesAreMarked)
{
    const auto* file = clientServiceFile();
    int marked = 0;
    for (int i = 0; i < file->message_type_count(); ++i) {
        const Descriptor* message = file->message_type(i);
        // The lookup gives null for a message without a field 1, so the pointer is tested before
        // its name is read.
        const FieldDescriptor* first = message->FindFieldByNumber(1);
        // The name has to be checked as well, because field 1 is not a common block everywhere; in
        // ClientHello it is the client version.
        if (first && (first->name() == "accessInfo" || first->name() == "replyInfo")) {
            EXPECT_TRUE(first->options().deprecated()) << message->name();
            ++marked;
        }
    }
    // The count keeps the loop honest. If the blocks were renamed, the condition would match
    // nothing and the expectations inside would pass without having run.
    EXPECT_EQ(marked, 14);
    // The envelope's access block travels on every event and is not deprecated.
    EXPECT_FALSE(clientService::TCPClientEvent::descriptor()->FindFieldByName("accessInfo")->options().deprecated());
    // The deprecated field differs by one letter from waitingRoomOptionsUpdate, which
    // ServerEventMembersAreIndependent reads.
    EXPECT_TRUE(clientService::TCPServerEvent::descriptor()
                    ->FindFieldByName("waitingRoomOptionUpdate")
                    ->options()
                    .deprecated());
    EXPECT_TRUE(clientService::UserStreamReply::descriptor()->FindFieldByName("fake")->options().deprecated());
}

TEST(ClientServiceSchema, HelloCarriesOnlyTheTrueCapabilities)
{
    clientService::TCPClientEvent event;
    event.mutable_accessinfo()->set_requestid("r1");
    auto* hello = event.mutable_hello();
    // The submessage stays owned by the event, so what is set through this pointer shows up when
    // the event itself is serialized.
    auto* caps = hello->mutable_capabilities();
    // This field has no presence, so an explicit false equals an unset field and adds no bytes.
    // Only fields 3 and 4 appear in the result.
    caps->set_mediaservervideo(false);
    caps->set_supportslocalstagecapture(true);
    caps->set_supportsroompasscode(true);

    EXPECT_EQ(wire::hex(*caps), "18 01 20 01");
    // accessInfo (10) before hello (12): number order.
    EXPECT_EQ(wire::hex(event), "52 04 0a 02 72 31 62 06 12 04 18 01 20 01");

    hello->set_clientversion(1234);
    hello->set_ostype("mac");
    hello->set_deploychannel("Dev-Beta");
    const std::string helloBytes = wire::hex(*hello);
    // The version 1234 is written as d2 09, that is 82 + 9 * 128. The capabilities set earlier are
    // still in the same hello and follow as field 2.
    EXPECT_EQ(helloBytes, "08 d2 09 12 04 18 01 20 01 1a 03 6d 61 63 32 08 44 65 76 2d 42 65 74 61");

    // Field 1 of the capabilities is reserved; MediaServerVideo keeps its capital.
    const auto* capsDesc = clientService::ClientCapabilities::descriptor();
    // A reserved number cannot be declared again, so old data that carries field 1 is never read
    // as a new capability.
    EXPECT_TRUE(capsDesc->IsReservedNumber(1));
    // The C++ accessors are lower case, so the capital letters can only be seen in the descriptor.
    EXPECT_EQ(capsDesc->FindFieldByNumber(2)->name(), "MediaServerVideo");
}

TEST(ClientServiceSchema, ClientEventsOnTheWire)
{
    // The access block every event carries: request id "r1", token 00 ff.
    const std::string access = "52 08 0a 02 72 31 12 02 00 ff";
    // The fill functions are plain function pointers. The lambdas in the rows convert to them only
    // as long as they capture nothing.
    struct Row {
        const char* name;
        void (*fill)(clientService::TCPClientEvent&);
        std::string expected;
    };
    // The access block is field 10, which decides its place in each row. Members with a lower
    // number come before it, such as ping with 3 (1a), and those with a higher number after it,
    // such as the subroom join with 11 (5a).
    const std::vector<Row> rows {
        { "ping", [](clientService::TCPClientEvent& e) { e.mutable_pingrequest(); }, "1a 00 " + access },
        { "close without reason",
            [](clientService::TCPClientEvent& e) { e.mutable_userstreamclose()->set_reason(clientService::INVALID); },
            "12 00 " + access },
        { "close on quit",
            [](clientService::TCPClientEvent& e) { e.mutable_userstreamclose()->set_reason(clientService::QUITTING); },
            "12 02 10 03 " + access },
        { "join without subroom and passcode",
            [](clientService::TCPClientEvent& e) {
                // The request takes 05 bytes: the room as field 5 in three bytes and the
                // appearance time as field 7 in two. Nothing stands in for the fields left unset.
                auto* join = e.mutable_userstreamrequest();
                join->set_roomid("r");
                join->set_stageappearancetime(5);
            },
            "0a 05 2a 01 72 38 05 " + access },
        { "user state on break, minimum bandwidth",
            [](clientService::TCPClientEvent& e) {
                auto* state = e.mutable_userstateupdate();
                state->set_state(common::ON_BREAK);
                state->set_bandwidthmode(clientService::MINIMUM);
            },
            "22 04 18 09 20 02 " + access },
        { "subroom join", [](clientService::TCPClientEvent& e) { e.mutable_subroomjoin()->set_subroomid("s"); },
            access + " 5a 03 32 01 73" },
        { "media server lists",
            [](clientService::TCPClientEvent& e) {
                // Both calls return the same submessage, so the two flags end up in one request of
                // 04 bytes.
                e.mutable_mediaserverlistrequest()->set_audio(true);
                e.mutable_mediaserverlistrequest()->set_video(true);
            },
            access + " 6a 04 08 01 10 01" },
        { "reaction cleared", [](clientService::TCPClientEvent& e) { e.mutable_reactionupdate()->set_reaction(""); },
            access + " 7a 00" },
    };

    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A new event for each row keeps the members of one row out of the next.
        clientService::TCPClientEvent event;
        fillAccessInfo(event);
        row.fill(event);
        EXPECT_EQ(wire::hex(event), row.expected);
    }
}

TEST(ClientServiceSchema, StageCaptureStatesAreAlwaysWritten)
{
    clientService::StageCaptureUpdate update;
    update.set_localrecordingstate(clientService::UNSPECIFIED);
    update.set_locallivestreamingstate(clientService::UNSPECIFIED);
    // Both states are declared with explicit presence, so a value of zero is written once it has
    // been set. A field without presence would give no bytes here.
    EXPECT_EQ(wire::hex(update), "08 00 10 00");

    update.set_localrecordingstate(clientService::ACTIVE);
    update.set_locallivestreamingstate(clientService::INACTIVE);
    EXPECT_EQ(wire::hex(update), "08 01 10 02");

    clientService::StageCaptureUpdate parsed;
    // Only field 1 arrives, with the value zero. The reader can therefore tell a state sent as
    // zero from a state that was not sent.
    ASSERT_TRUE(parsed.ParseFromString(wire::bytes("08 00")));
    EXPECT_TRUE(parsed.has_localrecordingstate());
    EXPECT_FALSE(parsed.has_locallivestreamingstate());
    // Protobuf wraps an optional field in a synthetic oneof named after it with a leading
    // underscore. Without the optional keyword there would be no containing oneof to name.
    EXPECT_EQ(
        clientService::StageCaptureUpdate::descriptor()->field(0)->containing_oneof()->name(), "_localRecordingState");
}

TEST(ClientServiceSchema, ReactionCarriesItsValidationRule)
{
    const auto* field = clientService::ReactionUpdate::descriptor()->FindFieldByName("reaction");
    ASSERT_TRUE(field->options().HasExtension(constraints::validation));
    // The rule is plain text attached to the field. The test compares that text and does not apply
    // it to a reaction.
    EXPECT_EQ(field->options().GetExtension(constraints::validation).rules(), "max=16,utf8_printable");
}

TEST(ClientServiceSchema, ParticipantRecordReadsMapsAndKeepsUnknownNumbers)
{
    clientService::UserStreamReply reply;
    reply.set_userid("u1");
    (*reply.mutable_metadata())["city"] = "<b>Bern</b>";
    // Indexing the map creates the entry s1 and returns a reference to it, so the fields below are
    // written straight into the reply.
    auto& stream = (*reply.mutable_mediastreams())["s1"];
    stream.set_type(common::VIDEO_FACE);
    stream.set_uri("skarn://relay/abc");
    stream.set_streamaccesskey(std::string("\x01\x00", 2));
    reply.mutable_handstatechangetime()->set_seconds(1);
    reply.set_handstate(static_cast<clientService::HandState>(7));

    // The reserved field 6 of an older sender survives a round trip.
    std::string bytes = reply.SerializeAsString() + wire::bytes("32 01 78");
    clientService::UserStreamReply parsed;
    ASSERT_TRUE(parsed.ParseFromString(bytes));
    EXPECT_EQ(parsed.metadata().at("city"), "<b>Bern</b>");
    EXPECT_EQ(parsed.mediastreams().at("s1").uri(), "skarn://relay/abc");
    EXPECT_EQ(parsed.mediastreams().at("s1").streamaccesskey(), std::string("\x01\x00", 2));
    EXPECT_EQ(parsed.handstate(), 7); // open enumeration: the number is kept
    EXPECT_FALSE(clientService::HandState_IsValid(parsed.handstate()));
    // The appended bytes 32 01 78 are field 6 with a length of 1. They are the one unknown field;
    // the hand state 7 is not counted, because it stayed in its own field.
    EXPECT_EQ(parsed.GetReflection()->GetUnknownFields(parsed).field_count(), 1);
    // Comparing sizes shows that nothing was lost without depending on the order in which the
    // parts are written.
    EXPECT_EQ(parsed.SerializeAsString().size(), bytes.size());

    const auto* desc = clientService::UserStreamReply::descriptor();
    EXPECT_TRUE(desc->IsReservedNumber(6));
    // The reservation covers field names only, so city can still be used as a key in the metadata
    // map.
    EXPECT_TRUE(desc->IsReservedName("city"));
    EXPECT_TRUE(desc->FindFieldByName("metadata")->is_map());
    EXPECT_TRUE(desc->FindFieldByName("mediaStreams")->is_map());
    EXPECT_EQ(desc->field(0)->name(), "userId");
}

TEST(ClientServiceSchema, ServerEventMembersAreIndependent)
{
    // A server event with a participant and a chat message parses both; the
    // reader decides which one counts.
    clientService::TCPServerEvent event;
    event.mutable_replyinfo()->set_statuscode(common::USER_UPDATE);
    event.mutable_userstreamreply()->set_userid("u");
    event.mutable_chatmessage()->set_text("hi");
    clientService::TCPServerEvent parsed;
    ASSERT_TRUE(parsed.ParseFromString(event.SerializeAsString()));
    EXPECT_TRUE(parsed.has_userstreamreply());
    EXPECT_TRUE(parsed.has_chatmessage());
    // In a oneof, setting the chat message would have cleared the participant. The count includes
    // synthetic oneofs too, so zero also means that neither envelope has an optional scalar field.
    EXPECT_EQ(clientService::TCPServerEvent::descriptor()->oneof_decl_count(), 0);
    EXPECT_EQ(clientService::TCPClientEvent::descriptor()->oneof_decl_count(), 0);

    // Waiting-room options read without presence: absent is false and empty.
    clientService::TCPServerEvent waiting;
    // The tag 8a 01 is 10 + 128 = 138, field 17 with wire type 2, and the length is 0. The
    // submessage is thus present although none of its fields are.
    ASSERT_TRUE(waiting.ParseFromString(wire::bytes("8a 01 00")));
    ASSERT_TRUE(waiting.has_waitingroomoptionsupdate());
    EXPECT_FALSE(waiting.waitingroomoptionsupdate().enabled());
    EXPECT_EQ(waiting.waitingroomoptionsupdate().welcomenote(), "");
}
