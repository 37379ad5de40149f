/*
 * Converts frames and images into one unpadded I420 buffer, held in m_data with its size in
 * m_size, from which the picture can be scaled or copied out again; other methods write I420, NV12
 * or ARGB straight into caller memory or a new frame. A source frame is mapped, described as
 * FramePlanes, reduced to an Input and checked for strides and bytes before libyuv reads it. The
 * buffer is sized first and viewed second, since resizing can move it. Rotation or mirroring goes
 * through cropRotateConvert, which crops to even sides, while the plain path throws on odd ones.
 */
#include "video/video_data_converter.h"

#include "flog.h"
#include "utils.h"
#include "video/video_frame_mapper.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <libyuv.h>

namespace {

using PF = QVideoFrameFormat;

// The converter's input kinds; the numbers are those of inputFormatIndex.
enum Input { NV21 = 0, NV12 = 1, UYVY = 2, YUYV = 3, YUV420P = 4, ARGB = 5, ABGR = 6, BGRA = 7, RGBA = 8 };

// Formats are grouped by byte order alone: premultiplied and X variants share the kind of their
// plain format and get no treatment of their own. An empty result means there is no conversion for
// the format.
std::optional<Input> inputOf(PF::PixelFormat format)
{
    switch (format) {
    case PF::Format_NV21:
        return NV21;
    case PF::Format_NV12:
        return NV12;
    case PF::Format_UYVY:
        return UYVY;
    case PF::Format_YUYV:
        return YUYV;
    case PF::Format_YUV420P:
        return YUV420P;
    case PF::Format_ARGB8888:
    case PF::Format_ARGB8888_Premultiplied:
    case PF::Format_XRGB8888:
        return ARGB;
    case PF::Format_ABGR8888:
    case PF::Format_XBGR8888:
        return ABGR;
    case PF::Format_BGRA8888:
    case PF::Format_BGRA8888_Premultiplied:
    case PF::Format_BGRX8888:
        return BGRA;
    case PF::Format_RGBA8888:
    case PF::Format_RGBX8888:
        return RGBA;
    default:
        return std::nullopt;
    }
}

int planeCountOf(Input input)
{
    switch (input) {
    case NV12:
    case NV21:
        return 2;
    case YUV420P:
        return 3;
    default:
        return 1;
    }
}

// Bytes per pixel of a packed input (pairs of pixels for the 4:2:2 ones).
int packedBytesPerPixel(Input input) { return (input == UYVY || input == YUYV) ? 2 : 4; }

// The largest picture the converter holds or a frame may have: its bytes
// must fit a signed 32-bit count, as Qt's frames and images need.
constexpr qint64 maxPictureBytes = INT_MAX;

qint64 i420Bytes(QSize size)
{
    // Widened before multiplying, because the product of two ints can overflow. A 640x480 picture
    // gives 307200 + 153600 = 460800 bytes.
    const qint64 pixels = qint64(size.width()) * qint64(size.height());
    return pixels + pixels / 2;
}

void checkByteCount(QSize size)
{
    // A 32768x32768 picture needs 1610612736 bytes and passes; 40000x40000 needs 2400000000, more
    // than INT_MAX, and throws.
    if (i420Bytes(size) > maxPictureBytes)
        throw FLOG_EXCEPTION("frame byte count does not fit") << flog::makeField("size", size);
}

void checkPlaneCount(const FramePlanes& planes, int expected)
{
    if (planes.planeCount != expected) {
        throw FLOG_EXCEPTION("unexpected plane count during frame conversion")
            << flog::makeField("expected", expected) << flog::makeField("actual", planes.planeCount)
            << flog::makeField("pixelFormat", pixelFormatEnumName(planes.pixelFormat));
    }
}

// Refuses planes that hold fewer bytes than libyuv reads from them: each row
// needs |rowBytes| within its stride and each plane stride × rows bytes.
void checkPlaneBytes(const FramePlanes& planes, Input input)
{
    const qint64 w = planes.size.width();
    const qint64 h = planes.size.height();
    if (w <= 0 || h <= 0)
        throw FLOG_EXCEPTION("frame size component is zero") << flog::makeField("size", planes.size);
    checkByteCount(planes.size);
    struct Need {
        qint64 rowBytes;
        qint64 rows;
    };
    Need needs[3] {};
    // Chroma is rounded up for odd sides. A 5x3 NV12 picture needs 3 pairs, or 6 bytes, in each of
    // 2 chroma rows, and a UYVY row of 5 pixels takes 3 groups of 4 bytes, 12 in all.
    const qint64 halfW = (w + 1) / 2;
    const qint64 halfH = (h + 1) / 2;
    switch (input) {
    case NV12:
    case NV21:
        needs[0] = { w, h };
        needs[1] = { halfW * 2, halfH };
        break;
    case YUV420P:
        needs[0] = { w, h };
        needs[1] = { halfW, halfH };
        needs[2] = { halfW, halfH };
        break;
    case UYVY:
    case YUYV:
        needs[0] = { halfW * 4, h };
        break;
    default:
        needs[0] = { w * 4, h };
        break;
    }
    const int count = planeCountOf(input);
    for (int i = 0; i < count; ++i) {
        const qint64 stride = planes.strides[size_t(i)];
        const qint64 bytes = planes.bytes[size_t(i)];
        // The last row counts with its full stride too, so a padded plane that ends right after
        // its last pixel is refused. A negative stride fails the row test, as every row needs at
        // least one byte.
        if (!planes.bits[size_t(i)] || stride < needs[i].rowBytes || bytes < stride * needs[i].rows) {
            throw FLOG_EXCEPTION("frame plane holds fewer bytes than its rows need")
                << flog::makeField("plane", i) << flog::makeField("stride", stride)
                << flog::makeField("rows", needs[i].rows) << flog::makeField("bytes", bytes)
                << flog::makeField("pixelFormat", pixelFormatEnumName(planes.pixelFormat));
        }
    }
}

// The input kind of |planes|, after checking that they hold what its
// conversion reads.
Input checkedInput(const FramePlanes& planes)
{
    const auto input = inputOf(planes.pixelFormat);
    if (!input) {
        throw FLOG_EXCEPTION("unsupported video frame pixel format")
            << flog::makeField("pixelFormat", pixelFormatEnumName(planes.pixelFormat));
    }
    // The plane count must match exactly, and it is compared first so that a frame with too few
    // planes is reported as such and not as one short of bytes.
    checkPlaneCount(planes, planeCountOf(*input));
    checkPlaneBytes(planes, *input);
    return *input;
}

// libyuv's converters from one packed plane to I420, by input kind.
using PackedToI420 = int (*)(const uint8_t*, int, uint8_t*, int, uint8_t*, int, uint8_t*, int, int, int);

// Qt names these formats by the order of bytes in memory, libyuv by the letters of a little-endian
// word, so the names run in opposite directions: Qt's ARGB8888 lies as A, R, G, B, which libyuv
// calls BGRA. Picking the function of the same name would mix up colours and alpha. Null marks the
// kinds with separate chroma planes, and convertFrom branches on it.
PackedToI420 packedToI420(Input input)
{
    switch (input) {
    case ARGB:
        return libyuv::BGRAToI420;
    case BGRA:
        return libyuv::ARGBToI420;
    case ABGR:
        return libyuv::RGBAToI420;
    case RGBA:
        return libyuv::ABGRToI420;
    case UYVY:
        return libyuv::UYVYToI420;
    case YUYV:
        return libyuv::YUY2ToI420;
    default:
        return nullptr;
    }
}

// Refuses a destination that cannot take |size| pixels of 32 bits.
void checkARGBDestination(const ARGBView& view, QSize size)
{
    const qint64 rowBytes = qint64(size.width()) * 4;
    // The last row counts at full stride here as well: 640x480 with a stride of 2560 needs 1228800
    // bytes.
    const qint64 needed = qint64(view.stride()) * size.height();
    if (view.stride() < rowBytes || (view.capacity() >= 0 && view.capacity() < needed)) {
        throw FLOG_EXCEPTION("ARGB buffer holds fewer bytes than the picture needs") << flog::makeField(
            "size", size) << flog::makeField("stride", view.stride()) << flog::makeField("capacity", view.capacity());
    }
}

// cropRotateConvert asks only for 90 and 270 degrees; it settles 0 and 180 itself, because
// mirroring changes the turn they need.
libyuv::RotationMode rotationMode(int degrees)
{
    switch (degrees) {
    case 90:
        return libyuv::kRotate90;
    case 180:
        return libyuv::kRotate180;
    case 270:
        return libyuv::kRotate270;
    default:
        return libyuv::kRotate0;
    }
}

// Has to stay in step with packedToI420, with the same reversal of names, or a frame would change
// colours once it is rotated or mirrored. Zero stands for the planar kinds, which
// cropRotateConvert finishes before it gets to this call.
uint32_t fourccOf(Input input)
{
    switch (input) {
    case ARGB:
        return libyuv::FOURCC_BGRA;
    case BGRA:
        return libyuv::FOURCC_ARGB;
    case ABGR:
        return libyuv::FOURCC_RGBA;
    case RGBA:
        return libyuv::FOURCC_ABGR;
    case UYVY:
        return libyuv::FOURCC_UYVY;
    case YUYV:
        return libyuv::FOURCC_YUY2;
    default:
        return 0;
    }
}

// Plane 0 read as R, G, B, A bytes into NV12 or I420 in |out|.
bool rgbaFrameToYUV(const QVideoFrame& frame, std::vector<uint8_t>& out, bool nv12)
{
    const QSize even = utils::roundDownToEven(frame.size());
    const qint64 w = std::max(even.width(), 0);
    const qint64 h = std::max(even.height(), 0);
    checkByteCount(even);
    // The vector only grows. One left from a larger picture keeps its length, so the extent of the
    // result follows from the even frame size and not from out.size().
    const qint64 needed = nv12 ? w * h + (w * h) / 2 : w * h + 2 * (w * h / 4);
    if (qint64(out.size()) < needed)
        out.resize(size_t(needed), 0);

    auto mapper = VideoFrameMapper::forReading(frame);
    const FramePlanes planes = FramePlanes::of(mapper);
    // The full frame is checked, before cropping, at 4 bytes per pixel. An empty frame throws
    // here, while one that is a single pixel wide passes and then returns false.
    checkPlaneBytes(planes, RGBA);
    if (w == 0 || h == 0)
        return false; // a single row or column: nothing even is left
    const int iw = int(w);
    const int ih = int(h);
    uint8_t* y = out.data();
    // The output planes have no padding. For 640x480 chroma starts at byte 307200: NV12 puts rows
    // of 640 interleaved bytes there, I420 puts U there in rows of 320 bytes and V at 384000.
    if (nv12)
        return libyuv::ABGRToNV12(planes.bits[0], planes.strides[0], y, iw, y + w * h, iw, iw, ih) == 0;
    return libyuv::ABGRToI420(
               planes.bits[0], planes.strides[0], y, iw, y + w * h, iw / 2, y + w * h + w * h / 4, iw / 2, iw, ih)
        == 0;
}

} // namespace

