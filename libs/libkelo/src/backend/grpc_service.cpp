/*
 * Turns slot calls into single RPCs and their outcome into log lines and signals. A request first
 * passes a guard for token, channel and sometimes ids; a refused request is logged and ends there
 * without a signal. Then a call object is built on the stack: its constructor carries the RPC out
 * and throws GRPCException on failure, so the rest of the try block runs only if nothing was
 * thrown. The handlers log the failure with its parameters and leave it to reportException whether
 * serviceError is emitted. Requests read the stored token and channel when they run, so setToken
 * and setChannel must come first.
 */
#include "backend/grpc_service.h"

#include "backend/calls/client_service_calls.h"
#include "flog.h"
#include "backend/grpc_helpers.h"
#include "backend/calls/room_service_calls.h"

#include <unordered_set>

namespace {

// Failures of these gRPC codes are reported as service errors; refusals by the
// backend (status OK with an error reply status) and the rest are only logged.
const std::unordered_set<int> reportableGrpcStatusCodes { grpc::CANCELLED, grpc::UNKNOWN, grpc::DEADLINE_EXCEEDED,
    grpc::RESOURCE_EXHAUSTED, grpc::ABORTED, grpc::UNIMPLEMENTED, grpc::INTERNAL, grpc::UNAVAILABLE, grpc::DATA_LOSS };

flog::field objField() { return flog::makeField("obj", "GrpcService"); }

} // namespace

// The two enums are named independently, so the pairing has to be read here: HideCameraOffOption,
// for example, goes out as DISALLOW_MINIMUM_BANDWIDTH_MODE. A new RoomFeature needs its own case,
// otherwise requestRoomFeatureChange would put UNDEFINED_FEATURE into its update.
common::RoomFeatureId roomFeatureId(RoomFeature feature)
{
    switch (feature) {
    case RoomFeature::HideCameraOffOption:
        return common::DISALLOW_MINIMUM_BANDWIDTH_MODE;
    case RoomFeature::SixteenByNineVideos:
        return common::SIXTEEN_BY_NINE_VIDEOS;
    case RoomFeature::CenteredVideoGrid:
        return common::CENTERED_VIDEO_GRID;
    case RoomFeature::AllowCopyRoomInfo:
        return common::ALLOW_COPY_ROOM_INFO;
    case RoomFeature::AllowWebviewer:
        return common::ALLOW_WEBVIEWER;
    case RoomFeature::SortVideoGridAlphabetically:
        return common::SORT_VIDEO_GRID_ALPHABETICALLY;
    case RoomFeature::RaiseHands:
        return common::RAISE_HANDS;
    case RoomFeature::HideRaisedHands:
        return common::HIDE_RAISED_HANDS;
    case RoomFeature::UseMediaServerVideo:
        return common::USE_MEDIA_SERVER_VIDEO;
    case RoomFeature::DisableMiniWindow:
        return common::DISABLE_MINI_WINDOW;
    case RoomFeature::DisableJoinAndLeaveNotifications:
        return common::DISABLE_JOIN_AND_LEAVE_NOTIFICATIONS;
    case RoomFeature::EnforceLegacyBlur:
        return common::ENFORCE_LEGACY_BLUR;
    case RoomFeature::LocalRecording:
        return common::LOCAL_RECORDING;
    case RoomFeature::LocalLiveStreaming:
        return common::LOCAL_LIVE_STREAMING;
    }
    return common::UNDEFINED_FEATURE;
}

// Maps the client's hand state to the one that ChangeHandRPC takes. The switch has no default, so
// a value outside the three states, such as one cast from an integer, leaves it and reaches the
// error log below.
clientService::HandState convertHandState(UserHandState::State state)
{
    switch (state) {
    case UserHandState::Raised:
        return clientService::RAISED;
    case UserHandState::Lowered:
        return clientService::LOWERED;
    case UserHandState::Hidden:
        return clientService::HIDDEN;
    }
    FLOG_ERROR << "convert encountered an unexpected hand state" << flog::makeField("state", static_cast<int>(state));
    // Hidden is the fallback, so an unexpected value does not stop the call in changeHandState; it
    // is sent as a valid state.
    return clientService::HIDDEN;
}

// Only prepares the ping timer; it starts once setChannel brings a channel and channelChanged
// reaches updatePing. With this object as its parent the timer moves along when the object is
// moved to another thread, which matters because a QTimer must be started and stopped in the
// thread it lives in.
GrpcService::GrpcService(std::chrono::milliseconds pingInterval, QObject* parent)
    : QObject(parent)
    , m_pingTimer(this)
{
    m_pingTimer.setInterval(pingInterval);
    connect(&m_pingTimer, &QTimer::timeout, this, &GrpcService::ping);
    connect(this, &GrpcService::channelChanged, this, &GrpcService::updatePing);
}

