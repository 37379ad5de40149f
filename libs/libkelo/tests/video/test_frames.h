// Test pictures made in memory: a reference RGB picture (gradients, a box
// that moves with the frame number, an asymmetric mark in the top-left
// corner) and that picture written into frames of every pixel format the
// converter takes, with our own BT.601 arithmetic so that the conversions
// under test are checked against something they did not make.
#pragma once

#include <QColor>
#include <QImage>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace testframes {

using PF = QVideoFrameFormat;

// The fifteen formats the converter takes.
inline const std::vector<PF::PixelFormat>& convertibleFormats()
{
    static const std::vector<PF::PixelFormat> formats = { PF::Format_ARGB8888, PF::Format_ARGB8888_Premultiplied,
        PF::Format_XRGB8888, PF::Format_BGRA8888, PF::Format_BGRA8888_Premultiplied, PF::Format_BGRX8888,
        PF::Format_ABGR8888, PF::Format_XBGR8888, PF::Format_RGBA8888, PF::Format_RGBX8888, PF::Format_UYVY,
        PF::Format_YUYV, PF::Format_NV12, PF::Format_NV21, PF::Format_YUV420P };
    return formats;
}

// Opaque reference picture. The box is 2 × 2-aligned so chroma subsampling
// does not blur its edges more than needed; the mark is a red block in the
// top-left corner with a green tail to its right, so every turn and mirror
// puts it somewhere else.
inline QImage referencePicture(QSize size, int frameNumber = 0)
{
    QImage image(size, QImage::Format_ARGB32);
    const int w = size.width();
    const int h = size.height();
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = qRgb(
                40 + 160 * x / std::max(1, w - 1), 60 + 120 * y / std::max(1, h - 1), 200 - 100 * x / std::max(1, w));
    }
    const int box = std::max(2, (std::min(w, h) / 5) & ~1);
    const int boxX = ((frameNumber * 8) % std::max(1, w - box)) & ~1;
    const int boxY = (h / 2) & ~1;
    for (int y = boxY; y < std::min(h, boxY + box); ++y)
        for (int x = boxX; x < std::min(w, boxX + box); ++x)
            image.setPixel(x, y, qRgb(230, 230, 40));
    const int mark = std::max(2, (std::min(w, h) / 8) & ~1);
    for (int y = 0; y < mark; ++y) {
        for (int x = 0; x < std::min(w, 3 * mark); ++x)
            image.setPixel(x, y, x < mark ? qRgb(220, 30, 30) : qRgb(30, 200, 60));
    }
    return image;
}

struct Yuv {
    int y, u, v;
};

// Studio-swing BT.601, the matrix libyuv's I420 functions use.
inline Yuv toYuv(QRgb c)
{
    const double r = qRed(c), g = qGreen(c), b = qBlue(c);
    const double y = 16 + (65.738 * r + 129.057 * g + 25.064 * b) / 256;
    const double u = 128 + (-37.945 * r - 74.494 * g + 112.439 * b) / 256;
    const double v = 128 + (112.439 * r - 94.154 * g - 18.285 * b) / 256;
    auto clamp = [](double value) { return std::clamp(int(std::lround(value)), 0, 255); };
    return { clamp(y), clamp(u), clamp(v) };
}

// Chroma of the 2 × 2 block at (x, y), clipped at the picture's edge.
inline Yuv blockChroma(const QImage& image, int x, int y)
{
    int u = 0, v = 0, n = 0;
    for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 2; ++dx) {
            if (x + dx >= image.width() || y + dy >= image.height())
                continue;
            const Yuv p = toYuv(image.pixel(x + dx, y + dy));
            u += p.u;
            v += p.v;
            ++n;
        }
    }
    return { 0, (u + n / 2) / n, (v + n / 2) / n };
}

