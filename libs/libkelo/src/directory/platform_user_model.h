// The directory's users, one PlatformUser per id, updated in place, and the
// signed-in user among them. Rows stay in the order users were added.
#pragma once

#include "core/item_model_base.h"
#include "directory/keyed_item_list.h"
#include "directory/platform_user.h"

#include <QList>
#include <QStringList>

class RoomModel;

// Owns its users as QObject children. A pointer taken from the model outlives its row only until
// the event loop deletes the removed user, so holders need to watch usersRemoved or destroyed().
class PlatformUserModel : public ItemModelBase {
    Q_OBJECT
    Q_PROPERTY(PlatformUser* selfUser READ selfUser NOTIFY selfUserChanged)

public:
    PlatformUserModel(RoomModel* roomModel, QObject* parent);
    ~PlatformUserModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Null until a user with the self id is listed; a removed self user is still returned until
    // its object is destroyed.
    PlatformUser* selfUser() const { return m_selfUser; }
    QString selfUserId() const { return m_selfUserId; }
    PlatformUser* getUser(const QString& id) const { return m_users.find(id); }

signals:
    void usersAdded(QList<PlatformUser*> users);
    void usersRemoved(QStringList userIds);
    void selfUserChanged();
    void selfUserIdChanged(QString selfUserId);

public slots:
    void updateUsers(const QList<PlatformUserInfo>& userInfo);
    void removeUsers(const QStringList& userIds);
    void clear();
    void setSelfUserId(const QString& id);
    // Works only as a slot of a user's signal, because it takes the user from sender().
    void itemDataChanged();
    void selfUserDestroyed();
    void updateSelfUser();

private:
    RoomModel* m_roomModel;
    KeyedItemList<PlatformUser> m_users;
    QString m_selfUserId;
    PlatformUser* m_selfUser = nullptr;
};