VideoDataConverter::VideoDataConverter(const QVideoFrame& frame, const VideoFrameTransforms& transforms)
{
    convertFrom(frame, transforms);
}

const uint8_t* VideoDataConverter::plane(int index) const
{
    if (m_data.empty())
        return nullptr;
    // These offsets hold because resizeDataBuffer admits only even sides. A 4x2 picture has 8 luma
    // bytes, U at 8 and V at 10, and ends at 12, the count i420Bytes gives.
    const size_t pixels = size_t(m_size.width()) * size_t(m_size.height());
    switch (index) {
    case 0:
        return m_data.data();
    case 1:
        return m_data.data() + pixels;
    default:
        return m_data.data() + pixels + pixels / 4;
    }
}

// The view holds bare pointers into m_data, so it is good only until the next resizeDataBuffer.
// With an empty buffer plane() returns null and the view's constructor throws.
YUV420View VideoDataConverter::bufferView()
{
    auto* y = const_cast<uint8_t*>(plane(0));
    auto* u = const_cast<uint8_t*>(plane(1));
    auto* v = const_cast<uint8_t*>(plane(2));
    return YUV420View(PF::Format_YUV420P, y, strideY(), u, strideUV(), v, strideUV());
}

void VideoDataConverter::resizeDataBuffer(QSize size)
{
    // An unchanged size returns before the checks and keeps the old bytes, so a run of equally
    // sized frames reuses the same memory.
    if (size == m_size)
        return;
    // An odd side would break the w / 2 strides and the quarter-size chroma planes. This test
    // comes before the one for zero, so an invalid QSize of -1x-1 is reported as not even.
    if ((size.width() & 1) || (size.height() & 1))
        throw FLOG_EXCEPTION("frame size is not even") << flog::makeField("size", size);
    if (size.width() <= 0 || size.height() <= 0)
        throw FLOG_EXCEPTION("frame size component is zero") << flog::makeField("size", size);
    checkByteCount(size);
    m_data.resize(size_t(i420Bytes(size)), 0);
    // Stored last, so that a failed check or allocation leaves the size and the buffer matching
    // each other.
    m_size = size;
}

