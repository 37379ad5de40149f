#include "stagecapture/qml_media_generator.h"

#include "flog.h"
#include "stagecapture/capture_time.h"

#include <QGuiApplication>
#include <QImage>
#include <QOffscreenSurface>
#include <QQmlIncubationController>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickGraphicsDevice>
#include <QQuickRenderControl>
#include <QQuickRenderTarget>
#include <QQuickWindow>
#include <QSurfaceFormat>
#include <QVideoFrameFormat>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>

// Qt 6.4 keeps its rendering hardware interface private; nothing outside this
// file sees it.
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/private/qrhi_p.h>
#include <QtGui/private/qrhigles2_p.h>
#include <QtGui/qpa/qplatformintegration.h>

namespace {

// What the software path may render at most per dimension.
constexpr int softwareSizeLimit = 16384;

// Whether Qt Quick renders |window| without a graphics API (its software
// adaptation, which it takes where the platform has no OpenGL or where asked to).
bool softwareRendering(QQuickWindow* window)
{
    if (window->rendererInterface() && window->rendererInterface()->graphicsApi() == QSGRendererInterface::Software)
        return true;
    if (QQuickWindow::sceneGraphBackend() == QLatin1String("software"))
        return true;
    QPlatformIntegration* platform = QGuiApplicationPrivate::platformIntegration();
    return !platform || !platform->hasCapability(QPlatformIntegration::OpenGL);
}

// A frame of its own with |frame|'s pixels (an invalid frame stays invalid).
QVideoFrame copyOf(QVideoFrame frame)
{
    if (!frame.isValid() || !frame.map(QVideoFrame::ReadOnly))
        return frame;
    QVideoFrame copy(frame.surfaceFormat());
    if (copy.map(QVideoFrame::WriteOnly)) {
        const qsizetype row = std::min(frame.bytesPerLine(0), copy.bytesPerLine(0));
        for (int y = 0; y < frame.height(); ++y)
            std::memcpy(copy.bits(0) + y * copy.bytesPerLine(0), frame.bits(0) + y * frame.bytesPerLine(0), size_t(row));
        copy.unmap();
    }
    frame.unmap();
    return copy;
}

} // namespace

// The offscreen window and what it renders into: the OpenGL texture set-up of
// the hardware interface, or a software picture.
struct QmlMediaGenerator::Rendering {
    QQuickRenderControl* renderControl = nullptr;
    QQuickWindow* window = nullptr;
    bool software = false;
    QImage softwareImage;
    std::unique_ptr<QOffscreenSurface> fallbackSurface;
    QRhi* rhi = nullptr;
    QRhiTexture* texture = nullptr;
    QRhiRenderBuffer* depthStencil = nullptr;
    QRhiTextureRenderTarget* renderTarget = nullptr;
    QRhiRenderPassDescriptor* renderPass = nullptr;
    QRhiResourceUpdateBatch* reservedBatch = nullptr;
};

QmlMediaGenerator::QmlMediaGenerator(QObject* parent)
    : VideoFrameSource(parent)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setSingleShot(false);
    m_timer.setInterval(m_frameIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &QmlMediaGenerator::nextVideoFrame);
    // The render runs once the tick that published the previous picture returned.
    connect(this, &QmlMediaGenerator::frameCountChanged, this, &QmlMediaGenerator::renderAndFetchOffscreenFrame,
        Qt::QueuedConnection);
    FLOG_INFO << "initializing qml media generator" << flog::makeField("obj", this);
}

QmlMediaGenerator::~QmlMediaGenerator()
{
    FLOG_DEBUG << "destroying qml media generator" << flog::makeField("obj", this);
    if (m_active) {
        m_active = false;
        stopAutoGeneration();
    }
    cleanupOffscreenRendering();
    deleteItem();
}

int64_t QmlMediaGenerator::now() const { return m_clock ? m_clock() : stagecapture::captureTimeMs(); }

void QmlMediaGenerator::setClockForTesting(std::function<int64_t()> clock) { m_clock = std::move(clock); }

