// One picture held as I420 (planar YUV 4:2:0) in a buffer of its own: filled
// from images and from frames of fifteen pixel formats (optionally rotated,
// flipped and mirrored on the way), scaled from another converter, and handed
// out as an image or a new frame. Beside it, stand-alone conversions between
// frames, 32-bit ARGB buffers and byte vectors. All pixel arithmetic is
// libyuv's; every failure is a thrown flog::exception unless said otherwise.
//
// Every size product is computed in 64 bits, and every plane is checked to
// hold its stride times its rows before libyuv reads or writes it.
#pragma once

#include "video/frame_views.h"
#include "video/video_frame_transforms.h"

#include <QImage>
#include <QSize>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <cstdint>
#include <optional>
#include <vector>

class VideoDataConverter {
public:
    // Holds no picture: size (-1, -1), no bytes.
    VideoDataConverter() = default;
    VideoDataConverter(const QVideoFrame& frame, const VideoFrameTransforms& transforms);

    // From an RGB32/ARGB32(_Premultiplied), RGB888, BGR888 or RGBX/RGBA8888
    // image of even size.
    void convertFrom(const QImage& image);
    // From a frame: with rotation or mirroring the top-left even-sized region
    // is converted; without, the frame's size must be even.
    void convertFrom(const QVideoFrame& frame, const VideoFrameTransforms& transforms = {});
    // The same from planes mapped elsewhere (the frame path maps, then calls
    // this).
    void convertFrom(const FramePlanes& planes, const VideoFrameTransforms& transforms = {});

    // This converter's picture becomes |source|'s, cropped around its centre to
    // the aspect ratio of |size| and scaled to it.
    void scaleVideoData(const VideoDataConverter& source, QSize size);

    // The picture as Format_ARGB32; a null image when none is held or the
    // conversion fails (logged).
    QImage toImage() const;
    // A new Format_YUV420P frame holding a copy of the picture.
    QVideoFrame toVideoFrame() const;

    QSize size() const { return m_size; }
    const std::vector<uint8_t>& data() const { return m_data; }
    const uint8_t* y() const { return plane(0); }
    const uint8_t* u() const { return plane(1); }
    const uint8_t* v() const { return plane(2); }
    int strideY() const { return m_size.width(); }
    int strideUV() const { return m_size.width() / 2; }

    // ---- stand-alone conversions ----

    // A new Format_YUV420P frame of |size| with a copy of the three planes.
    static QVideoFrame createI420Frame(
        QSize size, const uint8_t* y, const uint8_t* u, const uint8_t* v, int strideY, int strideU, int strideV);
    // A new Format_NV12 frame of |size| rounded down to even, with a copy of
    // the luma and interleaved chroma planes.
    static QVideoFrame createNV12Frame(QSize size, const uint8_t* y, const uint8_t* uv, int strideY, int strideUV);
    // The frame into a 32-bit ARGB buffer of the frame's size; rows read bottom
    // to top when |transforms| says verticalFlip. Returns libyuv's result (0
    // on success).
    static int convertFrom(const QVideoFrame& frame, ARGBView destination, const VideoFrameTransforms& transforms);
    static int convertFrom(const FramePlanes& planes, ARGBView destination, const VideoFrameTransforms& transforms);
    static int copyARGB(QSize size, ARGBView source, ARGBView destination);
    // Plane 0 of the frame, read as bytes R, G, B, A whatever its declared
    // format, into NV12 or I420 in |out|, which is grown (never shrunk) to fit.
    // An odd width or height is rounded down to even: the last column or row
    // is left out. True when libyuv succeeded.
    static bool frameToNV12(const QVideoFrame& frame, std::vector<uint8_t>& out);
    static bool frameToI420(const QVideoFrame& frame, std::vector<uint8_t>& out);

    // The input kind of a pixel format, or none when it cannot be converted:
    // NV21 0, NV12 1, UYVY 2, YUYV 3, YUV420P 4, the ARGB8888 family 5, the
    // ABGR8888 family 6, the BGRA8888 family 7, the RGBA8888 family 8.
    static std::optional<int> inputFormatIndex(QVideoFrameFormat::PixelFormat format);

private:
    void resizeDataBuffer(QSize size);
    void cropRotateConvert(const FramePlanes& planes, const VideoFrameTransforms& transforms);
    YUV420View bufferView();
    const uint8_t* plane(int index) const;

    std::vector<uint8_t> m_data;
    QSize m_size { -1, -1 };
};
