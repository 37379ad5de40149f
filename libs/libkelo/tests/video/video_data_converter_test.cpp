/*
 * Checks VideoDataConverter against pictures made in memory, comparing by PSNR since chroma
 * subsampling and rounding rule out exact equality. Frames and images go in through convertFrom,
 * are held as I420 and come back through toImage; a static convertFrom writes ARGB straight into a
 * caller's buffer instead. The two paths treat odd sizes and flips differently, so many tests run
 * both. Failures are judged by the text and fields of the flog::exception thrown, which the
 * helpers at the top turn into plain strings.
 */
#include "log_capture.h"
#include "test_frames.h"
#include "utils.h"
#include "video/frame_text.h"
#include "video/video_data_converter.h"
#include "video/video_frame_mapper.h"

#include <QTransform>
#include <functional>
#include <gtest/gtest.h>
#include <libyuv.h>
#include <string>

using namespace testframes;

namespace {

// The message of the flog::exception |action| throws; empty when none.
std::string thrownMessage(const std::function<void()>& action, std::vector<flog::field>* fields = nullptr)
{
    // Only flog::exception is caught; anything else reaches the test framework and fails the test.
    // The fields are written only on a throw, so without one the caller's vector stays as it was.
    try {
        action();
    } catch (flog::exception& e) {
        if (fields)
            *fields = e.fields();
        return e.what();
    }
    return {};
}

// The first field with the key wins. The marker for a missing key keeps it apart from a field
// whose value is empty.
std::string fieldValue(const std::vector<flog::field>& fields, const std::string& key)
{
    for (const auto& f : fields) {
        if (f.key == key)
            return f.value;
    }
    return "<absent>";
}

// What a stored picture shows once its transforms are applied: rows flipped,
// turned clockwise, mirrored left to right.
QImage expectedPicture(const QImage& stored, const VideoFrameTransforms& t)
{
    // The crop to even sides comes first, so 641 x 480 becomes 640 x 480 and, turned by 90, 480 x
    // 640. The order of the steps matters: at 90 degrees a flip before the turn equals a mirror
    // after it, so flip and mirror together cancel out and leave the plain turn.
    QImage image = stored.copy(QRect(QPoint(0, 0), utils::roundDownToEven(stored.size())));
    if (t.verticalFlip)
        image = image.mirrored(false, true);
    if (t.rotation == 90 || t.rotation == 180 || t.rotation == 270)
        image = image.transformed(QTransform().rotate(t.rotation));
    if (t.mirrored)
        image = image.mirrored(true, false);
    return image.convertToFormat(QImage::Format_ARGB32);
}

// The buffer has the frame's own size, odd sides included, so this suits only transforms that keep
// width and height. It starts out black, so rows the conversion leaves unwritten lower the PSNR.
QImage argbOutput(const QVideoFrame& frame, const VideoFrameTransforms& t = {})
{
    QImage out(frame.size(), QImage::Format_ARGB32);
    out.fill(Qt::black);
    const int result
        = VideoDataConverter::convertFrom(frame, ARGBView(out.bits(), int(out.bytesPerLine()), out.sizeInBytes()), t);
    EXPECT_EQ(result, 0);
    return out;
}

// A valid grey NV12 layout that failure cases then spoil in one place. For 8 x 8 it has 64 luma
// bytes and 32 interleaved chroma bytes, both with stride 8. The planes point into memory, which
// must outlive them and is overwritten by the next call; the sides must be even.
FramePlanes nv12Planes(QSize size, std::vector<uint8_t>& memory)
{
    memory.assign(size_t(size.width() * size.height() * 3 / 2), 128);
    FramePlanes planes;
    planes.pixelFormat = QVideoFrameFormat::Format_NV12;
    planes.size = size;
    planes.planeCount = 2;
    planes.bits = { memory.data(), memory.data() + size.width() * size.height(), nullptr, nullptr };
    planes.strides = { size.width(), size.width(), 0, 0 };
    planes.bytes = { size.width() * size.height(), size.width() * size.height() / 2, 0, 0 };
    return planes;
}

} // namespace

