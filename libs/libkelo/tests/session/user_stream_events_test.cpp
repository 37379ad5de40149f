// Server envelopes fed straight to the signalling connection's dispatcher and
// frame reader, without a socket.
#include "clientService/clientService.pb.h"
#include "log_capture.h"
#include "session/user_stream_service.h"
#include "transport/utils_protobuf.h"

#include <QSignalSpy>
#include <QtEndian>
#include <gtest/gtest.h>
#include <memory>

using clientService::TCPServerEvent;
using clientService::UserStreamReply;

namespace {

// The cast lets a row carry a number that the schema does not name, such as 777 or 1999. Protobuf
// keeps such a value as it is, so the service gets it unchanged.
TCPServerEvent withStatus(int status)
{
    TCPServerEvent event;
    event.mutable_replyinfo()->set_statuscode(static_cast<common::ReplyStatusCode>(status));
    return event;
}

// The envelope carries a status and a participant record together. The dispatcher needs both: the
// same record means an update under USER_UPDATE, a departure under USER_LEAVE and an internal
// error under DOWNGRADED. An envelope from withStatus alone takes yet another path.
TCPServerEvent userEvent(const UserStreamReply& reply, int status = common::USER_UPDATE)
{
    TCPServerEvent event = withStatus(status);
    *event.mutable_userstreamreply() = reply;
    return event;
}

// Gives the bytes as they travel on the wire, length prefix included. The check is an EXPECT
// because a gtest ASSERT cannot be used in a function that returns a value; after a failure the
// test goes on with whatever out holds.
QByteArray framed(const TCPServerEvent& event)
{
    QByteArray out;
    EXPECT_TRUE(serializeMsg(out, event));
    return out;
}

// The service lives on the test's own thread and is called directly, so its signals have already
// reached the spies when processIncomingMsg or processSocketData returns. No event loop has to run
// between a call and its checks. Each test gets a service of its own, while the rows of a table
// share one, so state from one row carries over to the next.
class UserStreamEvents : public ::testing::Test {
protected:
    // No channel and a passcode required: the service never tries to connect.
    UserStreamEvents()
        : service(std::make_unique<UserStreamService>(nullptr, "join-token", "room-1", true, 0))
    {
    }

    // A spy records only what is emitted after it was made, so it has to exist before the call it
    // watches. It comes in a unique_ptr because a QSignalSpy can be neither copied nor moved.
    // Signals with overloads must be picked by the caller with qOverload.
    template <class Signal> std::unique_ptr<QSignalSpy> spy(Signal signal)
    {
        return std::make_unique<QSignalSpy>(service.get(), signal);
    }

    std::unique_ptr<UserStreamService> service;
};

} // namespace

