/*
 * Fills in a notification's contents once, at construction, and then follows its context's life
 * through the destroyed signal.
 */
#include "room/notification_info.h"

#include <QUuid>

NotificationInfo::NotificationInfo(NotificationContext* context, NotificationType::Type type, Priority priority,
    const QString& title, const QString& message, bool requiresConfirmation, const QString& icon, QObject* parent)
    : QObject(parent)
    , m_id(QUuid::createUuid().toString(QUuid::WithBraces))
    , m_context(context)
    , m_type(type)
    , m_title(title)
    , m_message(message)
    , m_createdAt(QDateTime::currentDateTime())
    , m_priority(priority)
    , m_requiresConfirmation(requiresConfirmation)
    , m_icon(icon)
{
    if (m_context)
        connect(m_context, &QObject::destroyed, this, &NotificationInfo::onContextDestroyed);
}

void NotificationInfo::onContextDestroyed()
{
    // Cleared before the signal, so that handlers calling context() get null instead of an object
    // under destruction.
    m_context = nullptr;
    emit contextChanged();
    deleteLater();
}