// Both sizes are even, as the I420 path demands, but 66 x 38 gives chroma planes of 33 x 19, so
// odd chroma sides are covered too.
TEST(VideoDataConverter, EveryFormatRoundTripsThroughI420AndARGB)
{
    for (QSize size : { QSize(64, 48), QSize(66, 38) }) {
        const QImage source = referencePicture(size, 3);
        for (auto format : convertibleFormats()) {
            const QVideoFrame frame = frameOf(source, format);
            const std::string name = pixelFormatName(format).toStdString();

            const VideoDataConverter converter(frame, {});
            ASSERT_EQ(converter.size(), size) << name;
            EXPECT_GE(psnr(converter.toImage(), source), 30) << name;

            EXPECT_GE(psnr(argbOutput(frame), source), 30) << name;
        }
    }
}

// The height is even so that each format can take part, planar ones included, while the width of
// 67 leaves a last column whose chroma belongs to half a block. The limit is therefore a little
// lower than for even sizes.
TEST(VideoDataConverter, OddSizedFramesConvertToARGB)
{
    const QImage source = referencePicture(QSize(67, 42));
    for (auto format : convertibleFormats())
        EXPECT_GE(psnr(argbOutput(frameOf(source, format)), source), 28) << pixelFormatName(format).toStdString();

    // Qt lays out a planar frame of odd height with one chroma row less than
    // a reader needs: refused before anything is read.
    const QVideoFrame short420 = frameOf(referencePicture(QSize(67, 41)), QVideoFrameFormat::Format_YUV420P);
    // Of 41 rows, 21 chroma rows are needed and Qt's frame holds 20. The error must name plane 1,
    // the first chroma plane, since the luma is complete.
    QImage out(67, 41, QImage::Format_ARGB32);
    std::vector<flog::field> fields;
    EXPECT_EQ(
        thrownMessage([&] { VideoDataConverter::convertFrom(short420, ARGBView(out.bits(), 67 * 4), {}); }, &fields),
        "frame plane holds fewer bytes than its rows need");
    EXPECT_EQ(fieldValue(fields, "plane"), "1");
    // NV12 holds them all.
    const QImage odd = referencePicture(QSize(67, 41));
    EXPECT_GE(psnr(argbOutput(frameOf(odd, QVideoFrameFormat::Format_NV12)), odd), 28);
}

// Sixteen transforms are tried on each of six formats. The picture is not square, so a turn that
// forgets to swap the sides gives a different size, for which psnr returns 0. The one combination
// skipped has its own test below.
TEST(VideoDataConverter, RotationsMirrorsAndFlips)
{
    struct Row {
        int rotation;
        bool verticalFlip;
        bool mirrored;
    };
    std::vector<Row> rows;
    for (int rotation : { 0, 90, 180, 270 })
        for (bool flip : { false, true })
            for (bool mirror : { false, true })
                rows.push_back({ rotation, flip, mirror });

    const QImage source = referencePicture(QSize(96, 64), 1);
    for (auto format :
        { QVideoFrameFormat::Format_BGRA8888, QVideoFrameFormat::Format_RGBA8888, QVideoFrameFormat::Format_UYVY,
            QVideoFrameFormat::Format_NV12, QVideoFrameFormat::Format_NV21, QVideoFrameFormat::Format_YUV420P }) {
        const QVideoFrame frame = frameOf(source, format);
        for (const Row& row : rows) {
            const VideoFrameTransforms t { row.rotation, row.verticalFlip, row.mirrored };
            // Planar frames are copied as they are on the plain path.
            if (format == QVideoFrameFormat::Format_YUV420P && row.rotation == 0 && !row.mirrored && row.verticalFlip)
                continue;
            VideoDataConverter converter;
            converter.convertFrom(frame, t);
            const QImage expected = expectedPicture(source, t);
            EXPECT_GE(psnr(converter.toImage(), expected), 30)
                << pixelFormatName(format).toStdString() << " rotation=" << row.rotation << " flip=" << row.verticalFlip
                << " mirrored=" << row.mirrored;
        }
    }
}

