// The camera list from the kernel's video device nodes: which nodes count as
// cameras, how their formats map, the order of the list, and what a re-read
// reports (a temporary folder with a probe of the test's own stands for
// /dev; no camera is needed).
#include "capture/v4l2_camera_list_reader.h"

#include <QCoreApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <linux/videodev2.h>

namespace {

using F = QVideoFrameFormat;

// A node is a camera when its file holds a card name; an empty file is a node
// that is not one (a metadata node, say).
std::optional<CameraRecord> fakeProbe(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray card = file.readAll();
    if (card.isEmpty())
        return std::nullopt;
    CameraRecord record;
    record.id = QFile::encodeName(path);
    record.description = QString::fromUtf8(card);
    record.pixelFormats = { F::Format_YUYV };
    return record;
}

void writeNode(const QTemporaryDir& dir, const QString& name, const QByteArray& card)
{
    QFile file(dir.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(card), card.size());
}

QStringList descriptions(const QList<CameraRecord>& cameras)
{
    QStringList out;
    for (const CameraRecord& camera : cameras)
        out << camera.description;
    return out;
}

} // namespace

TEST(V4L2CameraListReaderTest, PixelFormatsMapAsQtMultimediaMapsThem)
{
    const std::pair<uint32_t, F::PixelFormat> rows[] = {
        { V4L2_PIX_FMT_YUYV, F::Format_YUYV },
        { V4L2_PIX_FMT_UYVY, F::Format_UYVY },
        { V4L2_PIX_FMT_YUV420, F::Format_YUV420P },
        { V4L2_PIX_FMT_YUV420M, F::Format_YUV420P },
        { V4L2_PIX_FMT_YVU420, F::Format_YV12 },
        { V4L2_PIX_FMT_YUV422P, F::Format_YUV422P },
        { V4L2_PIX_FMT_NV12, F::Format_NV12 },
        { V4L2_PIX_FMT_NV21, F::Format_NV21 },
        { V4L2_PIX_FMT_GREY, F::Format_Y8 },
        { V4L2_PIX_FMT_Y16, F::Format_Y16 },
        { V4L2_PIX_FMT_BGR32, F::Format_BGRX8888 },
        { V4L2_PIX_FMT_XBGR32, F::Format_BGRX8888 },
        { V4L2_PIX_FMT_ABGR32, F::Format_BGRA8888 },
        { V4L2_PIX_FMT_RGB32, F::Format_XRGB8888 },
        { V4L2_PIX_FMT_XRGB32, F::Format_XRGB8888 },
        { V4L2_PIX_FMT_ARGB32, F::Format_ARGB8888 },
        { V4L2_PIX_FMT_BGRX32, F::Format_XBGR8888 },
        { V4L2_PIX_FMT_BGRA32, F::Format_ABGR8888 },
        { V4L2_PIX_FMT_RGBX32, F::Format_RGBX8888 },
        { V4L2_PIX_FMT_RGBA32, F::Format_RGBA8888 },
        { V4L2_PIX_FMT_MJPEG, F::Format_Jpeg },
        { V4L2_PIX_FMT_JPEG, F::Format_Jpeg },
        // No frame format of Qt's for these: packed 24-bit RGB, compressed video.
        { V4L2_PIX_FMT_RGB24, F::Format_Invalid },
        { V4L2_PIX_FMT_BGR24, F::Format_Invalid },
        { V4L2_PIX_FMT_H264, F::Format_Invalid },
        { 0, F::Format_Invalid },
    };
    for (const auto& [fourcc, expected] : rows)
        EXPECT_EQ(V4L2CameraListReader::pixelFormatOf(fourcc), expected) << std::hex << fourcc;
}

TEST(V4L2CameraListReaderTest, OnlyNodesThatCaptureVideoAreCameras)
{
    constexpr uint32_t capture = V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_STREAMING;
    struct Row {
        const char* what;
        uint32_t capabilities;
        uint32_t deviceCapabilities;
        bool camera;
    };
    const Row rows[] = {
        { "capture node", capture | V4L2_CAP_DEVICE_CAPS, capture, true },
        { "multi-planar capture", V4L2_CAP_DEVICE_CAPS | V4L2_CAP_VIDEO_CAPTURE_MPLANE,
            V4L2_CAP_VIDEO_CAPTURE_MPLANE, true },
        // The device captures, this node of it carries only metadata.
        { "metadata node", capture | V4L2_CAP_META_CAPTURE | V4L2_CAP_DEVICE_CAPS, V4L2_CAP_META_CAPTURE, false },
        { "memory to memory", V4L2_CAP_DEVICE_CAPS | V4L2_CAP_VIDEO_M2M, V4L2_CAP_VIDEO_M2M, false },
        { "capture and output", V4L2_CAP_DEVICE_CAPS | V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_VIDEO_OUTPUT,
            V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_VIDEO_OUTPUT, false },
        { "output only", V4L2_CAP_DEVICE_CAPS | V4L2_CAP_VIDEO_OUTPUT, V4L2_CAP_VIDEO_OUTPUT, false },
        // An old driver without node capabilities: the device's own count.
        { "no node capabilities", capture, 0, true },
        { "no node capabilities, radio", V4L2_CAP_RADIO | V4L2_CAP_TUNER, 0, false },
    };
    for (const Row& row : rows)
        EXPECT_EQ(V4L2CameraListReader::capturesVideo(row.capabilities, row.deviceCapabilities), row.camera) << row.what;
}

TEST(V4L2CameraListReaderTest, NodesAreListedInNumberOrderAndOthersLeftOut)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // No nodes: no camera.
    EXPECT_TRUE(V4L2CameraListReader(dir.path(), fakeProbe).cameras().isEmpty());

    writeNode(dir, "video10", "Ten");
    writeNode(dir, "video2", "Two");
    writeNode(dir, "video0", "Zero");
    writeNode(dir, "video1", ""); // not a camera
    writeNode(dir, "videox", "Not a node name");
    writeNode(dir, "audio0", "Not a video node");
    const V4L2CameraListReader reader(dir.path(), fakeProbe);
    EXPECT_EQ(descriptions(reader.cameras()), QStringList({ "Zero", "Two", "Ten" }));
    EXPECT_EQ(reader.cameras().first().id, QFile::encodeName(dir.filePath("video0")));
}

TEST(V4L2CameraListReaderTest, AFileThatIsNoVideoDeviceIsNoCamera)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    writeNode(dir, "video0", "a plain file");
    EXPECT_FALSE(V4L2CameraListReader::probeDevice(dir.filePath("video0")));
    EXPECT_FALSE(V4L2CameraListReader::probeDevice(dir.filePath("video9")));
    EXPECT_TRUE(V4L2CameraListReader(dir.path()).cameras().isEmpty());
}

TEST(V4L2CameraListReaderTest, ACameraComingOrGoingIsReportedOnce)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    writeNode(dir, "video0", "Zero");
    V4L2CameraListReader reader(dir.path(), fakeProbe);
    QSignalSpy changed(&reader, &CameraListReader::camerasChanged);

    // Nothing changed: nothing is said.
    reader.refresh();
    EXPECT_EQ(changed.count(), 0);

    writeNode(dir, "video4", "Four");
    reader.refresh();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(descriptions(reader.cameras()), QStringList({ "Zero", "Four" }));

    // A node that is no camera changes the folder, not the list.
    writeNode(dir, "video5", "");
    reader.refresh();
    EXPECT_EQ(changed.count(), 1);

    ASSERT_TRUE(QFile::remove(dir.filePath("video0")));
    reader.refresh();
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(descriptions(reader.cameras()), QStringList({ "Four" }));
}
