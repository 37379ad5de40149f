// The cameras Qt Multimedia reports (V4L2 through its GStreamer or FFmpeg
// backend). Qt 6.4 reports no mounting rotation: every camera has 0.
#pragma once

#include "capture/camera_list_reader.h"

#include <QMediaDevices>

class QtCameraListReader : public CameraListReader {
    Q_OBJECT

public:
    explicit QtCameraListReader(QObject* parent = nullptr);

    QList<CameraRecord> cameras() const override;

private:
    QMediaDevices m_devices;
};
