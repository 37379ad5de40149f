// The list of everything that can be captured as video: cameras, screens, the
// screen region and, once listed, application windows. Each row is a
// VideoDeviceInfo that keeps its object across refreshes as long as its
// unique name keeps appearing, so a capture in progress survives them. The
// list is refreshed every 2500 ms, when a screen comes or goes, and whenever
// one of its switches changes. Windows are listed on the global thread pool.
#pragma once

#include "capture/application_discovery_x11.h"
#include "capture/camera_list_reader.h"
#include "capture/video_device_info.h"
#include "core/item_model_base.h"

#include <QList>
#include <QPointer>
#include <QTimer>
#include <QVideoFrame>
#include <functional>
#include <memory>

class VideoDeviceManager : public ItemModelBase {
    Q_OBJECT
    Q_PROPERTY(bool empty READ empty NOTIFY emptyChanged)
    Q_PROPERTY(bool enableSystemVideoDevices READ enableSystemVideoDevices WRITE setEnableSystemVideoDevices NOTIFY
            enableSystemVideoDevicesChanged)
    Q_PROPERTY(bool enableScreenCaptureDevices READ enableScreenCaptureDevices WRITE setEnableScreenCaptureDevices
            NOTIFY enableScreenCaptureDevicesChanged)
    Q_PROPERTY(bool enableDebugCaptureDevices READ enableDebugCaptureDevices WRITE setEnableDebugCaptureDevices NOTIFY
            enableDebugCaptureDevicesChanged)
    Q_PROPERTY(bool enableApplicationCaptureDevices READ enableApplicationCaptureDevices WRITE
            setEnableApplicationCaptureDevices NOTIFY enableApplicationCaptureDevicesChanged)
    Q_PROPERTY(bool applicationCaptureSupported READ applicationCaptureSupported CONSTANT)
    Q_PROPERTY(bool isMediaShareSupported READ isMediaShareSupported CONSTANT)
    Q_PROPERTY(QString debugRGBFlagGeneratorImageFormat READ debugRGBFlagGeneratorImageFormat WRITE
            setDebugRGBFlagGeneratorImageFormat NOTIFY debugRGBFlagGeneratorImageFormatChanged)
    Q_PROPERTY(bool enableLegacyMode READ enableLegacyMode WRITE setEnableLegacyMode NOTIFY enableLegacyModeChanged)

public:
    // Lists the application windows; reads and replaces the entries of the
    // previous listing. Runs on a pool thread.
    using ApplicationLister = std::function<QList<VideoDeviceInfo::Data>(ApplicationList& previous)>;

    static constexpr int refreshIntervalMs = 2500;

    // Cameras from the kernel's video devices, windows from the X server.
    explicit VideoDeviceManager(QObject* parent = nullptr);
    VideoDeviceManager(std::unique_ptr<CameraListReader> cameras, ApplicationLister applications, QObject* parent);
    ~VideoDeviceManager() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    const QList<VideoDeviceInfo*>& devices() const { return m_devices; }
    bool empty() const { return m_devices.isEmpty(); }
    bool listingRunning() const { return m_busy; }

    bool enableSystemVideoDevices() const { return m_enableSystemVideoDevices; }
    bool enableScreenCaptureDevices() const { return m_enableScreenCaptureDevices; }
    bool enableDebugCaptureDevices() const { return m_enableDebugCaptureDevices; }
    bool enableApplicationCaptureDevices() const { return m_enableApplicationCaptureDevices; }
    bool enableLegacyMode() const { return m_enableLegacyMode; }
    void setEnableSystemVideoDevices(bool enable);
    void setEnableScreenCaptureDevices(bool enable);
    void setEnableDebugCaptureDevices(bool enable);
    void setEnableApplicationCaptureDevices(bool enable);
    void setEnableLegacyMode(bool enableLegacyMode);
    bool applicationCaptureSupported() const;
    bool isMediaShareSupported() const { return true; }
    QString debugRGBFlagGeneratorImageFormat() const;
    void setDebugRGBFlagGeneratorImageFormat(const QString& format);

    // The first row with this unique name (case-sensitive); null for none or
    // an empty id.
    Q_INVOKABLE VideoDeviceInfo* getDeviceById(const QString& id) const;

    // Test seam: devices listed after the system's on every refresh until
    // replaced (an empty list removes them). Only test clients call it.
    void setTestDevices(QList<VideoDeviceInfo::Data> devices);

signals:
    void highPriorityUpdatesChanged();
    void deviceAdded(VideoDeviceInfo* device);
    void deviceRemoved(VideoDeviceInfo* device);
    void emptyChanged();
    void enableSystemVideoDevicesChanged();
    void enableScreenCaptureDevicesChanged();
    void enableApplicationCaptureDevicesChanged();
    void enableDebugCaptureDevicesChanged();
    void debugRGBFlagGeneratorImageFormatChanged();
    void enableLegacyModeChanged(bool enableLegacyMode);

public slots:
    void updateDeviceList();
    // Makes these objects the rows through the same merge as a refresh.
    void updateDeviceList(QList<VideoDeviceInfo*> customDeviceList);
    void injectCaptureDeviceFrame(QVideoFrame videoFrame);

private:
    void readCameras();
    void startApplicationListing();
    void rebuild();
    void merge(QList<VideoDeviceInfo*> newDevices);
    void insertDevice(VideoDeviceInfo* device);
    void removeDevice(VideoDeviceInfo* device);
    void setSwitch(bool& member, bool value, const char* message, void (VideoDeviceManager::*notify)());

    QList<VideoDeviceInfo*> m_devices;
    QList<VideoDeviceInfo::Data> m_systemRecords;
    QList<VideoDeviceInfo::Data> m_applicationRecords;
    QList<VideoDeviceInfo::Data> m_testRecords;
    QTimer m_refreshTimer;
    bool m_enableSystemVideoDevices = true;
    bool m_enableScreenCaptureDevices = true;
    bool m_enableApplicationCaptureDevices = false;
    bool m_enableDebugCaptureDevices = false;
    bool m_busy = false;
    bool m_enableLegacyMode = false;
    std::unique_ptr<CameraListReader> m_cameraReader;
    QList<CameraRecord> m_cameras;
    ApplicationLister m_applicationLister;
    ApplicationList m_previousApplications;
};
