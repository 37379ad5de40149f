// Converts raw frames to upright pictures and writes them as PNG files into
// the recorder's session folder, which it makes with the first frame.
#pragma once

#include "video/video_frame_transforms.h"

#include <QObject>
#include <QString>
#include <QVideoFrame>

class CaptureRecorderWorker : public QObject {
    Q_OBJECT

public:
    // An empty |baseDirectory| means the application's record folder.
    explicit CaptureRecorderWorker(const QString& baseDirectory, QObject* parent = nullptr);

    QString sessionDirectory() const { return m_sessionDirectory; }

public slots:
    void saveFrame(QVideoFrame vf, VideoFrameTransforms frameTransforms, QString filename);

signals:
    void frameSaved(QString filepath);
    void frameSaveFailed();

private:
    bool createRecordingSessionDir();

    QString m_baseDirectory;
    QString m_sessionDirectory;
};
