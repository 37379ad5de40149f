/*
 * Recomputes geometry, border flags and input mask from mouse moves, size changes and property
 * signals. startDrag or startResize records the press, and mouseMoveEvent then moves or resizes
 * the window until stopDrag. The constructor's connections run the size rules and the cut-out mask
 * again after a width or height change. While a cut-out is active, a timer compares the cursor
 * with the frame and switches the window between taking input and letting it through.
 */
#include "core/popout_window.h"

#include "window_desktop_hints.h"

#include <QCursor>
#include <QMouseEvent>
#include <QSurfaceFormat>
#include <algorithm>
#include <cmath>

PopoutWindow::PopoutWindow()
    : QQuickWindow()
    , m_pollTimer(this)
{
    m_pollTimer.setInterval(cutoutPollInterval);
    m_pollTimer.setSingleShot(false);

    connect(this, &PopoutWindow::inputCutoutChanged, this, &PopoutWindow::updateCutoutMask);
    connect(this, &PopoutWindow::inputCutoutEnabledChanged, this, &PopoutWindow::updateCutoutMask);
    connect(this, &QWindow::widthChanged, this, &PopoutWindow::updateCutoutMask);
    connect(this, &QWindow::heightChanged, this, &PopoutWindow::updateCutoutMask);
    connect(this, &PopoutWindow::forceAspectRatioChanged, this, &PopoutWindow::reapplyWindowSizeRestrictions);
    connect(this, &QWindow::widthChanged, this, &PopoutWindow::reapplyWindowSizeRestrictions);
    connect(this, &QWindow::heightChanged, this, &PopoutWindow::reapplyWindowSizeRestrictions);
    connect(&m_pollTimer, &QTimer::timeout, this, &PopoutWindow::testMouseInCutoutMask);

    setFlags(Qt::FramelessWindowHint);
    // Transparent only with an alpha channel in the window's surface.
    QSurfaceFormat surface = format();
    surface.setAlphaBufferSize(8);
    // The format has to be set before create(), which makes the native window with the format it
    // finds.
    setFormat(surface);
    setColor(Qt::transparent);

    applyGeometry(QRect(100, 100, 640, 480));
    create();
    windowDesktopHints::showOnAllDesktops(this);
}

void PopoutWindow::setResizeBorderSize(int size)
{
    if (size == m_resizeBorderSize)
        return;
    m_resizeBorderSize = size;
    emit resizeBorderSizeChanged();
    updateMouseBorder(QCursor::pos());
}

void PopoutWindow::setForceAspectRatio(float ratio)
{
    if (ratio == m_forceAspectRatio && !std::isnan(ratio))
        return;
    m_forceAspectRatio = ratio;
    emit forceAspectRatioChanged();
}

void PopoutWindow::setSizeMask(const QSize& mask)
{
    if (mask == m_sizeMask)
        return;
    m_sizeMask = mask;
    emit sizeMaskChanged();
}

void PopoutWindow::setInputCutout(const QRect& cutout)
{
    if (cutout == m_inputCutout)
        return;
    m_inputCutout = cutout;
    emit inputCutoutChanged();
}

void PopoutWindow::setInputCutoutEnabled(bool enabled)
{
    if (enabled == m_inputCutoutEnabled)
        return;
    m_inputCutoutEnabled = enabled;
    emit inputCutoutEnabledChanged();
}

// ---- geometry -----------------------------------------------------------

void PopoutWindow::applyGeometry(const QRect& requested)
{
    // A resize pulled past the opposite edge gives an invalid rectangle; the current geometry is
    // used in its place.
    const QRect rect = requested.isValid() ? requested : geometry();
    int width = std::max(rect.width(), minimumWidth());
    int height = std::max(rect.height(), minimumHeight());
    if (m_forceAspectRatio > 0.01f) {
        // Only a pure left or right drag lets the width lead; corners, top, bottom and changes
        // outside a resize derive the width from the height. With ratio 2, a side drag to width
        // 600 gives height 300; otherwise height 400 gives width 800.
        const bool sideResize = m_resizing && (m_mouseBorder == BorderLeft || m_mouseBorder == BorderRight);
        if (sideResize)
            height = static_cast<int>(static_cast<float>(width) / m_forceAspectRatio);
        else
            width = static_cast<int>(m_forceAspectRatio * static_cast<float>(height));
    }
    // Bits set in the mask are cleared from the size: with a mask width of 7, 645 becomes 640.
    width &= ~m_sizeMask.width();
    height &= ~m_sizeMask.height();
    setGeometry(QRect(rect.topLeft(), QSize(width, height)));
}

// Also triggered by the size changes its own setGeometry causes; the chain ends when a pass leaves
// the size as it is.
void PopoutWindow::reapplyWindowSizeRestrictions() { applyGeometry(geometry()); }

void PopoutWindow::updateMouseBorder(const QPoint& globalPos)
{
    // The bands overlap at the corners, so flags combine: in a 640x480 window at (100,100) with
    // border size 8, the point (105,105) gives top 1 plus left 4. The interior yields 0, the same
    // as outside.
    const QRect area = geometry();
    int border = BorderOutside;
    if (area.contains(globalPos)) {
        const int b = m_resizeBorderSize;
        if (globalPos.y() < area.top() + b)
            border |= BorderTop;
        if (globalPos.y() >= area.bottom() - b)
            border |= BorderBottom;
        if (globalPos.x() < area.left() + b)
            border |= BorderLeft;
        if (globalPos.x() >= area.right() - b)
            border |= BorderRight;
    }
    if (border == m_mouseBorder)
        return;
    m_mouseBorder = border;
    emit mouseBorderChanged();
}

