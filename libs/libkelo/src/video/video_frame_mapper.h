// Maps a frame for reading or writing for as long as the mapper lives and
// unmaps it on every way out of the scope, exceptions included. A frame that
// cannot be mapped, or whose mapping holds no bytes, is refused with a
// flog::exception and leaves no mapper behind.
#pragma once

#include <QVideoFrame>

class VideoFrameMapper {
public:
    VideoFrameMapper(QVideoFrame frame, QVideoFrame::MapMode mode);
    ~VideoFrameMapper();
    VideoFrameMapper(const VideoFrameMapper&) = delete;
    VideoFrameMapper& operator=(const VideoFrameMapper&) = delete;

    static VideoFrameMapper forReading(QVideoFrame frame)
    {
        return VideoFrameMapper(std::move(frame), QVideoFrame::ReadOnly);
    }
    static VideoFrameMapper forWriting(QVideoFrame frame)
    {
        return VideoFrameMapper(std::move(frame), QVideoFrame::WriteOnly);
    }

    // The mapped frame: its planes, bits and strides.
    QVideoFrame& frame() { return m_frame; }
    const QVideoFrame& frame() const { return m_frame; }

private:
    QVideoFrame m_frame;
};