QString QmlMediaGenerator::backendName() const
{
    if (!m_rendering)
        return {};
    return m_rendering->software ? QStringLiteral("Software") : QStringLiteral("OpenGL");
}

void QmlMediaGenerator::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    FLOG_DEBUG << "setting active state" << flog::makeField("obj", this) << flog::makeField("active", active);
    emit activeChanged();
    if (!active) {
        stopAutoGeneration();
        return;
    }
    if (initializeOffscreenRendering()) {
        initializeFallbackFrame();
        if (m_autoGenerate)
            setupAutoGeneration(true);
    } else {
        FLOG_ERROR << "failed to initialize offscreen rendering" << flog::makeField("obj", this);
        emit errorOccurred(QStringLiteral("failed to initialize rendering"));
    }
}

void QmlMediaGenerator::setSourceComponent(QQmlComponent* component)
{
    if (component == m_component)
        return;
    if (m_renderBusy || m_creatingItem) {
        // The scene is being made or rendered (a handler inside it replaced
        // the component): the change waits until that is done.
        m_pendingComponent = component;
        m_componentPending = true;
        return;
    }
    FLOG_DEBUG << "setting source component" << flog::makeField("obj", this)
               << flog::makeField("component", static_cast<const void*>(component));
    if (m_renderingInitialized)
        cleanupOffscreenRendering();
    if (m_item) {
        deleteItem();
        emit itemChanged();
    }
    if (m_component)
        disconnect(m_component, nullptr, this, nullptr);
    m_component = component;
    if (component) {
        connect(component, &QQmlComponent::statusChanged, this, &QmlMediaGenerator::handleComponentStatusChange);
        if (component->isReady())
            createSourceItem();
    }
    emit sourceComponentChanged();
}

void QmlMediaGenerator::setFrameSize(QSize size)
{
    if (size.width() < 1 || size.height() < 1 || size == m_frameSize)
        return;
    FLOG_INFO << "changing frame size" << flog::makeField("obj", this)
              << flog::makeField("frameSize.width()", m_frameSize.width())
              << flog::makeField("frameSize.height()", m_frameSize.height())
              << flog::makeField("size.width()", size.width()) << flog::makeField("size.height()", size.height());
    m_frameSize = size;
    if (m_item) {
        m_item->setSize(QSizeF(size));
        FLOG_DEBUG << "updated existing item size" << flog::makeField("obj", this);
    }
    cleanupOffscreenRendering();
    const QSize asked = m_frameSize;
    if (initializeOffscreenRendering()) {
        initializeFallbackFrame();
        if (m_autoGenerate && m_active)
            setupAutoGeneration(true);
        // A clamped size has been announced by the set-up already.
        if (m_frameSize == asked)
            emit frameSizeChanged();
    } else {
        FLOG_ERROR << "failed to reinitialize rendering with new frame size" << flog::makeField("obj", this);
        emit errorOccurred(QStringLiteral("failed to reinitialize rendering with new frame size"));
    }
}

void QmlMediaGenerator::setFrameRate(int rate)
{
    if (rate <= 0)
        return;
    m_frameIntervalMs = 1000 / rate;
    if (m_active && m_autoGenerate)
        setupAutoGeneration(m_timer.isActive());
    if (rate != m_frameRate) {
        m_frameRate = rate;
        FLOG_INFO << "frame rate set" << flog::makeField("obj", this) << flog::makeField("fps", rate)
                  << flog::makeField("frameTimeMs", m_frameIntervalMs);
        emit frameRateChanged();
    }
}

void QmlMediaGenerator::setAutoGenerate(bool autoGenerate)
{
    if (autoGenerate == m_autoGenerate)
        return;
    m_autoGenerate = autoGenerate;
    FLOG_DEBUG << "setting auto generate" << flog::makeField("obj", this) << flog::makeField("autoGen", autoGenerate);
    if (autoGenerate && m_active)
        setupAutoGeneration(true);
    else
        stopAutoGeneration();
    emit autoGenerateChanged();
}