void VideoDataConverter::convertFrom(const QImage& image)
{
    // The buffer takes the image's size before the format is looked at, so an unsupported format
    // throws only after a picture of another size has been given up.
    resizeDataBuffer(image.size());
    YUV420View view = bufferView();
    const int w = image.width();
    const int h = image.height();
    const uchar* bits = image.constBits();
    const int stride = int(image.bytesPerLine());
    switch (image.format()) {
    // Qt keeps these as 32-bit words with alpha on top, which on a little-endian machine lie as B,
    // G, R, A, the order libyuv calls ARGB.
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        libyuv::ARGBToI420(
            bits, stride, view.y(), view.strideY(), view.u(), view.strideU(), view.v(), view.strideV(), w, h);
        break;
    // RGB888 lies as R, G, B, which libyuv calls RAW; its RGB24 is the reverse order and serves
    // BGR888 below.
    case QImage::Format_RGB888:
        libyuv::RAWToI420(
            bits, stride, view.y(), view.strideY(), view.u(), view.strideU(), view.v(), view.strideV(), w, h);
        break;
    case QImage::Format_RGBX8888:
    case QImage::Format_RGBA8888:
    case QImage::Format_RGBA8888_Premultiplied:
        libyuv::ABGRToI420(
            bits, stride, view.y(), view.strideY(), view.u(), view.strideU(), view.v(), view.strideV(), w, h);
        break;
    case QImage::Format_BGR888:
        libyuv::RGB24ToI420(
            bits, stride, view.y(), view.strideY(), view.u(), view.strideU(), view.v(), view.strideV(), w, h);
        break;
    default:
        throw FLOG_EXCEPTION("unsupported image format") << flog::makeField("format", image.format());
    }
}

