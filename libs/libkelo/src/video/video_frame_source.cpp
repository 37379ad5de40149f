/*
 * Stores the latest frame and tells listeners about it.
 */
#include "video/video_frame_source.h"

VideoFrameSource::VideoFrameSource(QObject* parent)
    : QObject(parent)
{
}

QSize VideoFrameSource::videoSize() const { return m_frame.size(); }

void VideoFrameSource::setVideoFrame(const QVideoFrame& frame)
{
    const QSize previous = m_frame.size();
    // Stored before either signal, so slots that read videoFrame() or videoSize() get the new
    // state.
    m_frame = frame;
    const QSize current = m_frame.size();
    if (current != previous)
        emit videoSizeChanged(current);
    emit videoFrameChanged(m_frame);
}