qint64 QmlMediaGenerator::sessionDuration() const { return m_sessionStart == 0 ? 0 : now() - m_sessionStart; }

void QmlMediaGenerator::startSession()
{
    m_sessionStart = now();
    m_lastAnnouncedDuration = 0;
    emit sessionDurationChanged(0);
    FLOG_DEBUG << "session started" << flog::makeField("obj", this)
               << flog::makeField("sessionStartTime", m_sessionStart);
}

void QmlMediaGenerator::stopSession()
{
    m_sessionStart = 0;
    m_lastAnnouncedDuration = 0;
    emit sessionDurationChanged(0);
    FLOG_DEBUG << "session stopped" << flog::makeField("obj", this);
}

void QmlMediaGenerator::setupAutoGeneration(bool start)
{
    if (!m_autoGenerate || !m_active)
        return;
    m_timer.setInterval(m_frameIntervalMs);
    FLOG_INFO << "auto frame generation started" << flog::makeField("obj", this)
              << flog::makeField("frameTimeMs", m_frameIntervalMs);
    if (start)
        m_timer.start();
}

void QmlMediaGenerator::stopAutoGeneration()
{
    if (m_timer.isActive()) {
        m_timer.stop();
        FLOG_DEBUG << "auto frame generation stopped" << flog::makeField("obj", this);
    }
    m_currentFrame = QVideoFrame();
}

void QmlMediaGenerator::nextVideoFrame()
{
    if (!m_active)
        return;
    const int64_t timestamp = now();
    if (timestamp == m_lastTimestamp) {
        FLOG_WARNING << "last timestamp = current timestamp" << flog::makeField("obj", this)
                     << flog::makeField("lastTimestamp", m_lastTimestamp) << flog::makeField("timestamp", timestamp);
        return;
    }
    m_lastTimestamp = timestamp;
    // Copies of a frame share its start time: a picture that goes out again
    // (the fallback, or the last good one while rendering fails) goes out as
    // a copy, so that the frames already handed on keep their own time.
    if (m_currentFramePublished)
        m_currentFrame = copyOf(m_currentFrame);
    m_currentFramePublished = true;
    m_currentFrame.setStartTime(timestamp);
    setVideoFrame(m_currentFrame);
    emit videoFrameReady(m_currentFrame);
    ++m_frameCount;
    emit frameCountChanged();

    if (m_sessionStart != 0) {
        const int64_t duration = timestamp - m_sessionStart;
        if (duration - m_lastAnnouncedDuration >= 1000) {
            m_lastAnnouncedDuration = duration;
            emit sessionDurationChanged(duration);
        }
    }
}

void QmlMediaGenerator::handleComponentStatusChange(QQmlComponent::Status status)
{
    if (status == QQmlComponent::Ready) {
        FLOG_DEBUG << "component ready, creating source item" << flog::makeField("obj", this);
        createSourceItem();
    } else if (status == QQmlComponent::Error && m_component) {
        QString text = QStringLiteral("component error: ");
        for (const QQmlError& e : m_component->errors())
            text += e.toString() + QStringLiteral("; ");
        FLOG_ERROR << "component error" << flog::makeField("obj", this)
                   << flog::makeField("errorString.toStdString()", text.toStdString());
        emit errorOccurred(text);
    }
}

// ---------------------------------------------------------------------------
// set-up and clean-up