void VideoDataConverter::convertFrom(const QVideoFrame& frame, const VideoFrameTransforms& transforms)
{
    // A vertical flip alone stays on the plain path, where a negative height does the work. The
    // mapper has to outlive the call, since FramePlanes only points into the mapped memory.
    if (transforms.rotation != 0 || transforms.mirrored) {
        auto mapper = VideoFrameMapper::forReading(frame);
        cropRotateConvert(FramePlanes::of(mapper), transforms);
        return;
    }
    resizeDataBuffer(frame.size());
    // The view itself is dropped; building it is a test. If the frame's size equals m_size while
    // m_data is still empty, resizeDataBuffer returns early, and the null planes throw here before
    // the frame is mapped.
    bufferView();
    auto mapper = VideoFrameMapper::forReading(frame);
    convertFrom(FramePlanes::of(mapper), transforms);
}

void VideoDataConverter::convertFrom(const FramePlanes& planes, const VideoFrameTransforms& transforms)
{
    if (transforms.rotation != 0 || transforms.mirrored) {
        cropRotateConvert(planes, transforms);
        return;
    }
    // Checked before the buffer is touched, so a refused frame leaves the former picture whole.
    const Input input = checkedInput(planes);
    resizeDataBuffer(planes.size);
    YUV420View dst = bufferView();

    const int w = planes.size.width();
    // libyuv takes a negative height as a request to read the rows from bottom to top.
    const int h = transforms.verticalFlip ? -planes.size.height() : planes.size.height();
    const uint8_t* s0 = planes.bits[0];
    const int st0 = planes.strides[0];
    uint8_t* dy = dst.y();
    uint8_t* du = dst.u();
    uint8_t* dv = dst.v();
    const int sy = dst.strideY();
    const int su = dst.strideU();
    const int sv = dst.strideV();
    if (const PackedToI420 convert = packedToI420(input)) {
        convert(s0, st0, dy, sy, du, su, dv, sv, w, h);
        return;
    }
    switch (input) {
    case NV12:
        libyuv::NV12ToI420(s0, st0, planes.bits[1], planes.strides[1], dy, sy, du, su, dv, sv, w, h);
        break;
    case NV21:
        libyuv::NV21ToI420(s0, st0, planes.bits[1], planes.strides[1], dy, sy, du, su, dv, sv, w, h);
        break;
    case YUV420P: {
        const YUV420ReadView src(planes.pixelFormat, planes.bits[0], planes.strides[0], planes.bits[1],
            planes.strides[1], planes.bits[2], planes.strides[2]);
        // Planar frames are copied as they are, whatever the flip says.
        libyuv::I420Copy(src.y(), src.strideY(), src.u(), src.strideU(), src.v(), src.strideV(), dy, sy, du, su, dv, sv,
            w, planes.size.height());
        break;
    }
    default:
        break;
    }
}

