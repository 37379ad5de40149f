/*
 * Keeps one capture device matching the selected entry and carries data both ways between it and
 * the element. setDevice tears the old device down and has createNewCapture build, wire and start
 * the next one on another thread. Settings travel outward: a setter stores the value, drops an
 * unchanged one and emits a signal that the live device is connected to, while the stored copy
 * serves the device built later. Frames, status and measured rate travel back through
 * capturedFrame, captureStatusChanged and setActualFps. Device status, pausing and arriving frames
 * together drive one timer that raises the time-out flag.
 */
#include "capture/video_capture.h"

#include "audio/bass_audio_backend.h"
#include "audio/system_sound_source.h"
#include "capture/application_capture_x11.h"
#include "capture/broken_dummy_capture.h"
#include "capture/camera_capture.h"
#include "capture/capture_recorder.h"
#include "capture/file_source_capture.h"
#include "capture/frame_inject_capture_device.h"
#include "capture/qt_region_capture.h"
#include "capture/qt_screen_capture.h"
#include "capture/region_capture_sckit.h"
#include "capture/rgb_flag_generator.h"
#include "capture/screen_capture_sckit.h"
#include "capture/screen_capture_service.h"
#include "flog.h"
#include "shell/feature_manager.h"
#include "utils.h"

#include <QMetaEnum>
#include <algorithm>
#include <chrono>

namespace {

// Wrapping the pointer in VideoCaptureText makes the log field print through the operator below,
// which copes with null.
flog::field objField(const VideoCapture* capture) { return flog::makeField("obj", VideoCaptureText { capture }); }

// Raw camera frames are private pictures: only builds with developer tools
// write them to disk.
#ifdef CORVANE_DEVELOPER_TOOLS
constexpr bool rawFrameRecordingBuilt = true;
#else
constexpr bool rawFrameRecordingBuilt = false;
#endif

} // namespace

std::ostream& operator<<(std::ostream& os, const VideoCaptureText& text)
{
    // Checked first, since everything after it reads through the pointer.
    if (!text.capture)
        return os << "VideoCapture{nullptr}";
    // This is the requested size and, further on, the requested rate, not what the device
    // delivers. An element whose size was never set prints "size=QSize[-1x-1]".
    const QSize size = text.capture->frameSize();
    return os << "VideoCapture{" << static_cast<const void*>(text.capture) << ",size=QSize[" << size.width() << "x"
              << size.height() << "],fps=" << text.capture->fps() << "}";
}

// The timer is left repeating, so during a long silence onCaptureTimedOut runs once per interval;
// setCaptureTimedOut swallows the repeats.
VideoCapture::VideoCapture(QObject* parent)
    : VideoFrameSource(parent)
    , m_timeoutTimer(this)
{
    m_timeoutTimer.setInterval(defaultTimeoutInterval);
    connect(&m_timeoutTimer, &QTimer::timeout, this, &VideoCapture::onCaptureTimedOut);
    // The element listens to its own two signals, so whichever path changes the status or the
    // pause, the timer is re-evaluated without the setters knowing about it.
    connect(this, &VideoCapture::statusChanged, this, &VideoCapture::updateCaptureTimeoutTimer);
    connect(this, &VideoCapture::pauseCaptureChanged, this, &VideoCapture::updateCaptureTimeoutTimer);
}

VideoCapture::~VideoCapture()
{
    // Cuts the element's connections to itself first, so the status change that destroyCapture
    // emits no longer reaches the timer slot during destruction. Outside listeners still hear it.
    disconnect(this, nullptr, this, nullptr);
    destroyCapture();
    // destroyCapture deletes the recorder only when there was a capture device. resetRecorder can
    // create one without a device, so it is deleted here too; deleting null does nothing.
    delete m_recorder;
    m_recorder = nullptr;
}

// ---- the device ----

