// The participants of the joined room, the self user included: one User per
// participant id, in the order in which they first appeared. The session
// controller feeds it with participant records, departures and clear
// requests; the model creates or updates the items, knows which one is the
// self user and follows the self user's subroom.
#pragma once

#include "backend/user_hand_state.h"
#include "backend/user_permission_type.h"
#include "core/item_model_base.h"
#include "directory/keyed_item_list.h"
#include "room/user.h"
#include "room/user_info.h"
#include "transport/media_stream.h"

#include <QList>
#include <QString>
#include <QStringList>

class UserModel : public ItemModelBase {
    Q_OBJECT
    Q_PROPERTY(User* self READ self NOTIFY selfChanged)

public:
    // The role that answers the row's participant id.
    static constexpr int IdRole = Qt::UserRole + 1000;

    explicit UserModel(QObject* parent = nullptr);
    ~UserModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    User* self() const { return m_self; }
    Q_INVOKABLE User* getUserById(const QString& id) const { return m_users.find(id); }

signals:
    void userAdded(User* user);
    void usersRemoved(QStringList ids);
    void selfChanged(User* user);
    void modifyUserPermissionFlag(QString userId, UserPermissionType permType, bool permValue);
    void requestHandStateChange(QString userId, UserHandState::State handState);
    void selfSubroomIdChanged(QString subroomId);

public slots:
    void userUpdate(const UserInfo& userInfo, const QList<MediaStreamInfo>& streams);
    void userLeft(const QString& id);
    void clearUsers();
    // The room's participant limit moved the self user down to a spectator;
    // without a self user the notice waits for the next one.
    void selfUserDowngraded();

private:
    void setSelf(User* user);

    KeyedItemList<User> m_users;
    User* m_self = nullptr;
    bool m_pendingDowngrade = false;
};
