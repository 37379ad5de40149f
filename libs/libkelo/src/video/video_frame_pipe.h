// A sink that republishes the frames it chooses on a source of its own, out.
#pragma once

#include "video/video_frame_sink.h"
#include "video/video_frame_source.h"

class VideoFramePipe : public VideoFrameSink {
    Q_OBJECT
    Q_PROPERTY(VideoFrameSource* out READ out CONSTANT)

public:
    explicit VideoFramePipe(QObject* parent = nullptr);

    VideoFrameSource* out() { return &m_out; }

private:
    VideoFrameSource m_out;
};