void VideoCapture::setDevice(VideoDeviceInfo* device)
{
    // Selecting the same device again neither restarts the capture nor emits anything.
    if (device == m_device)
        return;
    FLOG_DEBUG << "set device" << objField(this) << flog::makeField("newDevice", device)
               << flog::makeField("oldDevice", m_device);
    // Without this the old device, when deleted later, would still call deviceDestroyed.
    if (m_device)
        disconnect(m_device, &QObject::destroyed, this, &VideoCapture::deviceDestroyed);
    m_device = device;
    // The old capture goes before the new one is built, because createNewCapture overwrites
    // m_capture and destroyCapture is what hands the old object over for deletion.
    destroyCapture();
    if (m_device) {
        createNewCapture();
        connect(m_device, &QObject::destroyed, this, &VideoCapture::deviceDestroyed);
    }
    // Sent once the new capture is in place, so a listener that reads status or captureId gets the
    // values of the new device. A null device is announced the same way.
    emit deviceChanged(m_device);
    // A time-out raised for the previous device must not be blamed on this one.
    setCaptureTimedOut(false);
}

// QObject emits destroyed from its base destructor, when the VideoDeviceInfo part is already gone.
// The pointer is therefore only compared and logged, and m_device is cleared before anything else
// can read it.
void VideoCapture::deviceDestroyed(QObject* device)
{
    if (!device || device != m_device)
        return;
    m_device = nullptr;
    destroyCapture();
    FLOG_DEBUG << "current device destroyed" << objField(this)
               << flog::makeField("captureDevice", static_cast<const void*>(device));
    emit deviceChanged(nullptr);
}

// Undoes createNewCapture and buildCapture and returns the element to its idle state; it does
// nothing when no capture exists. The connections are cut in both directions before the object is
// given up, so that no setting is sent to it and no new report comes from it.
void VideoCapture::destroyCapture()
{
    if (!m_capture)
        return;
    FLOG_DEBUG << "destroying capture object" << objField(this);
    disconnect(m_capture, nullptr, this, nullptr);
    disconnect(this, nullptr, m_capture, nullptr);
    // Raw frames go straight from the device to the recorder, not through this element, so the two
    // disconnects above do not cover that link.
    if (m_recorder)
        disconnect(m_capture, nullptr, m_recorder, nullptr);
    m_capture->prepareForDeletion();
    // Deleted by its own thread, which it quits as it goes.
    utils::deleteInItsThread(std::exchange(m_capture, nullptr), {});
    // m_capture is already null at this point, so a listener that reads back during these signals
    // sees captureId -1. The empty frame replaces the last picture, and Stopped halts the time-out
    // timer through statusChanged.
    setVideoFrame(QVideoFrame());
    updateStatus(CaptureDeviceBase::Stopped);
    setActualFps(0);
    // The recorder and the frames it holds end with the device. Both signals go out whenever a
    // recorder existed, even if recording had been switched off before.
    if (m_recorder) {
        delete m_recorder;
        m_recorder = nullptr;
        m_recordRawFrames = false;
        emit recordRawFramesChanged(false);
        emit framesInRecordBufferChanged(0);
    }
}