// Four records pass through one service in turn, and each resulting UserInfo is compared as a
// whole. The signals that announce the session are counted across the whole table, which shows
// that later records do not announce it again.
TEST_F(UserStreamEvents, ParticipantRecordFieldsDefaultsAndFallbacks)
{
    // Apart from self, the values set here differ from those of an empty record, so a field that
    // kept its default would not match fullInfo.
    UserStreamReply full;
    full.set_userid("user-1");
    full.set_displayname("Ada Lovelace");
    full.set_state(common::ON_BREAK);
    full.set_subroomid("sub-9");
    full.set_self(false);
    (*full.mutable_metadata())["city"] = "Wien";
    (*full.mutable_metadata())["initials"] = "AL";
    (*full.mutable_metadata())["other"] = "ignored";
    auto* permissions = full.mutable_permissions();
    permissions->set_vip(true);
    permissions->set_admin(true);
    permissions->set_promote(true);
    permissions->set_screen(true);
    permissions->set_voice(true);
    permissions->set_video(true);
    permissions->set_chat(true);
    permissions->set_join(true);
    permissions->set_upload(true);
    full.set_bandwidthmode(clientService::MINIMUM);
    full.set_stageappearancetime(1700000000123);
    full.set_handstate(clientService::RAISED);
    full.mutable_handstatechangetime()->set_seconds(1700000001);
    full.mutable_handstatechangetime()->set_nanos(456000000);
    full.set_inwaitingroom(true);
    full.set_usersource(common::FAKE_USER);
    full.mutable_stagecapture()->set_localrecordingallowed(true);
    full.mutable_stagecapture()->set_locallivestreamingallowed(true);
    full.mutable_stagecapture()->set_localrecordingstate(clientService::ACTIVE);
    full.mutable_stagecapture()->set_locallivestreamingstate(clientService::PAUSED);
    full.mutable_reaction()->set_reaction("thumbs");
    full.mutable_reaction()->mutable_updatedat()->set_seconds(1700000002);

    UserInfo fullInfo;
    fullInfo.id = "user-1";
    fullInfo.name = "Ada Lovelace";
    fullInfo.state = UserState::OnBreak;
    fullInfo.subroomId = "sub-9";
    // Two metadata keys have a place of their own in UserInfo. The third key, "other", has no
    // counterpart in the expected value and must not disturb the conversion.
    fullInfo.city = "Wien";
    fullInfo.initials = "AL";
    fullInfo.vip = fullInfo.admin = fullInfo.promote = fullInfo.screen = true;
    // Two permissions change their name on the way: voice becomes audio and upload becomes
    // uploadFiles.
    fullInfo.audio = fullInfo.video = fullInfo.chat = fullInfo.join = fullInfo.uploadFiles = true;
    fullInfo.bandwidthMode = UserBandwidthMode::Minimum;
    fullInfo.stageAppearanceTime = 1700000000123;
    fullInfo.handState = UserHandState::Raised;
    // Seconds and nanoseconds are joined into milliseconds: 1700000001 s gives 1700000001000, and
    // 456000000 ns adds 456.
    fullInfo.handStateChangeTime = 1700000001456;
    fullInfo.inWaitingRoom = true;
    fullInfo.source = UserSource::Fake;
    // The record has no separate flag for this; it follows from the FAKE_USER source.
    fullInfo.fakeUser = true;
    fullInfo.localRecording = fullInfo.localLiveStreaming = true;
    fullInfo.localRecordingState = UserStageCaptureState::Active;
    fullInfo.liveStreamingState = UserStageCaptureState::Paused;
    fullInfo.reactionId = "thumbs";
    // The nanoseconds were left unset and count as zero, so 1700000002 s becomes 1700000002000 ms.
    fullInfo.reactionUpdatedAt = 1700000002000;

    // An empty record: the schema's zero values arrive (state CONNECTED, source
    // CLIENT_APP, hand HIDDEN, bandwidth NORMAL), the subroom is the lobby.
    UserInfo emptyInfo;
    emptyInfo.state = UserState::Connected;
    emptyInfo.source = UserSource::App;
    emptyInfo.handState = UserHandState::Hidden;
    emptyInfo.bandwidthMode = UserBandwidthMode::Normal;
    emptyInfo.subroomId = Subroom::lobbyId();

    // None of these enum numbers is known to the schema, yet protobuf stores and returns them, so
    // the service's converters have to choose a fallback for each.
    UserStreamReply outOfRange;
    outOfRange.set_userid("user-3");
    outOfRange.set_state(static_cast<common::UserState>(77));
    outOfRange.set_handstate(static_cast<clientService::HandState>(9));
    outOfRange.set_bandwidthmode(static_cast<clientService::BandwidthMode>(8));
    outOfRange.set_usersource(static_cast<common::UserSource>(42));
    outOfRange.mutable_stagecapture()->set_localrecordingstate(static_cast<clientService::CaptureState>(11));
    // UNSPECIFIED does belong to the schema. The table expects exactly one record about an
    // unexpected capture state, the one for 11, so this value has to pass without leaving another.
    outOfRange.mutable_stagecapture()->set_locallivestreamingstate(clientService::UNSPECIFIED);
    UserInfo outOfRangeInfo;
    outOfRangeInfo.id = "user-3";
    outOfRangeInfo.subroomId = Subroom::lobbyId();
    outOfRangeInfo.state = UserState::Unknown;
    // The fallback for an unknown hand state is Lowered, neither an unknown value nor the Hidden
    // that an empty record gives. State, bandwidth mode and source fall back to Unknown instead.
    outOfRangeInfo.handState = UserHandState::Lowered;
    outOfRangeInfo.bandwidthMode = UserBandwidthMode::Unknown;
    outOfRangeInfo.source = UserSource::Unknown;

    // CREATED is a valid state on the wire but has no counterpart in UserInfo, so it ends as
    // Unknown like the out-of-range 77.
    UserStreamReply created;
    created.set_state(common::CREATED);
    created.set_usersource(common::DIAL_IN);
    created.set_bandwidthmode(clientService::REDUCED);
    created.set_handstate(clientService::LOWERED);
    created.mutable_stagecapture()->set_localrecordingstate(clientService::INACTIVE);
    // The copy brings the lobby as subroom and the empty id and name. The inactive recording state
    // needs no line of its own, since a fresh UserInfo is expected to hold it already.
    UserInfo createdInfo = emptyInfo;
    createdInfo.state = UserState::Unknown;
    createdInfo.source = UserSource::DialIn;
    createdInfo.bandwidthMode = UserBandwidthMode::Reduced;
    createdInfo.handState = UserHandState::Lowered;

    // Each pair in errors names a log message and the value it must show. The value is looked for
    // as "=" plus text anywhere in the record, because the name of the field differs between
    // messages. An unknown hand state is shown by its number, an unknown bandwidth mode as
    // "invalid".
    struct Row {
        const char* name;
        UserStreamReply reply;
        UserInfo expected;
        std::vector<std::pair<std::string, std::string>> errors; // message, field
    };
    const Row rows[] = {
        { "every field", full, fullInfo, {} },
        { "empty record", UserStreamReply(), emptyInfo, {} },
        { "values outside the schema", outOfRange, outOfRangeInfo,
            { { "convert encountered an unexpected hand state", "9" },
                { "convert encountered an unexpected bandwidth mode", "invalid" },
                { "convert encountered an unexpected stage capture state", "11" } } },
        { "created state, dial-in", created, createdInfo, {} },
    };
    // This spy and the next are made before the first record and are not cleared between rows, so
    // their final counts cover the whole table. The updates spy is cleared for each row.
    auto status = spy(&UserStreamService::statusChanged);
    auto errors = spy(qOverload<ServiceError::Code>(&UserStreamService::serviceError));
    auto updates = spy(&UserStreamService::userUpdate);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh capture for each row keeps the exact counts below limited to the records of that
        // row.
        LogCapture log;
        updates->clear();
        service->processIncomingMsg(userEvent(row.reply));
        // This has to be an ASSERT: with no update emitted, reading element 0 in the next line
        // would be out of range.
        ASSERT_EQ(updates->count(), 1);
        EXPECT_EQ(updates->at(0).at(0).value<UserInfo>(), row.expected);
        for (const auto& [message, value] : row.errors) {
            const auto found = log.withMessage(message);
            ASSERT_EQ(found.size(), 1u) << message;
            EXPECT_EQ(found[0].level, flog::ERRO);
            EXPECT_TRUE(found[0].text.find("=" + value) != std::string::npos) << found[0].text;
        }
        const auto logged = log.withMessage("received user update");
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_EQ(logged[0].field("userID"), row.expected.id.toStdString());
        // UserInfo and log differ on purpose of this check: with an empty subroom id the UserInfo
        // names the lobby, while the log record shows the empty string that arrived.
        EXPECT_EQ(logged[0].field("subroomID"), row.reply.subroomid()) << "the raw value";
        EXPECT_EQ(logged[0].field("statusCode"), "USER_UPDATE(12)");
    }
    // The first record established the session, once.
    ASSERT_EQ(status->count(), 1);
    // One session start shows up as two signals: statusChanged with true, and serviceError with
    // the code NoError. Code that listens to serviceError therefore has to treat NoError as good
    // news.
    EXPECT_TRUE(status->at(0).at(0).toBool());
    ASSERT_EQ(errors->count(), 1);
    EXPECT_EQ(errors->at(0).at(0).value<ServiceError::Code>(), ServiceError::NoError);
}

