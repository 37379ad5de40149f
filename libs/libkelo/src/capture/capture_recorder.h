// Writes the raw frames of a capture device to disk as numbered PNG pictures,
// one new folder per recorder. Frames wait in a bounded queue and go one at a
// time to a worker on a thread of its own; when the disk falls behind, newer
// frames beyond the bound are dropped and counted.
#pragma once

#include "video/video_frame_transforms.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QThread>
#include <QVideoFrame>
#include <chrono>
#include <optional>
#include <utility>

class CaptureRecorderWorker;

class CaptureRecorder : public QObject {
    Q_OBJECT

public:
    // Frames held at most while the worker is busy.
    static constexpr int maxQueuedFrames = 120;

    // An empty |baseDirectory| records into the application's record folder.
    explicit CaptureRecorder(const QString& baseDirectory, QObject* parent = nullptr);
    ~CaptureRecorder() override;

    int framesInBuffer() const { return int(m_queue.size()); }
    qint64 droppedFrames() const { return m_droppedFrames; }
    bool isSaving() const { return m_saving; }

public slots:
    void recordFrame(QVideoFrame vf, VideoFrameTransforms frameTransforms);
    void saveNextFrameToDisk();
    void onWorkerSavedFrame(QString filename);
    void abortSession();

signals:
    void nextFrameReadyToBeSaved(QVideoFrame vf, VideoFrameTransforms frameTransforms, QString filename);
    void frameRecorded(QString filepath);
    void framesInBufferChanged(int framesInBuffer);

private:
    QList<std::pair<QVideoFrame, VideoFrameTransforms>> m_queue;
    int m_frameCounter = 0;
    QThread m_thread;
    CaptureRecorderWorker* m_worker;
    bool m_saving = false;
    qint64 m_droppedFrames = 0;
    qint64 m_droppedSinceWarning = 0;
    std::optional<std::chrono::steady_clock::time_point> m_lastDropWarning;
};
