// The receiving end of the raw-frame graph: bound to at most one source at a
// time, it gets every frame that source publishes. Binding to a source that
// already has a picture delivers that picture at once.
#pragma once

#include "video/video_frame_source.h"

#include <QObject>
#include <QVideoFrame>

class VideoFrameSink : public QObject {
    Q_OBJECT
    Q_PROPERTY(VideoFrameSource* videoSource READ videoSource WRITE setVideoSource NOTIFY videoSourceChanged)

public:
    explicit VideoFrameSink(QObject* parent = nullptr);

    VideoFrameSource* videoSource() const { return m_source; }
    // Rebinds on every write, the same source or null included.
    void setVideoSource(VideoFrameSource* source);

signals:
    void videoSourceChanged();

public slots:
    virtual void onVideoFrameReceived(QVideoFrame videoFrame) = 0;
    void onVideoSourceDestroyed(QObject* source);

private:
    VideoFrameSource* m_source = nullptr;
};
