/*
 * Keeps two things in step with the hole: the window's mask, and whether the window takes mouse
 * input at all. Each change of the hole, the size, the screen or its density runs
 * updateCutoutMask(), which sets the mask and starts or stops the poll timer. Each timer tick
 * compares the global pointer position with the mask and switches the input flag only when the
 * answer changes. Polling is needed because a window that lets input through gets no mouse events
 * to tell it that the pointer has left the hole.
 */
#include "zentra_cutout_window.h"

#include "window_desktop_hints.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace {

// The global pointer position is unknown there outside the client's own windows.
bool pointerIsKnown() { return !QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

} // namespace

ZentraCutoutWindow::ZentraCutoutWindow(QWindow* parent)
    : ZentraFramelessWindow(parent)
    , m_pollTimer(this)
{
    connect(this, &ZentraCutoutWindow::inputCutoutEnabledChanged, this, &ZentraCutoutWindow::updateCutoutMask);
    connect(this, &ZentraCutoutWindow::inputCutoutChanged, this, &ZentraCutoutWindow::updateCutoutMask);
    m_selfConnections = {
        // The mask spans the whole window: a resized window needs a new one.
        connect(this, &QWindow::widthChanged, this, &ZentraCutoutWindow::updateCutoutMask),
        connect(this, &QWindow::heightChanged, this, &ZentraCutoutWindow::updateCutoutMask),
        connect(this, &QWindow::screenChanged, this, &ZentraCutoutWindow::updateCutoutMask, Qt::QueuedConnection),
    };
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, [this](QScreen* screen) {
        if (screen == m_trackedScreen)
            m_trackedScreen = nullptr;
    });
    m_pollTimer.setInterval(pollInterval);
    m_pollTimer.setSingleShot(false);
    connect(&m_pollTimer, &QTimer::timeout, this, &ZentraCutoutWindow::updateInputTransparency);
}

// Cut before the base destructors run, so that no signal from them reaches a slot of this already
// destroyed part.
ZentraCutoutWindow::~ZentraCutoutWindow() { disconnectAll(m_selfConnections); }

void ZentraCutoutWindow::setInputCutoutEnabled(bool enabled)
{
    if (enabled == m_inputCutoutEnabled)
        return;
    m_inputCutoutEnabled = enabled;
    emit inputCutoutEnabledChanged();
}

void ZentraCutoutWindow::setInputCutout(const QRect& cutout)
{
    if (cutout == m_inputCutout)
        return;
    m_inputCutout = cutout;
    emit inputCutoutChanged();
}

void ZentraCutoutWindow::showEvent(QShowEvent* event)
{
    // The window manager forgets a withdrawn window's desktops: asked at every show.
    windowDesktopHints::showOnAllDesktops(this);
    ZentraFramelessWindow::showEvent(event);
}

QRegion ZentraCutoutWindow::cutoutMask() const
{
    return QRegion(0, 0, width(), height()).subtracted(QRegion(m_inputCutout));
}

void ZentraCutoutWindow::updateCutoutMask()
{
    if (m_trackedScreen) {
        // Every run connects again below; without this, one density change would call the slot
        // once for each earlier run.
        m_trackedScreen->disconnect(this);
        m_trackedScreen = nullptr;
    }
    // A cutout without width or height is not valid and counts as switched off.
    if (m_inputCutout.isValid() && m_inputCutoutEnabled) {
        setMask(cutoutMask());
        m_trackedScreen = QWindow::screen();
        if (m_trackedScreen) {
            connect(m_trackedScreen, &QScreen::physicalDotsPerInchChanged, this,
                &ZentraCutoutWindow::updateCutoutMask);
            connect(m_trackedScreen, &QScreen::logicalDotsPerInchChanged, this,
                &ZentraCutoutWindow::updateCutoutMask);
        }
        if (pointerIsKnown()) {
            if (!m_pollTimer.isActive())
                m_pollTimer.start();
            // Applies a moved hole at once instead of at the next tick.
            updateInputTransparency();
        }
        return;
    }
    m_pollTimer.stop();
    if (m_transparentToInput)
        setTransparentToInput(false);
    // A full-size mask must also follow the size, or it would clip a window that has grown.
    setMask(QRegion(0, 0, width(), height()));
}

void ZentraCutoutWindow::updateInputTransparency()
{
    const QPoint pointer = QCursor::pos();
    // Outside the window counts as transparent too. With the window at (100, 100) and a hole of
    // 100 by 100 at (50, 50), a pointer at (180, 170) maps to (80, 70), in the hole: transparent.
    // One at (110, 110) maps to (10, 10), in the mask: not.
    bool transparent = true;
    if (geometry().contains(pointer))
        transparent = !cutoutMask().contains(pointer - position());
    if (transparent != m_transparentToInput)
        setTransparentToInput(transparent);
}

void ZentraCutoutWindow::setTransparentToInput(bool transparent)
{
    m_transparentToInput = transparent;
    windowDesktopHints::setTransparentForInput(this, transparent);
    emit transparentToInputChanged();
}
