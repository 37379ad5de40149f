// The publishing end of the raw-frame graph: holds the frame published last
// and announces every new one (and, before it, a change of size). Frames are
// shared handles, so publishing never copies pixels.
#pragma once

#include <QObject>
#include <QSize>
#include <QVideoFrame>

class VideoFrameSource : public QObject {
    Q_OBJECT
    Q_PROPERTY(QSize videoSize READ videoSize NOTIFY videoSizeChanged)

public:
    explicit VideoFrameSource(QObject* parent = nullptr);

    // (-1, -1) while the current frame is null.
    QSize videoSize() const;
    QVideoFrame videoFrame() const { return m_frame; }

    // Makes |frame| the current frame (a null frame too), emits
    // videoSizeChanged when its size differs from the previous one, then
    // videoFrameChanged.
    void setVideoFrame(const QVideoFrame& frame);

signals:
    void videoFrameChanged(QVideoFrame videoFrame);
    void videoSizeChanged(QSize videoSize);

private:
    QVideoFrame m_frame;
};