GrpcService::~GrpcService() = default;

void GrpcService::setToken(QByteArray token)
{
    // An equal token is dropped here, so tokenChanged stands for a real change.
    if (token == m_token)
        return;
    m_token = std::move(token);
    emit tokenChanged();
}

void GrpcService::setChannel(GrpcSharedChannel channel)
{
    // Handles are equal when they point to the same channel, so setting the same one again neither
    // emits nor touches the ping timer.
    if (channel == m_channel)
        return;
    FLOG_DEBUG << "setting channel" << objField()
               << flog::makeField("channel", static_cast<const void*>(m_channel.get()));
    // Stored before the signal is emitted, because updatePing runs from channelChanged and decides
    // by m_channel.
    m_channel = std::move(channel);
    emit channelChanged();
}

// Acts only when timer and channel disagree. From no channel to channel A the timer starts; from A
// to B it keeps its current countdown and the next ping uses B; from B to null it stops. A
// repeated call without a change does nothing.
void GrpcService::updatePing()
{
    if (m_channel && !m_pingTimer.isActive()) {
        FLOG_DEBUG << "GrpcService starting ping timer" << objField();
        m_pingTimer.start();
    } else if (!m_channel && m_pingTimer.isActive()) {
        FLOG_DEBUG << "GrpcService stopping ping timer" << objField();
        m_pingTimer.stop();
    }
}

// A failed ping does not stop the timer, so while the backend stays unreachable each tick tries
// again and can emit another serviceError.
void GrpcService::ping()
{
    // The timer is stopped when the channel goes away; this check covers a direct call of the
    // public slot.
    if (!m_channel) {
        FLOG_ERROR << "method called without a channel" << objField();
        return;
    }
    try {
        // Built only for the call its constructor makes; the reply is not looked at.
        clientService::PingRPC call(m_channel);
    } catch (const GRPCException& e) {
        e.appendLogFields(FLOG_WARNING << "exception on GrpcService Ping" << objField());
        reportException(e);
    }
}

// The token is tested first, so with both missing only the token is logged. The roomId is just a
// log field here: an empty one passes, and a request that needs it filled must check it itself.
bool GrpcService::checkTokenAndChannel(const QString& roomId)
{
    if (m_token.isEmpty()) {
        FLOG_ERROR << "method called without a token" << objField() << flog::makeField("roomId", roomId);
        return false;
    }
    if (!m_channel) {
        FLOG_ERROR << "method called without a channel" << objField() << flog::makeField("roomId", roomId);
        return false;
    }
    return true;
}

void GrpcService::reportException(const GRPCException& exception)
{
    // For example, UNAVAILABLE is in the set and reaches serviceError, while PERMISSION_DENIED is
    // not and ends with the log line that the caller has already written.
    if (reportableGrpcStatusCodes.count(exception.grpcStatusCode) > 0)
        emit serviceError(toErrorInfo(exception));
}

void GrpcService::addFakeUser(QString roomId, QString userId, bool vip, int count)
{
    if (!checkTokenAndChannel(roomId))
        return;
    try {
        // The count must not be negative, since the cast to unsigned turns -1 into 4294967295.
        clientService::FakeUserRPC call(m_channel, m_token, roomId, userId, vip, static_cast<unsigned>(count));
        FLOG_INFO << "addFakeUser call succeeded" << objField();
    } catch (const GRPCException& e) {
        // appendLogFields hands the log stream back, so the request's own parameters can be
        // chained behind the fields of the exception.
        e.appendLogFields(FLOG_WARNING << "exception on addFakeUser" << objField())
            << flog::makeField("userId", userId) << flog::makeField("roomId", roomId) << flog::makeField("vip", vip)
            << flog::makeField("count", count);
        reportException(e);
    }
}

void GrpcService::removeFakeUser(QString roomId, QString userId)
{
    if (!checkTokenAndChannel(roomId))
        return;
    try {
        clientService::FakeUserRemoveRPC call(m_channel, m_token, roomId, userId);
        FLOG_DEBUG << "removeFakeUser call succeeded" << objField() << flog::makeField("userId", userId);
    } catch (const GRPCException& e) {
        e.appendLogFields(FLOG_WARNING << "exception on removeFakeUser" << objField())
            << flog::makeField("userId", userId) << flog::makeField("roomId", roomId);
        reportException(e);
    }
}