// The transforms are given as rotation, vertical flip, mirror. With only the flip set, a YUV420P
// frame comes out of the converter unflipped, which callers that need the flip must know.
TEST(VideoDataConverter, PlanarFramesIgnoreTheFlipOnThePlainPath)
{
    const QImage source = referencePicture(QSize(64, 48));
    VideoDataConverter converter;
    converter.convertFrom(frameOf(source, QVideoFrameFormat::Format_YUV420P), { 0, true, false });
    EXPECT_GE(psnr(converter.toImage(), source), 30);

    // The ARGB path flips every format, planar ones included.
    const QImage flipped = argbOutput(frameOf(source, QVideoFrameFormat::Format_YUV420P), { 0, true, false });
    EXPECT_GE(psnr(flipped, source.mirrored(false, true)), 30);
}

TEST(VideoDataConverter, OddFrameIsRefusedPlainButCroppedWhenRotated)
{
    const QImage source = referencePicture(QSize(641, 480));
    const QVideoFrame frame = frameOf(source, QVideoFrameFormat::Format_BGRA8888);

    // The refusal comes before the converter takes over the new size, so it still reports the size
    // of an empty one.
    VideoDataConverter plain;
    std::vector<flog::field> fields;
    EXPECT_EQ(thrownMessage([&] { plain.convertFrom(frame); }, &fields), "frame size is not even");
    EXPECT_EQ(fieldValue(fields, "size"), "QSize[641x480]");
    EXPECT_EQ(plain.size(), QSize(-1, -1));

    for (auto format : { QVideoFrameFormat::Format_BGRA8888, QVideoFrameFormat::Format_NV12 }) {
        VideoDataConverter rotated;
        const VideoFrameTransforms t { 90, false, false };
        // A turn takes another path that rounds the size down first: 641 x 480 is read as 640 x
        // 480 and stored as 480 x 640.
        rotated.convertFrom(frameOf(source, format), t);
        EXPECT_EQ(rotated.size(), QSize(480, 640));
        EXPECT_GE(psnr(rotated.toImage(), expectedPicture(source, t)), 30) << pixelFormatName(format).toStdString();
    }
}

