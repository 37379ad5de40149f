/*
 * Logs the first frame in which each named Qt Quick item is drawn, the first in which it is fully
 * opaque, and the time of the swap that presents the first appearance. Windows are picked up in
 * the constructor or on their Show event. For each frame, a name found on the GUI thread passes
 * from aboutToSync to synchronised and is then logged at the swap. These lists are shared with the
 * render thread, so m_swaps is touched only under m_swapLock.
 */
#include "frame_item_watch.h"

#include "flog.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QMutexLocker>
#include <QRectF>

#include <chrono>
#include <utility>

namespace testtrust {

namespace {

// Searches depth first, the item itself before its children, so of several items with the same
// name the first in child order wins. The item must not be null.
QQuickItem* findItem(QQuickItem* item, const QString& name)
{
    if (item->objectName() == name)
        return item;
    const QList<QQuickItem*> children = item->childItems();
    for (QQuickItem* child : children) {
        if (QQuickItem* found = findItem(child, name))
            return found;
    }
    return nullptr;
}

// The opacity the item is drawn with: its own times its ancestors'.
double combinedOpacity(const QQuickItem* item)
{
    // An opaque item inside a parent at 0.5 gives 0.5: it counts as shown, but not yet as fully
    // shown.
    double opacity = 1.0;
    for (; item; item = item->parentItem())
        opacity *= item->opacity();
    return opacity;
}

QString accessibleName(QQuickItem* item)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(item);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

} // namespace

// The application object must exist already, as the event filter is installed on it.
FrameItemWatch::FrameItemWatch(QStringList objectNames, QObject* parent)
    : QObject(parent)
    , m_names(std::move(objectNames))
{
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (auto* quick = qobject_cast<QQuickWindow*>(window))
            watchWindow(quick);
    }
    // A window made later is seen when it is shown, before its first frame.
    QCoreApplication::instance()->installEventFilter(this);
}

bool FrameItemWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show) {
        if (auto* window = qobject_cast<QQuickWindow*>(watched))
            watchWindow(window);
    }
    return QObject::eventFilter(watched, event);
}

void FrameItemWatch::watchWindow(QQuickWindow* window)
{
    // A window hidden and shown again sends Show again; a second set of connections would count
    // each swap twice.
    if (m_windows.contains(window))
        return;
    m_windows.insert(window);
    // The pointer serves only as a key here. Dropping it lets a later window at the same address
    // be watched afresh.
    connect(window, &QObject::destroyed, this, [this, window] {
        m_windows.remove(window);
        m_frames.remove(window);
        const QMutexLocker lock(&m_swapLock);
        m_swaps.remove(window);
    });
    {
        const QMutexLocker lock(&m_swapLock);
        m_swaps.insert(window, Swaps {});
    }
    // Emitted on the window's own (GUI) thread once the frame's animations have
    // advanced and its items are polished, right before the renderer takes the
    // item state over: what is seen here is what the frame draws.
    connect(window, &QQuickWindow::afterAnimating, this, [this, window] { frameAboutToSync(window); },
        Qt::DirectConnection);
    // On the render thread (the GUI thread with the basic render loop): the
    // synchronisation that follows afterAnimating takes that frame's item
    // state, and the next swap after it presents that frame.
    connect(window, &QQuickWindow::afterSynchronizing, this, [this, window] { frameSynchronised(window); },
        Qt::DirectConnection);
    connect(window, &QQuickWindow::frameSwapped, this, [this, window] { frameSwapped(window); },
        Qt::DirectConnection);
}

void FrameItemWatch::frameSynchronised(QQuickWindow* window)
{
    const QMutexLocker lock(&m_swapLock);
    const auto swaps = m_swaps.find(window);
    if (swaps == m_swaps.end())
        return;
    // Appended, not assigned, so names from an earlier synchronisation that has had no swap yet
    // are kept.
    swaps->synchronised += swaps->aboutToSync;
    swaps->aboutToSync.clear();
}

void FrameItemWatch::frameSwapped(QQuickWindow* window)
{
    // Taken before the lock, so that waiting for it does not shift the logged time.
    const qint64 now = std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::steady_clock::now().time_since_epoch())
                           .count();
    QStringList names;
    qint64 swapped = 0;
    {
        const QMutexLocker lock(&m_swapLock);
        const auto swaps = m_swaps.find(window);
        if (swaps == m_swaps.end())
            return;
        swapped = ++swaps->swapped;
        names.swap(swaps->synchronised);
    }
    // Swap 1 is logged even without names. If swaps 2 to 4 bring none they stay silent but are
    // counted, so a name at the next is logged with swap 5.
    if (swapped > 1 && names.isEmpty())
        return;
    FLOG_INFO << "test frame swapped" << flog::makeField("steadyNs", now) << flog::makeField("swap", swapped)
              << flog::makeField("names", names.join(QLatin1Char(',')));
}

void FrameItemWatch::frameAboutToSync(QQuickWindow* window)
{
    // Counted before the exposure check, so this number can run ahead of the swap count.
    const qint64 frame = ++m_frames[window];
    if (!window->isExposed())
        return;
    for (const QString& name : std::as_const(m_names)) {
        Watched& watched = m_watched[name];
        if (watched.fully)
            continue;
        QQuickItem* item = watched.item.data();
        // The search is repeated only when the remembered item is gone or belongs to another
        // window.
        if (!item || item->window() != window)
            item = findItem(window->contentItem(), name);
        if (!item)
            continue;
        watched.item = item;
        const QRectF place = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        const double opacity = combinedOpacity(item);
        // Neither flag is set yet, so the item is looked at again in the next frame.
        if (!item->isVisible() || place.isEmpty() || opacity <= 0.0)
            continue;
        const auto withPlace = [&](flog::record& record) {
            record << flog::makeField("name", name) << flog::makeField("opacity", opacity)
                   << flog::makeField("x", place.x()) << flog::makeField("y", place.y())
                   << flog::makeField("width", place.width()) << flog::makeField("height", place.height())
                   << flog::makeField("frame", frame) << flog::makeField("accessibleName", accessibleName(item));
        };
        // An item fading in at 0.2 in frame 7 and reaching 1.0 in frame 12 gives one line for
        // each; one that appears opaque gives both in the same frame.
        if (!watched.shown) {
            watched.shown = true;
            withPlace(FLOG_INFO << "test frame shows item");
            const QMutexLocker lock(&m_swapLock);
            m_swaps[window].aboutToSync.append(name);
        }
        if (opacity >= 1.0) {
            watched.fully = true;
            withPlace(FLOG_INFO << "test frame shows item fully");
        }
    }
}

FrameItemWatch* frameItemWatchFromEnvironment(QObject* parent)
{
    // Empty parts are skipped: "a,,b" watches a and b.
    const QString names = qEnvironmentVariable("CORVANE_TEST_FRAME_ITEMS");
    if (names.isEmpty())
        return nullptr;
    return new FrameItemWatch(names.split(QLatin1Char(','), Qt::SkipEmptyParts), parent);
}

} // namespace testtrust
