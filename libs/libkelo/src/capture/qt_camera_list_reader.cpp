/*
 * Lists the cameras from a fresh Qt query at each call and passes on Qt's change signal, so a
 * listener has to call cameras() again.
 */
#include "capture/qt_camera_list_reader.h"

#include <QCameraDevice>
#include <QCameraFormat>

QtCameraListReader::QtCameraListReader(QObject* parent)
    : CameraListReader(parent)
{
    connect(&m_devices, &QMediaDevices::videoInputsChanged, this, &CameraListReader::camerasChanged);
}

QList<CameraRecord> QtCameraListReader::cameras() const
{
    QList<CameraRecord> records;
    for (const QCameraDevice& camera : QMediaDevices::videoInputs()) {
        CameraRecord record;
        record.id = camera.id();
        record.description = camera.description();
        record.position = int(camera.position());
        // Qt lists one format per resolution and frame rate, so the same pixel format can appear
        // here many times.
        for (const QCameraFormat& format : camera.videoFormats())
            record.pixelFormats.append(format.pixelFormat());
        records.append(record);
    }
    return records;
}
