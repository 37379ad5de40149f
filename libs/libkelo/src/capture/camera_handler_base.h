// Drives one physical camera for its agent, apart from the camera interface
// itself: the preferred resolution, the watchdog that restarts a camera
// silent for ten seconds, the hand-off that keeps only the newest unprocessed
// frame, the plain blur and the machine-learning filter, and the output of
// every resulting frame. Frames enter through the handler's video sink.
#pragma once

#include "capture/background_blur_settings_info.h"
#include "capture/camera_stream_info.h"
#include "capture/video_device_info.h"
#include "video/filter/ml_background_filter_settings.h"
#include "video/video_frame_transforms.h"

#include <QObject>
#include <QSize>
#include <QTimer>
#include <QVideoFrame>
#include <chrono>

class BackgroundBlurProcessor;
class BackgroundFilter;
class QVideoSink;
class VideoFrameQueueEliminator;

class CameraHandlerBase : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds cameraTimeout { 10000 };

    explicit CameraHandlerBase(const VideoDeviceInfo::Data& device, QObject* parent = nullptr);
    ~CameraHandlerBase() override;

    // Whether the agent must move the handler to a thread of its own.
    virtual bool needsOwnThread() const { return false; }
    virtual void restartCamera() = 0;
    virtual void setupCamera() = 0;

    void setBackgroundBlurSettingsInfo(const BackgroundBlurSettingsInfo& info);
    void setMlBackgroundFilterRequired(bool required);
    void setMlFilterConfig(const MLBackgroundFilterSettings::Config& config);
    // The watchdog: the camera stayed silent for a whole interval.
    void onCameraTimeout();
    // Blurs or filters one frame and hands it on.
    void processFrame(const QVideoFrame& frame);

    const VideoDeviceInfo::Data& device() const { return m_device; }
    QSize preferredResolution() const { return m_preferredResolution; }
    QVideoSink* videoSink() const { return m_sink; }
    const BackgroundBlurSettingsInfo& blurSettingsInfo() const { return m_blurSettingsInfo; }
    BackgroundBlurProcessor* blurProcessor() const { return m_blurProcessor; }
    BackgroundFilter* mlFilter() const { return m_mlFilter; }
    bool mlFilterRequired() const { return m_mlFilterRequired; }
    const MLBackgroundFilterSettings::Config& mlFilterConfig() const { return m_mlFilterConfig; }
    bool isTimeoutTimerActive() const { return m_timeoutTimer.isActive(); }
    int timeoutRemainingTime() const { return m_timeoutTimer.remainingTime(); }

    // Shortens the watchdog's interval (tests).
    void setCameraTimeoutForTesting(std::chrono::milliseconds timeout) { m_timeoutTimer.setInterval(timeout); }

signals:
    void videoFrameOut(QVideoFrame vf, VideoFrameTransforms frameTransforms);
    void cameraStreamChanged(CameraStreamInfo formatInfo);

public slots:
    void onPreferredResolutionChanged(QSize resolution);

protected:
    void startTimeoutTimer() { m_timeoutTimer.start(); }
    void stopTimeoutTimer() { m_timeoutTimer.stop(); }

private:
    void applyMlFilterRule();

    VideoDeviceInfo::Data m_device;
    QSize m_preferredResolution { -1, -1 };
    QTimer m_timeoutTimer;
    BackgroundBlurProcessor* m_blurProcessor = nullptr;
    BackgroundBlurSettingsInfo m_blurSettingsInfo;
    VideoFrameQueueEliminator* m_frameQueue;
    QVideoSink* m_sink;
    BackgroundFilter* m_mlFilter = nullptr;
    MLBackgroundFilterSettings::Config m_mlFilterConfig;
    bool m_mlFilterRequired = false;
};
