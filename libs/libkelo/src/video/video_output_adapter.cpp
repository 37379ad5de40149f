#include "video/video_output_adapter.h"

#include "flog.h"

#include <QVariant>
#include <QVideoSink>

#include <utility>

VideoOutputAdapter::VideoOutputAdapter(QObject* parent)
    : VideoFrameSink(parent)
    , m_timer(this)
{
}

void VideoOutputAdapter::setVideoOutput(QObject* videoOutput)
{
    if (videoOutput == m_videoOutput)
        return;
    if (m_videoOutput)
        disconnect(m_videoOutput, nullptr, this, nullptr);
    m_videoOutput = videoOutput;
    m_videoSink = nullptr;
    if (m_videoOutput) {
        const QVariant sink = m_videoOutput->property("videoSink");
        if (sink.canConvert<QVideoSink*>())
            m_videoSink = sink.value<QVideoSink*>();
        releaseSinkContext();
        connect(m_videoOutput, &QObject::destroyed, this, &VideoOutputAdapter::onVideoOutputDestroyed);
    }
    m_lastFrame = QVideoFrame();
    m_frameShown = false;
    emit videoOutputChanged();
}

void VideoOutputAdapter::update()
{
    if (!m_videoSink)
        return;
    releaseSinkContext();
    m_videoSink->setVideoFrame(m_lastFrame);
}

void VideoOutputAdapter::releaseSinkContext()
{
    // The item gives its sink the window's graphics context whenever it enters a
    // window or the window's scene graph starts (the latter on the render thread
    // while this thread waits in the sync), and the multimedia backend then makes
    // a GL context of its own for the sink, with two threads, for a pipeline that
    // would render into it. Our frames are in memory and the item uploads them
    // with its window's context: the sink's context is never used, and under a
    // software driver each one costs some megabytes. Dropping the context frees it.
    if (m_videoSink && m_videoSink->rhi())
        m_videoSink->setRhi(nullptr);
}

void VideoOutputAdapter::wasmUpdateTimerDueToMaxFPSChange()
{
    if (m_wasmMaxFPS >= 1)
        m_timer.start(1000 / m_wasmMaxFPS);
    else
        m_timer.stop();
}

void VideoOutputAdapter::onVideoFrameReceived(QVideoFrame videoFrame)
{
    m_lastFrame = videoFrame;
    if (!m_videoSink)
        return;
    releaseSinkContext();
    m_videoSink->setVideoFrame(m_lastFrame);
    if (!std::exchange(m_frameShown, true)) {
        FLOG_DEBUG << "first video frame handed to its output" << flog::makeField("obj", static_cast<const void*>(this))
                   << flog::makeField("width", videoFrame.width()) << flog::makeField("height", videoFrame.height());
    }
}

void VideoOutputAdapter::onVideoOutputDestroyed(QObject* obj)
{
    if (obj != m_videoOutput)
        return;
    m_videoOutput = nullptr;
    m_videoSink = nullptr;
    emit videoOutputChanged();
}
