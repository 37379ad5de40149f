#include "room/user.h"

#include "flog.h"

User::User(const UserInfo& info, QObject* parent)
    : QObject(parent)
    , m_info(info)
{
}

std::ostream& operator<<(std::ostream& os, const User* user)
{
    if (!user)
        return os << "User[nullptr]";
    return os << "User[" << user->userInfo() << ']';
}

std::string toText(const User* user)
{
    auto os = flog::makeStream();
    os << user;
    return std::move(os).str();
}
