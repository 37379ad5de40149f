/*
 * Checks which log fields are taken from client and server events and how lists of content types
 * are written. An event is passed with one of the append functions to fieldsOf(), which writes a
 * single log record into a capturing hook and returns its fields. Whole lists are compared, so an
 * extra, missing or reordered field fails a test. This is also how the tests show that a token
 * appears only by its size.
 */
#include "clientService/clientService.pb.h"
#include "log_capture.h"
#include "session/signalling_log_fields.h"
#include "transport/media_stream.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// The fields a record gets from |append|.
template <class Event, class Append> std::vector<flog::field> fieldsOf(const Event& event, Append append)
{
    // The hook's level is set low enough to accept the info record made below. If the record did
    // not arrive, at(0) would throw instead of returning an empty list.
    CaptureHook hook;
    hook.setLevel(flog::DEBU);
    {
        // The inner block ends the record's life before the hook's records are read.
        auto record = flog::record::info(hook, __FILE__, __LINE__, __func__);
        append(record, event);
    }
    // Without the location field the record builder adds.
    std::vector<flog::field> fields;
    for (const auto& f : hook.records.at(0).fields) {
        if (f.key != "func")
            fields.push_back(f);
    }
    return fields;
}

std::vector<flog::field> clientFields(const clientService::TCPClientEvent& event)
{
    return fieldsOf(event, signalling::appendClientEventFields);
}

std::vector<flog::field> serverFields(const clientService::TCPServerEvent& event)
{
    return fieldsOf(event, signalling::appendServerEventFields);
}

// The access block is there even for an empty token, so the request id is logged in either case. A
// "jointoken" has nine characters, which is the "9" in the expected tokenSize.
clientService::TCPClientEvent withAccess(const std::string& token)
{
    clientService::TCPClientEvent event;
    event.mutable_accessinfo()->set_requestid("launch000042");
    event.mutable_accessinfo()->set_accesstoken(token);
    return event;
}

using Fields = std::vector<flog::field>;

} // namespace

namespace flog {
// GoogleTest finds this through the namespace of its argument, so it must be in flog. A failed
// comparison then shows "reqID=launch000042" instead of raw bytes.
void PrintTo(const field& f, std::ostream* os) { *os << f.key << '=' << f.value; }
} // namespace flog

