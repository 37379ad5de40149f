// One row per directory user and room the user is in, built from the user
// model: rows follow the users' memberships and leave with their users.
#pragma once

#include "core/item_model_base.h"
#include "directory/keyed_item_list.h"
#include "directory/platform_user_with_room.h"

#include <QList>
#include <QMap>
#include <QStringList>

class PlatformUserModel;

class FlatPlatformUserModel : public ItemModelBase {
    Q_OBJECT

public:
    FlatPlatformUserModel(PlatformUserModel* userModel, QObject* parent);
    ~FlatPlatformUserModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The key of the row of |userId| in |roomId|: the two joined by U+001F.
    static QString rowKey(const QString& userId, const QString& roomId);

public slots:
    void onItemDataChanged();
    void addUsers(const QList<PlatformUser*>& users);
    void removeUsers(const QStringList& userIds);

private:
    void addUserRooms(PlatformUser* user);
    void removeUserRooms(PlatformUser* user);
    void discardRows(const QList<PlatformUserWithRoom*>& rows, bool disconnectUsers);

    // For each user, the room ids this model made rows for, in making order.
    QMap<QString, QStringList> m_recordedRoomIds;
    KeyedItemList<PlatformUserWithRoom> m_rows;
    // The row key of each row, fixed when the row is made.
    QMap<const PlatformUserWithRoom*, QString> m_rowKeys;
};