// Needs m_device to be set. Makes the device for its type and connects only what that type
// understands; createNewCapture adds the connections common to all. No parent is passed, because a
// QObject with a parent cannot be moved to another thread. A type without a device throws, so a
// normal return is never null.
CaptureDeviceBase* VideoCapture::buildCapture()
{
    const VideoDeviceInfo::Type type = m_device->type();
    switch (type) {
    case VideoDeviceInfo::Camera: {
        // The constructor gets the current resolution and the connections below bring later
        // changes. Each setting needs both halves: without the first the camera starts with the
        // wrong value, without the second it never follows.
        auto* camera = new CameraCapture(m_device->data(), m_preferredResolution);
        camera->setMlBackgroundFilterRequired(m_mlBackgroundFilterRequired);
        camera->setBackgroundBlurSettings(currentBlurSettingsInfo());
        connect(this, &VideoCapture::preferredResolutionChanged, camera, &CameraCapture::setPreferredResolution);
        connect(
            this, &VideoCapture::backgroundBlurSettingsInfoChanged, camera, &CameraCapture::setBackgroundBlurSettings);
        connect(this, &VideoCapture::mlBackgroundFilterRequiredChanged, camera,
            &CameraCapture::setMlBackgroundFilterRequired);
        connect(camera, &CameraCapture::cameraStreamChanged, this, &VideoCapture::setCameraStreamInfo);
        // Connected first, then read: whatever the camera worked out during construction was
        // emitted before anyone listened, so it is fetched once by hand.
        setCameraStreamInfo(camera->cameraStreamInfo());
        return camera;
    }
    case VideoDeviceInfo::FileSource: {
        auto* source = new FileSourceCapture(m_device->uniqueName(), m_fileSourceCaptureBufferSize);
        connect(this, &VideoCapture::fileSourceCaptureBufferSizeChanged, source, &FileSourceCapture::resizeBuffer);
        return source;
    }
    case VideoDeviceInfo::BrokenDummy:
        return new BrokenDummyCapture();
    case VideoDeviceInfo::RGBFlagGenerator:
        return new RGBFlagGenerator();
    case VideoDeviceInfo::FrameInjectCaptureDevice:
        return new FrameInjectCaptureDevice();
    case VideoDeviceInfo::Screen: {
        // With the switch off the share starts silent whatever captureAudio says, and as
        // connectSound is skipped too, later changes of captureAudio do not reach it.
        const bool withSound = screenShareWithSound();
        // On Wayland the X server sees nothing: the desktop's portal shares.
        if (screenCaptureServiceAvailable()) {
            // Only the low 32 bits of the index name the screen: an index of 4294967298
            // (0x100000002) gives screen 2.
            auto* screen = new ScreenCaptureSCKit(int(m_device->index() & 0xffffffffU), m_drawCursor,
                withSound && m_captureAudio, m_screenFrameWidth);
            connect(this, &VideoCapture::drawCursorChanged, screen, &ScreenCaptureSCKit::setDrawCursor);
            connect(screen, &CaptureDeviceBase::error, this, &VideoCapture::error);
            if (withSound)
                connectSound(screen);
            return screen;
        }
        auto* screen = new QtScreenCapture(
            int(m_device->index() & 0xffffffffU), m_drawCursor, m_screenFrameWidth, withSound && m_captureAudio);
        connect(this, &VideoCapture::drawCursorChanged, screen, &QtScreenCapture::setDrawCursor);
        // A screen cannot be captured outside an X11 session.
        connect(screen, &CaptureDeviceBase::error, this, &VideoCapture::error);
        if (withSound)
            connectSound(screen);
        return screen;
    }
    case VideoDeviceInfo::Region: {
        const bool withSound = screenShareWithSound();
        // The two region devices differ in what they take: this one gets the region alone, in
        // global coordinates, while the Qt one below also gets a screen number.
        // captureRegionScreen therefore matters only for the latter.
        if (screenCaptureServiceAvailable()) {
            auto* region = new RegionCaptureSCKit(m_drawCursor, withSound && m_captureAudio, m_captureRegion);
            connect(this, &VideoCapture::captureRegionChanged, region, &RegionCaptureSCKit::setGlobalCaptureRegion);
            connect(this, &VideoCapture::drawCursorChanged, region, &RegionCaptureSCKit::setDrawCursor);
            connect(region, &CaptureDeviceBase::error, this, &VideoCapture::error);
            if (withSound)
                connectSound(region);
            return region;
        }
        auto* region
            = new QtRegionCapture(m_captureRegionScreen, m_drawCursor, m_captureRegion, withSound && m_captureAudio);
        connect(this, &VideoCapture::captureRegionChanged, region, &QtRegionCapture::setCaptureRegion);
        connect(this, &VideoCapture::captureRegionScreenChanged, region, &QtRegionCapture::setScreen);
        connect(this, &VideoCapture::drawCursorChanged, region, &QtRegionCapture::setDrawCursor);
        connect(region, &CaptureDeviceBase::error, this, &VideoCapture::error);
        if (withSound)
            connectSound(region);
        return region;
    }
    case VideoDeviceInfo::Application: {
        const bool withSound = screenShareWithSound();
        // The index is passed whole here, not cut to 32 bits as for screens.
        auto* application = new ApplicationCaptureX11(m_device->index(), m_drawCursor, withSound && m_captureAudio);
        connect(this, &VideoCapture::drawCursorChanged, application, &ApplicationCaptureX11::setDrawCursor);
        connect(application, &CaptureDeviceBase::error, this, &VideoCapture::error);
        if (withSound)
            connectSound(application);
        return application;
    }
    case VideoDeviceInfo::Extension: {
        // The enum's key is put in the message so that the log shows the type by name and not just
        // as a number.
        const char* name = QMetaEnum::fromType<VideoDeviceInfo::Type>().valueToKey(type);
        throw FLOG_EXCEPTION(QStringLiteral("device type '%1' not supported on this platform")
                                 .arg(QString::fromLatin1(name))
                                 .toStdString())
            << objField(this) << flog::makeField("type", type);
    }
    // Values outside the enum end here as well, so a new device type without a case of its own
    // fails with a logged error instead of returning garbage.
    case VideoDeviceInfo::Invalid:
    default:
        throw FLOG_EXCEPTION("invalid device type given") << objField(this);
    }
}

