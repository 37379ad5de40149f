#include "frame_item_watch.h"

#include "flog.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRectF>

#include <utility>

namespace testtrust {

namespace {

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
    if (m_windows.contains(window))
        return;
    m_windows.insert(window);
    connect(window, &QObject::destroyed, this, [this, window] {
        m_windows.remove(window);
        m_frames.remove(window);
    });
    // Emitted on the window's own (GUI) thread once the frame's animations have
    // advanced and its items are polished, right before the renderer takes the
    // item state over: what is seen here is what the frame draws.
    connect(window, &QQuickWindow::afterAnimating, this, [this, window] { frameAboutToSync(window); },
        Qt::DirectConnection);
}

void FrameItemWatch::frameAboutToSync(QQuickWindow* window)
{
    const qint64 frame = ++m_frames[window];
    if (!window->isExposed())
        return;
    for (const QString& name : std::as_const(m_names)) {
        Watched& watched = m_watched[name];
        if (watched.fully)
            continue;
        QQuickItem* item = watched.item.data();
        if (!item || item->window() != window)
            item = findItem(window->contentItem(), name);
        if (!item)
            continue;
        watched.item = item;
        const QRectF place = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        const double opacity = combinedOpacity(item);
        if (!item->isVisible() || place.isEmpty() || opacity <= 0.0)
            continue;
        const auto withPlace = [&](flog::record& record) {
            record << flog::makeField("name", name) << flog::makeField("opacity", opacity)
                   << flog::makeField("x", place.x()) << flog::makeField("y", place.y())
                   << flog::makeField("width", place.width()) << flog::makeField("height", place.height())
                   << flog::makeField("frame", frame) << flog::makeField("accessibleName", accessibleName(item));
        };
        if (!watched.shown) {
            watched.shown = true;
            withPlace(FLOG_INFO << "test frame shows item");
        }
        if (opacity >= 1.0) {
            watched.fully = true;
            withPlace(FLOG_INFO << "test frame shows item fully");
        }
    }
}

FrameItemWatch* frameItemWatchFromEnvironment(QObject* parent)
{
    const QString names = qEnvironmentVariable("CORVANE_TEST_FRAME_ITEMS");
    if (names.isEmpty())
        return nullptr;
    return new FrameItemWatch(names.split(QLatin1Char(','), Qt::SkipEmptyParts), parent);
}

} // namespace testtrust
