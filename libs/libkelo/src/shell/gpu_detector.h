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
    // Runs the probe on the calling (main) thread.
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
