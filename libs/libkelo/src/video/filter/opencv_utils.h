// Small OpenCV helpers of the background filter: type names for log fields
// and pictures read into 8-bit blue-green-red matrices.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <opencv2/core/mat.hpp>

// "CV_8UC3" for type 16, "CV_8UC1" for type 0 and so on.
QString cvTypeToString(int type);

// The picture at |filePath| as an 8-bit 3-channel matrix in blue, green, red
// order; empty when it cannot be read, with the reader's error text in
// |error| when given.
cv::Mat loadImageAsMat(const QString& filePath, QString* error = nullptr);
// The same from a picture in memory (a deep copy).
cv::Mat qImageToMat(const QImage& image);

// "QSize[640x360]" for log fields.
QString sizeText(int width, int height);
