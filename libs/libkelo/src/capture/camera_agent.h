// One per physical camera: owns the camera's single handler while at least one
// capture uses the camera, merges the captures' wishes (preferred resolution,
// plain blur, machine-learning filter) into the handler's settings and relays
// the handler's frames and stream description to every capture.
#pragma once

#include "capture/background_blur_settings_info.h"
#include "capture/camera_stream_info.h"
#include "capture/video_device_info.h"

#include <QObject>
#include <QSize>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <utility>

class CameraCapture;
class CameraHandlerBase;
class ShutdownMonitor;

class CameraAgent : public QObject {
    Q_OBJECT

public:
    // Makes the handler of a camera; throws when the camera is not present.
    using HandlerFactory = std::function<CameraHandlerBase*(const VideoDeviceInfo::Data&)>;

    // Throws flog::exception for a device without a unique name.
    CameraAgent(const VideoDeviceInfo::Data& device, QObject* parent);
    ~CameraAgent() override;

    void registerCapture(ShutdownMonitor& monitor, CameraCapture* capture);

    void addPreferredResolution(QSize resolution);
    void removePreferredResolution(QSize resolution);
    // The registered size with the most pixels; (-1, -1) when none is.
    QSize currentPreferredResolution() const;

    // Stores, replaces or (disabled) drops the blur wish of |capture|, an
    // address that is never dereferenced.
    void updateBlurSetting(const void* capture, const BackgroundBlurSettingsInfo& settings);
    void setCameraStreamInfo(const CameraStreamInfo& info);
    void releaseCameraHandler();

    const VideoDeviceInfo::Data& device() const { return m_device; }
    CameraHandlerBase* cameraHandler() const { return m_cameraHandler; }
    const BackgroundBlurSettingsInfo& bestBlurSettings() const { return m_bestBlurSettings; }
    int mlBlurRequests() const { return int(m_mlBlurRequests.size()); }
    const CameraStreamInfo& cameraStreamInfo() const { return m_cameraStreamInfo; }

    // Replaces how handlers are made, process-wide (tests without a camera);
    // an empty factory restores the Qt camera handler.
    static void setHandlerFactoryForTesting(HandlerFactory factory);

signals:
    void preferredResolutionChanged(QSize preferredResolution);
    void bestBackgroundBlurSettingsInfoChanged(BackgroundBlurSettingsInfo blurSettingsInfo);
    void mlBlurRequestsChanged(int count);
    void cameraStreamChanged(CameraStreamInfo formatInfo);

public slots:
    void handleCapturePreferredResolutionChange(QSize oldPreferred, QSize newPreferred);

private:
    void updateMlBlurRequest(const void* capture, bool required);

    VideoDeviceInfo::Data m_device;
    CameraHandlerBase* m_cameraHandler = nullptr;
    // By pixel count: the size first inserted with that count, and how many
    // registrations asked for it.
    std::map<qint64, std::pair<QSize, int>> m_preferredResolutions;
    std::map<const void*, BackgroundBlurSettingsInfo> m_blurSettings;
    BackgroundBlurSettingsInfo m_bestBlurSettings;
    std::set<const void*> m_mlBlurRequests;
    CameraStreamInfo m_cameraStreamInfo;
};

// "CameraAgent{0x…,device=VideoDeviceInfo[…],cameraHandler=0x…}".
struct CameraAgentText {
    const CameraAgent* agent;
};
std::ostream& operator<<(std::ostream& os, const CameraAgentText& text);