// Asked each time a share is built, so flipping the switch leaves a running share as it is and
// counts from the next one.
bool VideoCapture::screenShareWithSound() { return FeatureManager::instance()->macScreenShareWithAudio(); }

// A template because the sound slots and signal are named through the concrete device class. The
// definition can stay in this source file since buildCapture, its only user, is here too.
template <class Device> void VideoCapture::connectSound(Device* device)
{
    connect(this, &VideoCapture::captureAudioChanged, device, &Device::setAudioCaptureEnabled);
    connect(this, &VideoCapture::audioCapturePausedChanged, device, &Device::setAudioCapturePaused);
    // The constructors were given the captureAudio state but not the paused one, so it is handed
    // over here, while the device still belongs to this thread.
    device->setAudioCapturePaused(m_audioCapturePaused);
    // The shared sound joins the microphone's on the capture thread.
    if (BassAudioBackend* backend = BassAudioBackend::instance())
        connect(device, &Device::audioDataOut, backend, &BassAudioBackend::processMediaAudio, Qt::DirectConnection);
}

bool VideoCapture::isAudioCaptureAvailable() const { return SystemSoundSource::serverAvailable(); }

// Expects a device to be set and the former capture to be gone. If building fails, the error is
// logged, m_capture stays null and the status stays Stopped.
void VideoCapture::createNewCapture()
{
    // Cleared before building, not after: buildCapture fills in the new camera's stream, which a
    // later reset would wipe. For other device types it stays empty.
    setCameraStreamInfo(CameraStreamInfo());
    CaptureDeviceBase* capture = nullptr;
    try {
        capture = buildCapture();
    } catch (flog::exception& e) {
        FLOG_ERROR << objField(this) << e;
        return;
    }
    m_capture = capture;

    // Connecting before the move to the new thread is fine, as Qt's automatic connections choose
    // between a direct and a queued call at each emission. After the move, reports are queued to
    // this element's thread and settings to the device's.
    connect(capture, &CaptureDeviceBase::capturedFrame, this, &VideoCapture::capturedFrame);
    connect(capture, &CaptureDeviceBase::statusChanged, this, &VideoCapture::captureStatusChanged);
    connect(capture, &CaptureDeviceBase::actualFpsChanged, this, &VideoCapture::setActualFps);
    connect(this, &VideoCapture::frameSizeChanged, capture, &CaptureDeviceBase::setFrameSize);
    connect(this, &VideoCapture::maxFrameSizeChanged, capture, &CaptureDeviceBase::setMaxFrameSize);
    connect(this, &VideoCapture::fpsChanged, capture, &CaptureDeviceBase::setFps);
    connect(this, &VideoCapture::freezeCaptureChanged, capture, &CaptureDeviceBase::setFreezeCapture);
    connect(this, &VideoCapture::pauseCaptureChanged, capture, &CaptureDeviceBase::setPauseCapture);
    FLOG_DEBUG << "capture object created" << objField(this) << flog::makeField("capture", capture);

    // Starts the time-out timer through statusChanged, so a device that never sends a first frame
    // is noticed too. Set before the device gets its thread, so it cannot overwrite a newer status
    // that the device reports itself.
    updateStatus(CaptureDeviceBase::Starting);
    // Direct calls are right only up to the move below; afterwards the device belongs to another
    // thread and settings must go through the signals connected above.
    capture->setFrameSize(m_frameSize);
    capture->setMaxFrameSize(m_maxFrameSize);
    capture->setPauseCapture(m_pauseCapture);
    capture->setFreezeCapture(m_freezeCapture);
    capture->setFps(m_fps);
    utils::moveToNewThread(capture, QStringLiteral("CaptureThread"));
}

