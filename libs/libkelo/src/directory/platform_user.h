// The row item of one directory user, with one membership item per room the
// user is in that the room model knows.
#pragma once

#include "directory/platform_user_info.h"
#include "directory/platform_user_room.h"

#include <QDebug>
#include <QMap>
#include <QObject>
#include <QPointer>

class RoomModel;

class PlatformUser : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(QString initials READ initials NOTIFY initialsChanged)
    Q_PROPERTY(QString city READ city NOTIFY cityChanged)
    Q_PROPERTY(UserSource::Type userSource READ userSource NOTIFY userSourceChanged)
    Q_PROPERTY(QString email READ email NOTIFY emailChanged)
    Q_PROPERTY(bool isGuest READ isGuest NOTIFY isGuestChanged)
    Q_PROPERTY(bool inWaitingRoom READ inWaitingRoom NOTIFY inWaitingRoomChanged)

public:
    // Lets a QVariant holding a PlatformUser* convert to the user's name, as
    // views expect of the display role. Registered once, whoever calls first.
    static void registerTextConversion();

    // Throws flog::exception for a record without id.
    PlatformUser(RoomModel* roomModel, const PlatformUserInfo& userInfo, QObject* parent);
    ~PlatformUser() override;

    // Applies a newer record of the same user.
    void setUserInfo(const PlatformUserInfo& userInfo);
    // Makes the membership items follow the record's rooms.
    void updateRooms();

    const PlatformUserInfo& userInfo() const { return m_info; }
    QString id() const { return m_info.id; }
    QString name() const { return m_info.name; }
    QString initials() const { return m_info.initials; }
    QString city() const { return m_info.city; }
    UserSource::Type userSource() const { return m_info.userSource; }
    QString email() const { return m_info.email; }
    bool isGuest() const { return m_info.isGuest; }
    bool inWaitingRoom() const { return m_info.inWaitingRoom; }
    // The membership items by room id.
    const QMap<QString, QPointer<PlatformUserRoom>>& userRooms() const { return m_userRooms; }

signals:
    void nameChanged();
    void initialsChanged();
    void cityChanged();
    void userSourceChanged();
    void emailChanged();
    void isGuestChanged();
    void inWaitingRoomChanged();
    // The set of membership items changed, or a membership's subroom id did.
    void roomsChanged();

private:
    RoomModel* m_roomModel;
    PlatformUserInfo m_info;
    QMap<QString, QPointer<PlatformUserRoom>> m_userRooms;
};

// PlatformUser{id=..}, or PlatformUser{nullptr}.
QDebug operator<<(QDebug debug, const PlatformUser* user);