// Six streams go in and four come out. The undefined kind and the unknown kind 99 are dropped,
// while an audio stream with an empty address is kept.
TEST_F(UserStreamEvents, StreamListKeepsMapOrderWithoutUndefined)
{
    UserStreamReply reply;
    reply.set_userid("u");
    // The kinds are plain integers so that 99, which the schema does not name, can stand in the
    // same table.
    const std::pair<const char*, int> entries[] = { { "s-audio", common::AUDIO }, { "s-face", common::VIDEO_FACE },
        { "s-none", common::STREAM_CONTENT_UNDEFINED }, { "s-screen", common::VIDEO_SCREEN }, { "s-odd", 99 } };
    for (const auto& [id, type] : entries) {
        clientService::Stream stream;
        stream.set_type(static_cast<common::StreamContentType>(type));
        stream.set_uri(std::string("media://host:443/") + id);
        // Only the face video is marked as upstream, so both directions occur in the result.
        stream.set_upstream(std::string(id) == "s-face");
        stream.set_streamaccesskey(std::string("key-") + id);
        stream.set_createdat(1234);
        (*reply.mutable_mediastreams())[id] = stream;
    }
    (*reply.mutable_mediastreams())["s-empty-uri"].set_type(common::AUDIO);

    // The order is that of the very map the service reads.
    const TCPServerEvent event = userEvent(reply);
    // Protobuf promises no order for a map, and two copies of one map may be walked differently.
    // The expected ids are therefore read from the envelope that is handed to the service, after
    // userEvent has copied the reply, and not from reply.
    QStringList expectedIds;
    for (const auto& [id, stream] : event.userstreamreply().mediastreams()) {
        if (stream.type() == common::AUDIO || stream.type() == common::VIDEO_FACE
            || stream.type() == common::VIDEO_SCREEN)
            expectedIds << QString::fromStdString(id);
    }

    auto updates = spy(&UserStreamService::userUpdate);
    service->processIncomingMsg(event);
    ASSERT_EQ(updates->count(), 1);
    const auto streams = updates->at(0).at(1).value<QList<MediaStreamInfo>>();
    QStringList ids;
    for (const auto& stream : streams) {
        ids << stream.id;
        // Only the kind was set on this stream, so its key, time stamp and direction are left out
        // of the checks. It has to survive with an empty url.
        if (stream.id == "s-empty-uri") {
            EXPECT_TRUE(stream.url.isEmpty());
            continue;
        }
        EXPECT_EQ(stream.url, QUrl("media://host:443/" + stream.id));
        EXPECT_EQ(stream.streamAccessKey, "key-" + stream.id.toUtf8());
        EXPECT_EQ(stream.createdAt, 1234u);
        EXPECT_EQ(stream.dir, stream.id == "s-face" ? StreamDir::Upstream : StreamDir::Downstream);
        const StreamContent::Type content = stream.id == "s-audio" ? StreamContent::Audio
            : stream.id == "s-face"                                ? StreamContent::VideoFace
                                                                   : StreamContent::VideoScreen;
        EXPECT_EQ(stream.content, content) << stream.id.toStdString();
    }
    EXPECT_EQ(ids, expectedIds);
    // The fixed number backs up the comparison before it, which would also hold if both lists were
    // empty.
    EXPECT_EQ(ids.size(), 4);
}

