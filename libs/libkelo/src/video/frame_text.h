// How frames, pixel formats and map modes appear in log fields and exception
// fields.
#pragma once

#include <QString>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <string>

// The format's name as Qt's debug output prints it ("Format_NV12").
QString pixelFormatName(QVideoFrameFormat::PixelFormat format);
// The enumerator's name, or "invalid" for a number that is none.
std::string pixelFormatEnumName(QVideoFrameFormat::PixelFormat format);
// "QVideoFrame[size=QSize[640x480],pf=Format_NV12]".
std::string videoFrameText(const QVideoFrame& frame);
// "NotMapped", "ReadOnly", "WriteOnly", "ReadWrite", or "invalid".
const char* mapModeName(QVideoFrame::MapMode mode);
