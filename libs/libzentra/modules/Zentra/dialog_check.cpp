/*
 * Works out whether a Qt Quick item lies outside the topmost dialog of its ZentraWindow. All of it
 * happens in update, which runs at construction and again when the item's parent, its window or
 * the window's topmost popup changes. The same method moves the connections from the old window to
 * the new one.
 */
#include "dialog_check.h"

#include "zentra_window.h"

#include <QQuickItem>

DialogCheck::DialogCheck(QObject* attachee)
    : QObject(attachee)
{
    auto* item = qobject_cast<QQuickItem*>(attachee);
    if (!item)
        return;
    connect(item, &QQuickItem::parentChanged, this, &DialogCheck::update);
    connect(item, &QQuickItem::windowChanged, this, &DialogCheck::update);
    update();
}

DialogCheck* DialogCheck::qmlAttachedProperties(QObject* attachee) { return new DialogCheck(attachee); }

void DialogCheck::update()
{
    auto* item = qobject_cast<QQuickItem*>(parent());
    // Out of the scene: the flag keeps what it last was.
    if (!item || !item->parentItem())
        return;
    auto* window = qobject_cast<ZentraWindow*>(item->window());
    if (window != m_window) {
        if (m_window)
            m_window->disconnect(this);
        m_window = window;
        if (!window)
            return;
        connect(window, &ZentraWindow::topmostPopupContentItemChanged, this, &DialogCheck::update);
        // The window is going away: forgotten while it is still whole.
        connect(window, &ZentraWindow::zentraWindowClosing, this, [this] {
            m_window->disconnect(this);
            m_window = nullptr;
        });
    } else if (!window) {
        return;
    }

    bool behind = false;
    // Without a dialog the flag is false. The walk starts at the item itself, so the dialog's
    // content item is not behind either; running out of parents leaves the flag true.
    if (const QQuickItem* dialog = window->topmostPopupContentItem()) {
        behind = true;
        for (const QQuickItem* walk = item; walk && behind; walk = walk->parentItem())
            behind = walk != dialog;
    }
    if (behind == m_isBehindDialog)
        return;
    m_isBehindDialog = behind;
    emit isBehindDialogChanged();
}
