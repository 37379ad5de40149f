// The QML element that turns a raw video source into encoded frames. While
// enabled with a usable codec it owns one VP8/VP9 encoder on an encoding
// thread of its own, reached only through signal connections: frames,
// bitrate, frame rate, tuning values and keyframe requests go to it, encoded
// frames and keyframe notices come back. Every codec change and every switch
// to enabled builds a new encoder; the frames of the first initialDelay
// milliseconds after each start are dropped. The initial delay and the
// encoders' keyframe timing read one clock. The streams take its frames as an
// EncodedFrameSource.
#pragma once

#include "transport/encoded_frame_source.h"
#include "video/encoder_properties.h"
#include "video/video_frame_data.h"
#include "video/video_frame_sink.h"
#include "video/vpx_config.h"

#include <chrono>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

class EncoderBase;

class VideoEncoder : public VideoFrameSink, public EncodedFrameSource {
    Q_OBJECT
    Q_INTERFACES(EncodedFrameSource)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(VideoCodec::Type codec READ codec WRITE setCodec NOTIFY codecChanged)
    Q_PROPERTY(int bitrate READ bitrate WRITE setBitrate NOTIFY bitrateChanged)
    Q_PROPERTY(int fps READ fps WRITE setFps NOTIFY fpsChanged)
    Q_PROPERTY(int keyframeCount READ keyframeCount NOTIFY keyframeGenerated)
    Q_PROPERTY(int keyframeRequestCount READ keyframeRequestCount NOTIFY keyframeRequestCountChanged)
    Q_PROPERTY(int initialDelay READ initialDelay WRITE setInitialDelay NOTIFY initialDelayChanged)
    Q_PROPERTY(VpxConfig* vpxConfig READ vpxConfig CONSTANT)

public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    explicit VideoEncoder(QObject* parent = nullptr);
    ~VideoEncoder() override;

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    VideoCodec::Type codec() const { return m_codec; }
    void setCodec(VideoCodec::Type codec);
    // Bit/s, kept within 500..100000000.
    int bitrate() const { return m_bitrate; }
    void setBitrate(int bitrate);
    // Kept within 1..60.
    int fps() const { return m_fps; }
    void setFps(int fps);
    int keyframeCount() const { return m_keyframeCount; }
    int keyframeRequestCount() const { return m_keyframeRequestCount; }
    int initialDelay() const { return int(m_initialDelay.count()); }
    void setInitialDelay(int milliseconds);
    VpxConfig* vpxConfig() { return &m_vpxConfig; }
    // Replaces the steady clock of the initial delay and of the encoders built
    // from the next start on (tests step it by hand). The encoders call it on
    // their own thread.
    void setClock(Clock clock);

    // "VideoEncoder{enabled=true,bitrate=500000,codec=vp8}".
    std::string logText() const;

    // Through outVideoFrameData.
    QMetaObject::Connection connectEncodedFrames(const QObject* context, FrameHandler handler) override;

signals:
    void enabledChanged(bool enabled);
    void codecChanged();
    void bitrateChanged(int bitrate);
    void fpsChanged(int fps);
    void keyframeGenerated();
    void keyframeRequestCountChanged();
    void initialDelayChanged(int milliseconds);
    void outVideoFrameData(VideoFrameData data);
    void videoFrameIn(QVideoFrame frame);
    void keyframeRequested();

public slots:
    void updateEncoder();
    void startEncoder();
    void stopEncoder();
    void requestKeyframe() override { emit keyframeRequested(); }
    void onVideoFrameReceived(QVideoFrame videoFrame) override;

private:
    void onCodecChanged();
    void countKeyframeRequest();
    void countKeyframe();
    // Cuts the current encoder off and has its thread delete it.
    void releaseEncoder();

    // Lives in its own thread; owned there once released.
    EncoderBase* m_encoder = nullptr;
    bool m_enabled = false;
    VideoCodec::Type m_codec = VideoCodec::VP8;
    int m_bitrate = 90000;
    int m_fps = 1;
    int m_keyframeCount = 0;
    int m_keyframeRequestCount = 0;
    std::chrono::milliseconds m_initialDelay { 0 };
    Clock m_clock = EncoderProperties().timePointNow;
    std::optional<std::chrono::steady_clock::time_point> m_startedAt;
    VpxConfig m_vpxConfig;
};

std::ostream& operator<<(std::ostream& os, const VideoEncoder& encoder);
