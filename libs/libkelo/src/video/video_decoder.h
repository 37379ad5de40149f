// The front of one remote video stream's decoding: a frame source that the
// user interface binds to video outputs. It watches the codec of the
// incoming frames, keeps a decoder for the current codec on a shared decoder
// thread, counts keyframes, and publishes the pictures its current decoder
// returns, with at most a few of them on their way at once.
#pragma once

#include "video/video_frame_data.h"
#include "video/video_frame_source.h"

#include <QString>
#include <atomic>
#include <memory>
#include <ostream>

class DecoderBase;

class VideoDecoder : public VideoFrameSource {
    Q_OBJECT
    Q_PROPERTY(VideoCodec::Type codec READ codec NOTIFY codecChanged)
    Q_PROPERTY(int fps READ fps NOTIFY fpsChanged)
    Q_PROPERTY(int keyframeCount READ keyframeCount NOTIFY keyframeCountChanged)

public:
    explicit VideoDecoder(const QString& sourceId, QObject* parent = nullptr);
    ~VideoDecoder() override;

    QString sourceId() const { return m_sourceId; }
    VideoCodec::Type codec() const { return m_codec; }
    int fps() const { return 0; }
    int keyframeCount() const { return m_keyframeCount; }
    // The current decoder (tests watch it); null while there is none.
    DecoderBase* decoder() const { return m_decoder; }
    // The most decoded pictures on their way to this object at once; the
    // newest one shown is never more than this many pictures behind.
    static constexpr int maxPicturesInFlight = 3;

signals:
    void frameSizeChanged();
    void codecChanged();
    void fpsChanged();
    void keyframeCountChanged();
    void videoDataOut(VideoFrameData videoData);

public slots:
    void videoDataIn(VideoFrameData videoData);
    void decodedFrameIn(QVideoFrame videoFrame);
    void updateFpsCounter() { }

private:
    void createDecoder();

    DecoderBase* m_decoder = nullptr;
    // Pictures the current decoder has handed on that this object has not taken yet.
    std::shared_ptr<std::atomic<int>> m_picturesInFlight;
    QString m_sourceId;
    VideoCodec::Type m_codec = VideoCodec::None;
    int m_keyframeCount = 0;
};

// "VideoDecoder[sourceId=<id>]", "VideoDecoder[null]" for none.
std::ostream& operator<<(std::ostream& os, const VideoDecoder* decoder);
