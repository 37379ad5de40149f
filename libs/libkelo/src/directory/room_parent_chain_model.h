// The breadcrumb of a room: its parent rooms from the top of the tree down,
// the room itself last, at most 50 rooms.
#pragma once

#include "core/item_model_base.h"
#include "directory/room.h"

#include <QList>

class RoomParentChainModel : public ItemModelBase {
    Q_OBJECT
    Q_PROPERTY(Room* room READ room WRITE setRoom NOTIFY roomChanged)

public:
    static constexpr int maxDepth = 50;

    explicit RoomParentChainModel(QObject* parent = nullptr);
    ~RoomParentChainModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    Room* room() const { return m_room; }
    void setRoom(Room* room);

signals:
    void roomChanged();
    void roomPathChanged();

public slots:
    void updateRoomPath();

private:
    // The chain of |room|; |dying| (a room being destroyed) and what is above it are left out.
    static QList<Room*> pathOf(Room* room, int depth, const QObject* dying);
    void applyPath(const QList<Room*>& path);
    void onPathRoomDestroyed(QObject* object);

    Room* m_room = nullptr;
    QList<Room*> m_path;
};
