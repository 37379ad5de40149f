// Reads the PNG and JPEG pictures of a folder, in name order, into a memory
// buffer of limited size on a thread of its own, and hands them out stepped to
// the capture rate (the sequence counts as recorded at 30 pictures a second).
// A folder that does not fit is played in chunks: while the next chunk loads
// the device shows a placeholder. With a buffer size of 0 every picture is
// read when it is needed.
#pragma once

#include "capture/file_source_capture_loader_worker.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThread>

class FileSourceCaptureLoader : public QObject {
    Q_OBJECT

public:
    FileSourceCaptureLoader(const QString& imageDir, qulonglong maxBufferSize, QObject* parent);
    ~FileSourceCaptureLoader() override;

    // A load is pending or under way: the device shows its placeholder.
    bool loading() const { return m_loading; }
    QStringList fileList() const { return m_fileList; }
    int picturesInBuffer() const { return int(m_buffer.size()); }
    double step() const { return m_step; }

    void scheduleNextLoad();
    // The next picture at the capture rate; null while loading or when none.
    QImage nextImage();
    QImage loadNextImageSynchronously();

signals:
    void progress(int filesInBuffer, qulonglong bytesInBuffer, int filesInDirectory, qulonglong maxBufferSize);
    void bufferFull();
    void done();
    void error(QString message);
    void nextImageReadyToBeLoaded(QString filename);

public slots:
    void resizeBuffer(qulonglong newSize);
    void updateFakeFps(int fps);
    void onWorkerLoadedImage(QImage image);
    void onWorkerLoadFailed(QString filename);

private:
    QString pathOf(const QString& fileName) const;
    void reportNoImages();
    qsizetype advance();

    QString m_imageDir;
    qulonglong m_maxBufferSize;
    qulonglong m_bytesInBuffer = 0;
    QStringList m_fileList;
    int m_loadIndex = 0;
    int m_currentImageIndexToReturn = 0;
    QThread* m_workerThread;
    FileSourceCaptureLoaderWorker* m_worker;
    bool m_loading = false;
    QList<QImage> m_buffer;
    double m_step = 1.0;
    double m_stepRemainder = 0.0;
};
