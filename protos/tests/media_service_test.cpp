// The media connection's control messages on the wire.
#include "mediaService/wireProtocol.pb.h"
#include "schema_checks.h"

#include <cstdint>
#include <google/protobuf/descriptor.pb.h>
#include <gtest/gtest.h>

using namespace mediaService;
using schemachecks::bytes;
using schemachecks::golden;
using schemachecks::hex;

TEST(MediaServiceSchema, FileShapeAndConventions)
{
    const auto* file = ControlMsgFromServer::descriptor()->file();
    schemachecks::checkFileShape(file,
        { "mediaService/wireProtocol.proto", "mediaService",
            { "common/accessInfo.proto", "common/replyInfo.proto", "common/media_stream_content.proto" }, 20, 3, 0 });
    schemachecks::checkAllMessages({ file });

    const auto* server = ControlMsgFromServer::descriptor();
    EXPECT_EQ(server->reserved_range_count(), 9);
    for (int number : { 1, 5, 6, 9, 10, 11, 12, 13, 14 })
        EXPECT_TRUE(server->IsReservedNumber(number)) << number;
    EXPECT_TRUE(ControlMsgFromClient::descriptor()->IsReservedNumber(7));
    EXPECT_TRUE(PingPong::descriptor()->options().deprecated());
    EXPECT_TRUE(ControlMsgFromClient::descriptor()->FindFieldByNumber(1)->options().deprecated());
    EXPECT_EQ(VP8, 8);
    EXPECT_EQ(VP9, 9);
}

TEST(MediaServiceSchema, ClientWelcome)
{
    auto welcome = [](int32_t buildNumber) {
        return [buildNumber](ControlMsgFromClient& m) {
            m.set_requestid("r");
            auto* w = m.mutable_welcome();
            w->set_buildnumber(buildNumber); // sign-extended into the 64-bit field
            w->set_clientlaunchid("L");
            w->set_controlprotocolversion(1);
            w->set_canhandlenewcontrolmessages(true);
        };
    };
    schemachecks::checkGolden({
        golden<ControlMsgFromClient>("welcome; the flag's key takes two bytes", welcome(1234),
            "12 01 72 1a 0b 08 d2 09 12 01 4c 18 01 80 7d 01"),
        golden<ControlMsgFromClient>("negative build number", welcome(-2),
            "12 01 72 1a 13 08 fe ff ff ff ff ff ff ff ff 01 12 01 4c 18 01 80 7d 01"),
    });
    // The server version is the low 32 bits of the server's build number.
    Welcome fromServer;
    ASSERT_TRUE(fromServer.ParseFromString(bytes("08 fe ff ff ff ff ff ff ff ff 01")));
    EXPECT_EQ(static_cast<int32_t>(fromServer.buildnumber()), -2);
}

TEST(MediaServiceSchema, ClientMembersGoldenBytes)
{
    auto msg = [](std::string name, void (*fill)(ControlMsgFromClient&), std::string hex) {
        return golden<ControlMsgFromClient>(
            std::move(name),
            [fill](ControlMsgFromClient& m) {
                m.set_requestid("r");
                fill(m);
            },
            std::move(hex));
    };
    schemachecks::checkGolden({
        msg(
            "disconnect DONE: empty member 8", [](auto& m) { m.mutable_disconnect()->set_reason(DONE); },
            "12 01 72 42 00"),
        msg(
            "stopped talking: empty member 14",
            [](auto& m) {
                m.mutable_updatetalkingindicatorstatus()->set_status(false);
                m.mutable_updatetalkingindicatorstatus()->set_substreamindex(0);
            },
            "12 01 72 72 00"),
        msg(
            "talking", [](auto& m) { m.mutable_updatetalkingindicatorstatus()->set_status(true); },
            "12 01 72 72 02 08 01"),
        msg(
            "transcription off: empty member 13",
            [](auto& m) { m.mutable_updatetranscriptionsettings()->set_substreambitset(0); }, "12 01 72 6a 00"),
        msg(
            "transcription on", [](auto& m) { m.mutable_updatetranscriptionsettings()->set_substreambitset(1); },
            "12 01 72 6a 02 08 01"),
        msg(
            "ping: member 16", [](auto& m) { m.mutable_ping()->set_payload(1000); }, "12 01 72 82 01 03 08 e8 07"),
        msg(
            "pong: member 17",
            [](auto& m) {
                m.mutable_pong()->set_payload(1);
                m.mutable_pong()->set_clientrttms(25);
            },
            "12 01 72 8a 01 04 08 01 10 19"),
        msg(
            "high quality subscription",
            [](auto& m) { m.mutable_updatedownstreamsubscription()->set_substreambitset(7); }, "12 01 72 4a 02 08 07"),
        msg(
            "upstream request for face video",
            [](auto& m) {
                auto* up = m.mutable_upstreamrequest();
                up->set_streamcontenttype(common::VIDEO_FACE);
                up->set_roomid("r");
                up->set_accesstoken("t");
            },
            "12 01 72 2a 08 08 05 12 01 72 22 01 74"),
        msg(
            "video downstream request: codecs packed into one field 4",
            [](auto& m) {
                auto* down = m.mutable_downstreamrequest();
                down->set_substreambitset(1);
                down->add_codecs(VP8);
                down->add_codecs(VP9);
            },
            "12 01 72 32 06 18 01 22 02 08 09"),
    });
}

TEST(MediaServiceSchema, ServerMembersAndCodecLists)
{
    // keyframeRequest is 16 from the server and 15 from the client; the pongs 19 and 17.
    ControlMsgFromServer reply;
    ASSERT_TRUE(reply.ParseFromString(bytes("12 03 10 9a 08 3a 05 0a 03 2f 61 62")));
    EXPECT_EQ(reply.replyinfo().statuscode(), common::STREAM_ID_INVALID);
    ASSERT_EQ(reply.of_case(), ControlMsgFromServer::kStreamRequestReply);
    EXPECT_EQ(reply.streamrequestreply().uri(), "/ab");

    ControlMsgFromServer pong;
    ASSERT_TRUE(pong.ParseFromString(bytes("9a 01 06 08 05 18 07 20 09")));
    ASSERT_EQ(pong.of_case(), ControlMsgFromServer::kPong);
    EXPECT_EQ(pong.pong().serverrttms(), 7u);
    EXPECT_EQ(pong.pong().upstreamrttms(), 9u);

    ControlMsgFromServer keyframe;
    ASSERT_TRUE(keyframe.ParseFromString(bytes("82 01 00")));
    EXPECT_EQ(keyframe.of_case(), ControlMsgFromServer::kKeyframeRequest);

    // A reserved number from an older server selects no member.
    ControlMsgFromServer legacy;
    ASSERT_TRUE(legacy.ParseFromString(bytes("2a 00")));
    EXPECT_EQ(legacy.of_case(), ControlMsgFromServer::OF_NOT_SET);

    // A list sent unpacked is accepted and written back packed; numbers the
    // enumeration lacks stay in the list.
    UpdateCodecList list;
    ASSERT_TRUE(list.ParseFromString(bytes("08 00 08 08 08 03")));
    ASSERT_EQ(list.codecs_size(), 3);
    EXPECT_EQ(list.codecs(2), 3);
    EXPECT_EQ(hex(list.SerializeAsString()), "0a 03 00 08 03");
}