// The status beside a participant record decides what becomes of it. A departure must not also
// count as an update, and a status that does not suit a record ends as an error with a retry.
TEST_F(UserStreamEvents, LeavesAndUnexpectedRecordStatuses)
{
    auto left = spy(&UserStreamService::userLeft);
    auto updates = spy(&UserStreamService::userUpdate);
    auto errors = spy(qOverload<ServiceError::Code>(&UserStreamService::serviceError));
    auto downgraded = spy(&UserStreamService::selfUserDowngraded);
    LogCapture log;

    UserStreamReply reply;
    reply.set_userid("user-7");
    service->processIncomingMsg(userEvent(reply, common::USER_LEAVE));
    ASSERT_EQ(left->count(), 1);
    EXPECT_EQ(left->at(0).at(0).toString(), "user-7");
    EXPECT_EQ(updates->count(), 0);
    EXPECT_EQ(log.withMessage("received USER_LEAVE from engine").at(0).field("userID"), "user-7");

    // 503 on a participant record: the warning, then InternalError; only a
    // status-only envelope means the self user was downgraded.
    errors->clear();
    // A single envelope leaves two log records here: one for the warning status itself and one for
    // the reply code that does not fit a participant record.
    service->processIncomingMsg(userEvent(reply, common::DOWNGRADED));
    EXPECT_EQ(log.count("received a warning from engine"), 1u);
    EXPECT_EQ(log.count("unexpected user stream reply code"), 1u);
    ASSERT_EQ(errors->count(), 1);
    EXPECT_EQ(errors->at(0).at(0).value<ServiceError::Code>(), ServiceError::InternalError);
    EXPECT_EQ(downgraded->count(), 0);
    // The internal error has scheduled a new attempt even though this service has no channel. The
    // state can be read directly because the service lives on this thread.
    EXPECT_TRUE(service->retryState().pending);

    // This is the same status as before but without a record. It now raises selfUserDowngraded,
    // and the count of 1 shows that the earlier envelope did not.
    service->processIncomingMsg(withStatus(common::DOWNGRADED));
    EXPECT_EQ(downgraded->count(), 1);
    EXPECT_EQ(log.count("downgraded because participant limit is reached"), 1u);
}

