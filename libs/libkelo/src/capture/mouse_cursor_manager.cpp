/*
 * Places the cursor picture by its hot spot and decides when the pointer's position is to be
 * reported separately.
 */
#include "capture/mouse_cursor_manager.h"

#include <QPainter>
#include <cmath>

MouseCursorManager::MouseCursorManager(QObject* parent)
    : QObject(parent)
{
}

void MouseCursorManager::drawCursorOnImage(
    QImage& image, QPoint position, const X11ScreenGrabber::Cursor& cursor, double scale)
{
    // Written as a negation so that a NaN scale is refused along with zero and negative ones.
    if (cursor.image.isNull() || image.isNull() || !(scale > 0))
        return;
    // At scale 1.5 a hot spot of (4, 4) becomes (6, 6), so position (100, 50) puts the top left
    // corner at (94, 44).
    const QPoint hotSpot(int(std::lround(cursor.hotSpot.x() * scale)), int(std::lround(cursor.hotSpot.y() * scale)));
    const QRect target(position - hotSpot,
        QSize(int(std::lround(cursor.image.width() * scale)), int(std::lround(cursor.image.height() * scale))));
    if (!target.intersects(image.rect()))
        return;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, scale != 1.0);
    painter.drawImage(target, cursor.image);
}

std::optional<bool> userInputCaptureOnStatus(CaptureDeviceBase::Status status, bool drawCursor)
{
    if (status == CaptureDeviceBase::Stopped)
        return false;
    if (status == CaptureDeviceBase::Capturing && !drawCursor)
        return true;
    return std::nullopt;
}