void GrpcService::setUserPermissionFlag(QString roomId, QString userId, UserPermissionType permType, bool permValue)
{
    if (!checkTokenAndChannel(roomId))
        return;
    // Two kinds of exception can leave this block. A GRPCException goes through reportException
    // and may become a serviceError; a flog::exception is only logged, so no signal tells the
    // caller about it.
    try {
        clientService::SetPermissionRPC call(m_channel, m_token, roomId, userId, permType, permValue);
        FLOG_DEBUG << "setPermissionFlag call succeeded" << objField() << flog::makeField("roomId", roomId)
                   << flog::makeField("userId", userId) << flog::makeField("permission", permType)
                   << flog::makeField("value", permValue);
    } catch (const GRPCException& e) {
        e.appendLogFields(FLOG_ERROR << "exception on setPermissionFlag" << objField())
            << flog::makeField("permission", permType) << flog::makeField("value", permValue)
            << flog::makeField("userId", userId) << flog::makeField("roomId", roomId);
        reportException(e);
    } catch (flog::exception& e) {
        // An unknown permission type: nothing was sent.
        FLOG_ERROR << "exception on setPermissionFlag" << objField() << e << flog::makeField("userId", userId)
                   << flog::makeField("roomId", roomId);
    }
}

// Takes userId before roomId, unlike setUserPermissionFlag and the fake-user slots; both are
// QString, so swapped arguments still compile. It has its own checks instead of
// checkTokenAndChannel because both ids must be filled as well and the log lines carry the hand
// state.
void GrpcService::changeHandState(QString userId, QString roomId, UserHandState::State handState)
{
    if (m_token.isEmpty()) {
        FLOG_ERROR << "method called without a token" << objField() << flog::makeField("userId", userId)
                   << flog::makeField("roomId", roomId) << flog::makeField("handState", handState);
        return;
    }
    // Three conditions share one log line, and its fields tell which one failed: an empty roomId
    // on a live channel shows channelIsNull as false next to an empty roomId.
    if (userId.isEmpty() || roomId.isEmpty() || !m_channel) {
        FLOG_ERROR << "method called with invalid parameter" << objField()
                   << flog::makeField("channelIsNull", !m_channel) << flog::makeField("userId", userId)
                   << flog::makeField("roomId", roomId) << flog::makeField("handState", handState);
        return;
    }
    try {
        clientService::ChangeHandRPC call(m_channel, m_token, userId, roomId, convertHandState(handState));
        FLOG_DEBUG << "changeHandState call succeeded" << objField() << flog::makeField("userId", userId)
                   << flog::makeField("roomId", roomId) << flog::makeField("handState", handState);
    } catch (const GRPCException& e) {
        e.appendLogFields(FLOG_ERROR << "exception on changeHandState" << objField()) << flog::makeField(
            "userId", userId) << flog::makeField("roomId", roomId) << flog::makeField("handState", handState);
        reportException(e);
    }
}

namespace {

// The checks every direct message makes before its call, in this order.
bool directMessageAllowed(const QByteArray& token, const GrpcSharedChannel& channel, const QString& senderId,
    const QString& senderRoomId, const QString& senderSubroomId)
{
    // The first failed test ends the check, so a refused message gives one log line. The sender
    // comes last and needs all three parts: an id and a room without a subroom are refused.
    if (token.isEmpty()) {
        FLOG_ERROR << "method called without a token" << objField();
        return false;
    }
    if (!channel) {
        FLOG_ERROR << "method called without a channel" << objField();
        return false;
    }
    if (senderId.isEmpty() || senderRoomId.isEmpty() || senderSubroomId.isEmpty()) {
        FLOG_ERROR << "method called without a sender info" << objField() << flog::makeField("senderId", senderId)
                   << flog::makeField("senderRoomId", senderRoomId)
                   << flog::makeField("senderSubroomId", senderSubroomId);
        return false;
    }
    return true;
}

} // namespace