bool QmlMediaGenerator::initializeOffscreenRendering()
{
    FLOG_INFO << "initializing RHI offscreen rendering" << flog::makeField("obj", this);
    if (m_renderingInitialized)
        return true;
    if (m_frameSize.width() < 1 || m_frameSize.height() < 1) {
        FLOG_ERROR << "invalid frame size" << flog::makeField("obj", this)
                   << flog::makeField("frameSize.width()", m_frameSize.width())
                   << flog::makeField("frameSize.height()", m_frameSize.height());
        return false;
    }
    m_rendering = std::make_unique<Rendering>();
    m_rendering->renderControl = new QQuickRenderControl(this);
    m_rendering->window = new QQuickWindow(m_rendering->renderControl);
    m_rendering->window->setGeometry(0, 0, m_frameSize.width(), m_frameSize.height());

    if (!setupRendering()) {
        FLOG_ERROR << "failed to setup rendering context" << flog::makeField("obj", this);
        cleanupOffscreenRendering();
        return false;
    }
    Rendering& r = *m_rendering;
    r.window->setGeometry(0, 0, m_frameSize.width(), m_frameSize.height());
    try {
        // The software adaptation has no graphics resources to set up: its
        // render target alone is enough.
        if (!r.software)
            r.window->setGraphicsDevice(QQuickGraphicsDevice::fromRhi(r.rhi));
        if (!r.software && !r.renderControl->initialize()) {
            FLOG_ERROR << "failed to initialize render control" << flog::makeField("obj", this);
            cleanupOffscreenRendering();
            return false;
        }
    } catch (const std::exception& e) {
        FLOG_ERROR << "exception initializing render control" << flog::makeField("obj", this)
                   << flog::makeField("e", e);
        cleanupOffscreenRendering();
        return false;
    } catch (...) {
        FLOG_ERROR << "unknown exception initializing render control" << flog::makeField("obj", this);
        cleanupOffscreenRendering();
        return false;
    }
    if (r.software)
        r.window->setRenderTarget(QQuickRenderTarget::fromPaintDevice(&r.softwareImage));
    else
        r.window->setRenderTarget(QQuickRenderTarget::fromRhiRenderTarget(r.renderTarget));

    if (!m_item && m_component && m_component->isReady()) {
        if (!createSourceItem()) {
            FLOG_ERROR << "failed to create source item" << flog::makeField("obj", this);
            cleanupOffscreenRendering();
            return false;
        }
    } else if (m_item) {
        m_item->setParentItem(r.window->contentItem());
    }
    if (!m_item) {
        FLOG_ERROR << "no source item available after initialization" << flog::makeField("obj", this);
        cleanupOffscreenRendering();
        return false;
    }
    m_item->setSize(QSizeF(m_frameSize));
    FLOG_DEBUG << "item size set during initialization" << flog::makeField("obj", this)
               << flog::makeField("frameSize", m_frameSize);
    if (m_item->parentItem() != r.window->contentItem()) {
        FLOG_ERROR << "item parent is not offscreen window content item" << flog::makeField("obj", this);
        cleanupOffscreenRendering();
        return false;
    }
    // The scene's own handlers run in this pass; a component they set waits.
    m_renderBusy = true;
    try {
        r.renderControl->polishItems();
        r.renderControl->beginFrame();
        r.renderControl->sync();
        r.renderControl->endFrame();
    } catch (const std::exception& e) {
        FLOG_ERROR << "exception during initial render" << flog::makeField("obj", this) << flog::makeField("e", e);
        cleanupOffscreenRendering();
        applyPendingComponentLater();
        return false;
    } catch (...) {
        FLOG_ERROR << "unknown exception during initial render" << flog::makeField("obj", this);
        cleanupOffscreenRendering();
        applyPendingComponentLater();
        return false;
    }
    m_renderBusy = false;
    applyPendingComponentLater();
    m_renderingInitialized = true;
    FLOG_DEBUG << "offscreen rendering initialized successfully" << flog::makeField("obj", this);
    return true;
}

