/*
 * Holds one room's record and keeps it current: update() compares a newer record field by field,
 * stores the differences and emits the matching signals. Rooms also form a tree through plain
 * pointers, the parent in m_parentRoom and the children in m_childRooms; setParentRoom() and the
 * destructor change the links, then call markOutOfDate() and recomputeCounts() on the parent,
 * which carries new totals upwards. The favourite mark and the meeting flag live outside the
 * record and come through their own setters. The request functions change nothing here and only
 * emit a signal with the wanted value.
 */
#include "directory/room.h"

#include "flog.h"

#include <sstream>

Room::Room(const RoomInfo& info, QObject* parent)
    : QObject(parent)
    , m_info(info)
{
    // Later code relies on a non-empty id: update() accepts only records with the same one, so it
    // stays fixed for the object's life.
    if (info.id.isEmpty())
        throw FLOG_EXCEPTION("cannot create room without id") << flog::makeField("info", info);
    m_subrooms.updateSubrooms(m_info.subrooms);
}

void Room::registerTextConversion()
{
    static const bool registered
        = QMetaType::registerConverter<Room*, QString>([](Room* room) { return room ? room->name() : QString(); });
    Q_UNUSED(registered);
}

Room::~Room()
{
    if (Room* parent = m_parentRoom) {
        disconnect(parent, &QObject::destroyed, this, &Room::onParentDestroyed);
        // The room leaves the set before the recount, so the sum no longer reads it. Its own
        // counts go with it: dropping a department with 5 meetings lowers the parent by 1
        // department and 5 meetings.
        parent->m_childRooms.remove(this);
        markOutOfDate(parent);
        recomputeCounts(parent);
    }
    // The children drop their link through our destroyed() signal.
}

bool Room::joinable() const
{
    // A meeting needs both flags, other rooms only the record's. As m_meetingJoinable starts
    // false, a meeting with a joinable record still returns false until setJoinable(true).
    if (m_info.type == RoomInfo::Meeting && !m_meetingJoinable)
        return false;
    return m_info.joinable;
}

void Room::setJoinable(bool joinable)
{
    if (m_meetingJoinable == joinable)
        return;
    m_meetingJoinable = joinable;
    emit joinableChanged();
}

void Room::setFavorite(bool favorite)
{
    if (m_favorite == favorite)
        return;
    m_favorite = favorite;
    emit favoriteChanged();
}

Subroom* Room::getSubroom(const QString& subroomId) const { return m_subrooms.getSubroom(subroomId); }

