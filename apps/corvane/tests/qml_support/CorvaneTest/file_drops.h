// The singleton FileDrops of the test-only module CorvaneTest: drags and drops
// as the desktop's file manager sends them (a URI list, as a copy), delivered
// to a window through its event handling, so that drop areas meet real
// QDragEnterEvent, QDragMoveEvent and QDropEvent objects.
#pragma once

#include <QObject>
#include <QPointF>
#include <QQuickWindow>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class FileDrops : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Enters |window| at |position| (window coordinates) with |urls| (none:
    // a drag without addresses, only text); returns whether it was accepted.
    Q_INVOKABLE bool enter(QQuickWindow* window, QPointF position, const QStringList& urls);
    // Moves the drag that enter() began; whether it is still accepted.
    Q_INVOKABLE bool move(QQuickWindow* window, QPointF position);
    // Drops it there; whether the drop was accepted.
    Q_INVOKABLE bool drop(QQuickWindow* window, QPointF position);
    // Leaves the window without dropping.
    Q_INVOKABLE void leave(QQuickWindow* window);

private:
    QStringList m_urls;
};