bool QmlMediaGenerator::setupRendering()
{
    Rendering& r = *m_rendering;
    int limit = softwareSizeLimit;
    if (softwareRendering(r.window)) {
        // Qt Quick has switched to its software adaptation: no OpenGL here.
        r.software = true;
    } else {
        try {
            QRhiGles2InitParams params;
            params.format = QSurfaceFormat::defaultFormat();
            r.fallbackSurface.reset(QRhiGles2InitParams::newFallbackSurface(params.format));
            params.fallbackSurface = r.fallbackSurface.get();
            r.rhi = QRhi::create(QRhi::OpenGLES2, &params);
            if (r.rhi) {
                FLOG_INFO << "successfully created RHI backend" << flog::makeField("obj", this)
                          << flog::makeField("rhi->backendName()", r.rhi->backendName());
            } else {
                FLOG_ERROR << "failed to create RHI backend" << flog::makeField("obj", this);
            }
        } catch (const std::exception& e) {
            FLOG_ERROR << "exception creating RHI backend" << flog::makeField("obj", this) << flog::makeField("e", e);
        }
        if (!r.rhi) {
            FLOG_ERROR << "failed to create any supported RHI backend" << flog::makeField("obj", this);
            return false;
        }
        limit = r.rhi->resourceLimit(QRhi::TextureSizeMax);
    }

    const QSize validSize(std::clamp(m_frameSize.width(), 1, limit), std::clamp(m_frameSize.height(), 1, limit));
    if (validSize != m_frameSize) {
        FLOG_WARNING << "adjusted texture size to comply with RHI requirements" << flog::makeField("obj", this)
                     << flog::makeField("frameSize.width()", m_frameSize.width())
                     << flog::makeField("frameSize.height()", m_frameSize.height())
                     << flog::makeField("validSize.width()", validSize.width())
                     << flog::makeField("validSize.height()", validSize.height());
        m_frameSize = validSize;
        r.window->setGeometry(0, 0, validSize.width(), validSize.height());
        emit frameSizeChanged();
    }

    if (r.software) {
        r.softwareImage = QImage(m_frameSize, QImage::Format_RGBA8888_Premultiplied);
        if (r.softwareImage.isNull()) {
            FLOG_ERROR << "failed to create texture" << flog::makeField("obj", this);
            return false;
        }
        r.softwareImage.fill(Qt::white);
        FLOG_INFO << "RHI offscreen window initialized" << flog::makeField("obj", this)
                  << flog::makeField("rhi->backendName()", "Software");
        return true;
    }

    r.texture = r.rhi->newTexture(QRhiTexture::RGBA8, m_frameSize, 1,
        QRhiTexture::RenderTarget | QRhiTexture::UsedAsTransferSource);
    if (!r.texture->create()) {
        FLOG_ERROR << "failed to create texture" << flog::makeField("obj", this);
        return false;
    }
    r.depthStencil = r.rhi->newRenderBuffer(QRhiRenderBuffer::DepthStencil, m_frameSize, 1);
    if (!r.depthStencil->create()) {
        FLOG_ERROR << "failed to create depth-stencil buffer" << flog::makeField("obj", this);
        return false;
    }
    QRhiTextureRenderTargetDescription description { QRhiColorAttachment(r.texture) };
    description.setDepthStencilBuffer(r.depthStencil);
    r.renderTarget = r.rhi->newTextureRenderTarget(description);
    r.renderPass = r.renderTarget->newCompatibleRenderPassDescriptor();
    if (!r.renderPass) {
        FLOG_ERROR << "failed to create render pass descriptor" << flog::makeField("obj", this);
        return false;
    }
    r.renderTarget->setRenderPassDescriptor(r.renderPass);
    if (!r.renderTarget->create()) {
        FLOG_ERROR << "failed to create render target" << flog::makeField("obj", this);
        return false;
    }
    if (!r.rhi->isFeatureSupported(QRhi::ReadBackAnyTextureFormat) && r.rhi->backend() != QRhi::OpenGLES2) {
        FLOG_ERROR << "texture readback not supported on this backend" << flog::makeField("obj", this);
        return false;
    }
    r.reservedBatch = r.rhi->nextResourceUpdateBatch();
    FLOG_INFO << "RHI offscreen window initialized" << flog::makeField("obj", this)
              << flog::makeField("rhi->backendName()", r.rhi->backendName());
    return true;
}

