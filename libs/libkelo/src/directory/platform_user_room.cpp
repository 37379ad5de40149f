/*
 * Keeps one membership's subroom pointer in step with its subroom id. A new record stores the id
 * and emits subroomIdChanged, which the constructor routes to updateSubroom(); that looks the
 * subroom up in the room. The pointers to room and subroom own nothing and are cleared by the
 * destroyed() signals of those objects.
 */
#include "directory/platform_user_room.h"

PlatformUserRoom::PlatformUserRoom(Room* room, const PlatformUserRoomInfo& info, QObject* parent)
    : QObject(parent)
    , m_subroomId(info.subroomId)
    , m_isOnBreak(info.isOnBreak)
    , m_room(room)
{
    updateSubroom(m_subroomId);
    if (m_room)
        connect(m_room, &QObject::destroyed, this, &PlatformUserRoom::roomDestroyed);
    // Connected before outside slots, so a direct listener of subroomIdChanged already sees the
    // new subroom().
    connect(this, &PlatformUserRoom::subroomIdChanged, this, [this] { updateSubroom(m_subroomId); });
}

PlatformUserRoom::~PlatformUserRoom() = default;

void PlatformUserRoom::setUserRoomInfo(const PlatformUserRoomInfo& info)
{
    if (info.subroomId != m_subroomId) {
        m_subroomId = info.subroomId;
        emit subroomIdChanged();
    }
    if (info.isOnBreak != m_isOnBreak) {
        m_isOnBreak = info.isOnBreak;
        emit isOnBreakChanged();
    }
}

void PlatformUserRoom::updateSubroom(const QString& subroomId)
{
    if (m_subroom)
        disconnect(m_subroom, nullptr, this, nullptr);
    m_subroom = m_room && !subroomId.isEmpty() ? m_room->getSubroom(subroomId) : nullptr;
    if (m_subroom) {
        connect(m_subroom, &QObject::destroyed, this, [this] {
            m_subroom = nullptr;
            emit subroomChanged();
        });
    }
    emit subroomChanged();
}

void PlatformUserRoom::roomDestroyed(const QObject*)
{
    if (m_subroom)
        disconnect(m_subroom, nullptr, this, nullptr);
    // m_subroomId keeps its value although roomId() is empty from here on.
    m_room = nullptr;
    m_subroom = nullptr;
    emit subroomChanged();
}