// |image| written into a new frame of |format|.
inline QVideoFrame frameOf(const QImage& image, PF::PixelFormat format)
{
    const QSize size = image.size();
    QVideoFrame frame(QVideoFrameFormat(size, format));
    frame.map(QVideoFrame::WriteOnly);
    const int w = size.width();
    const int h = size.height();
    auto put4 = [&](int order0, int order1, int order2, int order3) {
        // order: 0 = A, 1 = R, 2 = G, 3 = B, byte by byte in memory.
        for (int y = 0; y < h; ++y) {
            uint8_t* row = frame.bits(0) + y * frame.bytesPerLine(0);
            for (int x = 0; x < w; ++x) {
                const QRgb c = image.pixel(x, y);
                const int parts[4] = { 255, qRed(c), qGreen(c), qBlue(c) };
                row[4 * x + 0] = uint8_t(parts[order0]);
                row[4 * x + 1] = uint8_t(parts[order1]);
                row[4 * x + 2] = uint8_t(parts[order2]);
                row[4 * x + 3] = uint8_t(parts[order3]);
            }
        }
    };
    switch (format) {
    case PF::Format_ARGB8888:
    case PF::Format_ARGB8888_Premultiplied:
    case PF::Format_XRGB8888:
        put4(0, 1, 2, 3);
        break;
    case PF::Format_BGRA8888:
    case PF::Format_BGRA8888_Premultiplied:
    case PF::Format_BGRX8888:
        put4(3, 2, 1, 0);
        break;
    case PF::Format_ABGR8888:
    case PF::Format_XBGR8888:
        put4(0, 3, 2, 1);
        break;
    case PF::Format_RGBA8888:
    case PF::Format_RGBX8888:
        put4(1, 2, 3, 0);
        break;
    case PF::Format_UYVY:
    case PF::Format_YUYV:
        for (int y = 0; y < h; ++y) {
            uint8_t* row = frame.bits(0) + y * frame.bytesPerLine(0);
            for (int x = 0; x < w; x += 2) {
                const Yuv a = toYuv(image.pixel(x, y));
                const Yuv b = toYuv(image.pixel(std::min(x + 1, w - 1), y));
                const int u = (a.u + b.u + 1) / 2;
                const int v = (a.v + b.v + 1) / 2;
                uint8_t* p = row + 2 * x;
                if (format == PF::Format_UYVY) {
                    p[0] = uint8_t(u), p[1] = uint8_t(a.y), p[2] = uint8_t(v), p[3] = uint8_t(b.y);
                } else {
                    p[0] = uint8_t(a.y), p[1] = uint8_t(u), p[2] = uint8_t(b.y), p[3] = uint8_t(v);
                }
            }
        }
        break;
    case PF::Format_NV12:
    case PF::Format_NV21:
    case PF::Format_YUV420P:
        for (int y = 0; y < h; ++y) {
            uint8_t* row = frame.bits(0) + y * frame.bytesPerLine(0);
            for (int x = 0; x < w; ++x)
                row[x] = uint8_t(toYuv(image.pixel(x, y)).y);
        }
        // Qt's planar frames of odd height hold one chroma row less.
        for (int y = 0; y < (h + 1) / 2 && y < frame.mappedBytes(1) / frame.bytesPerLine(1); ++y) {
            for (int x = 0; x < (w + 1) / 2; ++x) {
                const Yuv c = blockChroma(image, 2 * x, 2 * y);
                if (format == PF::Format_YUV420P) {
                    frame.bits(1)[y * frame.bytesPerLine(1) + x] = uint8_t(c.u);
                    frame.bits(2)[y * frame.bytesPerLine(2) + x] = uint8_t(c.v);
                } else {
                    uint8_t* p = frame.bits(1) + y * frame.bytesPerLine(1) + 2 * x;
                    p[format == PF::Format_NV12 ? 0 : 1] = uint8_t(c.u);
                    p[format == PF::Format_NV12 ? 1 : 0] = uint8_t(c.v);
                }
            }
        }
        break;
    default:
        break;
    }
    frame.unmap();
    return frame;
}

// Peak signal-to-noise ratio of the colour channels of two pictures of one
// size, in dB (99 for identical pictures, 0 for different sizes).
inline double psnr(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.isNull())
        return 0;
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const double dr = qRed(p) - qRed(q), dg = qGreen(p) - qGreen(q), db = qBlue(p) - qBlue(q);
            sum += dr * dr + dg * dg + db * db;
        }
    }
    const double mse = sum / (3.0 * a.width() * a.height());
    return mse == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mse);
}

// The colour of the pixel at the centre of |image|.
inline QColor centreColour(const QImage& image) { return image.pixelColor(image.width() / 2, image.height() / 2); }

// A frame of one colour in |format| (opaque).
inline QVideoFrame solidFrame(QSize size, QColor colour, PF::PixelFormat format = PF::Format_BGRA8888)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return frameOf(image, format);
}

} // namespace testframes