// Takes status reports from the device only. The element's own changes, Starting and Stopped, go
// to updateStatus directly, as they have no device as sender.
void VideoCapture::captureStatusChanged(CaptureDeviceBase::Status status)
{
    FLOG_DEBUG << "capture object status update" << objField(this) << flog::makeField("capture", m_capture)
               << flog::makeField("sender", static_cast<const void*>(sender())) << flog::makeField("status", status);
    // Late signals of a device being torn down are ignored.
    if (!m_capture || sender() != m_capture)
        return;
    updateStatus(status);
}

void VideoCapture::updateStatus(CaptureDeviceBase::Status status)
{
    if (status == m_status)
        return;
    FLOG_DEBUG << "capture status changed" << objField(this) << flog::makeField("status", status);
    // Stored before the signal, because updateCaptureTimeoutTimer reads m_status when the signal
    // calls it.
    m_status = status;
    emit statusChanged(status);
}

void VideoCapture::setActualFps(int fps)
{
    if (fps == m_actualFps)
        return;
    m_actualFps = fps;
    emit actualFpsChanged();
}

void VideoCapture::setCameraStreamInfo(const CameraStreamInfo& info)
{
    if (info == m_cameraStreamInfo)
        return;
    m_cameraStreamInfo = info;
    emit cameraStreamChanged();
}

// ---- frames and the time-out ----

void VideoCapture::capturedFrame(QVideoFrame frame)
{
    // Only a valid frame proves that the device is alive. An empty one is still published, which
    // clears the picture, but it neither lifts a time-out nor postpones the next.
    if (frame.isValid()) {
        setCaptureTimedOut(false);
        updateCaptureTimeoutTimer();
    }
    setVideoFrame(frame);
}

// Called on each valid frame and on every change of status or pause. With an interval of 10000 ms
// and the last frame at second 4, the time-out comes at second 14. A paused or stopped device owes
// no frames, so the timer rests then; a flag already raised stays up until a valid frame or a new
// device clears it.
void VideoCapture::updateCaptureTimeoutTimer()
{
    const bool running = m_status == CaptureDeviceBase::Starting || m_status == CaptureDeviceBase::Capturing;
    if (m_pauseCapture || !running) {
        if (m_timeoutTimer.isActive()) {
            FLOG_DEBUG << "stopping capture timeout timer" << objField(this);
            m_timeoutTimer.stop();
        }
        return;
    }
    if (!m_timeoutTimer.isActive())
        FLOG_DEBUG << "starting capture timeout timer" << objField(this);
    // Starting a running QTimer begins its interval anew, and that is how each frame moves the
    // deadline.
    m_timeoutTimer.start();
}

