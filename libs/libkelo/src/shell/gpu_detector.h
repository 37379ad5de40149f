// What the OpenGL driver says about itself, read once at start: vendor,
// renderer, version and extensions, whether the driver counts as outdated and
// whether transparent OpenGL windows can be used.
#pragma once

#include <QObject>
#include <QString>

class GPUDetector : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool gpuDriversInstalled READ gpuDriversInstalled CONSTANT)
    Q_PROPERTY(bool isGpuDriversOutdated READ isGpuDriversOutdated CONSTANT)
    Q_PROPERTY(bool isOpenGLTransparencySupported READ isOpenGLTransparencySupported CONSTANT)
    Q_PROPERTY(QString gpuInfo READ gpuInfo CONSTANT)
    Q_PROPERTY(QString gpuName READ gpuName CONSTANT)
    Q_PROPERTY(QString gpuVendor READ gpuVendor CONSTANT)
    Q_PROPERTY(QString gpuDriver READ gpuDriver CONSTANT)
    Q_PROPERTY(QString gpuExtensions READ gpuExtensions CONSTANT)

public:
    // Runs the probe on the calling (main) thread; the OpenGL context it reads
    // from is the one a GPUProbeHeadStart made, when one did.
    explicit GPUDetector(QObject* parent = nullptr);

    bool gpuDriversInstalled() const { return m_driversInstalled; }
    bool isGpuDriversOutdated() const { return m_driversOutdated; }
    bool isOpenGLTransparencySupported() const { return m_transparencySupported; }
    // "drivers:...;api:..." and, with drivers, the name, vendor, version and transparency.
    QString gpuInfo() const;
    QString gpuName() const { return m_renderer; }
    QString gpuVendor() const { return m_vendor; }
    QString gpuDriver() const { return m_version; }
    QString gpuExtensions() const { return m_extensions; }

    struct DriverAge {
        bool outdated;
        bool transparencySupported;
    };
    // Only NVIDIA's major driver version counts: below 473 is outdated and
    // without transparency; an empty version text is outdated too.
    static DriverAge driverAge(const QString& version);
    // The name of a scene-graph graphics API value ("OpenGL", "software", ...).
    static QString graphicsApiName(int api);

private:
    bool fetchOpenGLVendorInfo();
    void decideDriverAge();

    bool m_driversInstalled = false;
    bool m_driversOutdated = false;
    bool m_transparencySupported = false;
    QString m_vendor;
    QString m_renderer;
    QString m_version;
    QString m_extensions;
};

// Loading the OpenGL driver is most of the probe's time. A head start creates
// the probe's context on a worker thread, where the driver loads while the
// start of the client goes on; the next GPUDetector made on the main thread
// waits for that context, reads the driver's strings from it and deletes it.
// Made and ended on the main thread while the application object exists; the
// end waits for the worker, and a context no detector took goes with it.
// Where the platform cannot create contexts outside its main thread, or the
// default surface format changed in between, the detector probes by itself.
class GPUProbeHeadStart {
public:
    GPUProbeHeadStart();
    ~GPUProbeHeadStart();
    GPUProbeHeadStart(const GPUProbeHeadStart&) = delete;
    GPUProbeHeadStart& operator=(const GPUProbeHeadStart&) = delete;

    // Whether a worker was started (the platform creates contexts on any thread).
    bool started() const { return m_started; }

private:
    bool m_started = false;
};
