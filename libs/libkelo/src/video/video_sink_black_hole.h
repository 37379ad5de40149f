// A sink that logs each frame it receives and drops it.
#pragma once

#include "video/video_frame_sink.h"

class VideoSinkBlackHole : public VideoFrameSink {
    Q_OBJECT

public:
    explicit VideoSinkBlackHole(QObject* parent = nullptr);

public slots:
    void onVideoFrameReceived(QVideoFrame videoFrame) override;
};