// Only raises the flag: the device is neither stopped nor restarted, so a frame that arrives late
// clears the time-out again.
void VideoCapture::onCaptureTimedOut()
{
    if (!m_device) {
        FLOG_ERROR << "device is null so not setting capture timeout" << objField(this)
                   << flog::makeField("capture", m_capture);
        return;
    }
    setCaptureTimedOut(true);
}

void VideoCapture::setCaptureTimedOut(bool timedOut)
{
    if (timedOut == m_captureTimedOut)
        return;
    m_captureTimedOut = timedOut;
    if (timedOut)
        FLOG_DEBUG << "capture timeout occured" << objField(this)
                   << flog::makeField("timeout", m_timeoutTimer.intervalAsDuration());
    else
        FLOG_DEBUG << "clearing capture timeout" << objField(this);
    emit captureTimedOutChanged(timedOut);
}

void VideoCapture::setTimeoutInterval(int interval)
{
    // The interval can only be shortened from the default: 25000 becomes 10000, and 0 becomes 1,
    // as a zero interval would fire on every pass of the event loop. Comparing after the clamp
    // means that asking for 25000 at the default changes nothing and emits nothing.
    const int clamped = std::clamp(interval, 1, defaultTimeoutInterval);
    if (clamped == m_timeoutTimer.interval())
        return;
    m_timeoutTimer.setInterval(clamped);
    emit timeoutIntervalChanged();
}

// ---- raw frame recording ----

void VideoCapture::setRecordRawFrames(bool record)
{
    // Without a capture there is nothing to connect to, so the request is dropped, not remembered
    // for the next device.
    if (record == m_recordRawFrames || !m_capture)
        return;
    if (record && !rawFrameRecordingBuilt) {
        FLOG_WARNING << "raw frame recording needs a build with developer tools" << objField(this);
        return;
    }
    if (record) {
        // A recorder left from an earlier recording is used again. When one is made here,
        // recording is still off, so resetRecorder emits no change of recordRawFrames.
        if (!m_recorder)
            resetRecorder();
        connect(m_capture, &CaptureDeviceBase::capturedRawFrame, m_recorder, &CaptureRecorder::recordFrame);
    } else if (m_recorder) {
        // Stopping only cuts the link; the recorder and its buffered frames stay until
        // resetRecorder or the end of the device.
        disconnect(m_capture, &CaptureDeviceBase::capturedRawFrame, m_recorder, &CaptureRecorder::recordFrame);
    }
    m_recordRawFrames = record;
    emit recordRawFramesChanged(record);
}

// Replaces the recorder with an empty one and leaves recording off. The link from the device dies
// with the old recorder, so the flag has to fall with it; recording goes on only after
// setRecordRawFrames(true).
void VideoCapture::resetRecorder()
{
    if (m_recordRawFrames) {
        m_recordRawFrames = false;
        emit recordRawFramesChanged(false);
    }
    // Read before the old recorder is deleted. The new one starts empty and reports no change by
    // itself, so the drop to 0 is announced below, and only if there were frames to lose.
    const bool heldFrames = m_recorder && m_recorder->framesInBuffer() > 0;
    auto* recorder = new CaptureRecorder(QString(), nullptr);
    delete m_recorder;
    m_recorder = recorder;
    connect(recorder, &CaptureRecorder::framesInBufferChanged, this, &VideoCapture::framesInRecordBufferChanged);
    connect(recorder, &CaptureRecorder::frameRecorded, this, &VideoCapture::frameRecorded);
    if (heldFrames)
        emit framesInRecordBufferChanged(0);
}

