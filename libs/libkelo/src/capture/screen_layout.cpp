/*
 * Converts between desktop and root-window pixels and builds pictures of desktop rectangles out of
 * grabs. Both systems share each screen's top-left corner, so a conversion scales only the offset
 * from that corner. composeScreenPicture collects the screens under the rectangle, turns each
 * one's part into native pixels for the caller's grab function, and returns a lone grab as it is
 * or paints several into one image.
 */
#include "capture/screen_layout.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

int roundDownToEven(int value) { return value & ~1; }

// Keeps the corner and rounds each side to the nearest pixel: 1707x960 at 1.5 becomes 2561x1440,
// since 2560.5 rounds up.
QRect scaled(QRect rect, qreal factor)
{
    if (factor == 1.0)
        return rect;
    return QRect(
        rect.topLeft(), QSize(int(std::lround(rect.width() * factor)), int(std::lround(rect.height() * factor))));
}

} // namespace

QPoint ScreenArea::toNative(QPoint point) const
{
    // With origin (1920, 0) and ratio 1.5, the point (1921, 3) has offset (1, 3), scaled to (1.5,
    // 4.5) and floored, which gives (1921, 4).
    const QPoint origin = geometry.topLeft();
    return origin
        + QPoint(int(std::floor((point.x() - origin.x()) * devicePixelRatio)),
            int(std::floor((point.y() - origin.y()) * devicePixelRatio)));
}

QPoint ScreenArea::fromNative(QPoint point) const
{
    const QPoint origin = geometry.topLeft();
    return origin
        + QPoint(int(std::floor((point.x() - origin.x()) / devicePixelRatio)),
            int(std::floor((point.y() - origin.y()) / devicePixelRatio)));
}

ScreenArea makeScreenArea(QRect geometry, qreal devicePixelRatio, const QScreen* screen)
{
    ScreenArea area;
    area.screen = screen;
    area.geometry = geometry;
    // A ratio of zero or less counts as 1, so fromNative has no zero to divide by in an area made
    // here.
    area.devicePixelRatio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    area.nativeGeometry = scaled(geometry, area.devicePixelRatio);
    return area;
}

ScreenLayout currentScreenLayout()
{
    ScreenLayout layout;
    for (const QScreen* screen : QGuiApplication::screens())
        layout.append(makeScreenArea(screen->geometry(), screen->devicePixelRatio(), screen));
    return layout;
}

QRect virtualGeometry(const ScreenLayout& layout)
{
    QRect all;
    for (const ScreenArea& area : layout)
        all = all.united(area.geometry);
    return all;
}

std::optional<QPoint> desktopPoint(const ScreenLayout& layout, QPoint native)
{
    // Screens that grow from a fixed corner can overlap in native pixels; the first match in the
    // layout's order wins.
    for (const ScreenArea& area : layout) {
        if (area.nativeGeometry.contains(native))
            return area.fromNative(native);
    }
    return std::nullopt;
}

ScreenPicture composeScreenPicture(QRect rect, const ScreenLayout& layout, const NativeGrab& grab)
{
    std::vector<const ScreenArea*> under;
    for (const ScreenArea& area : layout) {
        if (area.geometry.intersects(rect))
            under.push_back(&area);
    }
    if (under.empty())
        return {};
    if (under.size() == 1) {
        const ScreenArea& area = *under.front();
        const QRect part = rect.intersected(area.geometry);
        // The size is cut to whole pixels (101 wide at 1.25 gives 126), and the intersection below
        // keeps the grab within the screen's native pixels.
        const QRect native(area.toNative(part.topLeft()),
            QSize(int(part.width() * area.devicePixelRatio), int(part.height() * area.devicePixelRatio)));
        QImage image = grab(native.intersected(area.nativeGeometry));
        if (image.isNull())
            return {};
        return { image, part, area.devicePixelRatio };
    }
    qreal scale = 1.0;
    for (const ScreenArea* area : under)
        scale = std::max(scale, area->devicePixelRatio);
    // Both sides end up even: 1366 wide at 1.5 is 2049, cut to 2048. A side under two pixels
    // becomes 0 and yields no picture.
    const QSize size(roundDownToEven(int(rect.width() * scale)), roundDownToEven(int(rect.height() * scale)));
    if (size.isEmpty())
        return {};
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    image.fill(Qt::black);
    QPainter painter(&image);
    for (const ScreenArea* area : under) {
        const QRect part = rect.intersected(area->geometry);
        const QRect native(area->toNative(part.topLeft()),
            QSize(int(part.width() * area->devicePixelRatio), int(part.height() * area->devicePixelRatio)));
        const QImage picture = grab(native.intersected(area->nativeGeometry));
        if (picture.isNull())
            return {};
        // Offsets count from the rectangle's corner: with its left at 1820, a part starting at
        // 1920 lands at x 200 for scale 2. Drawing into the target enlarges grabs from screens
        // with a smaller ratio.
        const QRect target(int(std::lround((part.left() - rect.left()) * scale)),
            int(std::lround((part.top() - rect.top()) * scale)), int(std::lround(part.width() * scale)),
            int(std::lround(part.height() * scale)));
        painter.drawImage(target, picture);
    }
    painter.end();
    return { image, rect, scale };
}
