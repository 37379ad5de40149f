// A camera format as the format choice reads it (Qt 6.4 cannot build a
// QCameraFormat with values, so the handler fills these from the camera's own
// formats and applies the one the chosen record came from), and the choice of
// the best format for a preferred resolution.
#pragma once

#include <QList>
#include <QSize>
#include <QString>
#include <QVideoFrameFormat>

struct CameraFormatRecord {
    QSize resolution;
    QVideoFrameFormat::PixelFormat pixelFormat = QVideoFrameFormat::Format_Invalid;
    float minFrameRate = 0;
    float maxFrameRate = 0;
};

// The pixel formats the pipeline takes from cameras, most preferred first.
const QList<QVideoFrameFormat::PixelFormat>& supportedPixelFormats();

// The position in |formats| of the best format for |preferred|: a supported
// pixel format, at most 1920 × 1440, at least 24 frames a second; then the
// nearest aspect ratio, size, frame rate (to 30) and the preferred pixel
// format. -1 (and a warning) when none is acceptable.
int findBestFormat(const QList<CameraFormatRecord>& formats, QSize preferred);