// The largest centred area with the target's shape is kept. From 1280 x 720 to 4:3 the width is
// 720 * 4 / 3 = 960, leaving (1280 - 960) / 2 = 160 on each side; from 640 x 480 to 16:9 the
// height is 640 * 9 / 16 = 360, leaving 60 above and below. Magenta that leaks in from the cut
// area would pull the PSNR down.
TEST(VideoDataConverter, ScalingCropsTheCentreToTheTargetAspect)
{
    struct Row {
        QSize from;
        QSize to;
        QRect crop;
    };
    const Row rows[] = {
        { QSize(1280, 720), QSize(640, 480), QRect(160, 0, 960, 720) },
        { QSize(640, 480), QSize(1280, 720), QRect(0, 60, 640, 360) },
    };
    for (const Row& row : rows) {
        QImage source = referencePicture(row.from, 5);
        // Mark what must be cut away in a colour nothing else has.
        for (int y = 0; y < source.height(); ++y)
            for (int x = 0; x < source.width(); ++x)
                if (!row.crop.contains(x, y))
                    source.setPixel(x, y, qRgb(255, 0, 255));
        VideoDataConverter original;
        original.convertFrom(source);
        VideoDataConverter scaled;
        scaled.scaleVideoData(original, row.to);
        ASSERT_EQ(scaled.size(), row.to);
        const QImage expected = source.copy(row.crop).scaled(row.to, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        EXPECT_GE(psnr(scaled.toImage(), expected), 28) << row.from.width() << "x" << row.from.height();
    }
}

TEST(VideoDataConverter, FailuresGiveTheirTexts)
{
    const QVideoFrame even = frameOf(referencePicture(QSize(64, 48)), QVideoFrameFormat::Format_BGRA8888);
    // Gives a converter that already holds a 64 x 48 picture. A null frame is refused there for
    // its size of -1 x -1, but an empty converter already has that size and fails later, at the
    // view's null pointers.
    auto holding = [&] {
        VideoDataConverter c;
        c.convertFrom(even);
        return c;
    };
    std::vector<uint8_t> memory;
    // An empty field name means that only the message is checked.
    struct Row {
        const char* name;
        std::function<void()> action;
        std::string message;
        std::string field;
        std::string value;
    };
    // Each row breaks one rule, so its text shows which check fired. In the byte count case 65536
    // * 32768 is 2^31 luma bytes alone, one more than a signed 32-bit integer holds, and no such
    // buffer may be asked for.
    const Row rows[] = {
        { "zero size",
            [] {
                // The source here comes from a real 4 x 4 frame, so the zero target is what gets
                // reported and not a source without data.
                VideoDataConverter().scaleVideoData(
                    VideoDataConverter(
                        QVideoFrame(QVideoFrameFormat(QSize(4, 4), QVideoFrameFormat::Format_BGRA8888)), {}),
                    QSize(0, 0));
            },
            "frame size component is zero", "size", "QSize[0x0]" },
        { "null image", [] { VideoDataConverter().convertFrom(QImage()); }, "frame size component is zero", "size",
            "QSize[0x0]" },
        { "null frame, holding a picture", [&] { holding().convertFrom(QVideoFrame()); }, "frame size is not even",
            "size", "QSize[-1x-1]" },
        { "null frame, empty converter", [] { VideoDataConverter().convertFrom(QVideoFrame()); },
            "YUV420View constructor received invalid pointers", "", "" },
        { "NV12 with three planes",
            [&] {
                FramePlanes planes = nv12Planes(QSize(8, 8), memory);
                // Two planes are what NV12 has; the error's field carries that expected number,
                // not the three given.
                planes.planeCount = 3;
                VideoDataConverter().convertFrom(planes);
            },
            "unexpected plane count during frame conversion", "expected", "2" },
        { "chroma plane shorter than its rows",
            [&] {
                FramePlanes planes = nv12Planes(QSize(8, 8), memory);
                // Four chroma rows of 8 bytes need 32, so 31 is the largest count that must be
                // refused.
                planes.bytes[1] = 8 * 4 - 1;
                VideoDataConverter().convertFrom(planes);
            },
            "frame plane holds fewer bytes than its rows need", "plane", "1" },
        { "luma stride shorter than a row",
            [&] {
                FramePlanes planes = nv12Planes(QSize(8, 8), memory);
                // One byte less than the 8 a row needs. The rotation sends the frame down the
                // turning path, which must check its planes as the plain one does.
                planes.strides[0] = 7;
                VideoDataConverter().convertFrom(planes, { 90, false, false });
            },
            "frame plane holds fewer bytes than its rows need", "plane", "0" },
        { "YUV422P plain",
            [] {
                VideoDataConverter().convertFrom(
                    QVideoFrame(QVideoFrameFormat(QSize(8, 8), QVideoFrameFormat::Format_YUV422P)));
            },
            "unsupported video frame pixel format", "pixelFormat", "Format_YUV422P" },
        { "YUV422P rotated",
            [] {
                // The same kind of frame as in the row before, but the turning path has its own
                // check and its own text.
                VideoDataConverter().convertFrom(
                    QVideoFrame(QVideoFrameFormat(QSize(8, 8), QVideoFrameFormat::Format_YUV422P)),
                    { 90, false, false });
            },
            "unsupported source pixel format", "pixelFormat", "Format_YUV422P" },
        { "scaling from nothing", [] { VideoDataConverter().scaleVideoData(VideoDataConverter(), QSize(64, 48)); },
            "src image in scaleVideoData has no associated data", "size", "QSize[64x48]" },
        { "image format", [] { VideoDataConverter().convertFrom(QImage(8, 8, QImage::Format_Mono)); },
            "unsupported image format", "format", "Format_Mono" },
        { "byte count past 32 bits", [&] { VideoDataConverter().scaleVideoData(holding(), QSize(65536, 32768)); },
            "frame byte count does not fit", "size", "QSize[65536x32768]" },
        { "ARGB destination too small",
            [&] {
                // Room for 47 of the 48 rows: 12032 bytes where 12288 are needed. The check relies
                // on the byte count passed to the view.
                std::vector<uint8_t> small(64 * 4 * 47);
                VideoDataConverter::convertFrom(even, ARGBView(small.data(), 64 * 4, qint64(small.size())), {});
            },
            "ARGB buffer holds fewer bytes than the picture needs", "size", "QSize[64x48]" },
        { "ARGB stride shorter than a row",
            [&] {
                // The memory is large enough here and no byte count is passed, so the stride alone
                // is refused: 252 bytes where a row of 64 pixels takes 256.
                std::vector<uint8_t> big(64 * 4 * 48);
                VideoDataConverter::convertFrom(even, ARGBView(big.data(), 63 * 4), {});
            },
            "ARGB buffer holds fewer bytes than the picture needs", "stride", "252" },
        { "ARGB null", [] { ARGBView(nullptr, 16); }, "ARGBView constructor received invalid data pointer", "", "" },
        { "ARGB over NV12",
            [] {
                auto mapper = VideoFrameMapper::forWriting(
                    QVideoFrame(QVideoFrameFormat(QSize(8, 8), QVideoFrameFormat::Format_NV12)));
                // The frame is mapped properly, so it is the view that refuses the format.
                ARGBView view(mapper);
            },
            "QVideoFrame given has an unsupported pixel format", "pixelFormat", "Format_NV12" },
        { "I420 view over BGRA",
            [&] {
                // The pointers are not null, so the format is what the view objects to. One byte
                // is enough because the constructor throws.
                uint8_t byte = 0;
                YUV420View(QVideoFrameFormat::Format_BGRA8888, &byte, 1, &byte, 1, &byte, 1);
            },
            "QVideoFrame given has an unsupported pixel format", "pixelFormat", "Format_BGRA8888" },
        { "RGBA vector from a YUV420P frame",
            [] {
                // Plane 0 is measured as RGBA at four bytes a pixel, and a luma plane with one
                // byte a pixel falls short of that.
                std::vector<uint8_t> out;
                VideoDataConverter::frameToI420(
                    QVideoFrame(QVideoFrameFormat(QSize(8, 8), QVideoFrameFormat::Format_YUV420P)), out);
            },
            "frame plane holds fewer bytes than its rows need", "plane", "0" },
        { "I420 frame from missing planes",
            [] { VideoDataConverter::createI420Frame(QSize(8, 8), nullptr, nullptr, nullptr, 8, 4, 4); },
            "YUV420View constructor received invalid pointers", "", "" },
        { "I420 frame one row high",
            [] { VideoDataConverter::createI420Frame(QSize(8, 1), nullptr, nullptr, nullptr, 8, 4, 4); },
            "an I420 frame needs two rows at least", "", "" },
    };
    // The actions run only here, so what they capture by reference has to live until this loop
    // ends. The last two rows both pass null planes; the differing texts show that the height is
    // checked before the pointers.
    for (const Row& row : rows) {
        std::vector<flog::field> fields;
        EXPECT_EQ(thrownMessage(row.action, &fields), row.message) << row.name;
        if (!row.field.empty())
            EXPECT_EQ(fieldValue(fields, row.field), row.value) << row.name;
    }
}

// Copies of a QVideoFrame share one buffer, so a mapping left behind by the converter would show
// on the caller's frame. The two cases fail for different reasons: a pixel format that cannot be
// turned, and a plane too short to be read as RGBA.
TEST(VideoDataConverter, FailedConversionLeavesNoFrameMapped)
{
    QVideoFrame frame(QVideoFrameFormat(QSize(8, 8), QVideoFrameFormat::Format_YUV422P));
    EXPECT_FALSE(thrownMessage([&] { VideoDataConverter().convertFrom(frame, { 90, false, false }); }).empty());
    EXPECT_FALSE(frame.isMapped());

    QVideoFrame planar(QVideoFrameFormat(QSize(8, 8), QVideoFrameFormat::Format_YUV420P));
    std::vector<uint8_t> out;
    EXPECT_FALSE(thrownMessage([&] { VideoDataConverter::frameToNV12(planar, out); }).empty());
    EXPECT_FALSE(planar.isMapped());
}

// The failure is reported by the exception alone. Asking an empty converter for its image is no
// error either: it gives a null image and logs nothing.
TEST(VideoDataConverter, EmptyConverterKeepsItsSizeAndGivesANullImageSilently)
{
    LogCapture log;
    VideoDataConverter converter;
    EXPECT_FALSE(thrownMessage([&] { converter.convertFrom(QVideoFrame()); }).empty());
    EXPECT_EQ(converter.size(), QSize(-1, -1));
    EXPECT_TRUE(converter.data().empty());
    EXPECT_TRUE(converter.toImage().isNull());
    EXPECT_TRUE(log.all().empty()) << describe(log.all());
}

// Equal pointers show that the second frame caused no new allocation, and the comparison with b
// that its pixels did replace the old ones. The byte count follows the picture: 64 * 48 * 3 / 2 =
// 4608, then 768 for 32 x 16.
TEST(VideoDataConverter, ASecondFrameOfOneSizeReusesTheBuffer)
{
    const QImage a = referencePicture(QSize(64, 48), 0);
    const QImage b = referencePicture(QSize(64, 48), 4);
    VideoDataConverter converter;
    converter.convertFrom(frameOf(a, QVideoFrameFormat::Format_NV12));
    const uint8_t* first = converter.data().data();
    converter.convertFrom(frameOf(b, QVideoFrameFormat::Format_NV12));
    EXPECT_EQ(converter.data().data(), first);
    EXPECT_EQ(converter.data().size(), 64u * 48 * 3 / 2);
    EXPECT_GE(psnr(converter.toImage(), b), 30);

    converter.convertFrom(frameOf(referencePicture(QSize(32, 16)), QVideoFrameFormat::Format_NV12));
    EXPECT_EQ(converter.size(), QSize(32, 16));
    EXPECT_EQ(converter.data().size(), 32u * 16 * 3 / 2);
}

// The source is opaque, so premultiplied and plain formats hold the same colour values and one
// reference serves them all.
TEST(VideoDataConverter, ImagesOfEachFormatFill)
{
    const QImage source = referencePicture(QSize(64, 48), 2);
    for (auto format : { QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied,
             QImage::Format_RGB888, QImage::Format_RGBX8888, QImage::Format_RGBA8888,
             QImage::Format_RGBA8888_Premultiplied, QImage::Format_BGR888 }) {
        VideoDataConverter converter;
        converter.convertFrom(source.convertToFormat(format));
        EXPECT_GE(psnr(converter.toImage(), source), 30) << format;
    }
}

TEST(VideoDataConverter, FramesOutAndNewFrames)
{
    const QImage source = referencePicture(QSize(64, 48), 2);
    VideoDataConverter converter;
    converter.convertFrom(source);

    const QVideoFrame out = converter.toVideoFrame();
    EXPECT_EQ(out.pixelFormat(), QVideoFrameFormat::Format_YUV420P);
    EXPECT_EQ(out.size(), QSize(64, 48));
    EXPECT_GE(psnr(VideoDataConverter(out, {}).toImage(), source), 30);

    // An NV12 frame from separate planes, its size rounded down to even.
    std::vector<uint8_t> luma(1921 * 1081, 90);
    // Chroma for 1921 x 1081 takes 541 rows of 1922 bytes, as both sides round up to whole pairs.
    // The luma stride is 1921, so using one stride for both planes would go wrong.
    std::vector<uint8_t> chroma(1922 * 541, 128);
    const QVideoFrame nv12
        = VideoDataConverter::createNV12Frame(QSize(1921, 1081), luma.data(), chroma.data(), 1921, 1922);
    EXPECT_EQ(nv12.size(), QSize(1920, 1080));
    EXPECT_EQ(nv12.pixelFormat(), QVideoFrameFormat::Format_NV12);
    // Mapping needs a frame that is not const; the copy shares the buffer of the original.
    QVideoFrame copy = nv12;
    ASSERT_TRUE(copy.map(QVideoFrame::ReadOnly));
    // The last luma byte and the last chroma byte of the 1920 x 1080 result are read, so a copy
    // that stops short of the bottom right corner would be noticed.
    EXPECT_EQ(copy.bits(0)[1919 + 1079 * copy.bytesPerLine(0)], 90);
    EXPECT_EQ(copy.bits(1)[1919 + 539 * copy.bytesPerLine(1)], 128);
    copy.unmap();

    // An I420 frame of odd size from a decoder's planes.
    std::vector<uint8_t> y(33 * 17, 100), u(17 * 9, 110), v(17 * 9, 120);
    // The chroma planes are 17 x 9, rounded up from 33 x 17. Unlike createNV12Frame, this function
    // keeps the odd size.
    const QVideoFrame odd
        = VideoDataConverter::createI420Frame(QSize(33, 17), y.data(), u.data(), v.data(), 33, 17, 17);
    EXPECT_EQ(odd.size(), QSize(33, 17));
}

// The 65 x 47 frame is cut to 64 x 46, which takes 2944 luma bytes and 1472 chroma bytes, 4416 in
// all, in either layout. An empty vector grows to exactly that, while a larger one is not shrunk,
// so callers must work out the picture's length from its size and not from the vector's.
TEST(VideoDataConverter, RgbaFramesToByteVectors)
{
    const QImage source = referencePicture(QSize(65, 47));
    const QVideoFrame frame = frameOf(source, QVideoFrameFormat::Format_RGBA8888);

    std::vector<uint8_t> nv12;
    ASSERT_TRUE(VideoDataConverter::frameToNV12(frame, nv12));
    EXPECT_EQ(nv12.size(), 64u * 46 * 3 / 2);
    std::vector<uint8_t> i420(100000, 7);
    ASSERT_TRUE(VideoDataConverter::frameToI420(frame, i420));
    EXPECT_EQ(i420.size(), 100000u); // a larger vector keeps its size
    EXPECT_EQ(i420[64 * 46 + 2 * 32 * 23], 7); // nothing written past the picture

    // Both hold the picture's even-sized top-left region.
    const QImage even = source.copy(0, 0, 64, 46);
    QImage fromNV12(64, 46, QImage::Format_ARGB32);
    libyuv::NV12ToARGB(
        nv12.data(), 64, nv12.data() + 64 * 46, 64, fromNV12.bits(), int(fromNV12.bytesPerLine()), 64, 46);
    EXPECT_GE(psnr(fromNV12, even), 30);
    QImage fromI420(64, 46, QImage::Format_ARGB32);
    // The U plane starts at byte 2944 and the V plane 32 * 23 = 736 bytes later, at 3680.
    libyuv::I420ToARGB(i420.data(), 64, i420.data() + 64 * 46, 32, i420.data() + 64 * 46 + 32 * 23, 32, fromI420.bits(),
        int(fromI420.bytesPerLine()), 64, 46);
    EXPECT_GE(psnr(fromI420, even), 30);
}

TEST(VideoDataConverter, CopiesARGBBetweenBuffers)
{
    const QImage source = referencePicture(QSize(40, 30));
    QImage target(40, 30, QImage::Format_ARGB32);
    target.fill(Qt::black);
    // Calling bits() on this image detaches it from the source, so the final comparison is with
    // pixels that the call under test could not reach.
    QImage copy = source;
    EXPECT_EQ(VideoDataConverter::copyARGB(QSize(40, 30), ARGBView(copy.bits(), int(copy.bytesPerLine())),
                  ARGBView(target.bits(), int(target.bytesPerLine()), target.sizeInBytes())),
        0);
    EXPECT_EQ(target, source);
}

// Formats that differ only in how alpha is treated share a number, as XRGB8888 and premultiplied
// ARGB8888 do with 5. A format without a number gives an empty optional and does not throw.
TEST(VideoDataConverter, InputKinds)
{
    using PF = QVideoFrameFormat;
    struct Row {
        PF::PixelFormat format;
        std::optional<int> kind;
    };
    const Row rows[] = { { PF::Format_NV21, 0 }, { PF::Format_NV12, 1 }, { PF::Format_UYVY, 2 }, { PF::Format_YUYV, 3 },
        { PF::Format_YUV420P, 4 }, { PF::Format_XRGB8888, 5 }, { PF::Format_ARGB8888_Premultiplied, 5 },
        { PF::Format_XBGR8888, 6 }, { PF::Format_BGRX8888, 7 }, { PF::Format_RGBX8888, 8 },
        { PF::Format_YV12, std::nullopt }, { PF::Format_YUV422P, std::nullopt }, { PF::Format_Jpeg, std::nullopt },
        { PF::Format_Invalid, std::nullopt } };
    for (const Row& row : rows)
        EXPECT_EQ(VideoDataConverter::inputFormatIndex(row.format), row.kind) << row.format;
}
