// The participants of the joined room, the self user included: one User per
// participant id, in the order in which they first appeared. The session
// controller feeds it with participant records, departures and clear
// requests; the model creates or updates the items, knows which one is the
// self user, tells every item whether it shares the self user's subroom,
// announces row changes and carries the items' permission and hand-state
// requests and their audio warnings on.
#pragma once

#include "backend/user_hand_state.h"
#include "backend/user_permission_type.h"
#include "core/item_model_base.h"
#include "core/shutdown_handler.h"
#include "directory/keyed_item_list.h"
#include "room/user.h"
#include "room/user_info.h"
#include "room/user_observer.h"
#include "transport/media_stream.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

class ShutdownRegistry;

class UserModel : public ItemModelBase, private UserObserver {
    Q_OBJECT
    Q_PROPERTY(User* self READ self NOTIFY selfChanged)

public:
    // The role that answers the row's participant id.
    static constexpr int IdRole = Qt::UserRole + 1000;

    // Takes no updates once |registry| (when given) has asked for shutdown.
    explicit UserModel(QObject* parent = nullptr, ShutdownRegistry* registry = nullptr);
    ~UserModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    User* self() const { return m_self; }
    // The item of |row|; null outside the rows.
    User* userAt(int row) const { return m_users.at(row); }
    Q_INVOKABLE User* getUserById(const QString& id) const { return m_users.find(id); }

signals:
    void userAdded(User* user);
    void usersRemoved(QStringList ids);
    void selfChanged(User* user);
    void modifyUserPermissionFlag(QString userId, UserPermissionType permType, bool permValue);
    void modifyCloneUserPermissionFlag(QString userId, UserPermissionType permType, bool permValue);
    void requestHandStateChange(QString userId, UserHandState::State handState);
    void selfSubroomIdChanged(QString subroomId);
    void jitterBufferDepthWarning(int jitterBufferDepth);

public slots:
    // One participant's record with the streams it announces (none when not given).
    void userUpdate(const UserInfo& userInfo, const QList<MediaStreamInfo>& streams = {});
    void userLeft(const QString& id);
    void clearUsers();
    void setUserTalking(const QString& id, bool isTalking);
    // The room's participant limit moved the self user down to a spectator;
    // without a self user the notice waits for the next one.
    void selfUserDowngraded();
    void onPermissionChangeDesired(UserPermissionType permType, bool permValue);
    void onRequestHandStateChange(const User* user, UserHandState::State handState);
    void reevalUserInSameSubroom();
    void itemDataChanged();

private:
    // What the held items tell the model of themselves.
    void userChanged(User* user) override;
    void userSubroomChanged(User* user) override;
    void userPermissionChangeDesired(User* user, UserPermissionType permType, bool permValue) override;
    void userHandStateChangeRequested(User* user, UserHandState::State handState) override;
    void userAudioMediaChanged(User* user, UserMedia* media) override;

    void connectItem(User* user);
    void connectAudioWarnings(const User* user, UserMedia* media);
    void forwardPermissionChange(User* user, UserPermissionType permType, bool permValue);
    void reevalInSameSubroom(User* user);
    // Announces the row of |user| when the model holds it.
    void announceRow(const User* user);
    // The row of a held item, or -1.
    int rowOf(const User* user) const;
    void setSelf(User* user);
    void modifyUsersInSameSubroom();
    void updateInSameSubroom(User* user) const;
    // Whether |user| is the very item indexed under its id.
    bool holds(const User* user) const;
    // Deletes a departed item once the event loop is back: the items that
    // leave in one turn of the loop wait under one holder, deleted later with
    // all of them.
    void deleteLaterWithTheOthersLeaving(User* user);

    ShutdownMonitor m_monitor;
    KeyedItemList<User> m_users;
    // The row of each held item; emptied when rows go, filled again when asked.
    mutable QHash<const User*, int> m_rowOf;
    User* m_self = nullptr;
    bool m_pendingDowngrade = false;
    QPointer<QObject> m_departed;
};
