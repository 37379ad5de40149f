/*
 * Keeps the favourite room ids in one string-list setting and mirrors them in a set for look-ups.
 * Changes are written to the setting only; its valueChanged signal then rebuilds the set through
 * reloadIndex, so the set follows the stored list.
 */
#include "directory/favorite_room_manager.h"

#include "core/dyn_settings.h"
#include "core/setting.h"

#include <QStringList>

namespace {
const QString kFavoriteRoomsKey = QStringLiteral("FavoriteRooms");
}

FavoriteRoomManager::FavoriteRoomManager(const QString& fileName, QObject* parent)
    : QObject(parent)
    , m_settings(new DynSettings(fileName, this))
    , m_favoriteRooms(new Setting(kFavoriteRoomsKey, Setting::StringList, m_settings))
{
    // Connected before the setting is attached, so a value change during appendSetting would reach
    // the index too; the direct reloadIndex call fills it when no signal comes.
    connect(m_favoriteRooms, &Setting::valueChanged, this, &FavoriteRoomManager::reloadIndex);
    m_settings->appendSetting(m_favoriteRooms);
    reloadIndex();
}

FavoriteRoomManager::~FavoriteRoomManager() = default;

bool FavoriteRoomManager::isFavorite(const QString& roomId) const
{
    if (roomId.isEmpty() || !m_settings->setting(kFavoriteRoomsKey))
        return false;
    return m_index.contains(roomId);
}

void FavoriteRoomManager::setFavorite(const QString& roomId, bool favorite)
{
    if (roomId.isEmpty())
        return;
    QStringList rooms = m_favoriteRooms->value().toStringList();
    // Asking for the state a room already has ends in a plain return, so nothing is written.
    const bool present = rooms.contains(roomId);
    if (favorite && !present)
        rooms.append(roomId);
    else if (!favorite && present)
        rooms.removeAll(roomId);
    else
        return;
    m_favoriteRooms->setValue(rooms);
}

void FavoriteRoomManager::reloadIndex()
{
    const QStringList rooms = m_favoriteRooms->value().toStringList();
    m_index = QSet<QString>(rooms.cbegin(), rooms.cend());
}
