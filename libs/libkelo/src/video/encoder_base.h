// The codec-independent half of a video encoder: a short queue of raw frames
// worked off one frame per event on the encoder's own thread, the keyframe
// policy (first frame, regular interval, requests served after a delay with
// a random extra part), and a watchdog that complains when no frame arrives.
#pragma once

#include "shell/keyframe_on_demand_settings.h"
#include "video/encoder_properties.h"
#include "video/video_frame_data.h"

#include <QObject>
#include <QTimer>
#include <QVideoFrame>
#include <chrono>
#include <deque>

class EncoderBase : public QObject {
    Q_OBJECT

public:
    using TimePoint = std::chrono::steady_clock::time_point;

    EncoderBase(const EncoderProperties& properties, QObject* parent = nullptr);

    // The watchdog's period; 10 s unless a test shortens it.
    void setWatchdogInterval(std::chrono::milliseconds interval);
    std::size_t queuedFrames() const { return m_frameQueue.size(); }

signals:
    void outVideoFrameData(VideoFrameData data);
    void processNextFrame();
    void keyframeGenerated(std::chrono::steady_clock::time_point timepoint);

public slots:
    // Encodes one frame, forcing a keyframe when |keyframe|; an empty result
    // means nothing to send.
    virtual VideoFrameData encodeFrame(QVideoFrame frame, bool keyframe) = 0;
    VideoFrameData encodeFrame(QVideoFrame frame) { return encodeFrame(frame, false); }
    virtual void setBitratePerSecond(int bitratePerSecond) = 0;
    virtual void setFps(int) { }
    void queueFrame(QVideoFrame frame);
    void requestKeyframe() { setKeyframeRequested(true); }
    void processMore();

private:
    void setKeyframeRequested(bool requested);
    void updateSettings(const KeyframeOnDemandSettings& settings);
    void reportWatchdog();

    std::chrono::milliseconds m_keyframeSendDelay { 0 };
    TimePoint m_lastKeyframeTime {};
    TimePoint m_keyframeRequestTime {};
    std::deque<QVideoFrame> m_frameQueue;
    int m_maxQueuedFrames;
    std::function<TimePoint()> m_timePointNow;
    bool m_keyframeRequestPending = false;
    KeyframeOnDemandSettings m_settings;
    QTimer m_watchdogTimer;
    std::chrono::milliseconds m_watchdogInterval { 10000 };
};
