/*
 * Builds Qt drag events and sends them synchronously to a window. A test calls enter() first,
 * since it stores the addresses from which move() and drop() build their data again; leave() needs
 * none, and no call clears them.
 */
#include "file_drops.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <memory>

namespace {

// The caller owns the result. The events only point to it, so it has to live until sendEvent() has
// returned and the acceptance is read.
QMimeData* mimeDataOf(const QStringList& urls)
{
    auto* data = new QMimeData;
    if (urls.isEmpty()) {
        data->setText(QStringLiteral("no addresses"));
        return data;
    }
    QList<QUrl> list;
    for (const QString& url : urls)
        list << QUrl(url);
    data->setUrls(list);
    return data;
}

} // namespace

bool FileDrops::enter(QQuickWindow* window, QPointF position, const QStringList& urls)
{
    if (!window)
        return false;
    // Kept even if the window refuses the drag, so a following move() or drop() still carries
    // these addresses.
    m_urls = urls;
    std::unique_ptr<QMimeData> data(mimeDataOf(m_urls));
    QDragEnterEvent event(position.toPoint(), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &event);
    return event.isAccepted();
}

bool FileDrops::move(QQuickWindow* window, QPointF position)
{
    if (!window)
        return false;
    std::unique_ptr<QMimeData> data(mimeDataOf(m_urls));
    QDragMoveEvent event(position.toPoint(), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &event);
    return event.isAccepted();
}

bool FileDrops::drop(QQuickWindow* window, QPointF position)
{
    if (!window)
        return false;
    std::unique_ptr<QMimeData> data(mimeDataOf(m_urls));
    QDropEvent event(position, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &event);
    return event.isAccepted();
}

void FileDrops::leave(QQuickWindow* window)
{
    if (!window)
        return;
    QDragLeaveEvent event;
    QCoreApplication::sendEvent(window, &event);
}