// Each row sends a bare status and names the log record and the error that must follow. The rows
// share one service, so their order matters: the unknown error leaves a retry pending, no event
// loop runs to let it expire, and any row placed after it would still find it pending.
TEST_F(UserStreamEvents, StatusOnlyEnvelopes)
{
    auto errors = spy(qOverload<ServiceError::Code>(&UserStreamService::serviceError));
    struct Row {
        int status;
        const char* message; // the record it leaves, or null for none
        flog::level level;
        // When this is empty, serviceError must not be emitted at all. An empty optional also
        // compares unequal to UnknownError, so the retry check at the end of the loop expects no
        // pending retry for such rows.
        std::optional<ServiceError::Code> error;
    };
    const Row rows[] = {
        { common::PONG, nullptr, flog::DEBU, std::nullopt },
        { common::ACCEPTED, "message accepted by server", flog::DEBU, std::nullopt },
        { common::WELCOME, "processing serverHello message", flog::DEBU, std::nullopt },
        { common::OK, "unhandled message in UserStreamService", flog::ERRO, std::nullopt },
        { 777, "unhandled message in UserStreamService", flog::ERRO, std::nullopt },
        { common::ROOM_PASSCODE_INVALID, "user stream error", flog::WARN, ServiceError::RoomPasscodeInvalid },
        { common::TOKEN_OUTDATED, "user stream error", flog::WARN, ServiceError::TokenOutdated },
        { 1999, "user stream error", flog::WARN, ServiceError::UnknownError },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.status);
        LogCapture log;
        errors->clear();
        service->processIncomingMsg(withStatus(row.status));
        if (row.message) {
            const auto found = log.withMessage(row.message);
            ASSERT_EQ(found.size(), 1u) << describe(log.records());
            EXPECT_EQ(found[0].level, row.level);
            // In this table the ERRO rows are those with statuses that nothing handles, OK and
            // 777. They leave a second record as well, which says that the message was not
            // processed.
            if (row.level == flog::ERRO) {
                EXPECT_EQ(found[0].field("msgType"), "Unknown");
                // Searching backwards from position 0 makes this a test for the beginning of the
                // text. The address behind "0x" differs from run to run and is not compared.
                EXPECT_EQ(found[0].field("obj").rfind("UserStreamService{0x", 0), 0u) << found[0].field("obj");
                EXPECT_EQ(log.count("received message is unprocessed by the client"), 1u);
            }
        } else {
            // PONG answers the keep-alive and arrives all the time, so it must not leave a single
            // log record.
            EXPECT_TRUE(log.records().empty()) << describe(log.records());
        }
        ASSERT_EQ(errors->count(), row.error ? 1 : 0);
        if (row.error) {
            EXPECT_EQ(errors->at(0).at(0).value<ServiceError::Code>(), *row.error);
        }
        // Neither passcode nor fatal errors schedule a retry of their own; an unknown error does.
        EXPECT_EQ(service->retryState().pending, row.error == ServiceError::UnknownError);
    }
}

