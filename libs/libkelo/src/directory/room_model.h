// The rooms of the directory (or the one joined room) and the keeper of the
// room tree: creates, updates, links and deletes the Room items, tracks the
// current room and carries favourite marks to the favourite store.
//
// Rows stay in the order the rooms were added; proxies order and filter them.
#pragma once

#include "backend/room_helpers.h"
#include "core/item_model_base.h"
#include "directory/keyed_item_list.h"
#include "directory/room.h"

#include <QList>
#include <QSet>
#include <QStringList>

class FavoriteRoomManager;

class RoomModel : public ItemModelBase {
    Q_OBJECT
    Q_PROPERTY(QString topLevelParentId READ topLevelParentId CONSTANT)
    Q_PROPERTY(bool hasRoomStructure READ hasRoomStructure NOTIFY hasRoomStructureChanged)
    Q_PROPERTY(Room* currentRoom READ currentRoom NOTIFY currentRoomChanged)

public:
    // The role that answers the row's room id.
    static constexpr int IdRole = Qt::UserRole + 1000;

    explicit RoomModel(QObject* parent = nullptr);
    ~RoomModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The parentId of a room at the top of the tree (the null UUID).
    static QString topLevelParentId();
    bool hasRoomStructure() const { return m_roomsWithParent > 0; }
    Room* currentRoom() const { return m_currentRoom; }
    QString currentRoomId() const { return m_currentRoomId; }
    void setFavoriteRoomManager(FavoriteRoomManager* manager) { m_favoriteRoomManager = manager; }

signals:
    void hasRoomStructureChanged();
    void currentRoomIdChanged();
    void currentRoomChanged();
    void requestRoomFeatureChange(QString roomId, RoomFeature setting, bool newValue);
    void roomsRemoved(QStringList roomIds);
    void roomsAdded(QList<Room*> rooms);

public slots:
    void clear();
    void setCurrentRoomId(const QString& roomId);
    void updateRooms(const QList<RoomInfo>& roomInfos);
    void removeRooms(const QStringList& roomIds);
    Room* getRoom(const QString& roomId) const;
    void itemDataChanged();
    void checkParentRoom();
    void processParentIdChange(const QString& previousParentId, const QString& newParentId);
    void updateCurrentRoom();

private:
    static bool awaitsParent(const Room* room);
    void resolveParents(const QList<Room*>& newRooms);
    void countParentReference(const QString& parentId, int delta);

    KeyedItemList<Room> m_rooms;
    QSet<Room*> m_roomsAwaitingParent;
    int m_roomsWithParent = 0;
    FavoriteRoomManager* m_favoriteRoomManager = nullptr;
    QString m_currentRoomId;
    Room* m_currentRoom = nullptr;
};
