// An invisible item that a dialog makes while it shows: it registers itself,
// and with it the dialog's content item, with its ZentraWindow, so that the
// window knows its open dialogs and the topmost one.
#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class ZentraWindow;

class DialogRefCounter : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* item READ item WRITE setItem NOTIFY itemChanged)

public:
    explicit DialogRefCounter(QQuickItem* parent = nullptr);
    ~DialogRefCounter() override;

    QQuickItem* item() const { return m_item; }
    // A destroyed item reads null from then on and notifies.
    void setItem(QQuickItem* item);

signals:
    void itemChanged();

private:
    // Registers with |window| when it is a ZentraWindow, after unregistering
    // from the window it was registered with.
    void followWindow(QQuickWindow* window);

    QMetaObject::Connection m_windowFollower;
    QPointer<QQuickItem> m_item;
    ZentraWindow* m_window = nullptr;
};
