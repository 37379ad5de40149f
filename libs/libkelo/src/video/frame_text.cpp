/*
 * Turns frames, pixel formats and map modes into text; every format name goes through
 * pixelFormatName, which takes it from Qt's own debug streaming instead of a table kept here.
 */
#include "video/frame_text.h"

#include "flog.h"

#include <QDebug>

QString pixelFormatName(QVideoFrameFormat::PixelFormat format)
{
    QString text;
    QDebug(&text).nospace().noquote() << format;
    return text;
}

std::string pixelFormatEnumName(QVideoFrameFormat::PixelFormat format)
{
    const int value = static_cast<int>(format);
    // The range is tested first, so a number outside the enumeration gives "invalid" instead of
    // whatever Qt prints for it.
    if (value < 0 || value >= QVideoFrameFormat::NPixelFormats)
        return "invalid";
    return pixelFormatName(format).toStdString();
}

std::string videoFrameText(const QVideoFrame& frame)
{
    return "QVideoFrame[size=" + flog::valueText(frame.size())
        + ",pf=" + pixelFormatName(frame.pixelFormat()).toStdString() + "]";
}

const char* mapModeName(QVideoFrame::MapMode mode)
{
    switch (mode) {
    case QVideoFrame::NotMapped:
        return "NotMapped";
    case QVideoFrame::ReadOnly:
        return "ReadOnly";
    case QVideoFrame::WriteOnly:
        return "WriteOnly";
    case QVideoFrame::ReadWrite:
        return "ReadWrite";
    }
    return "invalid";
}