// ---- mouse --------------------------------------------------------------

void PopoutWindow::startDrag(QPoint localMousePos)
{
    if (m_dragging)
        return;
    // For a drag this is the cursor's offset from the window's top-left corner: after a press at
    // local (20,10), a move to global (150,130) puts the window at (130,120).
    m_pressPoint = mapToGlobal(localMousePos) - position();
    m_dragging = true;
    emit draggingChanged();
}

void PopoutWindow::startResize(QPoint localMousePos, Borders borderInfo)
{
    Q_UNUSED(borderInfo) // the edges that follow the mouse are those of mouseBorder
    if (m_resizing)
        return;
    m_resizing = true;
    // For a resize this is a global point. Each move applies the whole distance from it to
    // m_startGeometry, so the rounding in applyGeometry does not add up.
    m_pressPoint = mapToGlobal(localMousePos);
    m_startGeometry = geometry();
    emit resizingChanged();
}

void PopoutWindow::stopDrag()
{
    if (m_dragging) {
        m_dragging = false;
        emit draggingChanged();
    }
    if (m_resizing) {
        m_resizing = false;
        emit resizingChanged();
    }
}

bool PopoutWindow::event(QEvent* event)
{
    // Hidden before its destruction begins: Qt Quick's render thread stops
    // drawing a window only in QQuickWindow's destructor, after this class's
    // has run.
    if (event->type() == QEvent::DeferredDelete && isVisible())
        hide();
    return QQuickWindow::event(event);
}

void PopoutWindow::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint position = event->globalPosition().toPoint();
    if (m_resizing) {
        const QPoint d = position - m_pressPoint;
        QRect rect = m_startGeometry;
        if (m_mouseBorder & BorderRight)
            rect.setRight(rect.right() + d.x());
        else if (m_mouseBorder & BorderLeft)
            rect.setLeft(rect.left() + d.x());
        if (m_mouseBorder & BorderTop)
            rect.setTop(rect.top() + d.y());
        else if (m_mouseBorder & BorderBottom)
            rect.setBottom(rect.bottom() + d.y());
        applyGeometry(rect);
        event->accept();
        return;
    }
    if (m_dragging) {
        setGeometry(QRect(position - m_pressPoint, size()));
        event->accept();
        return;
    }
    updateMouseBorder(position);
    QQuickWindow::mouseMoveEvent(event);
}

void PopoutWindow::showEvent(QShowEvent* event)
{
    // The window manager forgets a withdrawn window's desktop state.
    windowDesktopHints::showOnAllDesktops(this);
    QQuickWindow::showEvent(event);
}

// ---- cut-out ------------------------------------------------------------

QRegion PopoutWindow::inputRegion() const
{
    const int w = width();
    const int h = height();
    // The cut-out's width and height are distances from the right and bottom edges, not a size:
    // (10,30,10,10) in a 640x480 window gives a hole from (10,30) to (630,470), both corners
    // included.
    const QRect hole(
        QPoint(m_inputCutout.x(), m_inputCutout.y()), QPoint(w - m_inputCutout.width(), h - m_inputCutout.height()));
    return QRegion(0, 0, w, h).subtracted(QRegion(hole));
}

void PopoutWindow::updateCutoutMask()
{
    if (m_inputCutout.width() > 0 && m_inputCutout.height() > 0 && m_inputCutoutEnabled) {
        setMask(inputRegion());
        // While input passes through, the window gets no mouse event that would tell it the cursor
        // is back on the frame, so the position is polled.
        if (!m_pollTimer.isActive())
            m_pollTimer.start();
        testMouseInCutoutMask();
        return;
    }
    setMask(QRegion());
    if (m_pollTimer.isActive())
        m_pollTimer.stop();
    // With the timer stopped, no later poll would turn input back on.
    setTransparentToInput(false);
}

void PopoutWindow::testMouseInCutoutMask()
{
    const QPoint cursor = QCursor::pos();
    // The cursor is global and the region is in window coordinates, hence the subtraction. A
    // cursor outside the window counts as not over the frame.
    const bool overFrame = geometry().contains(cursor) && inputRegion().contains(cursor - geometry().topLeft());
    setTransparentToInput(!overFrame);
}

void PopoutWindow::setTransparentToInput(bool transparent)
{
    if (transparent == m_transparentToInput)
        return;
    m_transparentToInput = transparent;
    if (transparent)
        setCursor(Qt::ArrowCursor);
    windowDesktopHints::setTransparentForInput(this, transparent);
    // A window that has just stopped taking input gets no further move event, so the border flags
    // are refreshed here.
    updateMouseBorder(QCursor::pos());
    emit transparentToInputChanged();
}

// QWindow::close is not virtual, so a call through a base class pointer skips the closing signal.
void PopoutWindow::close()
{
    emit closing();
    QQuickWindow::close();
}
