/*
 * Binds a sink to a source through two connections, one for new frames and one for the source's
 * destruction, which clears the pointer.
 */
#include "video/video_frame_sink.h"

#include "flog.h"

VideoFrameSink::VideoFrameSink(QObject* parent)
    : QObject(parent)
{
}

void VideoFrameSink::setVideoSource(VideoFrameSource* source)
{
    // Dropping both old connections first keeps a rebind to the same source from delivering each
    // frame twice.
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (m_source) {
        connect(m_source, &QObject::destroyed, this, &VideoFrameSink::onVideoSourceDestroyed);
        connect(m_source, &VideoFrameSource::videoFrameChanged, this, &VideoFrameSink::onVideoFrameReceived);
        // A sink bound to a running source shows its picture without waiting
        // for the next frame.
        const QVideoFrame current = m_source->videoFrame();
        if (current.isValid())
            onVideoFrameReceived(current);
    }
    emit videoSourceChanged();
}

void VideoFrameSink::onVideoSourceDestroyed(QObject* source)
{
    // Only the pointer is compared, as the source is already being destroyed. Clearing it keeps a
    // later setVideoSource from disconnecting a dead object.
    if (source == m_source) {
        m_source = nullptr;
        emit videoSourceChanged();
        return;
    }
    FLOG_ERROR << "VideoFrameSink received a source destroyed signal from an unknown source!"
               << flog::makeField("obj", this) << flog::makeField("signalFrom", static_cast<const void*>(source))
               << flog::makeField("ourSource", m_source);
}