void VideoDataConverter::cropRotateConvert(const FramePlanes& planes, const VideoFrameTransforms& transforms)
{
    // Odd sides lose their last column or row here instead of being refused. A frame one pixel
    // wide or high has nothing left, and resizeDataBuffer throws.
    const QSize even = utils::roundDownToEven(planes.size);
    const bool mirrored = transforms.mirrored;
    libyuv::RotationMode rotation = libyuv::kRotate0;
    QSize output = even;
    switch (transforms.rotation) {
    case 0:
        // Only reached with mirroring: a 180-degree turn of flipped rows.
        rotation = libyuv::kRotate180;
        break;
    case 90:
    case 270:
        rotation = rotationMode(transforms.rotation);
        // A quarter turn swaps the sides, so 640x480 fills a buffer of 480x640.
        output = even.transposed();
        break;
    case 180:
        // Mirroring combined with a half turn equals a plain flip of the rows, so no turn is left
        // to do and the crop height's sign does the rest.
        rotation = mirrored ? libyuv::kRotate0 : libyuv::kRotate180;
        break;
    default:
        break;
    }
    // Mirroring is made from a row flip plus the turn chosen above. For rows "a b" and "c d" the
    // flip gives "c d", "a b", and the half turn then gives "b a", "d c", the mirror image. A
    // requested vertical flip is a second row flip, so the two cancel, hence the inequality.
    const int cropHeight = (transforms.verticalFlip != mirrored) ? -even.height() : even.height();

    const auto input = inputOf(planes.pixelFormat);
    if (!input) {
        throw FLOG_EXCEPTION("unsupported source pixel format")
            << flog::makeField("pixelFormat", pixelFormatEnumName(planes.pixelFormat));
    }
    // Only too few planes are refused here. checkPlaneCount alone would throw on surplus ones too,
    // as it does for the unrotated path.
    if (planes.planeCount < planeCountOf(*input))
        checkPlaneCount(planes, planeCountOf(*input));
    checkPlaneBytes(planes, *input);

    // Sized after the checks, so a refused frame leaves the old picture in place; a libyuv failure
    // further down comes after the buffer has changed.
    resizeDataBuffer(output);
    YUV420View dst = bufferView();

    int result = 0;
    if (*input == YUV420P || *input == NV12 || *input == NV21) {
        const uint8_t* u = planes.bits[1];
        const uint8_t* v = planes.bits[2];
        int strideU = planes.strides[1];
        int strideV = planes.strides[2];
        int step = 1;
        // NV12 interleaves chroma as U, V, U, V, so V starts one byte after U, both share a stride
        // and samples of one kind lie 2 bytes apart. NV21 starts with V, and there U is the one a
        // byte later.
        if (*input == NV12) {
            v = u + 1;
            strideV = strideU;
            step = 2;
        } else if (*input == NV21) {
            v = planes.bits[1];
            u = v + 1;
            strideV = planes.strides[1];
            strideU = strideV;
            step = 2;
        }
        result = libyuv::Android420ToI420Rotate(planes.bits[0], planes.strides[0], u, strideU, v, strideV, step,
            dst.y(), dst.strideY(), dst.u(), dst.strideU(), dst.v(), dst.strideV(), even.width(), cropHeight, rotation);
        if (result != 0) {
            throw FLOG_EXCEPTION("planar frame conversion failed")
                << flog::makeField("error", result)
                << flog::makeField("pixelFormat", pixelFormatEnumName(planes.pixelFormat))
                << flog::makeField("frameSize", planes.size);
        }
        return;
    }

    // libyuv derives the source stride from the source width; a frame whose
    // rows are padded is described by the width its stride holds. It reads
    // the rows bottom to top by the sign of the source height (the crop
    // height's sign alone is not enough).
    const int bytesPerPixel = packedBytesPerPixel(*input);
    // A 638-pixel ARGB frame with a stride of 2560 is described as 2560 / 4 = 640 pixels wide, and
    // the crop width still takes only 638 of them. Passing 638 would make libyuv step 2552 bytes
    // per row and skew the picture.
    int sourceWidth = planes.size.width();
    if (planes.strides[0] % bytesPerPixel == 0)
        sourceWidth = std::max(sourceWidth, planes.strides[0] / bytesPerPixel);
    if (bytesPerPixel == 2 && (sourceWidth & 1) && sourceWidth > planes.size.width())
        sourceWidth -= 1;
    // checkPlaneBytes has established that the mapped plane holds at least this many bytes.
    const size_t sampleSize = size_t(qint64(planes.strides[0]) * planes.size.height());
    result = libyuv::ConvertToI420(planes.bits[0], sampleSize, dst.y(), dst.strideY(), dst.u(), dst.strideU(), dst.v(),
        dst.strideV(), 0, 0, sourceWidth, cropHeight < 0 ? -planes.size.height() : planes.size.height(), even.width(),
        cropHeight, rotation, fourccOf(*input));
    if (result != 0) {
        throw FLOG_EXCEPTION("non-planar frame conversion failed")
            << flog::makeField("error", result)
            << flog::makeField("pixelFormat", pixelFormatEnumName(planes.pixelFormat))
            << flog::makeField("frameSize", planes.size);
    }
}

