// Wire form of the media connection's control messages.
#include "mediaService/wireProtocol.pb.h"
#include "wire_bytes.h"

#include <cstdint>
#include <google/protobuf/descriptor.pb.h>
#include <gtest/gtest.h>

TEST(MediaControlSchema, ClientWelcomeOnTheWire)
{
    mediaService::ControlMsgFromClient msg;
    msg.set_requestid("r");
    auto* welcome = msg.mutable_welcome();
    welcome->set_buildnumber(int32_t { 1234 });
    welcome->set_clientlaunchid("L");
    welcome->set_controlprotocolversion(1);
    welcome->set_canhandlenewcontrolmessages(true);

    // d2 09 is 82 + 9 * 128 = 1234. The last flag has the two-byte tag 80 7d, which decodes to
    // 16000, or field 2000 as a varint.
    EXPECT_EQ(wire::hex(*welcome), "08 d2 09 12 01 4c 18 01 80 7d 01");
    // The same eleven bytes (0b) now sit in field 3 of the envelope, behind the request id in
    // field 2.
    EXPECT_EQ(wire::hex(msg), "12 01 72 1a 0b 08 d2 09 12 01 4c 18 01 80 7d 01");

    // A negative 32-bit build number is sign-extended into the 64-bit field.
    welcome->set_buildnumber(int32_t { -2 });
    // The negative number takes ten bytes instead of two; the other fields are unchanged.
    EXPECT_EQ(wire::hex(*welcome), "08 fe ff ff ff ff ff ff ff ff 01 12 01 4c 18 01 80 7d 01");
    // The server version is its low 32 bits.
    EXPECT_EQ(static_cast<int32_t>(welcome->buildnumber()), -2);
}

TEST(MediaControlSchema, MembersWithEmptyBodies)
{
    // The setters capture nothing, so the lambdas convert to plain function pointers.
    struct Row {
        const char* name;
        void (*fill)(mediaService::ControlMsgFromClient&);
        const char* expected;
    };
    const Row rows[] = {
        { "disconnect, reason DONE",
            [](mediaService::ControlMsgFromClient& m) { m.mutable_disconnect()->set_reason(mediaService::DONE); },
            "12 01 72 42 00" },
        { "stopped talking",
            [](mediaService::ControlMsgFromClient& m) {
                // False and zero are defaults and leave no bytes, but calling the mutable accessor
                // selects the oneof member. The receiver gets 72 00, an empty body that still says
                // which message it is.
                m.mutable_updatetalkingindicatorstatus()->set_status(false);
                m.mutable_updatetalkingindicatorstatus()->set_substreamindex(0);
            },
            "12 01 72 72 00" },
        { "transcription off",
            [](mediaService::ControlMsgFromClient& m) {
                m.mutable_updatetranscriptionsettings()->set_substreambitset(0);
            },
            "12 01 72 6a 00" },
        { "transcription on",
            [](mediaService::ControlMsgFromClient& m) {
                // The one bit that differs from the row above turns the empty body into 08 01.
                m.mutable_updatetranscriptionsettings()->set_substreambitset(1);
            },
            "12 01 72 6a 02 08 01" },
        { "ping", [](mediaService::ControlMsgFromClient& m) { m.mutable_ping()->set_payload(1000); },
            "12 01 72 82 01 03 08 e8 07" },
        { "pong",
            [](mediaService::ControlMsgFromClient& m) {
                // From field 16 on a tag needs two bytes: ping is 82 01 (field 16) and pong 8a 01
                // (field 17). The round-trip time 25 is the final 19 in hex.
                m.mutable_pong()->set_payload(1);
                m.mutable_pong()->set_clientrttms(25);
            },
            "12 01 72 8a 01 04 08 01 10 19" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        mediaService::ControlMsgFromClient msg;
        // Gives the shared prefix 12 01 72 that the expected strings begin with.
        msg.set_requestid("r");
        row.fill(msg);
        EXPECT_EQ(wire::hex(msg), row.expected);
    }
}

TEST(MediaControlSchema, CodecListsArePacked)
{
    EXPECT_EQ(mediaService::VP8, 8);
    EXPECT_EQ(mediaService::VP9, 9);

    mediaService::DownstreamRequest request;
    // The enum numbers double as the wire values, so the packed list in field 4 reads 08 09.
    request.add_codecs(mediaService::VP8);
    request.add_codecs(mediaService::VP9);
    EXPECT_EQ(wire::hex(request), "22 02 08 09");

    // A list sent unpacked is accepted and written back packed; numbers the
    // enumeration lacks are kept.
    mediaService::UpdateCodecList list;
    // Three separate entries of field 1: 0, 8 and 3. The byte 08 is the tag in each pair and also
    // the value of the middle one.
    ASSERT_TRUE(list.ParseFromString(wire::bytes("08 00 08 08 08 03")));
    ASSERT_EQ(list.codecs_size(), 3);
    EXPECT_EQ(list.codecs(2), 3);
    EXPECT_EQ(wire::hex(list), "0a 03 00 08 03");
}

TEST(MediaControlSchema, ServerEnvelopeNumbersAndReservations)
{
    // keyframeRequest is 16 from the server and 15 from the client; the pongs 19 and 17.
    mediaService::ControlMsgFromServer fromServer;
    // The reply block holds 9a 08, which is 26 + 8 * 128 = 1050, the invalid stream id. Then 3a 05
    // opens field 7, whose only content is the three-byte address.
    ASSERT_TRUE(fromServer.ParseFromString(wire::bytes("12 03 10 9a 08 3a 05 0a 03 2f 61 62")));
    EXPECT_EQ(fromServer.replyinfo().statuscode(), common::STREAM_ID_INVALID);
    ASSERT_EQ(fromServer.of_case(), mediaService::ControlMsgFromServer::kStreamRequestReply);
    EXPECT_EQ(fromServer.streamrequestreply().uri(), "/ab");

    mediaService::ControlMsgFromServer pong;
    // 9a 01 decodes to 154, which is field 19 with a length. Inside, tags 18 and 20 are fields 3
    // and 4, the two round-trip times.
    ASSERT_TRUE(pong.ParseFromString(wire::bytes("9a 01 06 08 05 18 07 20 09")));
    ASSERT_EQ(pong.of_case(), mediaService::ControlMsgFromServer::kPong);
    EXPECT_EQ(pong.pong().serverrttms(), 7u);
    EXPECT_EQ(pong.pong().upstreamrttms(), 9u);

    const auto* server = mediaService::ControlMsgFromServer::descriptor();
    for (int number : { 1, 5, 6, 9, 10, 11, 12, 13, 14 })
        EXPECT_TRUE(server->IsReservedNumber(number)) << number;
    // The loop would not notice an additional reservation; the count of ranges does.
    EXPECT_EQ(server->reserved_range_count(), 9);
    EXPECT_TRUE(mediaService::ControlMsgFromClient::descriptor()->IsReservedNumber(7));
    EXPECT_TRUE(mediaService::PingPong::descriptor()->options().deprecated());
    EXPECT_TRUE(mediaService::ControlMsgFromClient::descriptor()->FindFieldByNumber(1)->options().deprecated());

    // A reserved number from an older server parses and selects no member.
    mediaService::ControlMsgFromServer legacy;
    // 2a 00 is field 5 with an empty body, one of the numbers reserved above. The parser treats it
    // as an unknown field, so the message is accepted and the oneof stays unset.
    ASSERT_TRUE(legacy.ParseFromString(wire::bytes("2a 00")));
    EXPECT_EQ(legacy.of_case(), mediaService::ControlMsgFromServer::OF_NOT_SET);
}