// Two things are derived from a message. The kind follows the type, unless the text starts with a
// bell character, which makes it Invisible. The sub-type is ToGroup except for direct messages,
// where the receiver decides: a user gives ToUser, otherwise a subroom gives ToGroup, and neither
// gives ToRoom. A user wins over a subroom, as the first direct row names both.
TEST_F(UserStreamEvents, ChatMessages)
{
    struct Row {
        const char* name;
        int type;
        std::string text;
        std::string receiverUser;
        std::string receiverSubroom;
        ChatMsgType::Type expectedType;
        ChatMsgType::SubType expectedSubType;
        QString expectedText;
    };
    // A bell at the start marks the whole message, and then all bells are taken out: bell, "con",
    // bell, "fetti", bell becomes "confetti". In "a" followed by a bell the marker is not at the
    // start, so kind and text stay as they are.
    const std::string bell = "\a";
    const Row rows[] = {
        { "room chat", common::ROOM_CHAT, "hello", "", "sub-1", ChatMsgType::RoomChat, ChatMsgType::ToGroup, "hello" },
        { "transcription", common::TRANSCRIPTION, "spoken", "", "", ChatMsgType::Transcription, ChatMsgType::ToGroup,
            "spoken" },
        { "direct to a user", common::DIRECT, "psst", "user-2", "sub-1", ChatMsgType::Direct, ChatMsgType::ToUser,
            "psst" },
        { "direct to a subroom", common::DIRECT, "group", "", "sub-1", ChatMsgType::Direct, ChatMsgType::ToGroup,
            "group" },
        { "direct to the room", common::DIRECT, "all", "", "", ChatMsgType::Direct, ChatMsgType::ToRoom, "all" },
        { "unknown kind", 42, "odd", "", "", ChatMsgType::Unknown, ChatMsgType::ToGroup, "odd" },
        { "invisible: every marker removed", common::ROOM_CHAT, bell + "con" + bell + "fetti" + bell, "", "",
            ChatMsgType::Invisible, ChatMsgType::ToGroup, "confetti" },
        { "invisible direct keeps the direct sub-type", common::DIRECT, bell + "x", "user-2", "",
            ChatMsgType::Invisible, ChatMsgType::ToUser, "x" },
        { "marker not at the start is kept", common::ROOM_CHAT, "a" + bell, "", "", ChatMsgType::RoomChat,
            ChatMsgType::ToGroup, "a\a" },
    };
    auto chats = spy(&UserStreamService::newChatMsg);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        LogCapture log;
        chats->clear();
        TCPServerEvent event;
        auto* message = event.mutable_chatmessage();
        message->set_id("m-1");
        message->mutable_sender()->set_userid("sender");
        message->set_senderdisplayname("Sender");
        message->mutable_receiver()->set_userid(row.receiverUser);
        message->mutable_receiver()->set_subroomid(row.receiverSubroom);
        message->set_type(static_cast<common::MessageType>(row.type));
        message->set_text(row.text);
        message->set_time(1700000000500);
        message->set_language("de");
        message->set_sourcelanguage("en");
        service->processIncomingMsg(event);
        ASSERT_EQ(chats->count(), 1);
        const auto info = chats->at(0).at(0).value<ChatMsgInfo>();
        // The subroom is expected just as it was sent. Unlike a participant record, a chat message
        // with an empty subroom id is not moved to the lobby.
        const ChatMsgInfo expected("m-1", "sender", "Sender", row.expectedType, row.expectedText,
            QString::fromStdString(row.receiverSubroom), QDateTime::fromMSecsSinceEpoch(1700000000500), "de", "en",
            row.expectedSubType);
        EXPECT_EQ(info, expected);
        // Equality of two QDateTime values looks at the point in time and not at the time spec, so
        // the comparison above would accept a UTC value.
        EXPECT_EQ(info.timestamp.timeSpec(), Qt::LocalTime);
        const auto logged = log.withMessage("received message from engine");
        ASSERT_EQ(logged.size(), 1u);
        // The log field must hold exactly what the stream operator prints, so the expected text is
        // made with that operator.
        std::ostringstream form;
        form << expected;
        EXPECT_EQ(logged[0].field("chatMsgInfo"), form.str());
    }
    std::ostringstream form;
    // The number 9 names no message kind and is printed as "invalid". The empty strings and the
    // null time leave no trace in the output.
    form << ChatMsgInfo("id", "", "", static_cast<ChatMsgType::Type>(9), "", "", {}, "", "", ChatMsgType::ToRoom);
    EXPECT_EQ(form.str(), "ChatMsgInfo{msgId=id,type=invalid,subType=ToRoom}");
}

