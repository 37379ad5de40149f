// Qt's own types that module "Zentra" registers without a QML name, so that
// the library's types can take and return them.
#pragma once

#include <QMargins>
#include <QQuickItem>
#include <QQuickPaintedItem>
#include <QQuickWindow>
#include <QScreen>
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

// Screens as the library's properties hold them (WindowUtils.targetScreen).
struct ZentraScreenForeign {
    Q_GADGET
    QML_FOREIGN(QScreen)
    QML_ANONYMOUS
};

// The base of the frame-rate meter, which Qt's own type descriptions leave out.
struct ZentraQuickPaintedItemForeign {
    Q_GADGET
    QML_FOREIGN(QQuickPaintedItem)
    QML_ANONYMOUS
};

// Margins (the safe area) as a value type: QML reads left, top, right and bottom.
struct ZentraMarginsValueType {
    QMargins v;
    Q_GADGET
    QML_ANONYMOUS
    QML_FOREIGN(QMargins)
    QML_EXTENDED(ZentraMarginsValueType)
    Q_PROPERTY(int left READ left WRITE setLeft FINAL)
    Q_PROPERTY(int top READ top WRITE setTop FINAL)
    Q_PROPERTY(int right READ right WRITE setRight FINAL)
    Q_PROPERTY(int bottom READ bottom WRITE setBottom FINAL)

public:
    int left() const { return v.left(); }
    int top() const { return v.top(); }
    int right() const { return v.right(); }
    int bottom() const { return v.bottom(); }
    void setLeft(int value) { v.setLeft(value); }
    void setTop(int value) { v.setTop(value); }
    void setRight(int value) { v.setRight(value); }
    void setBottom(int value) { v.setBottom(value); }
};
