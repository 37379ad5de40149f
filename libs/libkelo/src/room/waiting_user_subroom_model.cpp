#include "room/waiting_user_subroom_model.h"

#include "flog.h"
#include "room/user.h"
#include "room/user_proxy_model.h"

#include <QDebug>
#include <algorithm>
#include <limits>
#include <string>

namespace {

std::string indexText(const QModelIndex& index)
{
    QString text;
    QDebug(&text).nospace() << index;
    return text.toStdString();
}

User* userOf(const QModelIndex& index) { return index.data(Qt::UserRole).value<User*>(); }

} // namespace

WaitingUserSubroomModel::WaitingUserSubroomModel(QObject* parent)
    : SubroomModel(parent)
{
}

WaitingUserSubroomModel::~WaitingUserSubroomModel() = default;

void WaitingUserSubroomModel::setUserProxyModel(UserProxyModel* model)
{
    if (model == m_userProxyModel)
        return;
    if (m_userProxyModel)
        disconnect(m_userProxyModel, nullptr, this, nullptr);
    m_userProxyModel = model;
    if (model) {
        initializeModelData();
        connect(model, &QAbstractProxyModel::sourceModelChanged, this, &WaitingUserSubroomModel::rebuild);
        connect(model, &QAbstractItemModel::modelReset, this, &WaitingUserSubroomModel::rebuild);
        connect(model, &QAbstractItemModel::rowsInserted, this,
            [this, model](const QModelIndex& parent, int first, int last) {
                handleUserProxyModelRowsInserted(parent, first, last, model);
            });
        connect(model, &QAbstractItemModel::dataChanged, this,
            [this, model](const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) {
                handleUserProxyModelDataChanged(topLeft, bottomRight, roles, model);
            });
        connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this, model](const QModelIndex& parent, int first, int last) {
                handleUserProxyModelRowsAboutToBeRemoved(parent, first, last, model);
            });
    } else {
        m_subroomUsers.clear();
    }
    emit userProxyModelChanged();
}

QVariant WaitingUserSubroomModel::getUsersForSubroomId(const QString& subroomId) const
{
    const auto it = m_subroomUsers.constFind(subroomId);
    if (it == m_subroomUsers.cend())
        return QVariant();
    QList<User*> users;
    for (const QPointer<User>& user : *it) {
        if (user)
            users.append(user);
    }
    return QVariant::fromValue(users);
}

void WaitingUserSubroomModel::initializeModelData()
{
    if (!m_userProxyModel || !m_userProxyModel->sourceModel())
        return;
    for (int row = 0; row < m_userProxyModel->rowCount(); ++row) {
        User* user = userOf(m_userProxyModel->index(row, 0));
        if (!user) {
            FLOG_WARNING << "subroom casting failed for row" + std::to_string(row) << flog::makeField("obj", this);
            continue;
        }
        treatUser(user, false);
    }
}

void WaitingUserSubroomModel::rebuild()
{
    const QStringList previousIds = m_subroomUsers.keys();
    m_subroomUsers.clear();
    initializeModelData();
    for (const QString& id : previousIds) {
        if (!m_subroomUsers.contains(id))
            subroomDelete(id);
    }
    const bool selfListed = std::any_of(m_subroomUsers.cbegin(), m_subroomUsers.cend(), [](const UserList& list) {
        return std::any_of(
            list.cbegin(), list.cend(), [](const QPointer<User>& user) { return user && user->isSelf(); });
    });
    if (!selfListed)
        setCurrentSubroomId(QString());
    emit usersChanged();
}

void WaitingUserSubroomModel::handleUserProxyModelRowsInserted(
    const QModelIndex& parent, int first, int last, UserProxyModel* model)
{
    if (!acceptsRange(model, first, last, "invalid range for rows inserted."))
        return;
    for (int row = first; row <= last; ++row) {
        User* user = userOf(model->index(row, 0, parent));
        if (!user) {
            FLOG_CRITICAL << "failed to retrieve user item for newly inserted rows." << flog::makeField("obj", this)
                          << flog::makeField("index", row);
            continue;
        }
        treatUser(user, false);
    }
    emit usersChanged();
}

