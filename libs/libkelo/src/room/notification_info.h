// One message for the user, owned by the notification manager and belonging
// to a context; it deletes itself on the event-loop turn after its context
// is destroyed.
#pragma once

#include "room/notification_context.h"
#include "room/notification_type.h"

#include <QDateTime>
#include <QObject>
#include <QString>

// Everything but the context is fixed at construction and exposed as CONSTANT, so QML bindings
// need no change signal for it. The context can change once, to null, in the time between its
// destruction and the deferred deletion of the notification.
class NotificationInfo : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(NotificationContext* context READ context NOTIFY contextChanged)
    Q_PROPERTY(NotificationType::Type type READ type CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString message READ message CONSTANT)
    Q_PROPERTY(QDateTime createdAt READ createdAt CONSTANT)
    Q_PROPERTY(Priority priority READ priority CONSTANT)
    Q_PROPERTY(bool requiresConfirmation READ requiresConfirmation CONSTANT)
    Q_PROPERTY(QString icon READ icon CONSTANT)

public:
    // The numbers rise with urgency, so priorities can be compared as integers.
    enum Priority : int {
        Priority_Min = 0,
        Priority_Low = 1,
        Priority_Default = 2,
        Priority_High = 3,
        Priority_Max = 4
    };
    Q_ENUM(Priority)

    NotificationInfo(NotificationContext* context, NotificationType::Type type, Priority priority, const QString& title,
        const QString& message, bool requiresConfirmation, const QString& icon, QObject* parent);

    // A version 4 UUID in braced lower-case form.
    QString id() const { return m_id; }
    // Null once the context is destroyed; callers must check.
    NotificationContext* context() const { return m_context; }
    NotificationType::Type type() const { return m_type; }
    QString title() const { return m_title; }
    QString message() const { return m_message; }
    QDateTime createdAt() const { return m_createdAt; }
    Priority priority() const { return m_priority; }
    bool requiresConfirmation() const { return m_requiresConfirmation; }
    QString icon() const { return m_icon; }

signals:
    void contextChanged();

public slots:
    // Runs inside the context's QObject destructor, so it must not use the context.
    void onContextDestroyed();

private:
    // Serves the manager as the key of its id map, which relies on it never changing.
    const QString m_id;
    // Not owned. A raw pointer suffices because onContextDestroyed resets it.
    NotificationContext* m_context;
    const NotificationType::Type m_type;
    const QString m_title;
    const QString m_message;
    // Local time, taken when the constructor runs.
    const QDateTime m_createdAt;
    const Priority m_priority;
    const bool m_requiresConfirmation;
    const QString m_icon;
};
