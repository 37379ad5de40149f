// Value records of one directory user and of one of the user's room
// memberships, as the directory poller reports them.
#pragma once

#include "directory/user_source.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QString>
#include <ostream>

struct PlatformUserRoomInfo {
    QString roomId;
    // May be empty.
    QString subroomId;
    bool isOnBreak = false;

    bool operator==(const PlatformUserRoomInfo&) const = default;
};

struct PlatformUserInfo {
    QString id;
    // By room id; the key equals the value's roomId.
    QMap<QString, PlatformUserRoomInfo> rooms;
    QString name;
    QString initials;
    QString city;
    QString email;
    bool isGuest = false;
    bool inWaitingRoom = false;
    // When the poller last fetched name, initials, city and e-mail; items ignore it.
    QDateTime detailsUpdatedAt;
    UserSource::Type userSource = UserSource::Unknown;
};

Q_DECLARE_METATYPE(PlatformUserRoomInfo)
Q_DECLARE_METATYPE(PlatformUserInfo)

// {roomId=..,subroomId=..,isOnBreak=true|false}
std::ostream& operator<<(std::ostream& os, const PlatformUserRoomInfo& info);
// PlatformUserInfo{id=..,rooms=[{..},{..}]}
std::ostream& operator<<(std::ostream& os, const PlatformUserInfo& info);