// Four kinds of envelope are covered: changes to one subroom, the description of the room, the
// media server lists and a subroom change that lacks its subroom.
TEST_F(UserStreamEvents, SubroomsRoomAndLists)
{
    auto updated = spy(&UserStreamService::subroomUpdate);
    auto deleted = spy(&UserStreamService::subroomDelete);
    // A row fills update or removed, or neither when no signal at all is expected, as for the
    // unknown action 9.
    struct Row {
        int action;
        std::string id;
        std::optional<SubroomInfo> update;
        std::optional<QString> removed;
    };
    // Creating and updating lead to the same subroomUpdate signal. An empty id stands for the
    // lobby, both when a subroom changes and when it is removed.
    const Row rows[] = {
        { clientService::CREATE, "sub-1", SubroomInfo { "sub-1", "Kitchen", 7 }, std::nullopt },
        { clientService::UPDATE, "", SubroomInfo { Subroom::lobbyId(), "Kitchen", 7 }, std::nullopt },
        { clientService::REMOVE, "sub-1", std::nullopt, QString("sub-1") },
        { clientService::REMOVE, "", std::nullopt, Subroom::lobbyId() },
        { 9, "sub-1", std::nullopt, std::nullopt },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.action);
        updated->clear();
        deleted->clear();
        TCPServerEvent event;
        event.mutable_subroomupdate()->set_action(static_cast<clientService::SubRoomAction>(row.action));
        event.mutable_subroomupdate()->mutable_subroom()->set_subroomid(row.id);
        event.mutable_subroomupdate()->mutable_subroom()->set_displayname("Kitchen");
        event.mutable_subroomupdate()->mutable_subroom()->set_sort(7);
        service->processIncomingMsg(event);
        ASSERT_EQ(updated->count(), row.update ? 1 : 0);
        if (row.update) {
            EXPECT_EQ(updated->at(0).at(0).value<SubroomInfo>(), *row.update);
        }
        ASSERT_EQ(deleted->count(), row.removed ? 1 : 0);
        if (row.removed) {
            EXPECT_EQ(deleted->at(0).at(0).toString(), *row.removed);
        }
    }
    {
        LogCapture log;
        TCPServerEvent event;
        // Only the action is set, so the envelope has a subroom update without a subroom inside.
        // It has to end in an error record rather than in a subroom built from defaults, which
        // would carry the lobby's id.
        event.mutable_subroomupdate()->set_action(clientService::CREATE);
        service->processIncomingMsg(event);
        const auto found = log.withMessage("missing subroom submessage in subroom Update");
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].level, flog::ERRO);
        // The last row cleared this spy and emitted nothing, so zero speaks for this envelope.
        EXPECT_EQ(updated->count(), 0);
    }
    std::ostringstream form;
    // The largest 32-bit value shows that the sort key is unsigned from end to end; as a signed
    // number it would be printed as -1.
    form << SubroomInfo { "s", "N", 4294967295u };
    EXPECT_EQ(form.str(), "SubroomInfo{id=s,name=N,sort=4294967295}");

    // The room's description carries the stream's room id.
    auto rooms = spy(&UserStreamService::roomsUpdated);
    TCPServerEvent roomEvent;
    roomEvent.mutable_roomupdate()->set_displayname("Lecture hall");
    service->processIncomingMsg(roomEvent);
    ASSERT_EQ(rooms->count(), 1);
    const auto roomInfos = rooms->at(0).at(0).value<QList<RoomInfo>>();
    ASSERT_EQ(roomInfos.size(), 1);
    EXPECT_EQ(roomInfos[0].id, "room-1");
    EXPECT_EQ(roomInfos[0].name, "Lecture hall");

    // Media server lists are converted with their weights.
    auto lists = spy(&UserStreamService::mediaServerListsReceived);
    TCPServerEvent listEvent;
    auto* audio = listEvent.mutable_mediaserverlist()->add_audioservers();
    audio->set_uri("a.example:443");
    audio->set_priority(3);
    // A server with an empty address is left out of the converted list, which is why the video
    // list is empty below.
    listEvent.mutable_mediaserverlist()->add_videoservers()->set_uri("");
    service->processIncomingMsg(listEvent);
    ASSERT_EQ(lists->count(), 1);
    // The message sets an address and a priority only, so the 1.0 is the value a server gets when
    // none was sent.
    EXPECT_EQ(lists->at(0).at(0).value<QList<MediaServerInfo>>(),
        QList<MediaServerInfo>({ MediaServerInfo { "a.example:443", 3, 1.0 } }));
    EXPECT_TRUE(lists->at(0).at(1).value<QList<MediaServerInfo>>().isEmpty());
}

