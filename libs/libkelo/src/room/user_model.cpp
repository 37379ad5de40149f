#include "room/user_model.h"

#include "flog.h"

#include <utility>

namespace {

flog::field objField() { return flog::makeField("obj", "UserModel"); }

QString keyOf(const User* user) { return user->id(); }

} // namespace

UserModel::UserModel(QObject* parent)
    : ItemModelBase(QStringLiteral("user"), parent)
    , m_users(this)
{
    User::registerTextConversion();
}

UserModel::~UserModel() = default;

int UserModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_users.size(); }

QVariant UserModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.model() != this || !isItemRole(role))
        return {};
    User* user = m_users.at(index.row());
    if (role == IdRole)
        return user ? user->id() : QString();
    return QVariant::fromValue(user);
}

void UserModel::userUpdate(const UserInfo& userInfo, const QList<MediaStreamInfo>& streams)
{
    if (User* user = m_users.find(userInfo.id)) {
        user->setUserInfo(userInfo);
        user->updateStreams(streams);
        return;
    }
    auto* user = new User(userInfo, streams, this);
    m_users.addItems({ user }, keyOf);
    emit userAdded(user);
    emit sizeChanged();
    if (userInfo.self)
        setSelf(user);
}

void UserModel::userLeft(const QString& id)
{
    const QList<User*> removed = m_users.removeItems({ id });
    if (removed.isEmpty())
        return;
    User* user = removed.first();
    emit usersRemoved({ id });
    user->deleteLater();
    emit sizeChanged();
    if (user == m_self) {
        user->setDowngradedToSpectator(false);
        setSelf(nullptr);
    }
}

void UserModel::clearUsers()
{
    const QList<User*> removed = m_users.removeItems(m_users.keys());
    QStringList ids;
    for (User* user : removed) {
        ids.append(user->id());
        FLOG_DEBUG << "clear users" << objField() << flog::makeField("user", toText(user));
        user->deleteLater();
    }
    if (!ids.isEmpty())
        emit usersRemoved(ids);
    emit sizeChanged();
    setSelf(nullptr);
}

void UserModel::selfUserDowngraded()
{
    if (m_self)
        m_self->setDowngradedToSpectator(true);
    else
        m_pendingDowngrade = true;
}

void UserModel::setSelf(User* user)
{
    if (m_self && user) {
        FLOG_ERROR << "received self user while having another self user" << objField()
                   << flog::makeField("prev", toText(m_self)) << flog::makeField("new", toText(user));
    }
    if (user == m_self)
        return;
    if (m_self)
        m_self->disconnect(this);
    m_self = user;
    FLOG_INFO << "self user changed" << objField() << flog::makeField("self", toText(user));
    emit selfChanged(user);
    if (user) {
        user->setDowngradedToSpectator(std::exchange(m_pendingDowngrade, false));
        connect(user, &User::subroomIdChanged, this, &UserModel::selfSubroomIdChanged);
        emit selfSubroomIdChanged(user->userInfo().subroomId);
    } else {
        emit selfSubroomIdChanged(QString());
    }
}
