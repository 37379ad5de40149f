// Wire form of the media relay's messages.
#include "skarn/skarnMain.pb.h"
#include "wire_bytes.h"

#include <gtest/gtest.h>

TEST(SkarnSchema, EnvelopesNumberTheirMembersDifferently)
{
    skarn::SkarnMsgFromClient fromClient;
    fromClient.mutable_custompayload()->mutable_mousestate()->set_buttons(5);
    EXPECT_EQ(wire::hex(fromClient), "1a 04 0a 02 18 05");

    skarn::SkarnMsgFromServer fromServer;
    fromServer.mutable_custompayload()->mutable_mousestate()->set_buttons(5);
    EXPECT_EQ(wire::hex(fromServer), "22 04 0a 02 18 05");

    // Setting a member of the oneof replaces the one before.
    fromServer.mutable_keyframerequest();
    EXPECT_EQ(fromServer.of_case(), skarn::SkarnMsgFromServer::kKeyframeRequest);
    EXPECT_FALSE(fromServer.has_custompayload());
    EXPECT_EQ(wire::hex(fromServer), "82 01 00");
    fromServer.clear_of();
    EXPECT_EQ(fromServer.of_case(), skarn::SkarnMsgFromServer::OF_NOT_SET);
}

TEST(SkarnSchema, StreamRequestOnTheWire)
{
    skarn::SkarnMsgFromClient msg;
    msg.mutable_accessinfo()->set_requestid("q");
    auto* request = msg.mutable_streamrequest();
    request->set_streamid("abc");
    request->set_clientid("L");
    request->mutable_capabilities()->set_skarnpings(true);
    // StreamCapabilities holds its only field at number 15; the content type
    // stays VIDEO (0) and is not written.
    EXPECT_EQ(wire::hex(request->capabilities()), "78 01");
    EXPECT_EQ(wire::hex(msg), "0a 03 0a 01 71 22 0c 0a 03 61 62 63 1a 02 78 01 22 01 4c");
    EXPECT_EQ(request->contenttype(), skarn::VIDEO);
    EXPECT_EQ(skarn::StreamRequest::descriptor()->field(1)->name(), "clientID");
}

TEST(SkarnSchema, PingAndPongKeepEveryField)
{
    skarn::SkarnMsgFromServer relayPing;
    auto* ping = relayPing.mutable_ping();
    ping->set_type(skarn::PING);
    ping->set_clienttimestamp(-1);
    ping->set_skarntimestamp(7);
    ping->set_payload(std::string("\x00\x01", 2));

    // The client's echo is a copy typed PONG, carried in its own envelope.
    skarn::SkarnMsgFromClient echo;
    *echo.mutable_ping() = relayPing.ping();
    echo.mutable_ping()->set_type(skarn::PONG);
    EXPECT_EQ(wire::hex(echo), "7a 13 08 01 10 ff ff ff ff ff ff ff ff ff 01 18 07 22 02 00 01");
}

TEST(SkarnSchema, VideoFrameNumbersAndCodecs)
{
    EXPECT_EQ(skarn::INVALID, 255);
    EXPECT_EQ(skarn::THEORA, 0);
    EXPECT_EQ(skarn::VideoFrame::descriptor()->FindFieldByNumber(1), nullptr);

    skarn::VideoFrame frame;
    frame.set_codec(skarn::INVALID);
    frame.set_videodata("v");
    frame.set_flags(skarn::KEYFRAME | skarn::DEBUG_FLAG);
    EXPECT_EQ(wire::hex(frame), "20 ff 01 2a 01 76 40 05");

    // A codec the relay adds later parses and keeps its number.
    skarn::VideoFrame later;
    ASSERT_TRUE(later.ParseFromString(wire::bytes("20 07")));
    EXPECT_EQ(static_cast<int>(later.codec()), 7);
}

TEST(SkarnSchema, StatusBlockStandsOutsideTheOneof)
{
    skarn::SkarnMsgFromServer created;
    ASSERT_TRUE(created.ParseFromString(wire::bytes("0a 02 10 69 1a 00")));
    EXPECT_TRUE(created.has_replyinfo());
    EXPECT_EQ(created.replyinfo().statuscode(), common::SKARN_STREAM_CREATED);
    EXPECT_EQ(created.of_case(), skarn::SkarnMsgFromServer::kStreamStatus);

    // No member, or only one this schema does not know: nothing is selected.
    skarn::SkarnMsgFromServer bare;
    ASSERT_TRUE(bare.ParseFromString(wire::bytes("a2 01 00")));
    EXPECT_EQ(bare.of_case(), skarn::SkarnMsgFromServer::OF_NOT_SET);
    EXPECT_EQ(wire::hex(bare), "a2 01 00");
}
