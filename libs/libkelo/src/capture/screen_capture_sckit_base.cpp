/*
 * Carries a share through a chain of callbacks: the first captureFrame() opens the portal session,
 * onPortalStarted() settles filter and configuration, onRemoteOpened() connects the stream, and
 * processVideoFrame() stores the pictures that later ticks convert. m_config is filled before
 * m_delegate exists, so the two tell how far the start has come. Failures and endings by the user
 * set m_stopRequested and emit requestStop(); the Stopped status then runs destroyStream().
 */
#include "capture/screen_capture_sckit_base.h"

#include "capture/screen_audio_capture.h"
#include "flog.h"
#include "shell/session_bus.h"
#include "utils.h"

#include <QSettings>
#include <unistd.h>

const QString ScreenCaptureSCKitBase::restoreTokenKey = QStringLiteral("ScreenCastRestoreToken");

namespace {

// The capture settings, beside the other settings files.
const QString captureSettingsFile = QStringLiteral("capture_settings_local.ini");

// QSettings cannot be copied, so the object must be returned as built here, straight into the
// caller's variable; routing it through a named local would not compile.
QSettings captureSettings()
{
    return QSettings(utils::filePath(utils::settingsDir(), captureSettingsFile), QSettings::IniFormat);
}

} // namespace

ScreenCaptureSCKitBase::ScreenCaptureSCKitBase(bool drawCursor, bool audioCaptureEnabled)
    : CaptureDeviceBase(nullptr)
    , m_sound(new ScreenAudioCapture(audioCaptureEnabled, this))
    , m_firstFrameTimer(this)
    , m_drawCursor(drawCursor)
{
    m_firstFrameTimer.setSingleShot(true);
    m_firstFrameTimer.setInterval(defaultFirstFrameTimeoutMs);
    connect(&m_firstFrameTimer, &QTimer::timeout, this, &ScreenCaptureSCKitBase::onFirstFrameTimeout);
    connect(this, &CaptureDeviceBase::fpsChanged, this, &ScreenCaptureSCKitBase::updateStreamFps);
    // Queued: a stop never tears the stream down inside one of its own handlers.
    connect(this, &ScreenCaptureSCKitBase::requestStop, this, &CaptureDeviceBase::stopCapture, Qt::QueuedConnection);
    connect(this, &ScreenCaptureSCKitBase::audioDataIn, this, &ScreenCaptureSCKitBase::onAudioDataIn);
    // Sound travels from m_sound to audioDataIn, then through onAudioDataIn() to audioDataOut. The
    // end block that finish() emits takes the same path.
    connect(m_sound, &ScreenAudioCapture::audioDataOut, this, &ScreenCaptureSCKitBase::audioDataIn);
    // A stopped share leaves nothing open at the desktop.
    connect(this, &CaptureDeviceBase::statusChanged, this, [this](Status status) {
        if (status == Stopped)
            destroyStream();
    });
    // Comes last so that the timer, the sound and the status handler are already connected when
    // capturing begins.
    startCapture();
}

// m_sound is a child object, deleted only by the QObject destructor, so it still exists here.
// After an earlier stop its finish() returns at once and sends no second end block.
ScreenCaptureSCKitBase::~ScreenCaptureSCKitBase() { destroyStream(); }

QString ScreenCaptureSCKitBase::storedRestoreToken() { return captureSettings().value(restoreTokenKey).toString(); }

void ScreenCaptureSCKitBase::storeRestoreToken(const QString& token)
{
    QSettings settings = captureSettings();
    // An empty token removes the key, so the next createStream() finds none and leaves
    // m_usedRestoreToken false.
    if (token.isEmpty())
        settings.remove(restoreTokenKey);
    else
        settings.setValue(restoreTokenKey, token);
}

bool ScreenCaptureSCKitBase::isAudioCaptureEnabled() const { return m_sound->isEnabled(); }

bool ScreenCaptureSCKitBase::captureFrame(VideoDataConverter& capturedData)
{
    // Until onRemoteOpened() has set the delegate, each tick lands here and yields no picture; the
    // guard in createStream() makes the repeated calls harmless.
    if (!m_delegate) {
        createStream();
        return false;
    }
    // Done before m_latestFrame is tested, so that a picture handed over now can still go out on
    // this tick.
    m_delegate->takeHeldPicture();
    if (!m_latestFrame.isValid())
        return false;
    // Reached on every tick with a picture, but only the first call has an effect, as the target
    // is then set. Sound therefore does not begin before the first picture.
    m_sound->start(SystemSoundSource::Target::wholeSystem());
    capturedData.convertFrom(m_latestFrame, VideoFrameTransforms());
    return true;
}