void QmlMediaGenerator::cleanupOffscreenRendering()
{
    stopAutoGeneration();
    if (!m_rendering) {
        m_renderingInitialized = false;
        m_renderBusy = false;
        return;
    }
    Rendering& r = *m_rendering;
    if (r.rhi && r.rhi->isRecordingFrame())
        r.rhi->endOffscreenFrame();
    FLOG_DEBUG << "cleaning up offscreen rendering resources" << flog::makeField("obj", this);
    if (m_readbackActive) {
        FLOG_WARNING << "cleanup during active readback, this may cause issues" << flog::makeField("obj", this);
        m_readbackActive = false;
    }
    if (m_item) {
        if (m_component || m_item->parentItem() == r.window->contentItem())
            deleteItem();
        else
            m_item->setParentItem(nullptr);
    }
    delete m_itemContext;
    m_itemContext = nullptr;
    delete r.renderControl;
    r.renderControl = nullptr;
    delete r.window;
    r.window = nullptr;
    delete r.renderPass;
    delete r.renderTarget;
    delete r.depthStencil;
    delete r.texture;
    if (r.reservedBatch)
        r.reservedBatch->release();
    delete r.rhi;
    r.fallbackSurface.reset();
    m_rendering.reset();
    m_renderingInitialized = false;
    m_renderBusy = false;
    m_renderFailing = false;
    FLOG_DEBUG << "offscreen rendering cleanup complete" << flog::makeField("obj", this);
}

void QmlMediaGenerator::deleteItem()
{
    delete m_item.data();
    m_item = nullptr;
}

bool QmlMediaGenerator::createSourceItem()
{
    if (!m_component || !m_component->isReady()) {
        FLOG_DEBUG << "source component not ready" << flog::makeField("obj", this);
        return false;
    }
    if (!m_rendering || !m_rendering->window) {
        FLOG_DEBUG << "deferring item creation until offscreen window is ready" << flog::makeField("obj", this);
        return false;
    }
    if (!m_itemContext) {
        if (!m_component->engine()) {
            FLOG_ERROR << "component has no engine" << flog::makeField("obj", this);
            emit errorOccurred(QStringLiteral("component has no engine"));
            return false;
        }
        QQmlContext* parentContext = m_component->creationContext();
        if (!parentContext)
            parentContext = m_component->engine()->rootContext();
        m_itemContext = new QQmlContext(parentContext, this);
    }
    m_creatingItem = true;
    QObject* object = m_component->create(m_itemContext);
    m_creatingItem = false;
    applyPendingComponentLater();
    if (!object) {
        QString text = QStringLiteral("failed to create component: ");
        for (const QQmlError& e : m_component->errors())
            text += e.toString() + QStringLiteral("; ");
        FLOG_ERROR << "failed to create component" << flog::makeField("obj", this)
                   << flog::makeField("errorString.toStdString()", text.toStdString());
        emit errorOccurred(text);
        return false;
    }
    auto* item = qobject_cast<QQuickItem*>(object);
    if (!item) {
        delete object;
        FLOG_ERROR << "component is not a Quickitem" << flog::makeField("obj", this);
        emit errorOccurred(QStringLiteral("component is not a QQuickItem"));
        return false;
    }
    deleteItem();
    m_item = item;
    // The generator owns the item, not the engine.
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    item->setParentItem(m_rendering->window->contentItem());
    item->setSize(QSizeF(m_frameSize));
    FLOG_DEBUG << "item created and sized" << flog::makeField("obj", this)
               << flog::makeField("frameSize.width()", m_frameSize.width())
               << flog::makeField("frameSize.height()", m_frameSize.height());
    emit itemChanged();
    return true;
}

// ---------------------------------------------------------------------------
// frames

bool QmlMediaGenerator::validateRenderingSetup() const
{
    const auto fail = [this](const char* message) {
        FLOG_ERROR << message << flog::makeField("obj", this);
        return false;
    };
    if (!m_renderingInitialized || !m_rendering)
        return fail("rendering not initialized");
    if (!m_item)
        return fail("no source item available");
    if (!m_rendering->renderControl)
        return fail("no render control available");
    if (!m_rendering->software) {
        if (!m_rendering->rhi)
            return fail("no RHI available");
        if (!m_rendering->texture)
            return fail("no texture available");
        if (!m_rendering->renderTarget)
            return fail("no render target available");
    }
    if (!m_rendering->window)
        return fail("no offscreen window available");
    return true;
}

