/*
 * Moves and resizes a window that has no system frame, and suggests the cursor that fits the
 * pointer's place. mouseMoveEvent() stores the global pointer position; startMoveOrResize() reads
 * it to choose between a resize, when it lies in a border zone, and a move. Later mouse moves go
 * to moveTo() or resizeTo(), which work from the values saved at the start, until
 * stopMoveOrResize() clears the state. On Wayland the compositor carries out the gesture, and this
 * code only keeps the state and the cursor.
 */
#include "zentra_frameless_window.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

void registerBordersMetaType() { qRegisterMetaType<ZentraFramelessWindow::Borders>(); }
Q_CONSTRUCTOR_FUNCTION(registerBordersMetaType)

int clampToInt(qint64 value)
{
    return int(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Halves away from zero.
int roundToPixel(double value)
{
    const double rounded = std::round(value);
    // Written as a negation so that a NaN, for which every ordering comparison is false, returns
    // here and never reaches the cast to int.
    if (!(rounded > double(std::numeric_limits<int>::min())))
        return std::numeric_limits<int>::min();
    if (!(rounded < double(std::numeric_limits<int>::max())))
        return std::numeric_limits<int>::max();
    return int(rounded);
}

// |value| into [low, high]; high wins where the two cross.
qint64 clampExtent(qint64 value, qint64 low, qint64 high) { return std::min(std::max(value, low), high); }

} // namespace

ZentraFramelessWindow::ZentraFramelessWindow(QWindow* parent)
    : ZentraWindow(parent)
{
    setFlags(Qt::Window | Qt::FramelessWindowHint);
    setFlags(flags() | Qt::Dialog);
    m_selfConnections = {
        connect(this, &QWindow::visibilityChanged, this, &ZentraFramelessWindow::onVisibilityChanged),
        connect(this, &QWindow::activeChanged, this,
            [this] {
                // A window that loses activation ends its gesture, so it does not go on following
                // the pointer.
                if (!isActive())
                    stopMoveOrResize();
            }),
        connect(this, &QWindow::screenChanged, this, &ZentraFramelessWindow::onScreenChanged),
    };
    // No screenChanged has come yet for the first screen, so the index is fetched here.
    onScreenChanged(QWindow::screen());
}

// Cut before the base destructors run: a signal from them would otherwise call into this already
// destroyed part.
ZentraFramelessWindow::~ZentraFramelessWindow() { disconnectAll(m_selfConnections); }

void ZentraFramelessWindow::setResizeBorderSize(int size)
{
    if (size == m_resizeBorderSize)
        return;
    m_resizeBorderSize = size;
    emit resizeBorderSizeChanged(size);
    // The zone under a pointer at rest may have changed with the size.
    updateCursor(QCursor::pos());
}

void ZentraFramelessWindow::setResizeTopBorderSize(int size)
{
    if (size == m_resizeTopBorderSize)
        return;
    m_resizeTopBorderSize = size;
    emit resizeTopBorderSizeChanged(size);
    updateCursor(QCursor::pos());
}

void ZentraFramelessWindow::setResizable(bool resizable)
{
    if (resizable == m_resizable)
        return;
    m_resizable = resizable;
    emit resizableChanged(resizable);
}

void ZentraFramelessWindow::onVisibilityChanged() { updateCursor(QCursor::pos()); }

void ZentraFramelessWindow::onScreenChanged(QScreen* newScreen)
{
    Q_UNUSED(newScreen)
    const int index = int(QGuiApplication::screens().indexOf(QWindow::screen()));
    // With no screen in the list the last known index stays.
    if (index < 0 || index == m_screenIndex)
        return;
    m_screenIndex = index;
    emit screenIndexChanged(index);
}

// Combines the zones that hold |p|; two at once make a corner, and a point in none, the interior
// included, stays BorderOutside. QRect's right() is the last column, so for left 100, width 400
// and a border of 8, the left zone is 100 to 107 and the right zone 491 to 499. The 64-bit edges
// keep the sums from overflowing.
ZentraFramelessWindow::Borders ZentraFramelessWindow::borderAt(
    const QRect& geometry, QPoint p, int borderSize, int topBorderSize)
{
    const qint64 x1 = geometry.left();
    const qint64 y1 = geometry.top();
    const qint64 x2 = geometry.right();
    const qint64 y2 = geometry.bottom();
    Borders border = BorderOutside;
    if (p.x() < x1 + borderSize)
        border |= BorderLeft;
    if (p.y() < y1 + topBorderSize)
        border |= BorderTop;
    if (p.x() >= x2 - borderSize)
        border |= BorderRight;
    if (p.y() >= y2 - borderSize)
        border |= BorderBottom;
    return border;
}

Qt::CursorShape ZentraFramelessWindow::cursorFor(Borders border)
{
    switch (border.toInt()) {
    case BorderTop:
    case BorderBottom:
        return Qt::SizeVerCursor;
    case BorderLeft:
    case BorderRight:
        return Qt::SizeHorCursor;
    case BorderTopLeft:
    case BorderBottomRight:
        return Qt::SizeFDiagCursor;
    case BorderTopRight:
    case BorderBottomLeft:
        return Qt::SizeBDiagCursor;
    // Also reached by opposite sides together, as in a window 10 wide with borders of 8, where x =
    // 5 lies in both the left and the right zone.
    default:
        return Qt::OpenHandCursor;
    }
}

bool ZentraFramelessWindow::resizeZonesActive(QPoint p) const
{
    return (m_resizeBorderSize > 0 || m_resizeTopBorderSize > 0) && geometry().contains(p) && m_resizable;
}

void ZentraFramelessWindow::updateCursor(QPoint p)
{
    Qt::CursorShape shape = Qt::OpenHandCursor;
    // A running gesture goes before the pointer's place: a resize keeps the shape of the border it
    // started on even when the pointer leaves that zone.
    if (m_moving)
        shape = Qt::ClosedHandCursor;
    else if (m_resizing)
        shape = cursorFor(m_resizeBorder);
    else if (resizeZonesActive(p))
        shape = cursorFor(borderAt(geometry(), p, m_resizeBorderSize, m_resizeTopBorderSize));
    if (shape == m_suggestedCursor)
        return;
    m_suggestedCursor = shape;
    emit suggestedCursorChanged();
}

bool ZentraFramelessWindow::compositorPlacesWindows()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void ZentraFramelessWindow::startMoveOrResize()
{
    if (m_moving || m_resizing)
        return;
    // The position comes from the last mouse move, so one must have arrived before the gesture
    // starts.
    const QPoint p = m_lastPointerPosition;
    if (resizeZonesActive(p)) {
        const Borders border = borderAt(geometry(), p, m_resizeBorderSize, m_resizeTopBorderSize);
        // Without side zones a zone is still met at the top (its own size) and on the
        // last column or row: the press starts the resize that the cursor offers there.
        const bool offered = m_resizeBorderSize > 0 || cursorFor(border) != Qt::OpenHandCursor;
        if (border != BorderOutside && offered) {
            m_resizeBorder = border;
            m_resizing = true;
            // The reference has two meanings: the global press point during a resize, the
            // pointer's offset inside the window during a move.
            m_pressReference = p;
            m_startGeometry = geometry();
            emit resizingChanged(true);
            updateCursor(p);
            if (compositorPlacesWindows()) {
                Qt::Edges edges;
                edges.setFlag(Qt::TopEdge, border.testFlag(BorderTop));
                edges.setFlag(Qt::BottomEdge, border.testFlag(BorderBottom));
                edges.setFlag(Qt::LeftEdge, border.testFlag(BorderLeft));
                edges.setFlag(Qt::RightEdge, border.testFlag(BorderRight));
                startSystemResize(edges);
            }
            return;
        }
    }
    // Pressed at (500, 300) with the window at (400, 250), the offset is (100, 50); a pointer at
    // (520, 310) then puts the window at (420, 260).
    m_pressReference = p - position();
    m_moving = true;
    emit movingChanged(true);
    updateCursor(p);
    if (compositorPlacesWindows())
        startSystemMove();
}

void ZentraFramelessWindow::stopMoveOrResize()
{
    // Deactivation calls this without a gesture too; nothing is emitted then.
    if (!m_moving && !m_resizing)
        return;
    if (m_moving) {
        m_moving = false;
        emit movingChanged(false);
    }
    if (m_resizing) {
        m_resizing = false;
        emit resizingChanged(false);
    }
    updateCursor(QCursor::pos());
}

int ZentraFramelessWindow::topLimit(QPoint p) const
{
    const QScreen* screen = QGuiApplication::screenAt(p);
    // A point in a gap between screens belongs to none: the window's own screen decides, and 0 if
    // it has none.
    if (!screen)
        screen = QWindow::screen();
    return screen ? screen->availableGeometry().top() : 0;
}

void ZentraFramelessWindow::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF global = event->globalPosition();
    const QPoint p(roundToPixel(global.x()), roundToPixel(global.y()));
    m_lastPointerPosition = p;
    updateCursor(p);
    // The compositor places the window; setting a geometry here as well would compete with it.
    if (compositorPlacesWindows() && (m_moving || m_resizing)) {
        event->accept();
        return;
    }
    if (m_moving) {
        moveTo(p);
        event->accept();
    } else if (m_resizing) {
        resizeTo(p);
        event->accept();
    } else {
        ZentraWindow::mouseMoveEvent(event);
    }
}