TEST(SignallingLogFields, ClientEnvelopes)
{
    // The expected fields are in logging order: the message type, the fields of that message, then
    // reqID and tokenSize from the access block.
    struct Row {
        const char* name;
        std::function<void(clientService::TCPClientEvent&)> fill;
        Fields expected;
    };
    const Row rows[] = {
        { "ping", [](auto& e) { e.mutable_pingrequest(); },
            { { "msgType", "pingRequest" }, { "reqID", "launch000042" }, { "tokenSize", "9" } } },
        { "subroom join", [](auto& e) { e.mutable_subroomjoin()->set_subroomid("sub-1"); },
            { { "msgType", "subroomJoin" }, { "subroomID", "sub-1" }, { "reqID", "launch000042" },
                { "tokenSize", "9" } } },
        { "state update",
            [](auto& e) {
                // The state is logged as its number, 9 for ON_BREAK, but the bandwidth mode by its
                // name.
                e.mutable_userstateupdate()->set_state(common::ON_BREAK);
                e.mutable_userstateupdate()->set_bandwidthmode(clientService::REDUCED);
            },
            { { "msgType", "userStateUpdate" }, { "state", "9" }, { "bandwidthMode", "REDUCED" },
                { "reqID", "launch000042" }, { "tokenSize", "9" } } },
        { "state update, unknown mode",
            [](auto& e) {
                // 17 has no name in the enumeration and is logged as "invalid". The state is not
                // set here, so its default appears as "0".
                e.mutable_userstateupdate()->set_bandwidthmode(static_cast<clientService::BandwidthMode>(17));
            },
            { { "msgType", "userStateUpdate" }, { "state", "0" }, { "bandwidthMode", "invalid" },
                { "reqID", "launch000042" }, { "tokenSize", "9" } } },
        { "close", [](auto& e) { e.mutable_userstreamclose()->set_reason(clientService::QUITTING); },
            { { "msgType", "userStreamClose" }, { "reason", "3" }, { "reqID", "launch000042" },
                { "tokenSize", "9" } } },
        { "join",
            [](auto& e) {
                e.mutable_userstreamrequest()->set_roomid("room-1");
                e.mutable_userstreamrequest()->set_subroomid("sub-2");
                // The hash is set but is missing from the expected fields, so the row fails if it
                // ever gets into the log.
                e.mutable_userstreamrequest()->set_roompasscodehash("secret-hash");
            },
            { { "msgType", "userStreamRequest" }, { "roomID", "room-1" }, { "subroomID", "sub-2" },
                { "reqID", "launch000042" }, { "tokenSize", "9" } } },
        { "hello", [](auto& e) { e.mutable_hello()->set_clientversion(5); },
            { { "msgType", "clientHello" }, { "reqID", "launch000042" }, { "tokenSize", "9" } } },
        { "reaction (no message fields)", [](auto& e) { e.mutable_reactionupdate()->set_reaction("std:clap"); },
            { { "reqID", "launch000042" }, { "tokenSize", "9" } } },
        { "ping before join: the first member in the order decides",
            [](auto& e) {
                // The join is filled in before the ping, yet the ping is expected to decide the
                // type, and no roomID is logged for the join.
                e.mutable_userstreamrequest()->set_roomid("room-1");
                e.mutable_pingrequest();
            },
            { { "msgType", "pingRequest" }, { "reqID", "launch000042" }, { "tokenSize", "9" } } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto event = withAccess("jointoken");
        row.fill(event);
        EXPECT_EQ(clientFields(event), row.expected);
    }

    // An empty token gives no tokenSize.
    auto event = withAccess("");
    event.mutable_pingrequest();
    EXPECT_EQ(clientFields(event), (Fields { { "msgType", "pingRequest" }, { "reqID", "launch000042" } }));
}

TEST(SignallingLogFields, ServerEnvelopes)
{
    clientService::TCPServerEvent event;
    // Without a status block the code reads as its default, so the field is still there as "OK(0)"
    // and there is no statusMessage.
    EXPECT_EQ(serverFields(event), (Fields { { "statusCode", "OK(0)" } }));

    event.mutable_replyinfo()->set_statuscode(common::USER_UPDATE);
    EXPECT_EQ(serverFields(event), (Fields { { "statusCode", "USER_UPDATE(12)" } }));

    // The same event is used again and only its code is replaced. 4321 has no name, so just the
    // number in brackets is left.
    event.mutable_replyinfo()->set_statuscode(static_cast<common::ReplyStatusCode>(4321));
    event.mutable_replyinfo()->set_statusmessage("no such thing");
    EXPECT_EQ(serverFields(event), (Fields { { "statusCode", "(4321)" }, { "statusMessage", "no such thing" } }));

    EXPECT_EQ(signalling::statusCodeText(1024), "ROOM_PASSCODE_INVALID(1024)");
}

TEST(SignallingLogFields, ContentTypeLists)
{
    // Names are joined by a comma without a space. An empty list still gives the brackets, and a
    // number without a name, such as 42, becomes "invalid" rather than being skipped.
    EXPECT_EQ(
        flog::makeField("contentTypes", QList<StreamContent::Type> { StreamContent::Audio, StreamContent::VideoFace })
            .value,
        "[Audio,VideoFace]");
    EXPECT_EQ(flog::makeField("contentTypes", QList<StreamContent::Type> {}).value, "[]");
    EXPECT_EQ(
        flog::makeField("contentTypes", QList<StreamContent::Type> { static_cast<StreamContent::Type>(42) }).value,
        "[invalid]");
}
