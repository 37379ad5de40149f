// Where the screens lie, in the desktop's device-independent pixels and in
// the root window's pixels. Qt keeps each screen's top-left corner the same in
// both and scales its size by the screen's pixel ratio. The layout is read on
// the interface thread and handed to capture devices by value.
#pragma once

#include <QImage>
#include <QList>
#include <QMetaType>
#include <QPoint>
#include <QRect>
#include <functional>
#include <optional>

class QScreen;

struct ScreenArea {
    // Only compared, never used to reach the screen (it may be gone).
    const QScreen* screen = nullptr;
    QRect geometry;
    QRect nativeGeometry;
    qreal devicePixelRatio = 1.0;

    bool operator==(const ScreenArea&) const = default;

    // A desktop point on this screen in root-window pixels and back.
    QPoint toNative(QPoint point) const;
    QPoint fromNative(QPoint point) const;
};
using ScreenLayout = QList<ScreenArea>;

// Interface thread only: the application's screens, in its order.
ScreenLayout currentScreenLayout();
// The area for |geometry| and |devicePixelRatio| (tests make layouts).
ScreenArea makeScreenArea(QRect geometry, qreal devicePixelRatio = 1.0, const QScreen* screen = nullptr);
// The bounding rectangle of all screens.
QRect virtualGeometry(const ScreenLayout& layout);
// The desktop point under root-window pixel |native|, if a screen holds it.
std::optional<QPoint> desktopPoint(const ScreenLayout& layout, QPoint native);

// A grab of root-window pixels; a null picture on failure.
using NativeGrab = std::function<QImage(QRect native)>;

struct ScreenPicture {
    QImage image;
    // The desktop rectangle the picture shows and its pixels per desktop pixel.
    QRect rect;
    qreal scale = 1.0;
};

// The picture of desktop rectangle |rect|. On one screen it is clipped to that
// screen and grabbed at once; over several it is put together at the largest
// pixel ratio among them, black where no screen lies. Null when no screen
// lies under |rect| or a grab fails.
ScreenPicture composeScreenPicture(QRect rect, const ScreenLayout& layout, const NativeGrab& grab);

Q_DECLARE_METATYPE(ScreenLayout)
