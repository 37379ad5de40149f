/*
 * Holds one user's record and mirrors its memberships as PlatformUserRoom items. setUserInfo()
 * compares a newer record field by field, emits a signal per difference and calls updateRooms() if
 * the set of rooms changed. updateRooms() looks the rooms up in the room model and creates,
 * replaces or drops items; it also runs when a used room object is destroyed.
 */
#include "directory/platform_user.h"

#include "directory/room_model.h"
#include "flog.h"

void PlatformUser::registerTextConversion()
{
    // The initialiser of a local static runs once even if threads race, so the converter, which Qt
    // refuses to register twice, is not registered again.
    static const bool registered = QMetaType::registerConverter<PlatformUser*, QString>(
        [](PlatformUser* user) { return user ? user->name() : QString(); });
    Q_UNUSED(registered);
}

PlatformUser::PlatformUser(RoomModel* roomModel, const PlatformUserInfo& userInfo, QObject* parent)
    : QObject(parent)
    , m_roomModel(roomModel)
    , m_info(userInfo)
{
    if (m_info.id.isEmpty())
        throw FLOG_EXCEPTION("cannot create platform user without id") << flog::makeField("userInfo", userInfo);
    // Signals emitted here reach nobody, as no one can be connected yet. Whoever creates the user
    // reads userRooms() afterwards.
    updateRooms();
}

PlatformUser::~PlatformUser() = default;

void PlatformUser::setUserInfo(const PlatformUserInfo& userInfo)
{
    // The id is a constant property and the key of the user, so a record of another user is
    // refused as a whole.
    if (userInfo.id != m_info.id) {
        FLOG_ERROR << "ids don't match" << flog::makeField("obj", this) << flog::makeField("newUserInfo", userInfo)
                   << flog::makeField("currentUserInfo", m_info);
        return;
    }
    // Each field is stored just before its signal. A slot run by nameChanged therefore still sees
    // the old values of the fields below.
    if (userInfo.name != m_info.name) {
        m_info.name = userInfo.name;
        emit nameChanged();
    }
    if (userInfo.initials != m_info.initials) {
        m_info.initials = userInfo.initials;
        emit initialsChanged();
    }
    if (userInfo.city != m_info.city) {
        m_info.city = userInfo.city;
        emit cityChanged();
    }
    if (userInfo.userSource != m_info.userSource) {
        m_info.userSource = userInfo.userSource;
        emit userSourceChanged();
    }
    if (userInfo.email != m_info.email) {
        m_info.email = userInfo.email;
        emit emailChanged();
    }
    if (userInfo.isGuest != m_info.isGuest) {
        m_info.isGuest = userInfo.isGuest;
        emit isGuestChanged();
    }
    if (userInfo.inWaitingRoom != m_info.inWaitingRoom) {
        m_info.inWaitingRoom = userInfo.inWaitingRoom;
        emit inWaitingRoomChanged();
    }

    // Notes only whether room ids came or went. From {A, B} to {B, C}, C is inserted, A is erased
    // and updateRooms() runs once; a new subroom within B alone does not set the flag.
    bool roomSetChanged = false;
    for (const PlatformUserRoomInfo& membership : userInfo.rooms) {
        auto it = m_info.rooms.find(membership.roomId);
        if (it != m_info.rooms.end()) {
            *it = membership;
        } else {
            m_info.rooms.insert(membership.roomId, membership);
            roomSetChanged = true;
        }
    }
    for (auto it = m_info.rooms.begin(); it != m_info.rooms.end();) {
        if (!userInfo.rooms.contains(it->roomId)) {
            it = m_info.rooms.erase(it);
            roomSetChanged = true;
        } else {
            ++it;
        }
    }
    if (roomSetChanged)
        updateRooms();
    // Must follow updateRooms(), so that items for new rooms exist. Rooms without an item are
    // passed over. A changed subroom reaches roomsChanged through the item's own signal.
    for (const PlatformUserRoomInfo& membership : std::as_const(m_info.rooms)) {
        if (PlatformUserRoom* item = m_userRooms.value(membership.roomId))
            item->setUserRoomInfo(membership);
    }
}

void PlatformUser::updateRooms()
{
    bool changed = false;
    for (const PlatformUserRoomInfo& membership : std::as_const(m_info.rooms)) {
        Room* room = m_roomModel ? m_roomModel->getRoom(membership.roomId) : nullptr;
        // A room the model does not know gets no item now; the membership stays in the record, so
        // a later call can create it.
        if (!room) {
            FLOG_WARNING << "non-existent room" << flog::makeField("obj", this)
                         << flog::makeField("roomId", membership.roomId);
            continue;
        }
        const auto existing = m_userRooms.constFind(membership.roomId);
        if (existing != m_userRooms.cend()) {
            PlatformUserRoom* item = existing->data();
            // An item bound to the same Room object is kept. A null entry is left for the loop
            // below to erase.
            if (!item || item->room() == room)
                continue;
            // The model now has another Room object under this id. The old one must no longer
            // trigger updateRooms(), and its item is replaced by the insert below.
            if (Room* previous = item->room())
                disconnect(previous, nullptr, this, nullptr);
            item->deleteLater();
        }
        auto* item = new PlatformUserRoom(room, membership, this);
        connect(item, &PlatformUserRoom::subroomIdChanged, this, &PlatformUser::roomsChanged);
        // When the room object goes away, the id is looked up again. The unique connection
        // prevents a second call for the same room if it was connected before.
        connect(room, &QObject::destroyed, this, &PlatformUser::updateRooms, Qt::UniqueConnection);
        m_userRooms.insert(membership.roomId, item);
        changed = true;
    }

    // Every entry is checked: an item for a room the user left must go even
    // when the numbers happen to match.
    for (auto it = m_userRooms.begin(); it != m_userRooms.end();) {
        PlatformUserRoom* item = it->data();
        if (!item) {
            FLOG_ERROR << "found a null PlatformUserRoom in PlatformUser" << flog::makeField("obj", this);
            it = m_userRooms.erase(it);
            continue;
        }
        if (!m_info.rooms.contains(item->roomId())) {
            item->deleteLater();
            it = m_userRooms.erase(it);
            changed = true;
            continue;
        }
        ++it;
    }
    // One signal for the whole pass, however many items were added or dropped.
    if (changed)
        emit roomsChanged();
}

QDebug operator<<(QDebug debug, const PlatformUser* user)
{
    // Restores the stream's spacing and quoting on return, so the caller's output keeps its own
    // format.
    QDebugStateSaver saver(debug);
    debug.nospace().noquote();
    if (!user)
        return debug << "PlatformUser{nullptr}";
    return debug << "PlatformUser{id=" << user->id() << "}";
}