// Fields are stored and announced one after another, so a direct slot on an early signal can still
// read old values of later fields; in nameChanged, parentId() is not yet the new one.
void Room::update(const RoomInfo& info)
{
    if (info.id != m_info.id) {
        FLOG_ERROR << "ids don't match" << flog::makeField("obj", this) << flog::makeField("current", m_info.id)
                   << flog::makeField("new", info.id);
        return;
    }
    if (info.name != m_info.name) {
        m_info.name = info.name;
        FLOG_DEBUG << "room name changed" << flog::makeField("obj", this) << flog::makeField("name", info.name);
        emit nameChanged(m_info.name);
    }
    // A differing type is only logged, and the rest of the record still applies. The type stays as
    // constructed because isMeeting and its like are constant properties and the ancestors' counts
    // were built from it.
    if (info.type != m_info.type) {
        FLOG_ERROR << "room types do not match (room service bug)" << flog::makeField("obj", this)
                   << flog::makeField("current", m_info.type) << flog::makeField("new", info.type);
    }
    // Only the id string changes here; m_parentRoom and the counts wait for a call of
    // setParentRoom(). The old id is copied first because the signal reports both.
    if (info.parentId != m_info.parentId) {
        const QString previous = m_info.parentId;
        m_info.parentId = info.parentId;
        emit parentIdChanged(previous, m_info.parentId);
    }
    // The record's value is always kept, so a later setJoinable() shows what
    // the backend says now; the signal follows the value shown.
    const bool joinableBefore = joinable();
    // Example: for a meeting with m_meetingJoinable false, a record value going from false to true
    // leaves joinable() false and emits nothing, but a later setJoinable(true) then gives true.
    m_info.joinable = info.joinable;
    if (joinable() != joinableBefore)
        emit joinableChanged();
    if (info.editable != m_info.editable) {
        m_info.editable = info.editable;
        emit editableChanged();
    }
    if (info.sortIndex != m_info.sortIndex) {
        m_info.sortIndex = info.sortIndex;
        emit sortIndexChanged();
    }
    m_info.subrooms = info.subrooms;
    m_subrooms.updateSubrooms(m_info.subrooms);

    if (info.allowSpectators != m_info.allowSpectators) {
        m_info.allowSpectators = info.allowSpectators;
        FLOG_DEBUG << "room allowSpectators flag changed" << flog::makeField("obj", this)
                   << flog::makeField("allowSpectators", info.allowSpectators);
        emit allowSpectatorsChanged(info.allowSpectators);
    }
    if (info.maxActiveParticipants != m_info.maxActiveParticipants) {
        m_info.maxActiveParticipants = info.maxActiveParticipants;
        FLOG_DEBUG << "room maxActiveParticipants changed" << flog::makeField("obj", this)
                   << flog::makeField("maxActiveParticipants", info.maxActiveParticipants);
        emit maxActiveParticipantsChanged(info.maxActiveParticipants);
    }
    if (info.maxVideoGridTiles != m_info.maxVideoGridTiles) {
        m_info.maxVideoGridTiles = info.maxVideoGridTiles;
        FLOG_DEBUG << "room maxVideoGridTiles changed" << flog::makeField("obj", this)
                   << flog::makeField("maxVideoGridTiles", info.maxVideoGridTiles);
        emit maxVideoGridTilesChanged();
    }

    // Ties a boolean field of the record to its log text and to the signal that reports it. m_info
    // is never replaced as a whole, so a flag without an entry in the table below would keep its
    // value from construction.
    struct Flag {
        bool RoomInfo::*field;
        const char* message;
        const char* key;
        void (Room::*signal)(bool);
    };
    static const Flag flags[] = {
        { &RoomInfo::hideCameraOffOption, "room feature hideCameraOffOption changed", "hideCameraOffOption",
            &Room::hideCameraOffOptionChanged },
        { &RoomInfo::sixteenByNineVideos, "room feature sixteenByNineVideos changed", "sixteenByNineVideos",
            &Room::sixteenByNineVideosChanged },
        { &RoomInfo::centeredVideoGrid, "room feature centeredVideoGrid changed", "centeredVideoGrid",
            &Room::centeredVideoGridChanged },
        { &RoomInfo::allowCopyRoomInfo, "room feature allowCopyRoomInfo changed", "allowCopyRoomInfo",
            &Room::allowCopyRoomInfoChanged },
        { &RoomInfo::sortVideoGridAlphabetically, "room sortVideoGridAlphabetically changed",
            "sortVideoGridAlphabetically", &Room::sortVideoGridAlphabeticallyChanged },
        { &RoomInfo::allowWebviewer, "room allowWebviewer changed", "allowWebviewer", &Room::allowWebviewerChanged },
        { &RoomInfo::raiseHands, "room raiseHands changed", "raiseHands", &Room::raiseHandsChanged },
        { &RoomInfo::hideRaisedHands, "room hideRaisedHands changed", "hideRaisedHands",
            &Room::hideRaisedHandsChanged },
        { &RoomInfo::useMediaServerVideo, "room useMediaServerVideo changed", "useMediaServerVideo",
            &Room::useMediaServerVideoChanged },
        { &RoomInfo::disableMiniWindow, "room disableMiniWindow changed", "disableMiniWindow",
            &Room::disableMiniWindowChanged },
        { &RoomInfo::disableJoinAndLeaveNotifications, "room disableJoinAndLeaveNotifications changed",
            "disableJoinAndLeaveNotifications", &Room::disableJoinAndLeaveNotificationsChanged },
        { &RoomInfo::enforceLegacyBlur, "room enforceLegacyBlur changed", "enforceLegacyBlur",
            &Room::enforceLegacyBlurChanged },
        { &RoomInfo::localRecording, "room localRecording changed", "localRecording", &Room::localRecordingChanged },
        { &RoomInfo::localLiveStreaming, "room localLiveStreaming changed", "localLiveStreaming",
            &Room::localLiveStreamingChanged },
        { &RoomInfo::requiresPasscode, "room requiresPasscode changed", "requiresPasscode",
            &Room::requiresPasscodeChanged },
    };
    for (const Flag& flag : flags) {
        const bool value = info.*flag.field;
        if (value == m_info.*flag.field)
            continue;
        m_info.*flag.field = value;
        FLOG_DEBUG << flag.message << flog::makeField("obj", this) << flog::makeField(flag.key, value);
        emit(this->*flag.signal)(value);
    }
}

void Room::setParentRoom(Room* parent)
{
    if (parent == m_parentRoom)
        return;
    if (parent == this) {
        FLOG_ERROR << "attempted to set a room as its own parent" << flog::makeField("obj", this);
        return;
    }
    // The links never form a cycle, so this walk ends at the top of the tree.
    for (const Room* ancestor = parent; ancestor; ancestor = ancestor->m_parentRoom) {
        // Example: with A above B above C, A.setParentRoom(C) walks C, B, A, meets this room and
        // is refused.
        if (ancestor == this) {
            FLOG_ERROR << "attempted to link a room below itself" << flog::makeField("obj", this)
                       << flog::makeField("parentId", parent->id());
            return;
        }
    }
    // The old chain is recounted before the new one. Moving a meeting from B to C, both directly
    // below A, takes A's meeting count from 4 to 3 and back to 4, with a signal each time.
    if (Room* previous = m_parentRoom) {
        disconnect(previous, &QObject::destroyed, this, &Room::onParentDestroyed);
        previous->m_childRooms.remove(this);
        markOutOfDate(previous);
        recomputeCounts(previous);
    }
    m_parentRoom = parent;
    if (parent) {
        connect(parent, &QObject::destroyed, this, &Room::onParentDestroyed);
        parent->m_childRooms.insert(this);
        markOutOfDate(parent);
        recomputeCounts(parent);
    }
    emit parentRoomChanged();
}

