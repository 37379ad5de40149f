// The notifications of a NotificationManager, oldest first; it passes the
// manager's notificationReceived on so QML can listen on the proxy.
#pragma once

#include "core/sort_filter_proxy_model_with_size.h"
#include "room/notification_info.h"

class NotificationProxyModel : public SortFilterProxyModelWithSize {
    Q_OBJECT

public:
    explicit NotificationProxyModel(QObject* parent = nullptr);

    // Takes a NotificationManager; refuses anything else, null included.
    void setSourceModel(QAbstractItemModel* model) override;

signals:
    void notificationReceived(NotificationInfo* notification);

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    const NotificationInfo* notificationAt(const QModelIndex& index) const;
};
