// The capture device of a camera. It registers with the camera's agent when
// built, keeps the newest frame the camera's handler delivered, and converts
// that frame whenever the capture timer asks for one (so a camera slower than
// the capture rate has its frame converted again).
#pragma once

#include "capture/background_blur_settings_info.h"
#include "capture/camera_stream_info.h"
#include "capture/capture_device_base.h"
#include "capture/video_device_info.h"

#include <QSize>
#include <QVideoFrame>

class CameraCapture : public CaptureDeviceBase {
    Q_OBJECT

public:
    // Throws flog::exception for a device that is not a named camera, an empty
    // preferred resolution, and what the registration throws.
    CameraCapture(const VideoDeviceInfo::Data& device, QSize preferredResolution);
    ~CameraCapture() override;

    bool captureFrame(VideoDataConverter& converter) override;

    const VideoDeviceInfo::Data& device() const { return m_device; }
    QSize preferredResolution() const { return m_preferredResolution; }
    const BackgroundBlurSettingsInfo& backgroundBlurSettings() const { return m_blurSettings; }
    bool mlBackgroundFilterRequired() const { return m_mlBackgroundFilterRequired; }
    const CameraStreamInfo& cameraStreamInfo() const { return m_cameraStreamInfo; }

    void setPreferredResolution(QSize resolution);
    void setBackgroundBlurSettings(const BackgroundBlurSettingsInfo& blurSettings);
    void setMlBackgroundFilterRequired(bool required);
    void setCameraStreamInfo(const CameraStreamInfo& info);

signals:
    void preferredResolutionChanged(QSize oldPreferred, QSize newPreferred);
    void backgroundBlurSettingsInfoChanged(BackgroundBlurSettingsInfo blurSettings);
    void mlBackgroundFilterRequiredChanged(bool required);
    void cameraStreamChanged(CameraStreamInfo formatInfo);

public slots:
    void receiveVideoFrame(QVideoFrame vf, VideoFrameTransforms frameTransforms);

private:
    VideoDeviceInfo::Data m_device;
    QVideoFrame m_latestFrame;
    VideoFrameTransforms m_frameTransforms;
    QSize m_preferredResolution;
    BackgroundBlurSettingsInfo m_blurSettings;
    bool m_mlBackgroundFilterRequired = false;
    CameraStreamInfo m_cameraStreamInfo;
};
