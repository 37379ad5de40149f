// The media relay's messages on the wire.
#include "schema_checks.h"
#include "skarn/skarnEnums.pb.h"
#include "skarn/skarnMain.pb.h"
#include "skarn/skarnPing.pb.h"
#include "skarn/skarnVideoFrame.pb.h"

#include <gtest/gtest.h>

using namespace skarn;
using schemachecks::bytes;
using schemachecks::golden;
using schemachecks::hex;

// Each schema file is reached through the descriptor of one type it declares, so a type moved to
// another file fails here.
TEST(SkarnSchema, FileShapesAndConventions)
{
    schemachecks::checkFileShape(CodecInfo_descriptor()->file(), { "skarn/skarnEnums.proto", "skarn", {}, 0, 4, 0 });
    schemachecks::checkFileShape(
        Ping::descriptor()->file(), { "skarn/skarnPing.proto", "skarn", { "skarn/skarnEnums.proto" }, 1, 0, 0 });
    schemachecks::checkFileShape(VideoFrame::descriptor()->file(),
        { "skarn/skarnVideoFrame.proto", "skarn", { "skarn/skarnEnums.proto" }, 1, 0, 0 });
    schemachecks::checkFileShape(SkarnMsgFromServer::descriptor()->file(),
        { "skarn/skarnMain.proto", "skarn",
            { "common/accessInfo.proto", "common/replyInfo.proto", "skarn/skarnEnums.proto", "skarn/skarnPing.proto",
                "skarn/skarnVideoFrame.proto" },
            10, 0, 0 });
    schemachecks::checkAllMessages(
        { Ping::descriptor()->file(), VideoFrame::descriptor()->file(), SkarnMsgFromServer::descriptor()->file() });

    // Zero is what an absent enum field reads as, so a frame without a codec comes out as THEORA.
    // INVALID has to be set explicitly, and 255 takes two varint bytes, ff 01.
    EXPECT_EQ(INVALID, 255);
    EXPECT_EQ(THEORA, 0);
    EXPECT_EQ(VideoFrame::descriptor()->FindFieldByNumber(1), nullptr);
    // field() takes the position in the declaration, not the field number. clientID is declared
    // second but has number 4 (tag 22), so the stream request below writes it after the
    // capabilities (tag 1a).
    EXPECT_EQ(StreamRequest::descriptor()->field(1)->name(), "clientID");
}

TEST(SkarnSchema, GoldenBytes)
{
    // A tag is the field number times 8 plus the wire type, and 2 stands for length-delimited.
    // Member 3 gives 1a and member 4 gives 22, so the same pointer payload differs only in its
    // first byte. The keyframe request is member 16: 16 * 8 + 2 = 130, which no longer fits seven
    // bits and becomes 82 01.
    schemachecks::checkGolden({
        golden<SkarnMsgFromClient>(
            "pointer from the client: member 3",
            [](auto& m) { m.mutable_custompayload()->mutable_mousestate()->set_buttons(5); }, "1a 04 0a 02 18 05"),
        golden<SkarnMsgFromServer>(
            "pointer from the relay: member 4",
            [](auto& m) { m.mutable_custompayload()->mutable_mousestate()->set_buttons(5); }, "22 04 0a 02 18 05"),
        golden<SkarnMsgFromServer>(
            "keyframe request", [](auto& m) { m.mutable_keyframerequest(); }, "82 01 00"),
        golden<SkarnMsgFromServer>(
            "stream created",
            [](auto& m) {
                m.mutable_replyinfo()->set_statuscode(common::SKARN_STREAM_CREATED);
                // The mutable call alone selects the member, and an empty message is still written
                // as 1a 00. The reply info set before it survives because it is not part of the
                // oneof.
                m.mutable_streamstatus();
            },
            "0a 02 10 69 1a 00"),
        golden<SkarnMsgFromClient>(
            "stream request: the content type stays VIDEO and is not written",
            [](auto& m) {
                m.mutable_accessinfo()->set_requestid("q");
                m.mutable_streamrequest()->set_streamid("abc");
                m.mutable_streamrequest()->set_clientid("L");
                // Number 15 is the highest whose tag fits in one byte: 15 * 8 + 0 = 78 hex. The
                // request's length 0c is the sum of 5 bytes stream id, 4 bytes capabilities and 3
                // bytes client id.
                m.mutable_streamrequest()->mutable_capabilities()->set_skarnpings(true);
            },
            "0a 03 0a 01 71 22 0c 0a 03 61 62 63 1a 02 78 01 22 01 4c"),
        golden<SkarnMsgFromClient>(
            "echo of a relay ping, every field kept",
            [](auto& m) {
                auto* ping = m.mutable_ping();
                ping->set_type(PONG);
                // A negative value is sign-extended to 64 bits, so -1 takes ten varint bytes, nine
                // ff and a 01. With its tag that is 11 of the 19 (13 hex) bytes in the ping.
                ping->set_clienttimestamp(-1);
                ping->set_skarntimestamp(7);
                // The explicit length is needed because the payload starts with a zero byte; built
                // from the bare literal, the string would end there and be empty.
                ping->set_payload(std::string("\x00\x01", 2));
            },
            "7a 13 08 01 10 ff ff ff ff ff ff ff ff ff 01 18 07 22 02 00 01"),
        golden<SkarnMsgFromClient>(
            "client ping", [](auto& m) { m.mutable_ping()->set_clienttimestamp(1000); }, "7a 03 10 e8 07"),
        golden<VideoFrame>(
            "keyframe with trace flag and invalid codec",
            [](auto& m) {
                m.set_codec(INVALID);
                m.set_videodata("v");
                // The flags are bits combined into one number, here 5, and go out as a plain
                // varint in field 8.
                m.set_flags(KEYFRAME | DEBUG_FLAG);
            },
            "20 ff 01 2a 01 76 40 05"),
        golden<SkarnMsgFromServer>(
            "relay identity",
            [](auto& m) {
                m.mutable_welcome()->set_version("1");
                m.mutable_welcome()->set_env("e");
                m.mutable_welcome()->set_name("n");
            },
            "72 09 0a 01 31 12 01 65 1a 01 6e"),
    });
}

TEST(SkarnSchema, OneofSelectionAndUnknownMembers)
{
    SkarnMsgFromServer msg;
    msg.mutable_custompayload();
    // Selecting a second member destroys the first, so a pointer obtained from the earlier mutable
    // call must not be used after this.
    msg.mutable_keyframerequest();
    EXPECT_EQ(msg.of_case(), SkarnMsgFromServer::kKeyframeRequest);
    EXPECT_FALSE(msg.has_custompayload());
    msg.clear_of();
    EXPECT_EQ(msg.of_case(), SkarnMsgFromServer::OF_NOT_SET);

    // A member this schema does not know selects nothing and is kept.
    SkarnMsgFromServer later;
    // The tag a2 01 is 162, which is 20 * 8 + 2: field 20 with an empty payload.
    ASSERT_TRUE(later.ParseFromString(bytes("a2 01 00")));
    EXPECT_EQ(later.of_case(), SkarnMsgFromServer::OF_NOT_SET);
    EXPECT_EQ(hex(later.SerializeAsString()), "a2 01 00");

    // A codec added by the relay later parses and keeps its number.
    VideoFrame frame;
    ASSERT_TRUE(frame.ParseFromString(bytes("20 07")));
    EXPECT_EQ(static_cast<int>(frame.codec()), 7);
}