bool QmlMediaGenerator::prepareSourceItem()
{
    if (!m_item || !m_rendering || !m_rendering->window) {
        FLOG_DEBUG << "source item or offscreen window not available" << flog::makeField("obj", this);
        return false;
    }
    if (m_item->window() == m_rendering->window)
        return true;
    m_item->setParentItem(m_rendering->window->contentItem());
    if (m_item->window() == m_rendering->window)
        return true;
    FLOG_ERROR << "failed to set item parent to offscreen window" << flog::makeField("obj", this);
    return false;
}

void QmlMediaGenerator::renderAndFetchOffscreenFrame()
{
    if (!m_active || m_renderBusy || !m_renderingInitialized)
        return;
    if (!validateRenderingSetup() || !prepareSourceItem())
        return;
    m_renderBusy = true;
    bool rendered = false;
    try {
        finishIncubation();
        QQuickRenderControl* control = m_rendering->renderControl;
        control->beginFrame();
        control->polishItems();
        control->sync();
        control->render();
        control->endFrame();
        const QVideoFrame frame = readFrame();
        if (frame.isValid()) {
            m_currentFrame = frame;
            m_currentFramePublished = false;
            rendered = true;
        }
    } catch (...) {
        FLOG_DEBUG << "offscreen render failed; keeping last frame" << flog::makeField("obj", this);
    }
    m_renderBusy = false;
    noteRenderResult(rendered);
    applyPendingComponentLater();
}

// A picture that goes out shows its scene whole: loaders and delegates the
// engine makes asynchronously are finished before it is rendered, never
// recorded or streamed half made. The engine's incubation controller carries
// them on only between the interface thread's events, which the scene's own
// renders leave little room for on a loaded machine; and its objects are made
// in the order they were asked for last first, so a scene whose parts keep
// coming and going would keep some of them from ever being made.
void QmlMediaGenerator::finishIncubation()
{
    QQmlEngine* engine = m_itemContext ? m_itemContext->engine() : nullptr;
    QQmlIncubationController* controller = engine ? engine->incubationController() : nullptr;
    if (!controller || controller->incubatingObjectCount() == 0)
        return;
    // Bounded, as a guard: a creation that never ends must not stop the
    // pictures; what is left is carried on before the next one.
    std::atomic<bool> carryOn{true};
    controller->incubateWhile(&carryOn, 2000);
}

void QmlMediaGenerator::noteRenderResult(bool rendered)
{
    if (rendered == !m_renderFailing)
        return;
    m_renderFailing = !rendered;
    if (m_renderFailing) {
        // The last good picture keeps going out at the frame rate, so whoever
        // records or streams it must learn that it no longer changes.
        FLOG_ERROR << "rendering frames failed; publishing the last good frame" << flog::makeField("obj", this);
        emit errorOccurred(QStringLiteral("failed to render frame"));
    } else {
        FLOG_INFO << "rendering frames again" << flog::makeField("obj", this);
    }
}

void QmlMediaGenerator::applyPendingComponentLater()
{
    if (!m_componentPending)
        return;
    // Applied from the event loop, outside of whatever rendered the scene.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!m_componentPending || m_renderBusy || m_creatingItem)
                return;
            m_componentPending = false;
            QPointer<QQmlComponent> next = m_pendingComponent;
            m_pendingComponent = nullptr;
            setSourceComponent(next);
        },
        Qt::QueuedConnection);
}