// Fills the whole target without distortion by cutting a centred part with the target's aspect
// ratio out of the source. |source| has to be another converter, because this one's size and
// planes change before the source is read.
void VideoDataConverter::scaleVideoData(const VideoDataConverter& source, QSize size)
{
    if (source.m_data.empty())
        throw FLOG_EXCEPTION("src image in scaleVideoData has no associated data") << flog::makeField("size", size);
    resizeDataBuffer(size);

    const qint64 srcW = source.m_size.width();
    const qint64 srcH = source.m_size.height();
    const qint64 dstW = size.width();
    const qint64 dstH = size.height();
    // Tries the full source height first. From 1280x720 to 640x640 the crop is 720 * 640 / 640 =
    // 720 wide and 720 high. From 640x480 to 1280x720 it would be 853 wide, more than there is, so
    // the width stays 640 and the height becomes 640 * 720 / 1280 = 360.
    qint64 cropW = srcH * dstW / dstH;
    qint64 cropH = srcH;
    if (cropW > srcW) {
        cropW = srcW;
        cropH = srcW * dstH / dstW;
    }
    const qint64 dx = srcW - cropW;
    const qint64 dy = srcH - cropH;
    // Half of the surplus is skipped on each side, and half of that in the chroma planes, whose
    // resolution is halved. In the 640x480 example dy is 120, so luma starts 60 rows down at 640 *
    // 60 = 38400 and chroma 30 rows down at 320 * 30 = 9600.
    const qint64 lumaOrigin = dx / 2 + srcW * (dy / 2);
    const qint64 chromaOrigin = dx / 4 + (dy / 4) * (srcW / 2);

    YUV420View dst = bufferView();
    const int srcStrideUV = int(srcW / 2);
    const int result = libyuv::I420Scale(source.y() + lumaOrigin, int(srcW), source.u() + chromaOrigin, srcStrideUV,
        source.v() + chromaOrigin, srcStrideUV, int(cropW), int(cropH), dst.y(), dst.strideY(), dst.u(), dst.strideU(),
        dst.v(), dst.strideV(), int(dstW), int(dstH), libyuv::kFilterBox);
    if (result != 0) {
        throw FLOG_EXCEPTION("libyuv::I420Scale failed")
            << flog::makeField("srcSize", source.m_size) << flog::makeField("dstSize", size);
    }
}

// Reports failure by a null image and does not throw: without a picture, when the image cannot be
// allocated, and when libyuv refuses, which is also logged.
QImage VideoDataConverter::toImage() const
{
    if (m_data.empty())
        return QImage();
    QImage image(m_size, QImage::Format_ARGB32);
    if (image.isNull())
        return QImage();
    const int result = libyuv::I420ToARGB(y(), strideY(), u(), strideUV(), v(), strideUV(), image.bits(),
        int(image.bytesPerLine()), m_size.width(), m_size.height());
    if (result != 0) {
        FLOG_ERROR << "libyuv::I420ToARGB() conversion failed" << flog::makeField("obj", static_cast<const void*>(this))
                   << flog::makeField("frameSize", m_size);
        return QImage();
    }
    return image;
}

