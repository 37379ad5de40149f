/*
 * Passes frames of the published size straight to out and holds back a differing size until enough
 * time has passed since the last change, measured with a replaceable clock.
 */
#include "video/video_size_change_limiter.h"

#include <QElapsedTimer>

namespace {

qint64 monotonicMilliseconds()
{
    // Started once, on the first call; only differences between readings matter.
    static const QElapsedTimer reference = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return reference.elapsed();
}

} // namespace

VideoSizeChangeLimiter::VideoSizeChangeLimiter(QObject* parent)
    : VideoFramePipe(parent)
    , m_clock(monotonicMilliseconds)
{
}

void VideoSizeChangeLimiter::setMaxChangesPerSecond(int maxChangesPerSecond)
{
    if (maxChangesPerSecond == m_maxChangesPerSecond)
        return;
    m_maxChangesPerSecond = maxChangesPerSecond;
    emit maxChangesPerSecondChanged(m_maxChangesPerSecond);
}

void VideoSizeChangeLimiter::setClock(Clock clock)
{
    // An empty clock restores the default.
    m_clock = clock ? std::move(clock) : Clock(monotonicMilliseconds);
}

void VideoSizeChangeLimiter::onVideoFrameReceived(QVideoFrame videoFrame)
{
    const QSize size = videoFrame.size();
    if (size == out()->videoSize()) {
        out()->setVideoFrame(videoFrame);
        return;
    }
    // With a limit of 2 the wait is 500 ms: after a change at 1000, a new size is dropped at 1500
    // and passes at 1501. The limit is tested before the division, so 0 means unlimited. Null
    // frames pass, as does the first frame after one.
    if (size.width() >= 0 && size.height() >= 0 && out()->videoFrame().isValid() && m_lastChange
        && m_maxChangesPerSecond > 0 && m_clock() - *m_lastChange <= 1000 / m_maxChangesPerSecond)
        return;
    out()->setVideoFrame(videoFrame);
    // Dropped frames never reach this line, so they do not prolong the wait.
    m_lastChange = m_clock();
}
