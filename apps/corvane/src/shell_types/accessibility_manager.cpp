#include "shell_types/accessibility_manager.h"

#include "flog.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QGuiApplication>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <QWindow>
#include <QtQuick/private/qquickitem_p.h>

namespace {

// The object of a window whose name carries the announced text. In a Qt
// Quick window it is an empty item of the window's content, so that the
// accessibility tree lists it among the window's objects.
class Announcer : public QQuickItem {
    Q_OBJECT

public:
    explicit Announcer(QWindow* window)
    {
        setParent(window);
        setObjectName(QStringLiteral("accessibilityAnnouncer"));
        if (auto* quickWindow = qobject_cast<QQuickWindow*>(window)) {
            QQuickItemPrivate::get(this)->setAccessible();
            setParentItem(quickWindow->contentItem());
        }
    }

    QWindow* hostWindow() const { return static_cast<QWindow*>(parent()); }
    QString text;
};

// How the accessibility tree sees the announcer: text that is shown to no
// one, cannot take the focus and has no children.
class AnnouncerAccessible : public QAccessibleObject {
public:
    explicit AnnouncerAccessible(Announcer* announcer)
        : QAccessibleObject(announcer)
    {
    }

    QAccessibleInterface* parent() const override
    {
        Announcer* a = announcer();
        if (!a)
            return nullptr;
        if (QQuickItem* item = a->parentItem())
            return QAccessible::queryAccessibleInterface(item);
        return QAccessible::queryAccessibleInterface(a->hostWindow());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QWindow* window() const override
    {
        Announcer* a = announcer();
        return a ? a->hostWindow() : nullptr;
    }
    QString text(QAccessible::Text t) const override
    {
        Announcer* a = announcer();
        return a && t == QAccessible::Name ? a->text : QString();
    }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.focusable = false;
        s.readOnly = true;
        return s;
    }

private:
    Announcer* announcer() const { return static_cast<Announcer*>(object()); }
};

QAccessibleInterface* announcerFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String(Announcer::staticMetaObject.className()) && object)
        return new AnnouncerAccessible(static_cast<Announcer*>(object));
    return nullptr;
}

Announcer* announcerOf(QWindow* window)
{
    static const bool installed = [] {
        QAccessible::installFactory(announcerFactory);
        return true;
    }();
    Q_UNUSED(installed);
    if (auto* existing = window->findChild<Announcer*>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new Announcer(window);
}

} // namespace

QWindow* AccessibilityManager::mainWindow()
{
    if (QWindow* focus = QGuiApplication::focusWindow()) {
        while (focus->transientParent())
            focus = focus->transientParent();
        return focus;
    }
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->isVisible() && !window->transientParent())
            return window;
    }
    return nullptr;
}

void AccessibilityManager::accessibilityAnnouncement(const QString& message, int delayMs)
{
    QTimer::singleShot(std::max(delayMs, 0), this, [this, message] { announce(message); });
}

void AccessibilityManager::announce(const QString& message)
{
    QWindow* window = mainWindow();
    if (!window) {
        FLOG_DEBUG << "no window for the accessibility announcement" << flog::makeField("obj", this);
        return;
    }
    Announcer* announcer = announcerOf(window);
    announcer->text = message;
    QAccessibleEvent nameChanged(announcer, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&nameChanged);
    // Screen readers speak a name change only for the object with the focus;
    // a notification that shows is spoken wherever the focus is (Orca reads
    // "object:state-changed:showing" of a notification aloud).
    QAccessibleEvent shown(announcer, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
    emit announced(message);
}

#include "accessibility_manager.moc"
