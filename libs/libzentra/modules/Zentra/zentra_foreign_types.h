// Qt's own types that module "Zentra" registers without a QML name, so that
// the library's types can take and return them.
#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

struct ZentraQuickItemForeign {
    Q_GADGET
    QML_FOREIGN(QQuickItem)
    QML_ANONYMOUS
};
