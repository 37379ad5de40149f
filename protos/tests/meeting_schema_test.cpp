#include "constraints/constraints.pb.h"
#include "meetingService/meeting.pb.h"
#include "wire_cases.h"

using namespace wirecases;
namespace mt = meetingService;

TEST(MeetingSchema, GoldenBytes)
{
    schemachecks::checkGolden({
        { "list request", make<mt::ListRequest>([](auto&) {}), "" },
        { "can-create request", make<mt::CanCreateRequest>([](auto&) {}), "" },
        { "create-link request", make<mt::GetCreateLinkRequest>([](auto&) {}), "" },
        { "edit-link request", make<mt::GetEditLinkRequest>([](auto& m) { m.set_id("m"); }), "12 01 6D" },
        { "cancel", make<mt::CancelRequest>([](auto& m) {
             m.set_id("m1");
             m.set_reason("");
             m.set_creatorlocale("");
             m.set_skipnotification(false);
         }),
            "12 02 6D 31" },
        { "invitee update with an empty name present",
            make<mt::InviteeUpdate>([](auto& m) { m.mutable_displayname()->set_value(""); }), "12 00" },
        { "invitee update with no name", make<mt::InviteeUpdate>([](auto&) {}), "" },
        { "meeting with two-byte keys", make<mt::Meeting>([](auto& m) {
             m.set_id("a");
             m.set_roomavailable(true);
             m.set_callercanjoinnow(true);
         }),
            "A2 01 01 61 B8 01 01 D0 01 01" },
        { "meeting in an undeclared state", make<mt::Meeting>([](auto& m) { m.set_state(static_cast<mt::State>(7)); }),
            "38 07" },
        { "meeting waiting-room options keep presence",
            make<mt::Meeting>([](auto& m) { m.mutable_initialwaitingroomoptions()->set_enabled(false); }),
            "5A 02 08 00" },
    });
}

TEST(MeetingSchema, RepliesAsTheClientReadsThem)
{
    const mt::CanCreateReply noStatus;
    EXPECT_EQ(noStatus.status(), mt::UNKNOWN);
    EXPECT_EQ(parsed<mt::CanCreateReply>("10 03").status(), mt::QUOTA_EXCEEDED);

    const auto state = parsed<mt::Meeting>("38 07");
    EXPECT_EQ(state.state(), 7);
    EXPECT_FALSE(mt::State_IsValid(state.state()));

    const mt::Meeting empty;
    EXPECT_EQ(empty.start().seconds(), 0);
    EXPECT_EQ(empty.callercanjoinafter().seconds(), 0);
    EXPECT_FALSE(empty.initialwaitingroomoptions().has_enabled());
    EXPECT_FALSE(empty.initialwaitingroomoptions().has_welcomenote());

    // start 1700000000 s, end 1700003600 s
    const auto timed = parsed<mt::ListReply>(record("12", "0A 06 08 80 E2 CF AA 06 12 06 08 90 FE CF AA 06"));
    ASSERT_EQ(timed.meetings_size(), 1);
    EXPECT_EQ(timed.meetings(0).start().seconds(), 1700000000);
    EXPECT_EQ(timed.meetings(0).end().seconds(), 1700003600);
}

TEST(MeetingSchema, GroupJoinLinksMapRules)
{
    const auto twice = parsed<mt::Meeting>("C2 01 06 0A 01 67 12 01 31 C2 01 06 0A 01 67 12 01 32");
    ASSERT_EQ(twice.groupjoinlinks_size(), 1);
    EXPECT_EQ(twice.groupjoinlinks().at("g"), "2");

    mt::CreateReply links;
    (*links.mutable_groupjoinlinks())["z"] = "1";
    (*links.mutable_groupjoinlinks())["m"] = "2";
    EXPECT_EQ(hex(deterministic(links)), wire("1A 06 0A 01 6D 12 01 32 1A 06 0A 01 7A 12 01 31"));
}

TEST(MeetingSchema, ValidationRulesAndReservations)
{
    const auto rules = [](const google::protobuf::Descriptor* message, const char* field) {
        return message->FindFieldByName(field)->options().GetExtension(constraints::validation).rules();
    };
    EXPECT_EQ(rules(mt::Invitee::descriptor(), "displayName"), "optional,utf8_printable,max=64");
    EXPECT_EQ(rules(mt::InviteeUpdate::descriptor(), "displayName"), "utf8_printable,max=64");
    EXPECT_EQ(rules(mt::CreateRequest::descriptor(), "title"), "utf8_printable,max=200");
    EXPECT_EQ(rules(mt::UpdateRequest::descriptor(), "title"), "utf8_printable,max=200");

    for (const auto* message :
        { mt::Meeting::descriptor(), mt::CreateRequest::descriptor(), mt::UpdateRequest::descriptor() }) {
        SCOPED_TRACE(message->full_name());
        EXPECT_TRUE(message->IsReservedName("initialWaitingRoomOption"));
        EXPECT_EQ(message->FindFieldByName("initialWaitingRoomOptions")->message_type()->full_name(),
            "roomStateService.WaitingRoomOptions");
    }
    EXPECT_TRUE(mt::CreateRequest::descriptor()->IsReservedNumber(2));
    EXPECT_TRUE(mt::CreateRequest::descriptor()->IsReservedNumber(10));
    EXPECT_TRUE(mt::Invitee::descriptor()->IsReservedNumber(22));
}
