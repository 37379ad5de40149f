// One room membership of a directory user, bound to the room's item and to
// the item of the subroom the user is in.
#pragma once

#include "backend/subroom.h"
#include "directory/platform_user_info.h"
#include "directory/room.h"

#include <QObject>
#include <QPointer>

class PlatformUserRoom : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString roomId READ roomId CONSTANT)
    Q_PROPERTY(QString subroomId READ subroomId NOTIFY subroomIdChanged)
    Q_PROPERTY(bool isOnBreak READ isOnBreak NOTIFY isOnBreakChanged)
    Q_PROPERTY(Room* room READ room CONSTANT)
    Q_PROPERTY(Subroom* subroom READ subroom NOTIFY subroomChanged)

public:
    PlatformUserRoom(Room* room, const PlatformUserRoomInfo& info, QObject* parent);
    ~PlatformUserRoom() override;

    // The bound room's id; empty once that room is gone.
    QString roomId() const { return m_room ? m_room->id() : QString(); }
    QString subroomId() const { return m_subroomId; }
    bool isOnBreak() const { return m_isOnBreak; }
    Room* room() const { return m_room; }
    Subroom* subroom() const { return m_subroom; }

    void setUserRoomInfo(const PlatformUserRoomInfo& info);
    // Binds the subroom of |subroomId| in the bound room (null when unknown).
    void updateSubroom(const QString& subroomId);

signals:
    void subroomIdChanged();
    void subroomChanged();
    void isOnBreakChanged();

public slots:
    void roomDestroyed(const QObject* room);

private:
    QString m_subroomId;
    bool m_isOnBreak = false;
    Room* m_room = nullptr;
    Subroom* m_subroom = nullptr;
};