void Room::onParentDestroyed()
{
    // The parent's members are already gone when destroyed() arrives, so only this side of the
    // link is cleared and the parent's m_childRooms is not touched.
    m_parentRoom = nullptr;
    emit parentRoomChanged();
}

void Room::markOutOfDate(Room* room)
{
    // Flags the room and then its ancestors, ending at the top or at the first one flagged before.
    while (room && !room->m_countsOutOfDate) {
        room->m_countsOutOfDate = true;
        room = room->m_parentRoom;
    }
}

void Room::recomputeCounts(Room* room)
{
    while (room && room->m_countsOutOfDate) {
        room->m_countsOutOfDate = false;
        int staticRooms = 0;
        int meetings = 0;
        int departments = 0;
        // Only direct children are read; each adds one for its own type plus its stored counts. A
        // child department with 3 meetings below it adds 1 department and 3 meetings. This is why
        // the walk runs from the lowest room upwards.
        for (const Room* child : std::as_const(room->m_childRooms)) {
            staticRooms += (child->isStaticRoom() ? 1 : 0) + child->m_staticRoomCount;
            meetings += (child->isMeeting() ? 1 : 0) + child->m_meetingCount;
            departments += (child->isDepartment() ? 1 : 0) + child->m_departmentCount;
        }
        bool changed = false;
        // Each total is stored just before its own signal, so a direct slot on
        // staticRoomCountChanged may still read the old meetingCount().
        if (staticRooms != room->m_staticRoomCount) {
            room->m_staticRoomCount = staticRooms;
            changed = true;
            emit room->staticRoomCountChanged();
        }
        if (meetings != room->m_meetingCount) {
            room->m_meetingCount = meetings;
            changed = true;
            emit room->meetingCountChanged();
        }
        if (departments != room->m_departmentCount) {
            room->m_departmentCount = departments;
            changed = true;
            emit room->departmentCountChanged();
        }
        if (!changed)
            return;
        room = room->m_parentRoom;
    }
}

// The request functions leave m_info alone and emit even when the value equals the current one.
// The room id in the signal lets one slot serve many rooms.
void Room::requestHideCameraOffOption(bool value)
{
    emit requestRoomFeatureChange(id(), RoomFeature::HideCameraOffOption, value);
}
void Room::requestSixteenByNineVideos(bool value)
{
    emit requestRoomFeatureChange(id(), RoomFeature::SixteenByNineVideos, value);
}
void Room::requestCenteredVideoGrid(bool value)
{
    emit requestRoomFeatureChange(id(), RoomFeature::CenteredVideoGrid, value);
}
void Room::requestAllowCopyRoomInfo(bool value)
{
    emit requestRoomFeatureChange(id(), RoomFeature::AllowCopyRoomInfo, value);
}
void Room::requestAllowWebviewer(bool value)
{
    emit requestRoomFeatureChange(id(), RoomFeature::AllowWebviewer, value);
}
void Room::requestSortVideoGridAlphabetically(bool value)
{
    emit requestRoomFeatureChange(id(), RoomFeature::SortVideoGridAlphabetically, value);
}
void Room::requestRaiseHands(bool value) { emit requestRoomFeatureChange(id(), RoomFeature::RaiseHands, value); }
void Room::requestHideRaisedHands(bool value)
{
    emit requestRoomFeatureChange(id(), RoomFeature::HideRaisedHands, value);
}
void Room::requestUseMediaServerVideo(bool value)
{
    emit requestRoomFeatureChange(id(), RoomFeature::UseMediaServerVideo, value);
}
void Room::requestDisableMiniWindow(bool value)
{
    emit requestRoomFeatureChange(id(), RoomFeature::DisableMiniWindow, value);
}
void Room::requestDisableJoinAndLeaveNotifications(bool value)
{
    emit requestRoomFeatureChange(id(), RoomFeature::DisableJoinAndLeaveNotifications, value);
}
void Room::requestEnforceLegacyBlur(bool value)
{
    emit requestRoomFeatureChange(id(), RoomFeature::EnforceLegacyBlur, value);
}
void Room::requestLocalRecording(bool value)
{
    emit requestRoomFeatureChange(id(), RoomFeature::LocalRecording, value);
}
void Room::requestLocalLiveStreaming(bool value)
{
    emit requestRoomFeatureChange(id(), RoomFeature::LocalLiveStreaming, value);
}

QDebug operator<<(QDebug debug, const Room* room)
{
    // Puts the caller's spacing and quoting settings back on return, since the next line changes
    // them.
    QDebugStateSaver saver(debug);
    debug.nospace().noquote();
    if (!room)
        return debug << "Room{nullptr}";
    // RoomInfo prints to a std::ostream, so its text goes through a string stream to reach QDebug.
    std::ostringstream os;
    os << room->info();
    return debug << "Room{info=" << QString::fromStdString(os.str()) << "}";
}
