// The camera handler over Qt Multimedia: opens the camera when the agent
// announces a preferred resolution, applies the best of the camera's formats
// for it, and feeds the camera's frames into the base's video sink.
#pragma once

#include "capture/camera_format.h"
#include "capture/camera_handler_base.h"

#include <QCamera>
#include <QCameraDevice>
#include <QCameraFormat>
#include <QList>
#include <QString>

class QMediaCaptureSession;

class CameraHandlerQt : public CameraHandlerBase {
    Q_OBJECT

public:
    // Throws flog::exception when no camera with the device's id is present.
    explicit CameraHandlerQt(const VideoDeviceInfo::Data& device, QObject* parent = nullptr);
    ~CameraHandlerQt() override;

    bool needsOwnThread() const override { return false; }
    void setupCamera() override;
    void restartCamera() override;
    void stopCamera();
    void pickBestSettings();

    bool isCameraOpen() const { return m_camera != nullptr; }

    // The format record the choice reads from a camera format.
    static CameraFormatRecord recordOf(const QCameraFormat& format);
    // The best of |formats| for |preferred|; a null format when none fits.
    static QCameraFormat findBestFormat(const QList<QCameraFormat>& formats, QSize preferred);
    // "CameraFormat{maxFPS=30,minFPS=15,pf=Format_NV12,resolution=QSize[1280x720]}".
    static QString formatText(const QCameraFormat& format);

public slots:
    void onCameraActiveChanged(bool active);
    void onCameraErrorOccured(QCamera::Error error, const QString& errorString);

private:
    QCameraFormat m_currentFormat;
    QCamera* m_camera = nullptr;
    QCameraDevice m_cameraDevice;
    QMediaCaptureSession* m_session;
};