// The planes are copied into the new frame, so it stays valid when this converter is changed or
// destroyed.
QVideoFrame VideoDataConverter::toVideoFrame() const
{
    return createI420Frame(m_size, y(), u(), v(), strideY(), strideUV(), strideUV());
}

QVideoFrame VideoDataConverter::createI420Frame(
    QSize size, const uint8_t* y, const uint8_t* u, const uint8_t* v, int strideY, int strideU, int strideV)
{
    // Qt divides by the chroma planes' row count when it maps a 4:2:0 frame:
    // a picture one row high (a decoder gives what a stream declares) has none.
    if (size.height() == 1)
        throw FLOG_EXCEPTION("an I420 frame needs two rows at least") << flog::makeField("frameSize", size);
    // Empty sizes skip the count, as a product of negative sides would mean nothing.
    if (size.width() > 0 && size.height() > 0)
        checkByteCount(size);
    QVideoFrame frame(QVideoFrameFormat(size, PF::Format_YUV420P));
    {
        // The inner scope ends the mapper and the views built on it before the frame is returned.
        auto mapper = VideoFrameMapper::forWriting(frame);
        const YUV420ReadView src(PF::Format_YUV420P, y, strideY, u, strideU, v, strideV);
        YUV420View dst(mapper);
        const QVideoFrame& out = mapper.frame();
        const int w = size.width();
        const int h = size.height();
        const int chromaWidth = (w + 1) / 2;
        // Qt gives a picture of odd height one chroma row less than libyuv
        // writes: copy the rows each plane holds.
        auto rowsHeld = [&](int plane, int wanted, int rowBytes) {
            const int stride = out.bytesPerLine(plane);
            // A plane whose rows are too short gets no rows at all. For a picture with columns
            // this also keeps a zero stride out of the division below.
            if (stride < rowBytes)
                return 0;
            // A 4x5 picture wants 3 chroma rows of 2 bytes; a plane of 4 bytes with a stride of 2
            // holds 4 / 2 = 2, so the third is left out.
            return int(std::min<qint64>(wanted, out.mappedBytes(plane) / stride));
        };
        libyuv::CopyPlane(src.y(), src.strideY(), dst.y(), dst.strideY(), w, rowsHeld(0, h, w));
        libyuv::CopyPlane(
            src.u(), src.strideU(), dst.u(), dst.strideU(), chromaWidth, rowsHeld(1, (h + 1) / 2, chromaWidth));
        libyuv::CopyPlane(
            src.v(), src.strideV(), dst.v(), dst.strideV(), chromaWidth, rowsHeld(2, (h + 1) / 2, chromaWidth));
    }
    return frame;
}

QVideoFrame VideoDataConverter::createNV12Frame(
    QSize size, const uint8_t* y, const uint8_t* uv, int strideY, int strideUV)
{
    // Odd sides are cut down, so the frame can be one column or row smaller than |size|, and
    // callers should take its size from the frame.
    const QSize even = utils::roundDownToEven(size);
    if (even.width() > 0 && even.height() > 0)
        checkByteCount(even);
    QVideoFrame frame(QVideoFrameFormat(even, PF::Format_NV12));
    {
        auto mapper = VideoFrameMapper::forWriting(frame);
        FramePlanes planes = FramePlanes::of(mapper);
        checkPlaneCount(planes, 2);
        // Establishes that both planes hold stride × rows bytes, which the row-by-row copy below
        // relies on. It also throws when rounding has left no pixels.
        checkPlaneBytes(planes, NV12);
        if (!y || !uv)
            throw FLOG_EXCEPTION("NV12 source planes are missing") << flog::makeField("size", size);
        QVideoFrame& out = mapper.frame();
        auto copyPlane
            = [](uint8_t* dst, int dstStride, qint64 dstBytes, const uint8_t* src, int srcStride, qint64 rows) {
                  // Equal strides allow one copy of the whole plane, padding included, so the
                  // source must hold its full stride in the last row too.
                  if (dstStride == srcStride && qint64(dstStride) * rows <= dstBytes) {
                      std::memcpy(dst, src, size_t(qint64(dstStride) * rows));
                      return;
                  }
                  // With unequal strides the shorter one limits each row: from a source stride of
                  // 640 to a frame stride of 704, 640 bytes are copied and the other 64 stay
                  // untouched.
                  const size_t rowBytes = size_t(std::max(0, std::min(dstStride, srcStride)));
                  for (qint64 row = 0; row < rows; ++row)
                      std::memcpy(dst + row * dstStride, src + row * srcStride, rowBytes);
              };
        copyPlane(out.bits(0), out.bytesPerLine(0), out.mappedBytes(0), y, strideY, even.height());
        // Interleaved chroma has half the rows but as many bytes per row as luma.
        copyPlane(out.bits(1), out.bytesPerLine(1), out.mappedBytes(1), uv, strideUV, even.height() / 2);
    }
    return frame;
}

