/*
 * Keeps the newest frame in a single slot and lets the event loop pass it to the callback, so a
 * burst of frames costs one callback.
 */
#include "capture/video_frame_queue_eliminator.h"

VideoFrameQueueEliminator::VideoFrameQueueEliminator(QObject* parent)
    : QObject(parent)
{
    connect(this, &VideoFrameQueueEliminator::readyToProcess, this, &VideoFrameQueueEliminator::processPending,
        Qt::QueuedConnection);
}

void VideoFrameQueueEliminator::setProcessCallback(ProcessCallback callback) { m_callback = std::move(callback); }

void VideoFrameQueueEliminator::enqueueFrame(const QVideoFrame& frame)
{
    m_pending = frame;
    if (frame.isValid())
        emit readyToProcess();
}

void VideoFrameQueueEliminator::processPending()
{
    const QVideoFrame frame = m_pending;
    // Emptied before the callback runs, so a frame enqueued during it is kept; the other queued
    // signals of a burst find an invalid frame and do nothing.
    m_pending = QVideoFrame();
    if (frame.isValid() && m_callback)
        m_callback(frame);
}