int VideoCapture::framesInRecordBuffer() const { return m_recorder ? m_recorder->framesInBuffer() : 0; }

// The path is not used; the count is read again from the recorder.
void VideoCapture::frameRecorded(QString) { emit framesInRecordBufferChanged(framesInRecordBuffer()); }

// ---- settings ----

void VideoCapture::setFps(int fps)
{
    // The encoders take at most 60 frames a second.
    const int value = std::min(fps, CaptureDeviceBase::maxFps);
    // Compared after the cap: at 60, a request for 144 is cut to 60 and ends here without a
    // signal.
    if (value == m_fps)
        return;
    FLOG_DEBUG << "setting capture fps" << objField(this) << flog::makeField("fps", fps)
               << flog::makeField("prevFps", m_fps);
    m_fps = value;
    emit fpsChanged(value);
}

// Only cameras are connected to this; other devices are sized by frameSize and maxFrameSize.
void VideoCapture::setPreferredResolution(QSize resolution)
{
    if (resolution == m_preferredResolution)
        return;
    m_preferredResolution = resolution;
    FLOG_DEBUG << "set preferred resolution" << objField(this) << flog::makeField("preferredResolution", resolution);
    emit preferredResolutionChanged(resolution);
}

void VideoCapture::setFrameSize(QSize size)
{
    if (size == m_frameSize)
        return;
    m_frameSize = size;
    emit frameSizeChanged(size);
}

void VideoCapture::setMaxFrameSize(QSize size)
{
    if (size == m_maxFrameSize)
        return;
    m_maxFrameSize = size;
    emit maxFrameSizeChanged(size);
}

void VideoCapture::setWasmMaxCanvasWidth(int width)
{
    if (width == m_wasmMaxCanvasWidth)
        return;
    m_wasmMaxCanvasWidth = width;
    emit wasmMaxCanvasWidthChanged(width);
}

// The settings object is watched by a QPointer, so once it is deleted this falls back to default
// settings.
BackgroundBlurSettingsInfo VideoCapture::currentBlurSettingsInfo() const
{
    return m_backgroundBlurSettings ? m_backgroundBlurSettings->info() : BackgroundBlurSettingsInfo();
}

void VideoCapture::setBackgroundBlurSettings(BackgroundBlurSettings* settings)
{
    if (settings == m_backgroundBlurSettings)
        return;
    if (m_backgroundBlurSettings)
        disconnect(m_backgroundBlurSettings, nullptr, this, nullptr);
    m_backgroundBlurSettings = settings;
    if (settings) {
        // One signal forwarded to another: a value edited inside the settings object reaches the
        // camera without this setter being called.
        connect(settings, &BackgroundBlurSettings::backgroundBlurSettingsInfoChanged, this,
            &VideoCapture::backgroundBlurSettingsInfoChanged);
    }
    emit backgroundBlurSettingsChanged(settings);
    // Exchanging the object changes the effective values too, so the camera is told at once; null
    // sends the defaults.
    emit backgroundBlurSettingsInfoChanged(currentBlurSettingsInfo());
}

void VideoCapture::setMlBackgroundFilterRequired(bool required)
{
    if (required == m_mlBackgroundFilterRequired)
        return;
    m_mlBackgroundFilterRequired = required;
    emit mlBackgroundFilterRequiredChanged(required);
}

// The receiver is a plain pointer that is not owned, hence the destroyed connection. The old
// receiver is disconnected first, or it would go on getting mouse states next to the new one.
void VideoCapture::setMouseStateReceiver(SkarnStream* receiver)
{
    if (receiver == m_mouseStateReceiver)
        return;
    if (m_mouseStateReceiver) {
        disconnect(this, &VideoCapture::mouseStateOut, m_mouseStateReceiver, &SkarnStream::mouseStateIn);
        disconnect(m_mouseStateReceiver, &QObject::destroyed, this, &VideoCapture::mouseStateReceiverDestroyed);
    }
    m_mouseStateReceiver = receiver;
    if (receiver) {
        connect(this, &VideoCapture::mouseStateOut, receiver, &SkarnStream::mouseStateIn);
        connect(receiver, &QObject::destroyed, this, &VideoCapture::mouseStateReceiverDestroyed);
    }
    emit mouseStateReceiverChanged();
}