void GrpcService::sendDirectMsgToUser(QString senderId, QString senderRoomId, QString senderSubroomId,
    QString receiverId, QString receiverRoomId, QString text)
{
    // The sender is checked before the receiver. The text is not checked at all, so an empty one
    // is passed on as it is.
    if (!directMessageAllowed(m_token, m_channel, senderId, senderRoomId, senderSubroomId))
        return;
    if (receiverId.isEmpty() || receiverRoomId.isEmpty()) {
        FLOG_ERROR << "method called without enough receiver info" << objField()
                   << flog::makeField("receiverId", receiverId) << flog::makeField("receiverRoomId", receiverRoomId);
        return;
    }
    try {
        // The call takes the sender's subroom before the sender's room, the reverse of this slot's
        // parameters. All of them are QString, so a mix-up would compile and name the wrong place.
        clientService::SendDirectChatToUserRPC call(
            m_channel, m_token, senderId, senderSubroomId, senderRoomId, receiverId, receiverRoomId, text);
        FLOG_INFO << "direct message was sent to user" << objField();
    } catch (const GRPCException& e) {
        e.appendLogFields(FLOG_WARNING << "exception on SendDirectChatToUserRPC" << objField())
            << flog::makeField("senderId", senderId) << flog::makeField("receiverRoomId", receiverRoomId)
            << flog::makeField("receiverId", receiverId) << flog::makeField("senderRoomId", senderRoomId)
            << flog::makeField("senderSubroomId", senderSubroomId);
        // Emitted for every GRPCException caught here, also for codes that reportException leaves
        // out, so a listener can learn of a failure that never becomes a serviceError. It comes
        // before the serviceError when both are emitted.
        emit sendChatStatus(false);
        reportException(e);
    }
}

void GrpcService::sendDirectMsgToSubroom(QString senderId, QString senderRoomId, QString senderSubroomId,
    QString receiverSubroomId, QString receiverRoomId, QString text)
{
    if (!directMessageAllowed(m_token, m_channel, senderId, senderRoomId, senderSubroomId))
        return;
    // The receiver is addressed by subroom and room together; a subroom id without its room is
    // refused.
    if (receiverSubroomId.isEmpty() || receiverRoomId.isEmpty()) {
        FLOG_ERROR << "method called without enough receiver info" << objField()
                   << flog::makeField("receiverSubroomId", receiverSubroomId)
                   << flog::makeField("receiverRoomId", receiverRoomId);
        return;
    }
    try {
        // Sender room and subroom change places here too, while the receiver's pair keeps the
        // order of the slot.
        clientService::SendDirectChatToSubroomRPC call(
            m_channel, m_token, senderId, senderSubroomId, senderRoomId, receiverSubroomId, receiverRoomId, text);
        FLOG_INFO << "direct message was sent to subroom" << objField();
    } catch (const GRPCException& e) {
        e.appendLogFields(FLOG_WARNING << "exception on SendDirectChatToSubroomRPC" << objField())
            << flog::makeField("senderId", senderId) << flog::makeField("receiverRoomId", receiverRoomId)
            << flog::makeField("receiverSubroomId", receiverSubroomId) << flog::makeField("senderRoomId", senderRoomId)
            << flog::makeField("senderSubroomId", senderSubroomId);
        emit sendChatStatus(false);
        reportException(e);
    }
}

void GrpcService::sendDirectMsgToRoom(
    QString senderId, QString senderRoomId, QString senderSubroomId, QString receiverRoomId, QString text)
{
    if (!directMessageAllowed(m_token, m_channel, senderId, senderRoomId, senderSubroomId))
        return;
    // A message to a whole room has no receiver apart from the room id, so this is the only
    // receiver field to check.
    if (receiverRoomId.isEmpty()) {
        FLOG_ERROR << "method called without enough receiver info" << objField()
                   << flog::makeField("receiverRoomId", receiverRoomId);
        return;
    }
    try {
        // The sender's subroom again precedes the sender's room; the receiver's room follows both.
        clientService::SendDirectChatToRoomRPC call(
            m_channel, m_token, senderId, senderSubroomId, senderRoomId, receiverRoomId, text);
        FLOG_INFO << "direct message was sent to room" << objField();
    } catch (const GRPCException& e) {
        e.appendLogFields(FLOG_WARNING << "exception on SendDirectChatToRoomRPC" << objField())
            << flog::makeField("senderId", senderId) << flog::makeField("receiverRoomId", receiverRoomId)
            << flog::makeField("senderRoomId", senderRoomId) << flog::makeField("senderSubroomId", senderSubroomId);
        emit sendChatStatus(false);
        reportException(e);
    }
}

// Only token and channel are checked before the call; the ids and the text are passed on
// unchecked. The parameters run from sender to subroom to room, while ChatSendRPC wants the room
// first. Unlike the direct messages, a chat message emits sendChatStatus on success as well as on
// failure.
void GrpcService::sendChat(QString senderId, QString subroomId, QString roomId, QString text)
{
    if (!checkTokenAndChannel(roomId))
        return;
    try {
        clientService::ChatSendRPC call(m_channel, m_token, roomId, senderId, subroomId, text);
        FLOG_DEBUG << "sendChat call succeeded" << objField() << flog::makeField("roomId", roomId);
        emit sendChatStatus(true);
    } catch (const GRPCException& e) {
        e.appendLogFields(FLOG_WARNING << "exception on sendChat" << objField()) << flog::makeField(
            "senderId", senderId) << flog::makeField("roomId", roomId) << flog::makeField("subroomId", subroomId);
        emit sendChatStatus(false);
        reportException(e);
    }
}

