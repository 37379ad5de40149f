// Qt's own types that module "Zentra" registers without a QML name, so that
// the library's types can take and return them.
#pragma once

#include <QQuickItem>
#include <QQuickWindow>
#include <QWindow>
#include <QtQml/qqmlregistration.h>

struct ZentraQuickItemForeign {
    Q_GADGET
    QML_FOREIGN(QQuickItem)
    QML_ANONYMOUS
};

struct ZentraQuickWindowForeign {
    Q_GADGET
    QML_FOREIGN(QQuickWindow)
    QML_ANONYMOUS
};

struct ZentraWindowForeign {
    Q_GADGET
    QML_FOREIGN(QWindow)
    QML_ANONYMOUS
};
