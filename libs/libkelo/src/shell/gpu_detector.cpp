/*
 * Creates an OpenGL context, makes it current on an offscreen surface and copies out the driver's
 * strings, from which the driver's age is decided. GPUProbeHeadStart may create that context
 * earlier on a worker thread. The two classes meet in pendingProbe, which the main thread alone
 * uses: the head start fills it, and whichever comes first, the next detector or the head start's
 * end, empties it through finishPendingProbe().
 */
#include "shell/gpu_detector.h"

#include "flog.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSGRendererInterface>
#include <QStringList>
#include <QSurfaceFormat>
#include <QThread>
#include <future>
#include <memory>
#include <optional>
#include <pthread.h>
#include <thread>

namespace {

constexpr GLenum vendorString = 0x1F00;
constexpr GLenum rendererString = 0x1F01;
constexpr GLenum versionString = 0x1F02;
constexpr GLenum extensionsString = 0x1F03;
// The first major version that counts as current: 473 passes, 472 is outdated.
constexpr int firstCurrentNvidiaDriver = 473;

// Reads one driver string; false when the driver gives none.
bool readString(QOpenGLFunctions* gl, GLenum name, QString& out)
{
    const auto* text = reinterpret_cast<const char*>(gl->glGetString(name));
    if (!text)
        return false;
    // The text belongs to the driver, so it is copied while the context still exists. Without a
    // text, the output string keeps its old value.
    out = QString::fromUtf8(text);
    return true;
}

// Used by both the head start and the detector, so comparing two results shows whether the default
// format changed in between.
QSurfaceFormat probeFormat()
{
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setRenderableType(QSurfaceFormat::OpenGL);
    return format;
}

// A context the worker created, handed to the main thread; touched there only.
struct PendingProbe {
    QSurfaceFormat format;
    std::future<std::unique_ptr<QOpenGLContext>> context;
    std::thread worker;
};
// Needs no lock, because the worker works on its own captured copies and hands its result over
// through the promise.
std::optional<PendingProbe> pendingProbe;

// Waits for the worker and gives its context; none when it was taken already.
std::unique_ptr<QOpenGLContext> finishPendingProbe()
{
    if (!pendingProbe)
        return nullptr;
    // Blocks until the worker has delivered. The join has to come before the reset, since
    // destroying a thread that is still joinable terminates the process.
    std::unique_ptr<QOpenGLContext> context = pendingProbe->context.get();
    pendingProbe->worker.join();
    pendingProbe.reset();
    return context;
}

} // namespace

GPUProbeHeadStart::GPUProbeHeadStart()
{
    // With a probe already pending, m_started stays false, so this object's destructor leaves the
    // other one's context alone.
    if (pendingProbe || !QOpenGLContext::supportsThreadedOpenGL())
        return;
    PendingProbe& probe = pendingProbe.emplace();
    probe.format = probeFormat();
    std::promise<std::unique_ptr<QOpenGLContext>> made;
    probe.context = made.get_future();
    probe.worker
        = std::thread([made = std::move(made), format = probe.format, mainThread = QThread::currentThread()]() mutable {
              pthread_setname_np(pthread_self(), "gpu-probe");
              auto context = std::make_unique<QOpenGLContext>();
              context->setFormat(format);
              // A context that could not be created is handed on too: the
              // detector reports the failure as its own probe would.
              context->create();
              // The share group made with it is deleted later by its thread's
              // loop, which this thread does not have: both go to the main thread.
              if (QOpenGLContextGroup* group = context->shareGroup())
                  group->moveToThread(mainThread);
              // An object can only be pushed to another thread from the one it lives in, so the
              // worker does this before it delivers.
              context->moveToThread(mainThread);
              // Delivered last: from here on the main thread may use or delete the context.
              made.set_value(std::move(context));
          });
    m_started = true;
}

GPUProbeHeadStart::~GPUProbeHeadStart()
{
    // When a detector took the context, nothing is pending and this returns at once. Otherwise the
    // returned context is deleted right here, on the main thread.
    if (m_started)
        finishPendingProbe();
}

GPUDetector::GPUDetector(QObject* parent)
    : QObject(parent)
{
    // True when at least one driver string could be read. After an earlier failure the strings
    // stay empty and the driver does not count as outdated, because decideDriverAge() was not
    // reached.
    m_driversInstalled = fetchOpenGLVendorInfo();
}