TEST_F(UserStreamEvents, AccessKeyRequestsAndWaitingRoomOptions)
{
    auto keys = spy(&UserStreamService::requestUpstreamAccessKeyChange);
    LogCapture log;
    TCPServerEvent event;
    auto* change = event.mutable_upstreamaccesskeychangeevent();
    change->add_streamcontenttype(common::AUDIO);
    change->add_streamcontenttype(common::VIDEO_FACE);
    // An unknown kind is kept here and becomes Unknown, so the list keeps its length and order.
    // The list of media streams drops such entries instead.
    change->add_streamcontenttype(static_cast<common::StreamContentType>(99));
    // The explicit length of 12 is six letters, the zero byte and five letters. Without it the
    // string would end at the zero byte, and the check could not tell whether the service passes
    // binary data on in full.
    change->set_data(std::string("opaque\0bytes", 12));
    service->processIncomingMsg(event);
    ASSERT_EQ(keys->count(), 1);
    EXPECT_EQ(keys->at(0).at(0).value<QList<StreamContent::Type>>(),
        QList<StreamContent::Type>({ StreamContent::Audio, StreamContent::VideoFace, StreamContent::Unknown }));
    EXPECT_EQ(keys->at(0).at(1).toByteArray(), QByteArray("opaque\0bytes", 12));
    EXPECT_EQ(log.withMessage("upstream access key change event received").at(0).field("contentTypes"),
        "[Audio,VideoFace,Unknown]");

    auto options = spy(&UserStreamService::waitingRoomOptionsChanged);
    // The first case leaves the note unset and the second sets it. The signal gives an empty
    // string when there is no note, and the log field says only whether there is one.
    const std::pair<std::optional<std::string>, QString> notes[] = { { std::nullopt, "" }, { "Welcome!", "Welcome!" } };
    for (const auto& [note, expected] : notes) {
        LogCapture optionLog;
        options->clear();
        TCPServerEvent update;
        update.mutable_waitingroomoptionsupdate()->set_enabled(true);
        if (note)
            update.mutable_waitingroomoptionsupdate()->set_welcomenote(*note);
        service->processIncomingMsg(update);
        ASSERT_EQ(options->count(), 1);
        EXPECT_TRUE(options->at(0).at(0).toBool());
        EXPECT_EQ(options->at(0).at(1).toString(), expected);
        const auto logged = optionLog.withMessage("waiting room option update event received");
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_EQ(logged[0].field("hasWaitingRoomWelcomeNote"), expected.isEmpty() ? "no" : "yes");
    }
}

// The reader has to cope with frames cut at any place and with several frames in one read. After
// bytes it cannot use, it must be ready for the next frame.
TEST_F(UserStreamEvents, FrameReader)
{
    auto chats = spy(&UserStreamService::newChatMsg);
    TCPServerEvent chat;
    chat.mutable_chatmessage()->set_id("m");
    const QByteArray frame = framed(chat);

    // Byte by byte: one message once the frame is whole; two frames in one read: two.
    for (const char byte : frame)
        service->processSocketData(QByteArray(1, byte));
    EXPECT_EQ(chats->count(), 1);
    // The spy is not cleared in between: one chat from the single bytes and two from this read
    // make three.
    service->processSocketData(frame + frame);
    EXPECT_EQ(chats->count(), 3);

    QByteArray oversized(4, '\0');
    // One more than the limit is the smallest length that must be refused. Only 64 bytes follow,
    // far fewer than announced, so the refusal has to come from the prefix and not after waiting
    // for the body.
    qToBigEndian<quint32>(MAX_PREFIXED_MSG_SIZE + 1, oversized.data());
    QByteArray unparsable(4, '\0');
    // The prefix announces three bytes and three follow, so the frame is complete and the failure
    // comes from parsing its body.
    qToBigEndian<quint32>(3, unparsable.data());
    unparsable.append("\xff\xff\xff", 3);
    const std::pair<const char*, QByteArray> bad[] = {
        { "oversized length", oversized + QByteArray(64, 'x') },
        { "unparsable body", unparsable },
        { "garbage", QByteArray("\x00\x00\x00\x05\x0a\xff\xff\xff\xff", 9) },
    };
    for (const auto& [name, bytes] : bad) {
        SCOPED_TRACE(name);
        LogCapture log;
        chats->clear();
        service->processSocketData(bytes);
        const auto found = log.withMessage("exception from extractMsg");
        ASSERT_EQ(found.size(), 1u) << describe(log.records());
        EXPECT_EQ(found[0].level, flog::ERRO);
        EXPECT_FALSE(found[0].field("error").empty());
        // The buffer was emptied: the next whole frame is read normally.
        service->processSocketData(frame);
        // This also proves that the rest of the bad input is gone. If the 64 bytes behind the
        // oversized prefix had stayed in the buffer, they would be read as the start of this
        // frame.
        EXPECT_EQ(chats->count(), 1);
    }
}