QVideoFrame QmlMediaGenerator::readFrame()
{
    Rendering& r = *m_rendering;
    const uchar* source = nullptr;
    qsizetype sourceStride = 0;
    QSize size;
    bool bottomUp = false;
    QByteArray bytes;

    if (r.software) {
        if (m_failReadBackForTesting) {
            FLOG_ERROR << "software picture unavailable" << flog::makeField("obj", this);
            return {};
        }
        source = r.softwareImage.constBits();
        sourceStride = r.softwareImage.bytesPerLine();
        size = r.softwareImage.size();
    } else {
        if (!r.rhi || m_readbackActive) {
            FLOG_ERROR << "cannot read texture; rhi invalid or readback active" << flog::makeField("obj", this)
                       << flog::makeField("rhi != nullptr", r.rhi != nullptr)
                       << flog::makeField("readbackActive", m_readbackActive);
            return {};
        }
        QRhiCommandBuffer* commands = nullptr;
        try {
            r.rhi->beginOffscreenFrame(&commands);
            QRhiResourceUpdateBatch* batch = r.rhi->nextResourceUpdateBatch();
            if (!batch) {
                FLOG_ERROR << "failed to create resource update batch" << flog::makeField("obj", this);
                r.rhi->endOffscreenFrame();
                return {};
            }
            m_readbackActive = true;
            QRhiReadbackResult result;
            batch->readBackTexture(QRhiReadbackDescription(r.texture), &result);
            if (!commands) {
                FLOG_ERROR << "invalid command buffer in readTexture" << flog::makeField("obj", this);
                batch->release();
                r.rhi->endOffscreenFrame();
                m_readbackActive = false;
                return {};
            }
            commands->resourceUpdate(batch);
            // An offscreen frame completes before this returns: the result is filled.
            r.rhi->endOffscreenFrame();
            m_readbackActive = false;
            if (m_failReadBackForTesting)
                result.data.clear();
            if (result.data.isEmpty()) {
                FLOG_ERROR << "readTexture failed - no data" << flog::makeField("obj", this);
                return {};
            }
            bytes = result.data;
            size = result.pixelSize;
            sourceStride = qsizetype(size.width()) * 4;
            if (bytes.size() < sourceStride * size.height()) {
                FLOG_ERROR << "readTexture failed - no data" << flog::makeField("obj", this);
                return {};
            }
            source = reinterpret_cast<const uchar*>(bytes.constData());
            bottomUp = r.rhi->isYUpInFramebuffer();
        } catch (const std::exception& e) {
            FLOG_ERROR << "exception in readTexture" << flog::makeField("obj", this) << flog::makeField("e", e);
            m_readbackActive = false;
            if (r.rhi->isRecordingFrame())
                r.rhi->endOffscreenFrame();
            return {};
        }
    }

    // One copy into the frame, turning OpenGL's bottom-up rows around on the way.
    QVideoFrame frame(QVideoFrameFormat(size, QVideoFrameFormat::Format_RGBA8888));
    if (!frame.map(QVideoFrame::WriteOnly))
        return {};
    const qsizetype row = qsizetype(size.width()) * 4;
    uchar* target = frame.bits(0);
    const qsizetype targetStride = frame.bytesPerLine(0);
    for (int y = 0; y < size.height(); ++y) {
        const int from = bottomUp ? size.height() - 1 - y : y;
        std::memcpy(target + y * targetStride, source + from * sourceStride, size_t(row));
    }
    frame.unmap();
    return frame;
}

void QmlMediaGenerator::initializeFallbackFrame()
{
    const QSize size = (m_frameSize.width() < 1 || m_frameSize.height() < 1) ? QSize(1920, 1080) : m_frameSize;
    QVideoFrame frame(QVideoFrameFormat(size, QVideoFrameFormat::Format_RGBA8888));
    if (frame.map(QVideoFrame::WriteOnly)) {
        for (int y = 0; y < size.height(); ++y)
            std::memset(frame.bits(0) + y * frame.bytesPerLine(0), 0xff, size_t(size.width()) * 4);
        frame.unmap();
    }
    m_currentFrame = frame;
    m_currentFramePublished = false;
    FLOG_INFO << "initialized fallback frame" << flog::makeField("obj", this)
              << flog::makeField("frameSize.width()", size.width())
              << flog::makeField("frameSize.height()", size.height());
}
