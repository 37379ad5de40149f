// Checked views of picture memory: the three planes of an I420 picture, the
// pixels of a 32-bit ARGB picture (libyuv's ARGB: bytes B, G, R, A), and the
// planes of a mapped frame as the conversions read them.
#pragma once

#include "flog.h"
#include "video/frame_text.h"
#include "video/video_frame_mapper.h"

#include <QSize>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <array>
#include <cstdint>
#include <type_traits>

// Y, U and V planes with their strides. YUV420View writes, YUV420ReadView
// reads; both refuse a format other than YUV420P and a null plane.
template <class Byte> class BasicYUV420View {
public:
    BasicYUV420View(
        QVideoFrameFormat::PixelFormat format, Byte* y, int strideY, Byte* u, int strideU, Byte* v, int strideV)
        : m_y(y)
        , m_u(u)
        , m_v(v)
        , m_strideY(strideY)
        , m_strideU(strideU)
        , m_strideV(strideV)
    {
        checkPlanesAndFormat(format);
    }

    // Over a mapped frame; a writable view needs the frame mapped for writing.
    explicit BasicYUV420View(
        std::conditional_t<std::is_const_v<Byte>, const VideoFrameMapper&, VideoFrameMapper&> mapped)
        : BasicYUV420View(mapped.frame().pixelFormat(), planeBits(mapped.frame(), 0), mapped.frame().bytesPerLine(0),
            planeBits(mapped.frame(), 1), mapped.frame().bytesPerLine(1), planeBits(mapped.frame(), 2),
            mapped.frame().bytesPerLine(2))
    {
    }

    Byte* y() const { return m_y; }
    Byte* u() const { return m_u; }
    Byte* v() const { return m_v; }
    int strideY() const { return m_strideY; }
    int strideU() const { return m_strideU; }
    int strideV() const { return m_strideV; }

private:
    template <class Frame> static Byte* planeBits(Frame& frame, int plane)
    {
        return plane < frame.planeCount() ? frame.bits(plane) : nullptr;
    }

    void checkPlanesAndFormat(QVideoFrameFormat::PixelFormat format) const
    {
        if (format != QVideoFrameFormat::Format_YUV420P) {
            throw FLOG_EXCEPTION("QVideoFrame given has an unsupported pixel format")
                << flog::makeField("pixelFormat", pixelFormatEnumName(format));
        }
        if (!m_y || !m_u || !m_v)
            throw FLOG_EXCEPTION("YUV420View constructor received invalid pointers");
    }

    Byte* m_y;
    Byte* m_u;
    Byte* m_v;
    int m_strideY;
    int m_strideU;
    int m_strideV;
};

using YUV420View = BasicYUV420View<uint8_t>;
using YUV420ReadView = BasicYUV420View<const uint8_t>;

// 32-bit pixels in libyuv's ARGB byte order and the stride in bytes. The
// width and height come from the frame or size the view is used with. When
// the capacity in bytes is known (-1 when not), conversions refuse to write
// past it.
class ARGBView {
public:
    ARGBView(uint8_t* data, int stride, qint64 capacity = -1)
        : m_data(data)
        , m_stride(stride)
        , m_capacity(capacity)
    {
        if (!m_data)
            throw FLOG_EXCEPTION("ARGBView constructor received invalid data pointer");
    }

    // Over plane 0 of a frame mapped for writing, in one of the 32-bit RGB
    // formats.
    explicit ARGBView(VideoFrameMapper& mapped)
        : ARGBView(mapped.frame().bits(0), mapped.frame().bytesPerLine(0), mapped.frame().mappedBytes(0))
    {
        const auto format = mapped.frame().pixelFormat();
        switch (format) {
        case QVideoFrameFormat::Format_ARGB8888:
        case QVideoFrameFormat::Format_ARGB8888_Premultiplied:
        case QVideoFrameFormat::Format_XRGB8888:
        case QVideoFrameFormat::Format_BGRA8888:
        case QVideoFrameFormat::Format_BGRA8888_Premultiplied:
        case QVideoFrameFormat::Format_BGRX8888:
        case QVideoFrameFormat::Format_ABGR8888:
        case QVideoFrameFormat::Format_RGBA8888:
        case QVideoFrameFormat::Format_RGBX8888:
            break;
        default:
            throw FLOG_EXCEPTION("QVideoFrame given has an unsupported pixel format")
                << flog::makeField("pixelFormat", pixelFormatEnumName(format));
        }
    }

    uint8_t* data() const { return m_data; }
    int stride() const { return m_stride; }
    qint64 capacity() const { return m_capacity; }

private:
    uint8_t* m_data;
    int m_stride;
    qint64 m_capacity;
};

// The planes of a mapped frame as the conversions read them: format, size,
// plane count and, per plane, bits, stride and mapped bytes.
struct FramePlanes {
    QVideoFrameFormat::PixelFormat pixelFormat = QVideoFrameFormat::Format_Invalid;
    QSize size;
    int planeCount = 0;
    std::array<const uint8_t*, 4> bits {};
    std::array<int, 4> strides {};
    std::array<qint64, 4> bytes {};

    static FramePlanes of(const VideoFrameMapper& mapped)
    {
        const QVideoFrame& frame = mapped.frame();
        FramePlanes planes;
        planes.pixelFormat = frame.pixelFormat();
        planes.size = frame.size();
        planes.planeCount = frame.planeCount();
        for (int i = 0; i < planes.planeCount && i < 4; ++i) {
            planes.bits[i] = frame.bits(i);
            planes.strides[i] = frame.bytesPerLine(i);
            planes.bytes[i] = frame.mappedBytes(i);
        }
        return planes;
    }
};
