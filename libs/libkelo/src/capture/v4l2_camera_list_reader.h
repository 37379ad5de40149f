// The cameras as the kernel's video devices describe them: every "video<n>"
// node of the device folder that captures video (not a metadata node, not a
// memory-to-memory converter), with its card name and the pixel formats it
// offers. The ids are the node paths, as Qt Multimedia names the same cameras,
// so the camera handler finds each one among Qt's devices when it opens it; Qt
// Multimedia's own backend starts only then. Changes are followed on the
// device folder itself. No mounting rotation or position is known here.
#pragma once

#include "capture/camera_list_reader.h"

#include <QFileSystemWatcher>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

class V4L2CameraListReader : public CameraListReader {
    Q_OBJECT

public:
    // Describes the node at a path; nothing when it is not a camera.
    using Probe = std::function<std::optional<CameraRecord>(const QString& path)>;

    // The nodes of |deviceDirectory|, each described by |probe| (default:
    // the V4L2 queries below).
    explicit V4L2CameraListReader(
        const QString& deviceDirectory = QStringLiteral("/dev"), Probe probe = {}, QObject* parent = nullptr);

    QList<CameraRecord> cameras() const override { return m_cameras; }

    // The V4L2 queries: capabilities, then the pixel formats.
    static std::optional<CameraRecord> probeDevice(const QString& path);
    // Whether a node with these capabilities (the device's own when it gives
    // them) captures video frames.
    static bool capturesVideo(uint32_t capabilities, uint32_t deviceCapabilities);
    // The frame format Qt Multimedia gives a camera format of this V4L2 pixel
    // format; Format_Invalid where it has none.
    static QVideoFrameFormat::PixelFormat pixelFormatOf(uint32_t fourcc);

private:
    QList<CameraRecord> read() const;
    void reread();

    QString m_directory;
    Probe m_probe;
    QList<CameraRecord> m_cameras;
    QFileSystemWatcher m_watcher;
};
