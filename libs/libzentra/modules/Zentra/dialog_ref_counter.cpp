/*
 * Keeps this item registered with the ZentraWindow it currently sits in. Construction, each window
 * change and destruction all go through followWindow, which leaves the old window before joining
 * the new one.
 */
#include "dialog_ref_counter.h"

#include "zentra_window.h"

DialogRefCounter::DialogRefCounter(QQuickItem* parent)
    : QQuickItem(parent)
{
    m_windowFollower = connect(this, &QQuickItem::windowChanged, this, &DialogRefCounter::followWindow);
    // Made inside a scene: registered from the start.
    if (window())
        followWindow(window());
}

DialogRefCounter::~DialogRefCounter()
{
    // The base destructor can still emit windowChanged, at a time when the members followWindow
    // uses are gone.
    disconnect(m_windowFollower);
    followWindow(nullptr);
}

void DialogRefCounter::setItem(QQuickItem* item)
{
    if (item == m_item)
        return;
    // The later destruction of a replaced item must not announce a change here.
    if (m_item)
        m_item->disconnect(this);
    m_item = item;
    if (item)
        connect(item, &QObject::destroyed, this, &DialogRefCounter::itemChanged);
    emit itemChanged();
}

void DialogRefCounter::followWindow(QQuickWindow* window)
{
    auto* zentraWindow = qobject_cast<ZentraWindow*>(window);
    if (zentraWindow == m_window)
        return;
    if (m_window) {
        m_window->unregisterDialogRefCounter(this);
        m_window->disconnect(this);
    }
    m_window = zentraWindow;
    if (!zentraWindow)
        return;
    zentraWindow->registerDialogRefCounter(this);
    // The window is going away: nothing is asked of it afterwards.
    connect(zentraWindow, &ZentraWindow::zentraWindowClosing, this, [this] { m_window = nullptr; });
}
