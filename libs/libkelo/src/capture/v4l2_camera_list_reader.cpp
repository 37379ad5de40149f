/*
 * Keeps a list of the video capture nodes in a device directory, in the order of their numbers.
 * The constructor reads the list once and then subscribes to udev's reports; each batch of reports
 * leads to one full new read, and camerasChanged is emitted only if the result differs. Every node
 * goes through the probe, by default probeDevice, which opens the node, asks for its capabilities
 * and gathers the pixel formats that Qt can name.
 */
#include "capture/v4l2_camera_list_reader.h"

#include "flog.h"

#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <libudev.h>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// Repeats a call that a signal interrupted, so a negative result means a real failure with errno
// set.
int xioctl(int fd, unsigned long request, void* argument)
{
    int result;
    do {
        result = ::ioctl(fd, request, argument);
    } while (result < 0 && errno == EINTR);
    return result;
}

// The n of "video<n>"; -1 for any other name.
int nodeNumber(const QString& name)
{
    if (!name.startsWith(QLatin1String("video")))
        return -1;
    bool ok = false;
    // "video10" gives 10; a bare "video", "video1a" or "video-1" gives -1.
    const int number = name.mid(5).toInt(&ok);
    return ok && number >= 0 ? number : -1;
}

// What the node itself can do: a driver with several nodes lists the whole
// device's capabilities apart from the node's.
uint32_t nodeCapabilities(uint32_t capabilities, uint32_t deviceCapabilities)
{
    return (capabilities & V4L2_CAP_DEVICE_CAPS) ? deviceCapabilities : capabilities;
}

} // namespace

V4L2CameraListReader::V4L2CameraListReader(const QString& deviceDirectory, Probe probe, QObject* parent)
    : CameraListReader(parent)
    , m_directory(deviceDirectory)
    , m_probe(probe ? std::move(probe) : Probe(&V4L2CameraListReader::probeDevice))
{
    // The first list is stored without a signal; later changes are announced by refresh.
    m_cameras = read();
    followDevices();
}

// Out of line: the deleters need libudev's declarations.
V4L2CameraListReader::~V4L2CameraListReader() = default;

void V4L2CameraListReader::UdevDeleter::operator()(udev* context) const { udev_unref(context); }
void V4L2CameraListReader::UdevDeleter::operator()(udev_monitor* monitor) const { udev_monitor_unref(monitor); }

void V4L2CameraListReader::followDevices()
{
    // A folder watch would do too, but closing one makes the kernel wait
    // for its readers (some 10 ms at every exit); a netlink socket closes at once.
    m_udev.reset(udev_new());
    // The "udev" source delivers events after udev has handled its rules for the device, not
    // straight from the kernel.
    if (m_udev)
        m_monitor.reset(udev_monitor_new_from_netlink(m_udev.get(), "udev"));
    if (!m_monitor || udev_monitor_filter_add_match_subsystem_devtype(m_monitor.get(), "video4linux", nullptr) < 0
        || udev_monitor_enable_receiving(m_monitor.get()) < 0) {
        FLOG_WARNING << "cameras plugged in or out are not noticed" << flog::makeField("obj", this);
        // Without a monitor no notifier is made, so onDeviceReport is not triggered and the list
        // stays as the constructor read it.
        m_monitor.reset();
        return;
    }
    m_notifier = new QSocketNotifier(udev_monitor_get_fd(m_monitor.get()), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &V4L2CameraListReader::onDeviceReport);
}

void V4L2CameraListReader::onDeviceReport()
{
    // Every waiting report is taken; the nodes are read once for all of them.
    bool any = false;
    // Null means nothing more is waiting. Draining the socket matters because the notifier fires
    // again as long as data is left; only the fact of a report counts, not its content.
    while (udev_device* device = udev_monitor_receive_device(m_monitor.get())) {
        udev_device_unref(device);
        any = true;
    }
    if (any)
        refresh();
}

void V4L2CameraListReader::refresh()
{
    QList<CameraRecord> cameras = read();
    // Reports that leave the cameras as they were, such as one for a node the probe rejects, end
    // here.
    if (cameras == m_cameras)
        return;
    m_cameras = std::move(cameras);
    emit camerasChanged();
}

QList<CameraRecord> V4L2CameraListReader::read() const
{
    QList<std::pair<int, QString>> nodes;
    // System is needed because device nodes are not regular files and would otherwise be left out.
    const QStringList names = QDir(m_directory).entryList(
        { QStringLiteral("video*") }, QDir::Files | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        const int number = nodeNumber(name);
        if (number >= 0)
            nodes.append({ number, QDir(m_directory).filePath(name) });
    }
    // Pairs sort by number first, so video2 comes before video10, which a sort by name would
    // reverse.
    std::sort(nodes.begin(), nodes.end());
    QList<CameraRecord> cameras;
    for (const auto& node : nodes) {
        // A node the probe turns down is simply left out, so one that cannot be opened does not
        // stop the others from being listed.
        if (std::optional<CameraRecord> camera = m_probe(node.second))
            cameras.append(std::move(*camera));
    }
    return cameras;
}