bool GPUDetector::fetchOpenGLVendorInfo()
{
    const QSurfaceFormat format = probeFormat();
    // Compared before finishPendingProbe(), which clears the stored format.
    const bool headStartFormat = pendingProbe && pendingProbe->format == format;
    std::unique_ptr<QOpenGLContext> made = finishPendingProbe();
    // A context made for another format is replaced. One whose creation failed is not null, so it
    // is kept without a second try and the validity check below reports it.
    if (!made || !headStartFormat) {
        made = std::make_unique<QOpenGLContext>();
        made->setFormat(format);
        made->create();
    }
    QOpenGLContext& context = *made;
    if (!context.isValid()) {
        FLOG_DEBUG << "failed to create OpenGL context" << flog::makeField("obj", this);
        return false;
    }

    QOffscreenSurface surface;
    surface.setFormat(format);
    surface.create();
    if (!context.makeCurrent(&surface)) {
        FLOG_DEBUG << "failed to make OpenGL context current" << flog::makeField("obj", this);
        return false;
    }

    QOpenGLFunctions* gl = context.functions();
    if (!gl) {
        FLOG_DEBUG << "failed to get OpenGL functions" << flog::makeField("obj", this);
        context.doneCurrent();
        return false;
    }

    bool any = false;
    // The |= operator does not short-circuit, so the remaining strings are read even after one
    // succeeded.
    any |= readString(gl, vendorString, m_vendor);
    any |= readString(gl, rendererString, m_renderer);
    any |= readString(gl, versionString, m_version);
    any |= readString(gl, extensionsString, m_extensions);

    // Needs m_version, so it runs after the reads.
    decideDriverAge();
    context.doneCurrent();
    // The surface and then the context are destroyed on leaving.
    return any;
}

GPUDetector::DriverAge GPUDetector::driverAge(const QString& version)
{
    if (version.isEmpty())
        return { true, false };
    static const QRegularExpression nvidia(QStringLiteral("NVIDIA\\s+(\\d+)\\.(\\d+)"));
    const QRegularExpressionMatch match = nvidia.match(version);
    // Drivers of other vendors count as current, with transparency.
    if (!match.hasMatch())
        return { false, true };
    bool ok = false;
    // "4.6.0 NVIDIA 470.82" gives 470, outdated and without transparency; "4.6.0 NVIDIA 535.54"
    // gives 535, current. A number too large for int becomes 0 and so counts as outdated.
    int major = match.captured(1).toInt(&ok);
    if (!ok)
        major = 0;
    return { major < firstCurrentNvidiaDriver, major >= firstCurrentNvidiaDriver };
}

void GPUDetector::decideDriverAge()
{
    const DriverAge age = driverAge(m_version);
    m_driversOutdated = age.outdated;
    m_transparencySupported = age.transparencySupported;
    if (m_driversOutdated)
        FLOG_WARNING << "GPU driver is outdated!" << flog::makeField("obj", this)
                     << flog::makeField("version", m_version);
}

QString GPUDetector::graphicsApiName(int api)
{
    // Indexed by the value of QSGRendererInterface::GraphicsApi, so the order must follow that
    // enum: 3 gives "OpenGL". Values outside the table, such as -1 or 9, give "unknown".
    static const char* const names[]
        = { "Unknown", "software", "OpenVG", "OpenGL", "Direct3D11", "Vulkan", "Metal", "Null", "Direct3D12" };
    if (api < 0 || api >= int(std::size(names)))
        return QStringLiteral("unknown");
    return QString::fromLatin1(names[api]);
}

// Without drivers the text has two items, such as "drivers:not_installed;api:software". With them,
// empty strings are left out, but the transparency item is still added.
QString GPUDetector::gpuInfo() const
{
    QStringList items;
    items << QStringLiteral("drivers:%1").arg(m_driversInstalled ? "installed" : "not_installed");
    items << QStringLiteral("api:%1").arg(graphicsApiName(int(QQuickWindow::graphicsApi())));
    if (m_driversInstalled) {
        if (!m_renderer.isEmpty())
            items << QStringLiteral("name:%1").arg(m_renderer);
        if (!m_vendor.isEmpty())
            items << QStringLiteral("vendor:%1").arg(m_vendor);
        if (!m_version.isEmpty())
            items << QStringLiteral("version:%1").arg(m_version);
        items << QStringLiteral("transparencySupported:%1").arg(m_transparencySupported ? "yes" : "no");
    }
    return items.join(QLatin1Char(';'));
}
