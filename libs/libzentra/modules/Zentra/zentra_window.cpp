/*
 * Extends QQuickWindow with window flags as notifying properties, placement on a reachable part of
 * a screen, and tracking of activation, pixel ratio and the topmost dialog item. The flag setters
 * share changeHints(), whose result decides whether a signal is due. A screen change runs
 * updateScreen(), which in turn refreshes the pixel ratio. Dialog counters are kept in order of
 * registration, and the topmost item is derived anew from the end of that list at each change. The
 * destructor cuts the connections to the window itself and to the counters before the base classes
 * are destroyed.
 */
#include "zentra_window.h"

#include "dialog_ref_counter.h"
#include "utils.h"

#include <QGuiApplication>
#include <QMetaType>
#include <algorithm>
#include <limits>

namespace {

// Registered once at start, so that queued connections and QMetaType::fromName
// know the enumeration by its name.
void registerWindowTypeMetaType() { qRegisterMetaType<ZentraWindow::ZentraWindowType>(); }
Q_CONSTRUCTOR_FUNCTION(registerWindowTypeMetaType)

bool fuzzyEqual(double a, double b) { return std::abs(a - b) * 1000000000000. <= std::min(std::abs(a), std::abs(b)); }

// Brings an edge computed in 64 bits back into int: 2147483650 becomes 2147483647.
int clampToInt(qint64 value)
{
    return int(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// |size| at |topLeft|, shrunk where its far edge would pass the integer range.
QRect rectAt(QPoint topLeft, QSize size)
{
    // QRect keeps its last column and row, hence the -1: x = 100 with width 50 ends at 149. With x
    // = 2147483600 and width 100 the edge is clamped, which leaves a width of 48.
    const qint64 right = qint64(topLeft.x()) + size.width() - 1;
    const qint64 bottom = qint64(topLeft.y()) + size.height() - 1;
    return QRect(topLeft, QPoint(clampToInt(right), clampToInt(bottom)));
}

// All four edges count as inside, to match QRect's inclusive right() and bottom().
bool containsWithEdges(qint64 left, qint64 top, qint64 right, qint64 bottom, qint64 x, qint64 y)
{
    return x >= left && x <= right && y >= top && y <= bottom;
}

} // namespace

ZentraWindow::ZentraWindow(QWindow* parent)
    : QQuickWindow(parent)
{
    // This hint switches off the platform's default title bar set, so each wanted part has to be
    // named in the steps below.
    setFlag(Qt::CustomizeWindowHint);
    if (!hasHint(Qt::WindowTitleHint)) {
        setFlag(Qt::WindowTitleHint);
        emit windowFlagEnableTitleChanged(true);
    }
    if (!hasHint(Qt::WindowSystemMenuHint)) {
        setFlag(Qt::WindowSystemMenuHint);
        emit windowFlagEnableSystemMenuChanged(true);
    }
    if (!hasHint(Qt::WindowCloseButtonHint)) {
        setFlag(Qt::WindowCloseButtonHint);
        emit windowFlagEnableCloseButtonChanged(true);
    }
    // The two buttons are handled as a pair: if either is missing, both are set.
    if (!windowFlagEnableMinMaxButtons()) {
        setFlags(flags() | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
        emit windowFlagEnableMinMaxButtonsChanged(true);
    }
    if (!hasHint(Qt::WindowFullscreenButtonHint)) {
        setFlag(Qt::WindowFullscreenButtonHint);
        emit windowFlagEnableFullscreenButtonChanged(true);
    }

    // The handles are kept so that the destructor can end exactly these connections. The repaint
    // on a width change is queued, so it is asked for after the resize has been dealt with.
    m_selfConnections = {
        connect(this, &QWindow::screenChanged, this, &ZentraWindow::updateScreen),
        connect(this, &QWindow::widthChanged, this, &QQuickWindow::update, Qt::QueuedConnection),
        connect(this, &QQuickWindow::activeFocusItemChanged, this, &ZentraWindow::trackActivation),
    };
    // The screen the window starts on is announced by no signal after the connection above, so it
    // is taken here, along with its pixel ratio.
    updateScreen();
}

ZentraWindow::~ZentraWindow()
{
    // The base destructors run after this class's members are gone, and a signal they raise, such
    // as a focus change, must not reach these methods any more.
    disconnectAll(m_selfConnections);
    // The counters forget this window here; none of them calls it afterwards,
    // not even when a dialog goes with the window's items further down.
    emit zentraWindowClosing();
    // The loop starts after the closing signal, so a counter that a handler unregisters is already
    // off the list. One registered twice is disconnected twice, which does no harm.
    for (DialogRefCounter* counter : std::as_const(m_dialogCounters))
        counter->disconnect(this);
    m_dialogCounters.clear();
}

bool ZentraWindow::event(QEvent* event)
{
    // Qt Quick's threaded render loop lets go of a window only in
    // QQuickWindow's own destructor, once the destructors above it have run:
    // a window deleted while shown would be drawn and swapped by its render
    // thread while it is being taken apart. Hidden first, while it is whole,
    // its render thread has stopped drawing it before the destruction begins.
    if (event->type() == QEvent::DeferredDelete && isVisible())
        hide();
    // The event is passed on in every case, because QObject's handler is what carries out the
    // deferred deletion.
    return QQuickWindow::event(event);
}

void ZentraWindow::disconnectAll(QList<QMetaObject::Connection>& connections)
{
    for (const QMetaObject::Connection& connection : connections)
        QObject::disconnect(connection);
    connections.clear();
}

// Sets or clears |hints| when the wanted state differs from |current|, and returns whether it did,
// so that callers emit only on a change. All other flags, the window type among them, are kept.
bool ZentraWindow::changeHints(Qt::WindowFlags hints, bool on, bool current)
{
    if (on == current)
        return false;
    setFlags(on ? flags() | hints : flags() & ~hints);
    return true;
}

void ZentraWindow::setWindowFlagEnableTitle(bool enable)
{
    if (changeHints(Qt::WindowTitleHint, enable, windowFlagEnableTitle()))
        emit windowFlagEnableTitleChanged(enable);
}

void ZentraWindow::setWindowFlagEnableFullscreenButton(bool enable)
{
    if (changeHints(Qt::WindowFullscreenButtonHint, enable, windowFlagEnableFullscreenButton()))
        emit windowFlagEnableFullscreenButtonChanged(enable);
}

void ZentraWindow::setWindowFlagEnableSystemMenu(bool enable)
{
    if (changeHints(Qt::WindowSystemMenuHint, enable, windowFlagEnableSystemMenu()))
        emit windowFlagEnableSystemMenuChanged(enable);
}

bool ZentraWindow::windowFlagEnableMinMaxButtons() const
{
    // With only one of the buttons present this is false, so enabling the pair still adds the
    // missing one.
    return hasHint(Qt::WindowMinimizeButtonHint) && hasHint(Qt::WindowMaximizeButtonHint);
}

void ZentraWindow::setWindowFlagEnableMinMaxButtons(bool enable)
{
    if (changeHints(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint, enable,
            windowFlagEnableMinMaxButtons()))
        emit windowFlagEnableMinMaxButtonsChanged(enable);
}

void ZentraWindow::setWindowFlagEnableCloseButton(bool enable)
{
    if (changeHints(Qt::WindowCloseButtonHint, enable, windowFlagEnableCloseButton()))
        emit windowFlagEnableCloseButtonChanged(enable);
}

void ZentraWindow::setWindowFlagFramelessWindow(bool frameless)
{
    if (changeHints(Qt::FramelessWindowHint, frameless, windowFlagFramelessWindow()))
        emit windowFlagFramelessWindowChanged(frameless);
}

void ZentraWindow::setWindowFlagNoDropShadow(bool noShadow)
{
    if (changeHints(Qt::NoDropShadowWindowHint, noShadow, windowFlagNoDropShadow()))
        emit windowFlagNoDropShadowChanged(noShadow);
}

void ZentraWindow::setWindowFlagStaysOnTop(bool onTop)
{
    if (changeHints(Qt::WindowStaysOnTopHint, onTop, windowFlagStaysOnTop()))
        emit windowFlagStaysOnTopChanged(onTop);
}

void ZentraWindow::setWindowFlagAcceptsFocus(bool accepts)
{
    // Qt's flag has the opposite sense, so both the wanted and the current state are negated,
    // while the signal carries the caller's value.
    if (changeHints(Qt::WindowDoesNotAcceptFocus, !accepts, !windowFlagAcceptsFocus()))
        emit windowFlagAcceptsFocusChanged(accepts);
}

ZentraWindow::ZentraWindowType ZentraWindow::windowType() const
{
    // A popout has the Qt type Dialog, which the flags alone cannot tell from a plain dialog, so
    // m_popout is asked first. Any type other than ToolTip reads as Window.
    if (m_popout)
        return Popout;
    if ((flags() & Qt::WindowType_Mask) == Qt::ToolTip)
        return ToolTip;
    return Window;
}

void ZentraWindow::setWindowType(ZentraWindowType type)
{
    if (type == windowType())
        return;
    m_popout = false;
    Qt::WindowFlags kind = Qt::Window;
    if (type == Popout) {
        kind = Qt::Dialog;
        m_popout = true;
    } else if (type == ToolTip) {
        kind = Qt::ToolTip;
    }
    // The old type bits are cleared first, since types share bits and a mere OR could add up to a
    // third type. The hints survive the change.
    setFlags((flags() & ~Qt::WindowType_Mask) | kind);
    emit windowTypeChanged();
}

void ZentraWindow::raiseAndActivateWindow()
{
    raise();
    requestActivate();
}

// Works on plain rectangles and returns the geometry with the index of its best matching screen.
// The geometry comes back unchanged when there is no match (a negative index) or when the title
// strip touches any screen; otherwise it is moved onto the matching screen.
ZentraWindow::Placement ZentraWindow::placeOnScreens(
    const QRect& geometry, const QList<QRect>& screens, const QMargins& margins)
{
    Placement placement { geometry, utils::bestMatchingRect(geometry, screens.constData(), int(screens.size())) };
    if (placement.screen < 0)
        return placement;

    // The strip where a native title bar would be, 16 to 7 rows above the top:
    // a window that can be grabbed there stays where it is.
    const qint64 stripTop = qint64(geometry.top()) - 16;
    // A top of 30 gives rows 14 to 23. A window at top 0 on a single screen starting at 0 has rows
    // -16 to -7, which lie off it, so it is moved.
    const qint64 stripBottom = qint64(geometry.top()) - 7;
    for (const QRect& screen : screens)
        if (geometry.left() <= geometry.right() && screen.isValid() && geometry.left() <= screen.right()
            && screen.left() <= geometry.right() && stripTop <= screen.bottom() && screen.top() <= stripBottom)
            return placement;

    const QRect& target = screens.at(placement.screen);
    // The margins leave room for the frame to the left and above. Only the top left corner has to
    // fit, so the right and bottom edges have no margin.
    const qint64 left = qint64(target.left()) + margins.left();
    const qint64 top = qint64(target.top()) + margins.top();
    const qint64 right = target.right();
    const qint64 bottom = target.bottom();
    // Ordered by how much of the wanted position survives: all of it, then the row, then the
    // column. On a 1920 by 1080 screen at the origin with margins of 1 left and 30 above, (3000,
    // 500) becomes (1, 500) and (200, 0) becomes (200, 30).
    const QPoint candidates[] = {
        geometry.topLeft(),
        QPoint(clampToInt(left), geometry.top()),
        QPoint(geometry.left(), clampToInt(top)),
    };
    // The corner of the usable area is the fallback when both coordinates lie outside.
    QPoint topLeft(clampToInt(left), clampToInt(top));
    for (const QPoint& candidate : candidates) {
        if (containsWithEdges(left, top, right, bottom, candidate.x(), candidate.y())) {
            topLeft = candidate;
            break;
        }
    }
    // The size is kept even if it is larger than the screen.
    placement.geometry = rectAt(topLeft, geometry.size());
    return placement;
}

QRect ZentraWindow::setGeometryAndScreen(const QRect& geometry)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    QList<QRect> areas;
    areas.reserve(screens.size());
    for (const QScreen* screen : screens)
        areas.append(screen->availableGeometry());
    // |areas| is filled in the order of |screens|, so the returned index is valid for both lists.
    const Placement placement = placeOnScreens(geometry, areas, frameMargins());
    setGeometry(placement.geometry);
    if (placement.screen >= 0)
        setScreen(screens.at(placement.screen));
    return placement.geometry;
}

bool ZentraWindow::wasRecentlyActivated(double sinceMs) const
{
    // A window that was never activated has an invalid stamp and gives false. A positive |sinceMs|
    // lengthens the period, so 200 accepts 200 ms more; a negative one counts as 0.
    return m_activationStamp.isValid()
        && static_cast<double>(m_activationStamp.elapsed()) < static_cast<double>(recentActivationMs) + std::max(sinceMs, 0.0);
}

void ZentraWindow::trackActivation()
{
    const bool active = isActive();
    // Only the step from inactive to active restarts the stamp. Focus moving between items of an
    // already active window comes through here too and must not renew it.
    if (active != m_lastActive && active)
        m_activationStamp.restart();
    m_lastActive = active;
}

void ZentraWindow::updateScreen()
{
    QScreen* current = QWindow::screen();
    if (current == m_trackedScreen)
        return;
    // The screen left behind must no longer trigger updateDevicePixelRatio().
    if (m_trackedScreen)
        m_trackedScreen->disconnect(this);
    // Stored before the signal, so that a nested call for the same screen returns at the
    // comparison above.
    m_trackedScreen = current;
    // QScreen has no change signal for its pixel ratio, so a change of its physical density is the
    // cue to read the ratio again.
    if (current)
        connect(current, &QScreen::physicalDotsPerInchChanged, this, &ZentraWindow::updateDevicePixelRatio);
    emit screenChanged(current);
    updateDevicePixelRatio();
}

void ZentraWindow::updateDevicePixelRatio()
{
    const double ratio = m_trackedScreen ? m_trackedScreen->devicePixelRatio() : 1.0;
    // The tolerance is relative, about one part in 10^12: rounding noise is ignored, while a step
    // from 1.25 to 1.5 is reported.
    if (fuzzyEqual(ratio, m_devicePixelRatio))
        return;
    m_devicePixelRatio = ratio;
    emit devicePixelRatioChanged(ratio);
}

// ---- dialogs ------------------------------------------------------------

void ZentraWindow::registerDialogRefCounter(DialogRefCounter* dialogRefCounter)
{
    if (!dialogRefCounter)
        return;
    // The same counter may be appended more than once. The unique connection below still makes one
    // item change cause one update.
    m_dialogCounters.append(dialogRefCounter);
    connect(dialogRefCounter, &DialogRefCounter::itemChanged, this, &ZentraWindow::updateTopmostPopupContentItem,
        Qt::UniqueConnection);
    updateTopmostPopupContentItem();
    emit dialogCountChanged();
}

void ZentraWindow::unregisterDialogRefCounter(DialogRefCounter* dialogRefCounter)
{
    if (!dialogRefCounter)
        return;
    // removeOne() takes the earliest entry: from A, B, A it leaves B, A, so A stays topmost.
    m_dialogCounters.removeOne(dialogRefCounter);
    dialogRefCounter->disconnect(this);
    // A counter registered twice keeps its other entry, which still follows its item.
    if (m_dialogCounters.contains(dialogRefCounter))
        connect(dialogRefCounter, &DialogRefCounter::itemChanged, this,
            &ZentraWindow::updateTopmostPopupContentItem, Qt::UniqueConnection);
    // The topmost item is settled before the count is announced, so a handler of
    // dialogCountChanged finds it up to date.
    updateTopmostPopupContentItem();
    emit dialogCountChanged();
}

void ZentraWindow::updateTopmostPopupContentItem()
{
    QQuickItem* topmost = nullptr;
    // Walks from the latest registration back and skips counters without an item: with items X,
    // null the result is X, and with none at all it is null.
    for (auto c = m_dialogCounters.crbegin(); c != m_dialogCounters.crend() && !topmost; ++c)
        topmost = (*c)->item();
    if (topmost == m_topmostPopupContentItem)
        return;
    m_topmostPopupContentItem = topmost;
    emit topmostPopupContentItemChanged();
}