// Judged by the node's own capabilities: a webcam's extra node that delivers only metadata has no
// capture flag and is refused, even if the device as a whole captures video.
bool V4L2CameraListReader::capturesVideo(uint32_t capabilities, uint32_t deviceCapabilities)
{
    const uint32_t caps = nodeCapabilities(capabilities, deviceCapabilities);
    const bool capture = caps & (V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_VIDEO_CAPTURE_MPLANE);
    // A device that also takes frames in converts them (memory to memory).
    const bool output = caps & (V4L2_CAP_VIDEO_OUTPUT | V4L2_CAP_VIDEO_OUTPUT_MPLANE | V4L2_CAP_VIDEO_M2M
                                   | V4L2_CAP_VIDEO_M2M_MPLANE);
    return capture && !output;
}

QVideoFrameFormat::PixelFormat V4L2CameraListReader::pixelFormatOf(uint32_t fourcc)
{
    using F = QVideoFrameFormat;
    // Variants that differ only in how planes are split over buffers, such as NV12 and NV12M, map
    // to the same Qt format. An unknown code gives Format_Invalid, which probeDevice skips.
    switch (fourcc) {
    case V4L2_PIX_FMT_YUV420:
    case V4L2_PIX_FMT_YUV420M:
        return F::Format_YUV420P;
    case V4L2_PIX_FMT_YUV422P:
        return F::Format_YUV422P;
    case V4L2_PIX_FMT_YVU420:
        return F::Format_YV12;
    case V4L2_PIX_FMT_UYVY:
        return F::Format_UYVY;
    case V4L2_PIX_FMT_YUYV:
        return F::Format_YUYV;
    case V4L2_PIX_FMT_NV12:
    case V4L2_PIX_FMT_NV12M:
        return F::Format_NV12;
    case V4L2_PIX_FMT_NV21:
    case V4L2_PIX_FMT_NV21M:
        return F::Format_NV21;
    case V4L2_PIX_FMT_GREY:
        return F::Format_Y8;
    case V4L2_PIX_FMT_Y16:
        return F::Format_Y16;
    // Byte order in memory: B, G, R, then alpha or padding.
    case V4L2_PIX_FMT_BGR32:
    case V4L2_PIX_FMT_XBGR32:
        return F::Format_BGRX8888;
    case V4L2_PIX_FMT_ABGR32:
        return F::Format_BGRA8888;
    // Padding or alpha, then R, G, B.
    case V4L2_PIX_FMT_RGB32:
    case V4L2_PIX_FMT_XRGB32:
        return F::Format_XRGB8888;
    case V4L2_PIX_FMT_ARGB32:
        return F::Format_ARGB8888;
    case V4L2_PIX_FMT_BGRX32:
        return F::Format_XBGR8888;
    case V4L2_PIX_FMT_BGRA32:
        return F::Format_ABGR8888;
    case V4L2_PIX_FMT_RGBX32:
        return F::Format_RGBX8888;
    case V4L2_PIX_FMT_RGBA32:
        return F::Format_RGBA8888;
    case V4L2_PIX_FMT_MJPEG:
    case V4L2_PIX_FMT_JPEG:
    case V4L2_PIX_FMT_PJPG:
        return F::Format_Jpeg;
    default:
        return F::Format_Invalid;
    }
}

std::optional<CameraRecord> V4L2CameraListReader::probeDevice(const QString& path)
{
    // Non-blocking, so that opening does not wait for the device; close-on-exec keeps the
    // descriptor out of programs started meanwhile.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::optional<CameraRecord> camera;
    v4l2_capability capability {};
    if (xioctl(fd, VIDIOC_QUERYCAP, &capability) == 0
        && capturesVideo(capability.capabilities, capability.device_caps)) {
        const uint32_t caps = nodeCapabilities(capability.capabilities, capability.device_caps);
        // A node that offers both interfaces is asked through the single-planar one. The type must
        // match what the node supports, or the format listing below fails at once.
        const v4l2_buf_type type
            = (caps & V4L2_CAP_VIDEO_CAPTURE) ? V4L2_BUF_TYPE_VIDEO_CAPTURE : V4L2_BUF_TYPE_VIDEO_CAPTURE_MPLANE;
        CameraRecord record;
        record.id = QFile::encodeName(path);
        const auto* card = reinterpret_cast<const char*>(capability.card);
        // The name sits in a fixed-size array, so the length is bounded by the array and not by a
        // terminator alone.
        record.description = QString::fromUtf8(card, qstrnlen(card, sizeof capability.card));
        v4l2_fmtdesc format {};
        format.type = type;
        // Starts at index 0 from the zeroed struct and ends when the driver refuses an index past
        // its last format.
        for (; xioctl(fd, VIDIOC_ENUM_FMT, &format) == 0; ++format.index) {
            const QVideoFrameFormat::PixelFormat pixelFormat = pixelFormatOf(format.pixelformat);
            // Several codes can share one Qt format: a node listing both MJPEG and JPEG gets a
            // single Format_Jpeg. A node with no known format is still returned, with an empty
            // list.
            if (pixelFormat != QVideoFrameFormat::Format_Invalid && !record.pixelFormats.contains(pixelFormat))
                record.pixelFormats.append(pixelFormat);
        }
        camera = std::move(record);
    }
    ::close(fd);
    return camera;
}
