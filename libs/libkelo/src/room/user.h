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

public:
    explicit User(const UserInfo& info, QObject* parent = nullptr);

    const UserInfo& userInfo() const { return m_info; }
    const QString& id() const { return m_info.id; }

private:
    UserInfo m_info;
};

// "User[<record>]", "User[nullptr]" for no participant.
std::ostream& operator<<(std::ostream& os, const User* user);
std::string toText(const User* user);
