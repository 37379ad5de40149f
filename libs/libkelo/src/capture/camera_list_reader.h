// The system's cameras as plain records, and a report when the list changes.
// The video device list reads cameras only through this, so tests can hand it
// cameras of their own.
#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QVideoFrameFormat>

struct CameraRecord {
    QByteArray id;
    QString description;
    int position = 0; // 0 unspecified, 1 back, 2 front
    int orientation = 0; // mounting rotation in degrees
    QList<QVideoFrameFormat::PixelFormat> pixelFormats; // of its video formats

    bool operator==(const CameraRecord&) const = default;
};

class CameraListReader : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    virtual QList<CameraRecord> cameras() const = 0;

signals:
    void camerasChanged();
};
