// A participant of the joined room: the item that holds the participant's
// current record and is the parent of the participant's announced streams.
#pragma once

#include "room/user_info.h"

#include <QObject>
#include <ostream>
#include <string>

class User : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(QString subroomId READ subroomId NOTIFY subroomIdChanged)
    Q_PROPERTY(bool downgradedToSpectator READ downgradedToSpectator NOTIFY downgradedToSpectatorChanged)

public:
    explicit User(const UserInfo& info, QObject* parent = nullptr);

    // Lets a QVariant holding a User* convert to the participant's name, as
    // views expect of the display role. Registered once, whoever calls first.
    static void registerTextConversion();

    const UserInfo& userInfo() const { return m_info; }
    const QString& id() const { return m_info.id; }
    const QString& subroomId() const { return m_info.subroomId; }
    bool downgradedToSpectator() const { return m_downgradedToSpectator; }

    // Takes the participant's newer record (of the same id).
    void setUserInfo(const UserInfo& info);
    // The room's participant limit made the self user a spectator.
    void setDowngradedToSpectator(bool downgraded);

signals:
    void subroomIdChanged(QString subroomId);
    void downgradedToSpectatorChanged(bool downgraded);

private:
    UserInfo m_info;
    bool m_downgradedToSpectator = false;
};

// "User[<record>]", "User[nullptr]" for no participant.
std::ostream& operator<<(std::ostream& os, const User* user);
std::string toText(const User* user);