void GrpcService::requestRoomFeatureChange(QString roomId, RoomFeature feature, bool newValue)
{
    if (!checkTokenAndChannel(roomId))
        return;
    // checkTokenAndChannel lets an empty roomId through, so it is refused separately here.
    if (roomId.isEmpty()) {
        FLOG_ERROR << "method called without a roomId" << objField();
        return;
    }
    const common::RoomFeatureId featureId = roomFeatureId(feature);
    // The update is a room that holds nothing but the one feature to change. Switching RaiseHands
    // off, for example, sends a single entry with the id RAISE_HANDS and the state DISABLED.
    common::Room room;
    auto* change = room.add_features();
    change->set_id(featureId);
    change->set_state(newValue ? common::ENABLED : common::DISABLED);
    try {
        roomService::RoomUpdateRPC call(m_channel, m_token, roomId, room);
        // A reply can arrive without an exception and still carry another status, so only OK is
        // announced. The room info is built from the returned room and not from the request, so
        // listeners see what the backend answered.
        if (call.replyStatusCode == common::OK)
            emit roomsUpdated({ createRoomInfo(roomId, call.reply.room()) });
    } catch (const GRPCException& e) {
        e.appendLogFields(FLOG_WARNING << "exception on setRoomFeature" << objField())
            << flog::makeField("roomId", roomId) << flog::makeField("featureId", static_cast<int>(featureId))
            << flog::makeField("newValue", newValue);
        reportException(e);
    }
}

void GrpcService::requestWaitingRoomEnabledChange(QString roomId, bool enableWaitingRoom)
{
    if (!checkTokenAndChannel(roomId))
        return;
    try {
        // UpdateOptionRPC serves both waiting-room options, and the type of the last argument
        // tells them apart: a bool sets the switch, a QString the welcome note. Keep the argument
        // a real bool here.
        roomStateService::UpdateOptionRPC call(m_channel, m_token, roomId, enableWaitingRoom);
        FLOG_DEBUG << "updateOption call succeeded" << objField() << flog::makeField("roomId", roomId)
                   << flog::makeField("waitingRoomEnabled", enableWaitingRoom);
    } catch (const GRPCException& e) {
        e.appendLogFields(FLOG_WARNING << "exception on updateOption" << objField())
            << flog::makeField("roomId", roomId) << flog::makeField("waitingRoomEnabled", enableWaitingRoom);
        reportException(e);
    }
}

void GrpcService::requestWaitingRoomWelcomeNoteChange(QString roomId, QString waitingRoomWelcomeNote)
{
    // An empty note is not refused; it is sent like any other text.
    if (!checkTokenAndChannel(roomId))
        return;
    try {
        roomStateService::UpdateOptionRPC call(m_channel, m_token, roomId, waitingRoomWelcomeNote);
        FLOG_DEBUG << "updateOption call succeeded" << objField() << flog::makeField("roomId", roomId)
                   << flog::makeField("waitingRoomWelcomeNote", waitingRoomWelcomeNote);
    } catch (const GRPCException& e) {
        e.appendLogFields(FLOG_WARNING << "exception on updateOption" << objField())
            << flog::makeField("roomId", roomId) << flog::makeField("waitingRoomWelcomeNote", waitingRoomWelcomeNote);
        reportException(e);
    }
}

// The whole list goes out in one call, so usersMoved speaks for all the users together and names
// none of them. An empty list is not filtered out. A failed call emits usersMoved(false) whatever
// its code, and serviceError only for the reportable ones.
void GrpcService::moveUsersToLobby(QString roomId, QStringList userIds)
{
    if (!checkTokenAndChannel(roomId))
        return;
    try {
        clientService::MoveUserRPC call(m_channel, m_token, roomId, userIds);
        FLOG_DEBUG << "moveUser call succeeded" << objField() << flog::makeField("roomId", roomId);
        emit usersMoved(true);
    } catch (const GRPCException& e) {
        e.appendLogFields(FLOG_WARNING << "exception on moveUser" << objField())
            << flog::makeField("roomId", roomId) << flog::makeField("users", userIds);
        emit usersMoved(false);
        reportException(e);
    }
}

void GrpcService::setUserRole(QString, QString, QString) { }