void WaitingUserSubroomModel::handleUserProxyModelDataChanged(
    const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles, UserProxyModel* model)
{
    Q_UNUSED(roles)
    if (!model) {
        FLOG_CRITICAL << "null model pointer provided." << flog::makeField("obj", this);
        return;
    }
    if (!topLeft.isValid() || !bottomRight.isValid() || topLeft.parent() != bottomRight.parent()) {
        FLOG_CRITICAL << "invalid indices passed to handleDataChanged." << flog::makeField("obj", this)
                      << flog::makeField("topLeft", indexText(topLeft))
                      << flog::makeField("bottomRight", indexText(bottomRight));
        return;
    }
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
        const QModelIndex index = model->index(row, 0, topLeft.parent());
        User* user = userOf(index);
        if (!user) {
            FLOG_CRITICAL << "failed to retrieve user item for updated row." << flog::makeField("obj", this)
                          << flog::makeField("index", indexText(index));
            continue;
        }
        treatUser(user, false);
    }
    emit usersChanged();
}

void WaitingUserSubroomModel::handleUserProxyModelRowsAboutToBeRemoved(
    const QModelIndex& parent, int first, int last, UserProxyModel* model)
{
    Q_UNUSED(parent)
    if (!acceptsRange(model, first, last, "invalid range for rows about to be removed."))
        return;
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = model->index(row, 0);
        User* user = userOf(index);
        if (!user) {
            FLOG_CRITICAL << "failed to retrieve user item for removed row." << flog::makeField("obj", this)
                          << flog::makeField("indexToRemove", indexText(index));
            continue;
        }
        treatUser(user, true);
    }
    emit usersChanged();
}

bool WaitingUserSubroomModel::acceptsRange(
    const UserProxyModel* model, int first, int last, const char* rangeError) const
{
    if (!model) {
        FLOG_CRITICAL << "null model pointer provided." << flog::makeField("obj", this);
        return false;
    }
    if (first < 0 || last < first) {
        FLOG_CRITICAL << rangeError << flog::makeField("obj", this) << flog::makeField("first", first)
                      << flog::makeField("last", last);
        return false;
    }
    return true;
}

void WaitingUserSubroomModel::treatUser(User* user, bool removeUser)
{
    // A listed user is handled whatever the id of its list, the empty one included.
    if (user->userInfo().inWaitingRoom || listedSubroomId(user))
        manageSubroomForUser(user, removeUser);
}

void WaitingUserSubroomModel::manageSubroomForUser(User* user, bool removeUser)
{
    FLOG_DEBUG << "manageSubroomForUser" << flog::makeField("obj", this) << flog::makeField("userId", user->id())
               << flog::makeField("userName", user->name()) << flog::makeField("subroomId", user->subroomId())
               << flog::makeField("removeUser", removeUser) << flog::makeField("selfUser", user->isSelf());

    if (user->isSelf())
        setCurrentSubroomId(removeUser ? QString() : user->subroomId());

    const std::optional<QString> listed = listedSubroomId(user);
    if (removeUser || (listed && *listed != user->subroomId())) {
        for (auto it = m_subroomUsers.begin(); it != m_subroomUsers.end();) {
            it->removeIf([user](const QPointer<User>& entry) { return entry == user || entry.isNull(); });
            if (!it->isEmpty()) {
                updateRow(it.key(), it->first());
                ++it;
            } else {
                const QString id = it.key();
                it = m_subroomUsers.erase(it);
                subroomDelete(id);
            }
        }
        if (removeUser)
            return;
    }

    UserList& list = m_subroomUsers[user->subroomId()];
    list.removeIf([](const QPointer<User>& entry) { return entry.isNull(); });
    if (!list.contains(user))
        list.append(user);
    if (list.first() == user)
        updateRow(user->subroomId(), user);
}

std::optional<QString> WaitingUserSubroomModel::listedSubroomId(const User* user) const
{
    for (auto it = m_subroomUsers.cbegin(); it != m_subroomUsers.cend(); ++it) {
        if (std::any_of(it->cbegin(), it->cend(), [user](const QPointer<User>& entry) { return entry == user; }))
            return it.key();
    }
    return std::nullopt;
}

void WaitingUserSubroomModel::updateRow(const QString& subroomId, const User* firstUser)
{
    // Whole seconds: an unsigned 32-bit sort key holds them until 2106, where
    // milliseconds would wrap every 49.7 days.
    const qint64 seconds = firstUser->userInfo().stageAppearanceTime / 1000;
    const auto sort = static_cast<quint32>(std::clamp<qint64>(seconds, 0, std::numeric_limits<quint32>::max()));
    subroomUpdate(SubroomInfo { subroomId, QString(), sort });
}
