/*
 * Keeps a context's name and display flag, and emits a change signal only when an assignment
 * alters the stored value.
 */
#include "room/notification_context.h"

NotificationContext::NotificationContext(QObject* parent)
    : QObject(parent)
{
}

void NotificationContext::setName(const QString& name)
{
    if (name == m_name)
        return;
    m_name = name;
    emit nameChanged();
}

void NotificationContext::setDisplay(bool display)
{
    if (display == m_display)
        return;
    m_display = display;
    emit displayChanged();
}