void ScreenCaptureSCKitBase::createStream()
{
    // m_portal is closed at the end but not reset, so one device opens at most one portal session,
    // even after a failure.
    if (m_streamCreationPending || m_stopRequested || m_portal)
        return;
    m_streamCreationPending = true;
    const QDBusConnection bus = sessionbus::connection();
    ScreenCastPortal::Options options;
    options.cursorMode
        = ScreenCastPortal::cursorModeFor(m_drawCursor, ScreenCastPortal::availableCursorModes(bus, portalQueryTimeoutMs));
    m_cursorAsMetadata = options.cursorMode == ScreenCastPortal::CursorMetadata;
    options.restoreToken = storedRestoreToken();
    // Remembered for onPortalStarted(), which forgets the stored choice if it led to a stream the
    // subclass does not accept.
    m_usedRestoreToken = !options.restoreToken.isEmpty();
    m_portal = new ScreenCastPortal(bus, this);
    connect(m_portal, &ScreenCastPortal::started, this, &ScreenCaptureSCKitBase::onPortalStarted);
    connect(m_portal, &ScreenCastPortal::cancelled, this, &ScreenCaptureSCKitBase::onPortalCancelled);
    connect(m_portal, &ScreenCastPortal::failed, this, &ScreenCaptureSCKitBase::onPortalFailed);
    connect(m_portal, &ScreenCastPortal::remoteOpened, this, &ScreenCaptureSCKitBase::onRemoteOpened);
    connect(m_portal, &ScreenCastPortal::closed, this, &ScreenCaptureSCKitBase::onStreamStoppedByUser);
    // Started only after all five signals are connected, so no early answer is lost.
    m_portal->start(options);
}

void ScreenCaptureSCKitBase::failCreation(const char* message, QString description, QString reason, ErrorType type)
{
    FLOG_ERROR << message << flog::makeField("reason", reason) << flog::makeField("description", description);
    m_streamCreationPending = false;
    // Set before the signals, so a later report from the stream or the portal's closing returns
    // early instead of stopping twice. As requestStop is handled through the event queue, the
    // listeners of error() run before the teardown.
    m_stopRequested = true;
    emit requestStop();
    emit error(type);
}

void ScreenCaptureSCKitBase::onPortalStarted(ScreenCastContent streams, QString restoreToken)
{
    // Must come before configureFilter(): if the filter fails for a restored choice, the token
    // stored here is wiped again below. In the reverse order the unusable choice would be kept.
    if (!restoreToken.isEmpty())
        storeRestoreToken(restoreToken);
    m_content = streams;
    SCContentFilter filter;
    if (!configureFilter(filter, m_content)) {
        // A kept choice that shows another monitor is asked anew next time.
        if (m_usedRestoreToken)
            storeRestoreToken(QString());
        failCreation("configureFilter failed", QString(), QString(), CapturingFailed);
        return;
    }
    m_filter = filter;
    SCStreamConfiguration config;
    config.capturesAudio = m_sound->isEnabled();
    config.queueDepth = m_queueDepth;
    config.fps = fps();
    config.showsCursor = m_drawCursor;
    config.cursorAsMetadata = m_cursorAsMetadata;
    // Runs after configureFilter() because a subclass may compute the size from what the filter
    // step found, as the whole-screen device does with its display frame.
    if (!configureStreamConfig(config)) {
        failCreation("configureStreamConfig failed", QString(), QString(), CapturingFailed);
        return;
    }
    // Assigned only once both subclass steps have succeeded; onPortalFailed() takes a filled
    // m_config to mean that only the remote was still to be opened.
    m_config = config;
    m_portal->openPipeWireRemote();
}

void ScreenCaptureSCKitBase::onRemoteOpened(int fd)
{
    // PipeWire is reached through the screen-cast library, opened here the
    // first time a session hands its remote over.
    const screencast::LibraryFunctions* library = screencast::library().functions<screencast::LibraryFunctions>();
    // Without the library nobody takes over the descriptor, so it is closed here; otherwise it is
    // passed to connect().
    if (!library) {
        ::close(fd);
        failCreation("starting the capture stream failed", QStringLiteral("no PipeWire library"),
            screencast::library().error(), CapturingFailed);
        return;
    }
    std::unique_ptr<screencast::Connection> connection(library->connect(fd));
    if (!connection->isConnected()) {
        failCreation("starting the capture stream failed", QStringLiteral("no PipeWire connection"),
            connection->error(), CapturingFailed);
        return;
    }
    // Connection and stream stay local until the stream is connected, so hasStream() is not true
    // for a half-finished start. On an early return the stream, declared later, is destroyed
    // before its connection.
    std::unique_ptr<screencast::Stream> delegate(library->createStream(this));
    QString reason;
    if (!delegate->connectStream(connection->core(), m_filter->nodeId, *m_config, &reason)) {
        failCreation("starting the capture stream failed", QStringLiteral("no PipeWire stream"), reason,
            CapturingFailed);
        return;
    }
    m_connection = std::move(connection);
    m_delegate = std::move(delegate);
    m_streamCreationPending = false;
    // The wait begins with the connected stream, so time the user spends in the desktop's dialog
    // does not count towards the limit.
    m_firstFrameTimer.start();
}

