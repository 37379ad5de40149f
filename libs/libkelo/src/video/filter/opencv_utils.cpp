/*
 * Describes OpenCV types and sizes for the log and turns Qt pictures into matrices that own their
 * pixels.
 */
#include "video/filter/opencv_utils.h"

#include <QImageReader>

QString cvTypeToString(int type)
{
    // Indexed by the low three bits of the type; the bits above hold channels minus one. Type 16
    // gives depth 0 and 2 + 1 channels, "CV_8UC3".
    static const char* const depths[]
        = { "CV_8U", "CV_8S", "CV_16U", "CV_16S", "CV_32S", "CV_32F", "CV_64F", "CV_16F" };
    return QStringLiteral("%1C%2").arg(QLatin1String(depths[type & 7])).arg((type >> 3) + 1);
}

cv::Mat loadImageAsMat(const QString& filePath, QString* error)
{
    QImageReader reader(filePath);
    const QImage image = reader.read();
    if (image.isNull()) {
        if (error)
            *error = reader.errorString();
        return {};
    }
    if (error)
        error->clear();
    return qImageToMat(image);
}

cv::Mat qImageToMat(const QImage& image)
{
    const QImage converted = image.convertToFormat(QImage::Format_BGR888);
    if (converted.isNull())
        return {};
    // The view borrows converted's pixels and takes its row step, since QImage pads rows to four
    // bytes; the clone outlives converted.
    const cv::Mat view(converted.height(), converted.width(), CV_8UC3, const_cast<uchar*>(converted.constBits()),
        static_cast<size_t>(converted.bytesPerLine()));
    return view.clone();
}

QString sizeText(int width, int height) { return QStringLiteral("QSize[%1x%2]").arg(width).arg(height); }
