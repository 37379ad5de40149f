/*
 * Keeps a border window on the screen with the chosen index. place() decides both position and
 * visibility, and runs when screens are added or removed, when the index changes and when the
 * tracked screen's available geometry changes. Border, colour, opacity and title live in the
 * widget itself, and the getters read them back from there. updateFramePosition() separately moves
 * the native window to the tracked screen, waiting for that window if need be.
 */
#include "zentra_screen_frame.h"

#include "utils.h"
#include "window_desktop_hints.h"

#include <QGuiApplication>
#include <QTimer>
#include <QWindow>
#include <cmath>

namespace {

// Equal when the values shifted by one differ by at most a 10^-12 part.
bool fuzzyEqualShifted(double a, double b)
{
    // The shift makes a relative comparison usable near zero: 0 and 1e-14 count as equal, while
    // unshifted the smaller magnitude would be 0 and allow no difference.
    const double x = a + 1.0;
    const double y = b + 1.0;
    return std::abs(x - y) * 1000000000000. <= std::min(std::abs(x), std::abs(y));
}

} // namespace

ZentraScreenFrame::ZentraScreenFrame(QObject* parent)
    : QObject(parent)
    , m_frame(std::make_unique<utils::BorderedFrame>())
{
    m_frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_frame->setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowTransparentForInput
        | Qt::WindowDoesNotAcceptFocus);
    m_frame->setWindowFlags(m_frame->windowFlags() | Qt::Dialog);
    m_frame->setAttribute(Qt::WA_TranslucentBackground);

    connect(qGuiApp, &QGuiApplication::screenAdded, this, &ZentraScreenFrame::place);
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &ZentraScreenFrame::place);
    // setScreenIndex() does not call place() itself; this connection does the move.
    connect(this, &ZentraScreenFrame::screenIndexChanged, this, &ZentraScreenFrame::place);
}

ZentraScreenFrame::~ZentraScreenFrame() = default;

// The pen is twice as wide as the border: size 4 is stored as width 8 and read back as 4.
int ZentraScreenFrame::borderSize() const { return m_frame->pen().width() / 2; }

void ZentraScreenFrame::setBorderSize(int size)
{
    if (size == borderSize())
        return;
    QPen pen = m_frame->pen();
    pen.setWidth(size * 2);
    m_frame->setPen(pen);
    emit borderSizeChanged(size);
}

double ZentraScreenFrame::opacity() const { return m_frame->windowOpacity(); }

void ZentraScreenFrame::setOpacity(double opacity)
{
    if (fuzzyEqualShifted(opacity, this->opacity()))
        return;
    m_frame->setWindowOpacity(opacity);
    emit opacityChanged(opacity);
}

QColor ZentraScreenFrame::color() const { return m_frame->pen().color(); }

void ZentraScreenFrame::setColor(const QColor& color)
{
    if (color == this->color())
        return;
    QPen pen = m_frame->pen();
    pen.setColor(color);
    m_frame->setPen(pen);
    emit colorChanged(pen.color());
}

// An index without a screen is kept, not refused. With two screens, index 2 hides the frame until
// a third is added and place() runs again.
void ZentraScreenFrame::setScreenIndex(int index)
{
    if (index == m_screenIndex)
        return;
    m_screenIndex = index;
    emit screenIndexChanged();
}

QString ZentraScreenFrame::title() const { return m_frame->windowTitle(); }

void ZentraScreenFrame::setTitle(const QString& title)
{
    if (title == this->title())
        return;
    m_frame->setWindowTitle(title);
    emit titleChanged(title);
}

void ZentraScreenFrame::place()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    QScreen* screen = m_screenIndex >= 0 && m_screenIndex < screens.size() ? screens.at(m_screenIndex) : nullptr;
    if (screen != m_trackedScreen) {
        if (m_trackedScreen)
            m_trackedScreen->disconnect(this);
        m_trackedScreen = screen;
        if (screen)
            connect(screen, &QScreen::availableGeometryChanged, this, &ZentraScreenFrame::place);
    }
    // Hidden first, so the early return below leaves no frame on a screen that is gone or in a
    // restricted session.
    m_frame->hide();
    if (!screen || utils::displaySessionInfo().isRestricted())
        return;
    m_frame->setGeometry(screen->geometry());
    // Above other windows through its flags. On every desktop: the wish is a
    // property before the window is mapped (the window manager reads it at the
    // map), and a request once it is.
    m_frame->winId();
    // windowHandle() has a window to return before the first show() because winId() has just
    // forced the native one to be created.
    windowDesktopHints::showOnAllDesktops(m_frame->windowHandle());
    m_frame->show();
    windowDesktopHints::showOnAllDesktops(m_frame->windowHandle());
}

// Without a native window it tries again every 100 ms, fully transparent meanwhile, and gives up
// after 10 retries, about one second.
void ZentraScreenFrame::updateFramePosition(int retryCount)
{
    QWindow* window = m_frame->windowHandle();
    if (!window) {
        if (retryCount >= maxRetries) {
            m_frame->setWindowOpacity(1.0);
            return;
        }
        m_frame->setWindowOpacity(0.0);
        // With this object as the context, a pending retry is dropped when the object is
        // destroyed.
        QTimer::singleShot(retryInterval, this, [this, retryCount] { updateFramePosition(retryCount + 1); });
        return;
    }
    // Not placed on any screen: it stays hidden where it is.
    if (!m_trackedScreen)
        return;
    window->setScreen(m_trackedScreen);
    window->setFramePosition(m_trackedScreen->geometry().topLeft());
    m_frame->setWindowOpacity(1.0);
}
