// Decodes the pictures of an image sequence on the loader's own thread.
#pragma once

#include <QImage>
#include <QObject>
#include <QString>

class FileSourceCaptureLoaderWorker : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // The picture in a form the frame converter reads: a 32-bit RGB format,
    // and even sides (an odd side loses its last row or column). Null stays
    // null.
    static QImage prepared(QImage image);

public slots:
    void loadImage(QString filename);

signals:
    void imageLoaded(QImage image);
    void imageLoadFailed(QString filepath);
};
