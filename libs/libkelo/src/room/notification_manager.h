// The live notifications of the process, in creation order. QML and the
// application raise them with notify(); each one stays until its context is
// destroyed or the manager goes. How long a message is shown is the user
// interface's business, driven by notificationReceived.
#pragma once

#include "core/item_model_base.h"
#include "room/notification_info.h"

#include <QList>
#include <QString>
#include <map>

class NotificationManager : public ItemModelBase {
    Q_OBJECT

public:
    explicit NotificationManager(QObject* parent = nullptr);
    ~NotificationManager() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // The row's notification for the display, edit and user roles; null past
    // the end. The other roles have typed meanings in Qt's views.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Each form ends in the full one; a null context adds nothing.
    Q_INVOKABLE void notify(NotificationContext* context, NotificationInfo::Priority priority, const QString& title,
        const QString& message);
    Q_INVOKABLE void notify(NotificationContext* context, NotificationType::Type type,
        NotificationInfo::Priority priority, const QString& title, const QString& message);
    Q_INVOKABLE void notify(NotificationContext* context, NotificationInfo::Priority priority, const QString& title,
        const QString& message, bool requiresConfirmation, const QString& icon = QString());
    Q_INVOKABLE void notify(NotificationContext* context, NotificationType::Type type,
        NotificationInfo::Priority priority, const QString& title, const QString& message, bool requiresConfirmation,
        const QString& icon = QString());

signals:
    void notificationReceived(NotificationInfo* notification);

public slots:
    void onNotificationInfoDestroyed(QObject* notification);

private:
    QList<NotificationInfo*> m_rows;
    std::map<QString, NotificationInfo*> m_byId;
};
