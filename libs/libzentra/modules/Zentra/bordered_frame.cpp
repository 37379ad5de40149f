#include "bordered_frame.h"

#include <QPainter>
#include <QResizeEvent>
#include <algorithm>

namespace utils {

BorderedFrame::BorderedFrame(QWidget* parent)
    : QFrame(parent)
{
}

QRegion BorderedFrame::borderRegion() const
{
    const int size = std::max(1, m_pen.width() / 2);
    const QRect whole = rect();
    return QRegion(whole).subtracted(QRegion(whole.adjusted(size, size, -size, -size)));
}

void BorderedFrame::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setPen(m_pen);
    painter.setBrush(Qt::NoBrush);
    // Centred on the outermost pixels: the outer half of the stroke is clipped.
    painter.drawRect(QRectF(0, 0, width() - 1, height() - 1));
}

void BorderedFrame::resizeEvent(QResizeEvent* event)
{
    // Without a compositor a translucent window is painted opaque: only the
    // border may belong to the window.
    setMask(borderRegion());
    QFrame::resizeEvent(event);
}

} // namespace utils
