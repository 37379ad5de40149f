// Qt's item type, registered in module "Zentra.Datavis" without a QML name so
// that the graph types can take and return items.
#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

struct DatavisQuickItemForeign {
    Q_GADGET
    QML_FOREIGN(QQuickItem)
    QML_ANONYMOUS
};
