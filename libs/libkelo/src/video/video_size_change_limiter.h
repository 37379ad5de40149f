// A pipe that lets the frame size change at most maxChangesPerSecond times
// per second: a frame of a new size that comes too soon after the last change
// is dropped, frames of the published size always pass. Placed before an
// encoder, where every size change costs a keyframe.
#pragma once

#include "video/video_frame_pipe.h"

#include <QtGlobal>
#include <functional>
#include <optional>

class VideoSizeChangeLimiter : public VideoFramePipe {
    Q_OBJECT
    Q_PROPERTY(
        int maxChangesPerSecond READ maxChangesPerSecond WRITE setMaxChangesPerSecond NOTIFY maxChangesPerSecondChanged)

public:
    // Milliseconds of a monotonic clock.
    using Clock = std::function<qint64()>;

    explicit VideoSizeChangeLimiter(QObject* parent = nullptr);

    int maxChangesPerSecond() const { return m_maxChangesPerSecond; }
    void setMaxChangesPerSecond(int maxChangesPerSecond);

    // Replaces the stopwatch's clock (tests step it by hand).
    void setClock(Clock clock);

signals:
    void maxChangesPerSecondChanged(int maxChangesPerSecond);

public slots:
    void onVideoFrameReceived(QVideoFrame videoFrame) override;

private:
    int m_maxChangesPerSecond = 0;
    Clock m_clock;
    std::optional<qint64> m_lastChange; // not started while empty
};
