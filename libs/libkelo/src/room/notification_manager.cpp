/*
 * Keeps notifications as rows of a flat list model, in order of arrival, with a second index by
 * id. Each notify overload ends in the longest one, which creates the object, adds the row and
 * announces it. Removal runs the other way: a notification is deleted, by its own deferred
 * deletion or otherwise, and its destroyed signal takes out the row and the index entry.
 */
#include "room/notification_manager.h"

#include "directory/keyed_item_list.h"
#include "flog.h"

NotificationManager::NotificationManager(QObject* parent)
    : ItemModelBase(QStringLiteral("notification"), parent)
{
    // Views and checks that read the row as text see the title.
    static const bool registered = QMetaType::registerConverter<NotificationInfo*, QString>(
        [](NotificationInfo* notification) { return notification ? notification->title() : QString(); });
    Q_UNUSED(registered);
}

NotificationManager::~NotificationManager()
{
    if (m_rows.isEmpty())
        return;
    // The copy keeps the pointers for deletion after the model has been emptied, so views drop the
    // rows while the objects still exist.
    const QList<NotificationInfo*> rows = m_rows;
    beginChangeRows(true, 0, int(rows.size()) - 1);
    m_rows.clear();
    m_byId.clear();
    endChangeRows(true);
    for (NotificationInfo* notification : rows) {
        // Without this, each deletion would call the slot below, which would find no entry and log
        // a warning.
        disconnect(notification, nullptr, this, nullptr);
        delete notification;
    }
}

int NotificationManager::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QVariant NotificationManager::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !isItemRole(role))
        return QVariant();
    // A row out of range yields a null NotificationInfo pointer.
    return QVariant::fromValue(m_rows.value(index.row(), nullptr));
}

void NotificationManager::notify(
    NotificationContext* context, NotificationInfo::Priority priority, const QString& title, const QString& message)
{
    notify(context, NotificationType::Discreet, priority, title, message, false, QString());
}

void NotificationManager::notify(NotificationContext* context, NotificationType::Type type,
    NotificationInfo::Priority priority, const QString& title, const QString& message)
{
    notify(context, type, priority, title, message, false, QString());
}

void NotificationManager::notify(NotificationContext* context, NotificationInfo::Priority priority,
    const QString& title, const QString& message, bool requiresConfirmation, const QString& icon)
{
    notify(context, NotificationType::Discreet, priority, title, message, requiresConfirmation, icon);
}

void NotificationManager::notify(NotificationContext* context, NotificationType::Type type,
    NotificationInfo::Priority priority, const QString& title, const QString& message, bool requiresConfirmation,
    const QString& icon)
{
    // A notification without a context is dropped silently, since nothing would ever trigger its
    // removal.
    if (!context)
        return;
    auto* notification
        = new NotificationInfo(context, type, priority, title, message, requiresConfirmation, icon, this);
    connect(notification, &QObject::destroyed, this, &NotificationManager::onNotificationInfoDestroyed);
    // The new row goes at the end: with 3 rows present it gets index 3.
    const int row = int(m_rows.size());
    beginChangeRows(false, row, row);
    m_rows.append(notification);
    m_byId.emplace(notification->id(), notification);
    endChangeRows(false);
    emit sizeChanged();
    // Sent last, when the row, the index and the size already agree.
    emit notificationReceived(notification);
}

void NotificationManager::onNotificationInfoDestroyed(QObject* notification)
{
    // Only the address is compared: the object is already being destroyed.
    for (auto it = m_byId.begin(); it != m_byId.end(); ++it) {
        // The map is keyed by id, which can no longer be read from the object, hence the scan over
        // the values.
        if (static_cast<QObject*>(it->second) != notification)
            continue;
        // Looked up before the erase, which invalidates the iterator; for the same reason the loop
        // must return afterwards.
        const int row = int(m_rows.indexOf(it->second));
        m_byId.erase(it);
        if (row >= 0) {
            beginChangeRows(true, row, row);
            m_rows.removeAt(row);
            endChangeRows(true);
            emit sizeChanged();
        }
        return;
    }
    FLOG_WARNING << "destroyed notification is missing from the model" << flog::makeField("obj", this);
}
