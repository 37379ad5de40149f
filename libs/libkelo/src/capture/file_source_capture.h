// A capture device that plays the PNG and JPEG pictures of a folder as video.
// The pictures are read into a buffer of limited size by its loader; while
// the buffer fills, the device shows a placeholder with the loading progress.
#pragma once

#include "capture/capture_device_base.h"
#include "capture/file_source_capture_loader.h"

#include <QImage>

class FileSourceCapture : public CaptureDeviceBase {
    Q_OBJECT

public:
    static constexpr QSize placeholderSize { 320, 240 };

    FileSourceCapture(const QString& imageDir, qulonglong maxBufferSize);

    bool captureFrame(VideoDataConverter& capturedData) override;

    FileSourceCaptureLoader* loader() const { return m_loader; }
    QImage placeholder() const { return m_placeholder; }

public slots:
    void resizeBuffer(qulonglong newSize);
    void onLoaderError(QString error);
    void onLoaderProgress(int filesInBuffer, qulonglong bytesInBuffer, int filesInDirectory, qulonglong maxBufferSize);

signals:
    void allImagesInBuffer();

private:
    FileSourceCaptureLoader* m_loader;
    QImage m_placeholder;
};
