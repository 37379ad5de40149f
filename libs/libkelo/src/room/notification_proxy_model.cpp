/*
 * Sorts a NotificationManager's rows by creation time and passes its notificationReceived signal
 * on as its own. setSourceModel() lets in only that model type, which is why notificationAt() can
 * read a row as a NotificationInfo for lessThan().
 */
#include "room/notification_proxy_model.h"

#include "flog.h"
#include "room/notification_manager.h"

NotificationProxyModel::NotificationProxyModel(QObject* parent)
    : SortFilterProxyModelWithSize(parent)
{
}

void NotificationProxyModel::setSourceModel(QAbstractItemModel* model)
{
    auto* manager = qobject_cast<NotificationManager*>(model);
    if (!manager) {
        FLOG_ERROR << "NotificationProxyModel only accepts NotificationsManager as source"
                   << flog::makeField("obj", this);
        return;
    }
    // Without this, setting the same manager again would add a second connection and each
    // notification would be announced twice.
    if (auto* previous = qobject_cast<NotificationManager*>(sourceModel()))
        disconnect(previous, &NotificationManager::notificationReceived, this, nullptr);
    SortFilterProxyModelWithSize::setSourceModel(manager);
    connect(manager, &NotificationManager::notificationReceived, this, &NotificationProxyModel::notificationReceived);
}

const NotificationInfo* NotificationProxyModel::notificationAt(const QModelIndex& index) const
{
    auto* object = index.data(Qt::DisplayRole).value<QObject*>();
    if (!object) {
        FLOG_ERROR << "casting NotificationManager data to QObject failed" << flog::makeField("obj", this);
        return nullptr;
    }
    auto* notification = qobject_cast<const NotificationInfo*>(object);
    if (!notification)
        FLOG_ERROR << "casting QObject to NotificationInfo failed" << flog::makeField("obj", this);
    return notification;
}

bool NotificationProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const NotificationInfo* l = notificationAt(left);
    const NotificationInfo* r = notificationAt(right);
    // A row that yields no notification sorts neither before nor after another, so the sort treats
    // the two as equal.
    if (!l || !r)
        return false;
    return l->createdAt() < r->createdAt();
}