// Same pattern as deviceDestroyed. Qt drops the mouseStateOut connection itself when the receiver
// dies, so only the pointer is left to clear.
void VideoCapture::mouseStateReceiverDestroyed(QObject* receiver)
{
    if (!receiver || receiver != m_mouseStateReceiver)
        return;
    m_mouseStateReceiver = nullptr;
    emit mouseStateReceiverChanged();
}

void VideoCapture::setCaptureRegion(QRect region)
{
    if (region == m_captureRegion)
        return;
    m_captureRegion = region;
    emit captureRegionChanged(region);
}

void VideoCapture::setCaptureRegionScreen(int screen)
{
    if (screen == m_captureRegionScreen)
        return;
    m_captureRegionScreen = screen;
    emit captureRegionScreenChanged(screen);
}

// Read when a screen device is built; a running one keeps its width.
void VideoCapture::setScreenFrameWidth(int width)
{
    if (width == m_screenFrameWidth)
        return;
    m_screenFrameWidth = width;
    emit screenFrameWidthChanged(width);
}

void VideoCapture::setDrawCursor(bool draw)
{
    if (draw == m_drawCursor)
        return;
    m_drawCursor = draw;
    emit drawCursorChanged(draw);
}

// Unlike pausing, freezing does not touch the time-out timer: a frozen device must keep sending
// frames or it counts as timed out.
void VideoCapture::setFreezeCapture(bool freeze)
{
    if (freeze == m_freezeCapture)
        return;
    m_freezeCapture = freeze;
    FLOG_DEBUG << "video capture freeze changed" << objField(this) << flog::makeField("freezeCapture", freeze)
               << flog::makeField("captureObj", m_capture);
    emit freezeCaptureChanged(freeze);
}

void VideoCapture::setPauseCapture(bool pause)
{
    if (pause == m_pauseCapture)
        return;
    m_pauseCapture = pause;
    FLOG_DEBUG << "video capture pause changed" << objField(this) << flog::makeField("pauseCapture", pause)
               << flog::makeField("captureObj", m_capture);
    emit pauseCaptureChanged(pause);
}

void VideoCapture::setFileSourceCaptureBufferSize(qulonglong size)
{
    // A request for 20000000000 is stored as 17179869184. The compare comes after the cap, so
    // repeating it emits nothing.
    const qulonglong value = std::min(size, maxFileSourceCaptureBufferSize);
    if (value == m_fileSourceCaptureBufferSize)
        return;
    m_fileSourceCaptureBufferSize = value;
    emit fileSourceCaptureBufferSizeChanged(value);
}

// Reaches only shares wired by connectSound; otherwise the value just waits for the next share to
// be built.
void VideoCapture::setCaptureAudio(bool capture)
{
    if (capture == m_captureAudio)
        return;
    m_captureAudio = capture;
    emit captureAudioChanged(capture);
}

void VideoCapture::setAudioCapturePaused(bool paused)
{
    if (paused == m_audioCapturePaused)
        return;
    m_audioCapturePaused = paused;
    emit audioCapturePausedChanged(paused);
}

// The call goes by way of the device's own thread. Looking the method up first avoids the warning
// Qt logs when an unknown method is invoked.
void VideoCapture::markNextFrameAsDebug()
{
    // No device class offers this hook; asked by name, like the interface does.
    if (m_capture && m_capture->metaObject()->indexOfMethod("markNextFrameAsDebug()") >= 0)
        QMetaObject::invokeMethod(m_capture, "markNextFrameAsDebug", Qt::AutoConnection);
}
