// The cameras as the kernel's video devices describe them: every "video<n>"
// node of the device folder that captures video (not a metadata node, not a
// memory-to-memory converter), with its card name and the pixel formats it
// offers. The ids are the node paths, as Qt Multimedia names the same cameras,
// so the camera handler finds each one among Qt's devices when it opens it; Qt
// Multimedia's own backend starts only then. Changes are followed through
// udev's reports on the video devices (sent once a node has its owner and
// rights). No mounting rotation or position is known here.
#pragma once

#include "capture/camera_list_reader.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QSocketNotifier;
struct udev;
struct udev_monitor;

class V4L2CameraListReader : public CameraListReader {
    Q_OBJECT

public:
    // Describes the node at a path; nothing when it is not a camera.
    using Probe = std::function<std::optional<CameraRecord>(const QString& path)>;

    // The nodes of |deviceDirectory|, each described by |probe| (default:
    // the V4L2 queries below).
    explicit V4L2CameraListReader(
        const QString& deviceDirectory = QStringLiteral("/dev"), Probe probe = {}, QObject* parent = nullptr);
    ~V4L2CameraListReader() override;

    QList<CameraRecord> cameras() const override { return m_cameras; }
    // Reads the nodes again; camerasChanged when the list differs.
    void refresh();

    // The V4L2 queries: capabilities, then the pixel formats.
    static std::optional<CameraRecord> probeDevice(const QString& path);
    // Whether a node with these capabilities (the device's own when it gives
    // them) captures video frames.
    static bool capturesVideo(uint32_t capabilities, uint32_t deviceCapabilities);
    // The frame format Qt Multimedia gives a camera format of this V4L2 pixel
    // format; Format_Invalid where it has none.
    static QVideoFrameFormat::PixelFormat pixelFormatOf(uint32_t fourcc);

private:
    struct UdevDeleter {
        void operator()(udev* context) const;
        void operator()(udev_monitor* monitor) const;
    };

    QList<CameraRecord> read() const;
    void followDevices();
    void onDeviceReport();

    QString m_directory;
    Probe m_probe;
    QList<CameraRecord> m_cameras;
    std::unique_ptr<udev, UdevDeleter> m_udev;
    std::unique_ptr<udev_monitor, UdevDeleter> m_monitor;
    QSocketNotifier* m_notifier = nullptr;
};
