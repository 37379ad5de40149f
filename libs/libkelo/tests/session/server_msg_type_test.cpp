/*
 * Checks how a server event is sorted into a message kind, how status codes map to a severity, and
 * which text belongs to a kind. The table tests build a fresh event per row, set its status, let
 * the row add members and compare the result. A payload member such as a room update decides the
 * kind before the status does; the status matters when no such member is present. The tests share
 * no state.
 */
#include "clientService/clientService.pb.h"
#include "session/server_msg_type.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

using Event = clientService::TCPServerEvent;

// A status of 0 leaves out the whole status block, so rows with common::OK, which is 0, run
// without one. The cast lets a test use numbers that the enumeration lacks, such as 777.
Event withStatus(int status)
{
    Event event;
    if (status != 0)
        event.mutable_replyinfo()->set_statuscode(static_cast<common::ReplyStatusCode>(status));
    return event;
}

} // namespace

TEST(ServerMsgType, KindFromFirstMemberThenStatus)
{
    // The status goes in first and |fill| then adds members to the same event. Rows with an empty
    // |fill| therefore test the status alone, and rows with status 0 test the member alone.
    struct Row {
        const char* name;
        int status;
        std::function<void(Event&)> fill;
        ServerMsgType::Type expected;
    };
    const std::vector<Row> rows {
        { "participant update", common::USER_UPDATE, [](Event& e) { e.mutable_userstreamreply(); },
            ServerMsgType::UserUpdate },
        { "participant left", common::USER_LEAVE, [](Event& e) { e.mutable_userstreamreply(); },
            ServerMsgType::UserUpdate },
        { "participant with another status", common::DOWNGRADED, [](Event& e) { e.mutable_userstreamreply(); },
            ServerMsgType::UserUpdate },
        { "participant wins over chat", common::USER_UPDATE,
            [](Event& e) {
                e.mutable_chatmessage();
                e.mutable_userstreamreply();
            },
            ServerMsgType::UserUpdate },
        { "chat", 0, [](Event& e) { e.mutable_chatmessage(); }, ServerMsgType::Chat },
        { "subroom", 0, [](Event& e) { e.mutable_subroomupdate(); }, ServerMsgType::SubroomUpdate },
        { "room", 0, [](Event& e) { e.mutable_roomupdate(); }, ServerMsgType::RoomUpdate },
        { "media servers", 0, [](Event& e) { e.mutable_mediaserverlist(); }, ServerMsgType::MediaServerListUpdate },
        { "access key", 0, [](Event& e) { e.mutable_upstreamaccesskeychangeevent(); },
            ServerMsgType::UpstreamAccessKeyChange },
        { "waiting room", 0, [](Event& e) { e.mutable_waitingroomoptionsupdate(); },
            ServerMsgType::WaitingRoomOptionsUpdate },
        { "welcome", common::WELCOME, [](Event&) {}, ServerMsgType::Welcome },
        { "welcome with hello", common::WELCOME, [](Event& e) { e.mutable_hello(); }, ServerMsgType::Welcome },
        { "welcome with a payload member", common::WELCOME, [](Event& e) { e.mutable_roomupdate(); },
            ServerMsgType::RoomUpdate },
        { "pong", common::PONG, [](Event&) {}, ServerMsgType::Pong },
        { "accepted", common::ACCEPTED, [](Event&) {}, ServerMsgType::Accepted },
        { "downgraded", common::DOWNGRADED, [](Event&) {}, ServerMsgType::Downgraded },
        { "hello without welcome status", common::OK, [](Event& e) { e.mutable_hello(); }, ServerMsgType::Unknown },
        { "only the old waiting room member", common::PONG,
            [](Event& e) { e.MergeFromString(std::string("\x82\x01\x00", 3)); }, ServerMsgType::Pong },
        { "nothing at all", common::OK, [](Event&) {}, ServerMsgType::Unknown },
        { "status the enumeration lacks", 777, [](Event&) {}, ServerMsgType::Unknown },
    };
    for (const auto& row : rows) {
        // Adds the row's name to a failure message, since all rows fail at the same line of code.
        SCOPED_TRACE(row.name);
        Event event = withStatus(row.status);
        row.fill(event);
        EXPECT_EQ(ServerMsgType::classify(event), row.expected);
    }
}

TEST(ServerMsgType, StatusSeverity)
{
    // The status is a plain int here because the severity also has to be right for codes without a
    // name in the enumeration.
    struct Row {
        int status;
        StatusSeverity expected;
    };
    // The bare numbers show how far each group reaches: 499 is still a success, 999 is still a
    // warning, and 2016 is an error.
    const Row rows[] = {
        { common::OK, StatusSeverity::Success },
        { common::USER_LEAVE, StatusSeverity::Success },
        { 499, StatusSeverity::Success },
        { common::SUBROOM_INVALID, StatusSeverity::Warning },
        { common::DOWNGRADED, StatusSeverity::Warning },
        { 999, StatusSeverity::Warning },
        { common::INTERNAL_ERROR, StatusSeverity::Error },
        { common::TOKEN_OUTDATED, StatusSeverity::Error },
        { 2016, StatusSeverity::Error },
    };
    for (const Row& row : rows)
        EXPECT_EQ(statusSeverity(row.status), row.expected) << row.status;

    // The status of an event without a status block is OK.
    EXPECT_EQ(serverEventStatusCode(Event()), 0);
    // An error event with a participant is an error, whatever its kind.
    Event error = withStatus(common::OTHER_CLIENT_CONNECTED);
    // With this member classify() gives UserUpdate whatever the status is. The severity is taken
    // from the status code alone, so the participant does not soften the error.
    error.mutable_userstreamreply();
    EXPECT_EQ(statusSeverity(serverEventStatusCode(error)), StatusSeverity::Error);
}

TEST(ServerMsgType, Names)
{
    EXPECT_STREQ(ServerMsgType::name(ServerMsgType::Welcome), "Welcome");
    EXPECT_STREQ(ServerMsgType::name(ServerMsgType::UserUpdate), "UserUpdate");
    EXPECT_STREQ(ServerMsgType::name(ServerMsgType::MediaServerListUpdate), "MediaServerListUpdate");
    EXPECT_STREQ(ServerMsgType::name(ServerMsgType::Downgraded), "Downgraded");
    EXPECT_STREQ(ServerMsgType::name(ServerMsgType::Unknown), "Unknown");
    // Numbers outside the enumeration, above or below it, get the text "Forgotten" and not a null
    // pointer. Unknown is a kind with its own name, so the two can be told apart in a log.
    EXPECT_STREQ(ServerMsgType::name(12), "Forgotten");
    EXPECT_STREQ(ServerMsgType::name(-1), "Forgotten");
}
