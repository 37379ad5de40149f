/*
 * Decodes one file per request and brings the picture into a shape the frame converter takes. Each
 * request is answered by exactly one signal, loaded or failed, and the loader's chain of loads
 * depends on that answer. The shaping step is static because the loader also calls it when it
 * reads without a buffer.
 */
#include "capture/file_source_capture_loader_worker.h"

#include <QImageReader>

namespace {

// Formats that pass unchanged, the 24-bit ones included; others, such as palette or greyscale
// pictures, are converted.
bool convertible(QImage::Format format)
{
    switch (format) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
    case QImage::Format_RGB888:
    case QImage::Format_BGR888:
    case QImage::Format_RGBX8888:
    case QImage::Format_RGBA8888:
    case QImage::Format_RGBA8888_Premultiplied:
        return true;
    default:
        return false;
    }
}

} // namespace

QImage FileSourceCaptureLoaderWorker::prepared(QImage image)
{
    if (image.isNull())
        return image;
    // Clearing the lowest bit rounds down to even: 641 by 481 becomes 640 by 480, and a side of 1
    // becomes 0, which counts as no picture.
    const int width = image.width() & ~1;
    const int height = image.height() & ~1;
    if (width == 0 || height == 0)
        return QImage();
    if (width != image.width() || height != image.height())
        image = image.copy(0, 0, width, height);
    if (!convertible(image.format()))
        image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    return image;
}

void FileSourceCaptureLoaderWorker::loadImage(QString filename)
{
    // The reader refuses pictures above Qt's allocation limit, and corrupt or
    // truncated files give a null picture or a partial one, never a crash.
    QImageReader reader(filename);
    QImage image = prepared(reader.read());
    if (image.isNull()) {
        emit imageLoadFailed(filename);
        return;
    }
    // Gives the image pixel data of its own before it crosses to the loader's thread.
    image.detach();
    emit imageLoaded(image);
}