void ZentraFramelessWindow::moveTo(QPoint p)
{
    qint64 x = qint64(p.x()) - m_pressReference.x();
    qint64 y = qint64(p.y()) - m_pressReference.y();
    // Only the top is limited; the window may leave the screen on the other sides.
    y = std::max<qint64>(y, topLimit(p));
    setPosition(clampToInt(x), clampToInt(y));
}

void ZentraFramelessWindow::resizeTo(QPoint p)
{
    qint64 left = m_startGeometry.left();
    qint64 top = m_startGeometry.top();
    qint64 right = m_startGeometry.right();
    qint64 bottom = m_startGeometry.bottom();
    // Measured from the press and applied to the start geometry, so that clamped steps do not add
    // up to an offset between pointer and edge.
    const qint64 dx = qint64(p.x()) - m_pressReference.x();
    const qint64 dy = qint64(p.y()) - m_pressReference.y();
    const qint64 minWidth = std::max(1, minimumWidth());
    const qint64 maxWidth = std::max(1, maximumWidth());
    const qint64 minHeight = std::max(1, minimumHeight());
    const qint64 maxHeight = std::max(1, maximumHeight());

    if (m_resizeBorder.testFlag(BorderRight)) {
        right += dx;
        // The left edge stays put. From columns 100 to 499 with a minimum of 200, dx = -300 gives
        // a width of 100, raised to 200, so right becomes 299.
        right = left + clampExtent(right - left + 1, minWidth, maxWidth) - 1;
    } else if (m_resizeBorder.testFlag(BorderLeft)) {
        left += dx;
        // Here the right edge stays put: dx = 300 in the same window also gives 100, raised to
        // 200, so left becomes 300.
        left = right - clampExtent(right - left + 1, minWidth, maxWidth) + 1;
    }
    if (m_resizeBorder.testFlag(BorderTop)) {
        top += dy;
        top = bottom - clampExtent(bottom - top + 1, minHeight, maxHeight) + 1;
        // Not above a top panel; the window shrinks instead.
        top = std::max<qint64>(top, topLimit(p));
    } else if (m_resizeBorder.testFlag(BorderBottom)) {
        bottom += dy;
        bottom = top + clampExtent(bottom - top + 1, minHeight, maxHeight) - 1;
    }

    // The top limit may have pushed top below bottom; the window then keeps a height of one pixel.
    right = std::max(right, left);
    bottom = std::max(bottom, top);
    // Moving the top or left edge changes position and size, set together in one call; otherwise
    // the position is left alone.
    if (m_resizeBorder.testFlag(BorderTop) || m_resizeBorder.testFlag(BorderLeft))
        setGeometry(QRect(QPoint(clampToInt(left), clampToInt(top)), QPoint(clampToInt(right), clampToInt(bottom))));
    else
        resize(clampToInt(right - left + 1), clampToInt(bottom - top + 1));
}