int VideoDataConverter::convertFrom(
    const QVideoFrame& frame, ARGBView destination, const VideoFrameTransforms& transforms)
{
    auto mapper = VideoFrameMapper::forReading(frame);
    return convertFrom(FramePlanes::of(mapper), destination, transforms);
}

// Writes straight to the caller's pixels and leaves m_data and m_size alone. Unfit planes or
// destinations throw, while libyuv's own failures come back as a nonzero result. Of the transforms
// only verticalFlip is read here.
int VideoDataConverter::convertFrom(
    const FramePlanes& planes, ARGBView destination, const VideoFrameTransforms& transforms)
{
    const Input input = checkedInput(planes);
    checkARGBDestination(destination, planes.size);

    const int w = planes.size.width();
    // The sign applies to every kind in this switch, so planar I420 is flipped here as well,
    // unlike in the conversion into the buffer.
    const int h = transforms.verticalFlip ? -planes.size.height() : planes.size.height();
    const uint8_t* s0 = planes.bits[0];
    const int st0 = planes.strides[0];
    uint8_t* d = destination.data();
    const int ds = destination.stride();
    switch (input) {
    case ARGB:
        return libyuv::BGRAToARGB(s0, st0, d, ds, w, h);
    // Qt's BGRA bytes already are libyuv's ARGB, so a copy of the rows is enough.
    case BGRA:
        return libyuv::ARGBCopy(s0, st0, d, ds, w, h);
    case ABGR:
        return libyuv::RGBAToARGB(s0, st0, d, ds, w, h);
    case RGBA:
        return libyuv::ABGRToARGB(s0, st0, d, ds, w, h);
    case UYVY:
        return libyuv::UYVYToARGB(s0, st0, d, ds, w, h);
    case YUYV:
        return libyuv::YUY2ToARGB(s0, st0, d, ds, w, h);
    case NV12:
        return libyuv::NV12ToARGB(s0, st0, planes.bits[1], planes.strides[1], d, ds, w, h);
    case NV21:
        return libyuv::NV21ToARGB(s0, st0, planes.bits[1], planes.strides[1], d, ds, w, h);
    case YUV420P:
        return libyuv::I420ToARGB(
            s0, st0, planes.bits[1], planes.strides[1], planes.bits[2], planes.strides[2], d, ds, w, h);
    }
    return -1;
}

int VideoDataConverter::copyARGB(QSize size, ARGBView source, ARGBView destination)
{
    // The same test serves both views: a stride of at least 4 bytes per pixel and, where the
    // capacity is known, room for all rows.
    if (size.width() > 0 && size.height() > 0) {
        checkARGBDestination(source, size);
        checkARGBDestination(destination, size);
    }
    return libyuv::ARGBCopy(
        source.data(), source.stride(), destination.data(), destination.stride(), size.width(), size.height());
}

// The result is false when the even size is empty or libyuv fails; a plane with too few bytes
// throws instead.
bool VideoDataConverter::frameToNV12(const QVideoFrame& frame, std::vector<uint8_t>& out)
{
    return rgbaFrameToYUV(frame, out, true);
}

bool VideoDataConverter::frameToI420(const QVideoFrame& frame, std::vector<uint8_t>& out)
{
    return rgbaFrameToYUV(frame, out, false);
}

std::optional<int> VideoDataConverter::inputFormatIndex(QVideoFrameFormat::PixelFormat format)
{
    const auto input = inputOf(format);
    if (!input)
        return std::nullopt;
    // Formats of one byte order share a number, so XRGB8888 gives 5 just as ARGB8888 does. The
    // enumerator values leave the class here, and renumbering them would change what callers
    // receive.
    return int(*input);
}
