#include "room/user.h"

#include "flog.h"

void User::registerTextConversion()
{
    static const bool registered = QMetaType::registerConverter<User*, QString>(
        [](User* user) { return user ? user->userInfo().name : QString(); });
    Q_UNUSED(registered);
}

User::User(const UserInfo& info, QObject* parent)
    : QObject(parent)
    , m_info(info)
{
}

void User::setUserInfo(const UserInfo& info)
{
    const QString previousSubroomId = m_info.subroomId;
    m_info = info;
    if (m_info.subroomId != previousSubroomId)
        emit subroomIdChanged(m_info.subroomId);
}

void User::setDowngradedToSpectator(bool downgraded)
{
    if (downgraded == m_downgradedToSpectator)
        return;
    m_downgradedToSpectator = downgraded;
    emit downgradedToSpectatorChanged(downgraded);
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