void ScreenCaptureSCKitBase::onPortalCancelled()
{
    FLOG_INFO << "The user declined the share in the desktop's dialog. Closing capture." << flog::makeField("obj", this);
    m_streamCreationPending = false;
    m_stopRequested = true;
    emit requestStop();
}

void ScreenCaptureSCKitBase::onPortalFailed(QString description, QString reason, bool refused)
{
    // After the portal has started the share only the PipeWire remote is left.
    if (m_config) {
        failCreation("starting the capture stream failed", description, reason, CapturingFailed);
        return;
    }
    failCreation("getShareableContent failed", description, reason, refused ? Permission : CapturingFailed);
}

void ScreenCaptureSCKitBase::onFirstFrameTimeout()
{
    // A picture may have arrived just before this handler ran; then there is nothing to report.
    if (m_latestFrame.isValid())
        return;
    onStreamStoppedWithError(QStringLiteral("the stream delivered no picture"),
        QStringLiteral("no picture within %1 ms").arg(m_firstFrameTimer.interval()));
}

void ScreenCaptureSCKitBase::destroyStream()
{
    m_firstFrameTimer.stop();
    if (m_delegate) {
        // The owner is detached first, then the stream is disconnected and destroyed, and only
        // then does m_connection go, since the stream was connected on that connection's core.
        m_delegate->setOwner(nullptr);
        m_delegate->disconnectStream();
        m_delegate.reset();
    }
    m_connection.reset();
    if (m_portal)
        m_portal->close();
    m_sound->finish();
}

void ScreenCaptureSCKitBase::processVideoFrame(QVideoFrame frame)
{
    // Emitted before the new picture is stored, so a directly connected listener that reads
    // latestFrame() still sees the previous one.
    emit newFrameReceivedFromStream();
    m_firstFrameTimer.stop();
    m_latestFrame = std::move(frame);
}

void ScreenCaptureSCKitBase::onStreamStoppedByUser()
{
    // Failures and timeouts also set this flag, so a session that closes as their result is not
    // logged as the user's doing.
    if (m_stopRequested)
        return;
    FLOG_INFO << "The user probably stopped sharing via the OS UI. Closing capture." << flog::makeField("obj", this);
    m_stopRequested = true;
    m_streamCreationPending = false;
    emit requestStop();
}

void ScreenCaptureSCKitBase::onStreamStoppedWithError(QString errorDescription, QString failureReason)
{
    if (m_stopRequested)
        return;
    FLOG_ERROR << "stream stopped with error" << flog::makeField("obj", this)
               << flog::makeField("errorDescription", errorDescription)
               << flog::makeField("failureReason", failureReason);
    m_stopRequested = true;
    emit requestStop();
    emit error(CapturingFailed);
}

void ScreenCaptureSCKitBase::applyStreamConfig()
{
    if (m_delegate && m_config)
        m_delegate->setConfiguration(*m_config);
}

bool ScreenCaptureSCKitBase::applyContentFilter(const SCContentFilter& filter)
{
    if (!m_delegate || !m_config || !m_connection)
        return false;
    // Compared before m_filter is overwritten. Going from node 42 to node 42 with another
    // rectangle only stores the filter, while going from 42 to 57 connects the stream again.
    const bool sameNode = m_filter && m_filter->nodeId == filter.nodeId;
    m_filter = filter;
    if (sameNode)
        return true;
    QString reason;
    if (!m_delegate->connectStream(m_connection->core(), filter.nodeId, *m_config, &reason)) {
        FLOG_ERROR << "updating the content filter failed" << flog::makeField("reason", reason)
                   << flog::makeField("description", QStringLiteral("no PipeWire stream"));
        return false;
    }
    return true;
}

void ScreenCaptureSCKitBase::updateStreamFps()
{
    if (!m_delegate || !m_config)
        return;
    m_config->fps = fps();
    applyStreamConfig();
}

void ScreenCaptureSCKitBase::setDrawCursor(bool drawCursor) { m_drawCursor = drawCursor; }

void ScreenCaptureSCKitBase::setAudioCaptureEnabled(bool enabled)
{
    if (enabled == m_sound->isEnabled())
        return;
    m_sound->setEnabled(enabled);
    // The configuration is updated even when no stream is connected yet; onRemoteOpened() then
    // passes the new value to connectStream().
    if (m_config) {
        m_config->capturesAudio = enabled;
        applyStreamConfig();
    }
}

void ScreenCaptureSCKitBase::setAudioCapturePaused(bool paused)
{
    if (paused == m_audioCapturePaused)
        return;
    m_audioCapturePaused = paused;
    m_sound->setPaused(paused);
}

// The sound arrives already faded for pauses (ScreenAudioCapture).
void ScreenCaptureSCKitBase::onAudioDataIn(AudioData data) { emit audioDataOut(std::move(data)); }
