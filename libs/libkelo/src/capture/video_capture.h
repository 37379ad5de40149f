// The element through which the interface captures video. Given a device of
// the video device list it builds the matching capture device, runs it on a
// thread of its own ("CaptureThread"), forwards the element's settings to it,
// publishes every frame it delivers as the element's current frame, mirrors
// its status and measured rate, and raises a capture time-out when no frame
// comes for a while. It also records the raw frames of cameras and image
// folders on request (builds with developer tools only).
#pragma once

#include "capture/background_blur_settings.h"
#include "capture/camera_stream_info.h"
#include "capture/capture_device_base.h"
#include "capture/video_device_info.h"
#include "transport/skarn_stream.h"
#include "transport/user_input_mouse_state.h"
#include "video/video_frame_source.h"

#include <QPointer>
#include <QRect>
#include <QSize>
#include <QTimer>
#include <ostream>

// Enough for the pointer held below; the source file includes the full class, which deleting it
// needs.
class CaptureRecorder;

// The element stays on the thread that created it, while its capture device runs on another, so
// after start-up the two exchange settings and results by signals. It owns the capture device and
// the recorder. The video device, the blur settings and the mouse state receiver belong to others
// and may be deleted at any time, which the element has to notice.
class VideoCapture : public VideoFrameSource {
    Q_OBJECT
    Q_PROPERTY(VideoDeviceInfo* device READ device WRITE setDevice NOTIFY deviceChanged)
    Q_PROPERTY(int fps READ fps WRITE setFps NOTIFY fpsChanged)
    Q_PROPERTY(int actualFps READ actualFps NOTIFY actualFpsChanged)
    Q_PROPERTY(CameraStreamInfo cameraStreamInfo READ cameraStreamInfo NOTIFY cameraStreamChanged)
    Q_PROPERTY(QSize preferredResolution READ preferredResolution WRITE setPreferredResolution NOTIFY
            preferredResolutionChanged)
    Q_PROPERTY(QSize frameSize READ frameSize WRITE setFrameSize NOTIFY frameSizeChanged)
    Q_PROPERTY(QSize maxFrameSize READ maxFrameSize WRITE setMaxFrameSize NOTIFY maxFrameSizeChanged)
    Q_PROPERTY(
        int wasmMaxCanvasWidth READ wasmMaxCanvasWidth WRITE setWasmMaxCanvasWidth NOTIFY wasmMaxCanvasWidthChanged)
    Q_PROPERTY(BackgroundBlurSettings* backgroundBlurSettings READ backgroundBlurSettings WRITE
            setBackgroundBlurSettings NOTIFY backgroundBlurSettingsChanged)
    Q_PROPERTY(bool mlBackgroundFilterRequired READ mlBackgroundFilterRequired WRITE setMlBackgroundFilterRequired
            NOTIFY mlBackgroundFilterRequiredChanged)
    Q_PROPERTY(CaptureDeviceBase::Status status READ status NOTIFY statusChanged)
    Q_PROPERTY(SkarnStream* mouseStateReceiver READ mouseStateReceiver WRITE setMouseStateReceiver NOTIFY
            mouseStateReceiverChanged)
    Q_PROPERTY(QRect captureRegion READ captureRegion WRITE setCaptureRegion NOTIFY captureRegionChanged)
    Q_PROPERTY(
        int captureRegionScreen READ captureRegionScreen WRITE setCaptureRegionScreen NOTIFY captureRegionScreenChanged)
    Q_PROPERTY(int screenFrameWidth READ screenFrameWidth WRITE setScreenFrameWidth NOTIFY screenFrameWidthChanged)
    Q_PROPERTY(bool drawCursor READ drawCursor WRITE setDrawCursor NOTIFY drawCursorChanged)
    Q_PROPERTY(bool freezeCapture READ freezeCapture WRITE setFreezeCapture NOTIFY freezeCaptureChanged)
    Q_PROPERTY(bool pauseCapture READ pauseCapture WRITE setPauseCapture NOTIFY pauseCaptureChanged)
    Q_PROPERTY(int timeoutInterval READ timeoutInterval WRITE setTimeoutInterval NOTIFY timeoutIntervalChanged)
    Q_PROPERTY(bool captureTimedOut READ captureTimedOut NOTIFY captureTimedOutChanged)
    Q_PROPERTY(bool recordRawFrames READ recordRawFrames WRITE setRecordRawFrames NOTIFY recordRawFramesChanged)
    Q_PROPERTY(int framesInRecordBuffer READ framesInRecordBuffer NOTIFY framesInRecordBufferChanged)
    Q_PROPERTY(int captureId READ captureId NOTIFY captureIdChanged)
    Q_PROPERTY(qulonglong fileSourceCaptureBufferSize READ fileSourceCaptureBufferSize WRITE
            setFileSourceCaptureBufferSize NOTIFY fileSourceCaptureBufferSizeChanged)
    Q_PROPERTY(bool isAudioCaptureAvailable READ isAudioCaptureAvailable CONSTANT)
    Q_PROPERTY(bool captureAudio READ captureAudio WRITE setCaptureAudio NOTIFY captureAudioChanged)
    Q_PROPERTY(
        bool audioCapturePaused READ audioCapturePaused WRITE setAudioCapturePaused NOTIFY audioCapturePausedChanged)

public:
    // In milliseconds, and at once the default and the upper limit that setTimeoutInterval allows.
    static constexpr int defaultTimeoutInterval = 10000;
    // 2 to the power of 32, one more than a 32-bit unsigned integer holds, hence qulonglong along
    // the whole path.
    static constexpr qulonglong defaultFileSourceCaptureBufferSize = 4294967296ULL;
    // Four times the default; larger requests are lowered to it.
    static constexpr qulonglong maxFileSourceCaptureBufferSize = 17179869184ULL;

    explicit VideoCapture(QObject* parent = nullptr);
    ~VideoCapture() override;

    VideoDeviceInfo* device() const { return m_device; }
    // Does not take ownership. Null ends the capture and leaves the element idle.
    void setDevice(VideoDeviceInfo* device);
    int fps() const { return m_fps; }
    void setFps(int fps);
    // The rate measured by the device, 0 while there is none; fps is the rate asked for.
    int actualFps() const { return m_actualFps; }
    // A reference into the element, overwritten when the stream changes; copy it to keep it.
    const CameraStreamInfo& cameraStreamInfo() const { return m_cameraStreamInfo; }
    QSize preferredResolution() const { return m_preferredResolution; }
    void setPreferredResolution(QSize resolution);
    // The size asked for, which may differ from that of the frames delivered.
    QSize frameSize() const { return m_frameSize; }
    void setFrameSize(QSize size);
    QSize maxFrameSize() const { return m_maxFrameSize; }
    void setMaxFrameSize(QSize size);
    int wasmMaxCanvasWidth() const { return m_wasmMaxCanvasWidth; }
    void setWasmMaxCanvasWidth(int width);
    BackgroundBlurSettings* backgroundBlurSettings() const { return m_backgroundBlurSettings; }
    void setBackgroundBlurSettings(BackgroundBlurSettings* settings);
    bool mlBackgroundFilterRequired() const { return m_mlBackgroundFilterRequired; }
    void setMlBackgroundFilterRequired(bool required);
    CaptureDeviceBase::Status status() const { return m_status; }
    SkarnStream* mouseStateReceiver() const { return m_mouseStateReceiver; }
    void setMouseStateReceiver(SkarnStream* receiver);
    QRect captureRegion() const { return m_captureRegion; }
    void setCaptureRegion(QRect region);
    int captureRegionScreen() const { return m_captureRegionScreen; }
    void setCaptureRegionScreen(int screen);
    int screenFrameWidth() const { return m_screenFrameWidth; }
    void setScreenFrameWidth(int width);
    bool drawCursor() const { return m_drawCursor; }
    void setDrawCursor(bool draw);
    bool freezeCapture() const { return m_freezeCapture; }
    void setFreezeCapture(bool freeze);
    bool pauseCapture() const { return m_pauseCapture; }
    void setPauseCapture(bool pause);
    // The timer itself holds the value, so there is no second copy to keep in step.
    int timeoutInterval() const { return m_timeoutTimer.interval(); }
    void setTimeoutInterval(int interval);
    bool captureTimedOut() const { return m_captureTimedOut; }
    bool recordRawFrames() const { return m_recordRawFrames; }
    // Call it after setDevice: without a capture device the request is ignored, and a change of
    // device switches recording off again.
    void setRecordRawFrames(bool record);
    int framesInRecordBuffer() const;
    // -1 while no capture device exists.
    int captureId() const { return m_capture ? m_capture->captureId() : -1; }
    qulonglong fileSourceCaptureBufferSize() const { return m_fileSourceCaptureBufferSize; }
    void setFileSourceCaptureBufferSize(qulonglong size);
    // Whether the other programs' sound can be shared (a sound server answers).
    bool isAudioCaptureAvailable() const;
    bool captureAudio() const { return m_captureAudio; }
    void setCaptureAudio(bool capture);
    bool audioCapturePaused() const { return m_audioCapturePaused; }
    void setAudioCapturePaused(bool paused);

    // The capture device in use (tests); it lives on its own thread.
    CaptureDeviceBase* captureDevice() const { return m_capture; }
    // Null until a recorder is first needed. Do not keep the pointer: resetRecorder and a change
    // of device delete the object.
    CaptureRecorder* recorder() const { return m_recorder; }
    bool isTimeoutTimerActive() const { return m_timeoutTimer.isActive(); }

    Q_INVOKABLE void markNextFrameAsDebug();
    // Also ends a running recording; see recordRawFrames to start again.
    Q_INVOKABLE void resetRecorder();

signals:
    // Carries null when the device was unset or deleted.
    void deviceChanged(VideoDeviceInfo* newDevice);
    void fpsChanged(int fps);
    // Has no argument, so read actualFps after it; cameraStreamChanged and timeoutIntervalChanged
    // work the same way.
    void actualFpsChanged();
    void frameSizeChanged(QSize size);
    void maxFrameSizeChanged(QSize maxFrameSie);
    void wasmMaxCanvasWidthChanged(int maxCanvasWidth);
    void statusChanged(CaptureDeviceBase::Status status);
    void activeChanged(bool active);
    // Passed on from screen, region and application shares only. A device that could not be built
    // is logged and not reported here.
    void error(CaptureDeviceBase::ErrorType errorType);
    void mouseStateOut(UserInputMouseState mouseState);
    void mouseStateReceiverChanged();
    void captureRegionChanged(QRect captureRegion);
    void captureRegionScreenChanged(int captureRegionScreen);
    void drawCursorChanged(bool drawCursor);
    void screenFrameWidthChanged(int width);
    void freezeCaptureChanged(bool freeze);
    void pauseCaptureChanged(bool pause);
    void timeoutIntervalChanged();
    void captureTimedOutChanged(bool didTimeOut);
    void recordRawFramesChanged(bool recordRawFrames);
    // Also sent with 0 when the recorder is emptied or removed.
    void framesInRecordBufferChanged(int framesInRecordBuffer);
    void captureIdChanged(int captureId);
    void fileSourceCaptureBufferSizeChanged(qulonglong newSize);
    void preferredResolutionChanged(QSize preferredResolution);
    void backgroundBlurSettingsChanged(BackgroundBlurSettings* backgroundBlurSettings);
    // Sent when another settings object is set as well as when a value inside the current one
    // changes; the camera listens to this one, not to the object.
    void backgroundBlurSettingsInfoChanged(BackgroundBlurSettingsInfo backgroundBlurSettingsInfo);
    void mlBackgroundFilterRequiredChanged(bool required);
    void wasmBitrateChanged(int wasmBitrate);
    void wasmEncoderEnabledChanged(bool enabled);
    void cameraStreamChanged();
    void captureAudioChanged(bool captureAudio);
    void audioCapturePausedChanged(bool paused);

public slots:
    void deviceDestroyed(QObject* device);
    // The frame comes by value because the call is queued from the capture thread; QVideoFrame
    // shares its data, so the copy is cheap.
    void capturedFrame(QVideoFrame frame);
    // Drops a repeated status, so statusChanged always means a real change.
    void updateStatus(CaptureDeviceBase::Status status);
    void mouseStateReceiverDestroyed(QObject* receiver);
    void frameRecorded(QString path);
    void onCaptureTimedOut();
    void updateCaptureTimeoutTimer();
    void captureStatusChanged(CaptureDeviceBase::Status status);

private:
    void createNewCapture();
    // Throws a flog exception for a type it cannot build; createNewCapture catches it.
    CaptureDeviceBase* buildCapture();
    // Whether screen and window shares carry sound (a media feature switch).
    static bool screenShareWithSound();
    // Defined in the source file, so it can be used only there.
    template <class Device> void connectSound(Device* device);
    void destroyCapture();
    void setCaptureTimedOut(bool timedOut);
    void setCameraStreamInfo(const CameraStreamInfo& info);
    void setActualFps(int fps);
    BackgroundBlurSettingsInfo currentBlurSettingsInfo() const;

    // Not owned. Cleared by deviceDestroyed, as a plain pointer does not notice the deletion.
    VideoDeviceInfo* m_device = nullptr;
    // Owned, but never deleted directly: it lives on its own thread and is handed to that thread
    // for deletion. Null when idle or when building failed.
    CaptureDeviceBase* m_capture = nullptr;
    // Owned and kept on the element's thread. It may exist without m_capture, after resetRecorder
    // was called on an idle element.
    CaptureRecorder* m_recorder = nullptr;
    // Runs only while the status is Starting or Capturing and the capture is not paused.
    QTimer m_timeoutTimer;
    int m_fps = 30;
    int m_actualFps = 0;
    CameraStreamInfo m_cameraStreamInfo;
    QSize m_preferredResolution { 640, 480 };
    // An invalid QSize, meaning that no size was set; it is passed to a new device as it stands.
    QSize m_frameSize { -1, -1 };
    QSize m_maxFrameSize { -1, -1 };
    int m_wasmMaxCanvasWidth = 0;
    // Becomes null by itself when the settings object is deleted, so it needs no destroyed slot,
    // unlike the two plain pointers.
    QPointer<BackgroundBlurSettings> m_backgroundBlurSettings;
    bool m_mlBackgroundFilterRequired = false;
    CaptureDeviceBase::Status m_status = CaptureDeviceBase::Stopped;
    SkarnStream* m_mouseStateReceiver = nullptr;
    // Left, top, width and height: columns 100 to 699 and rows 100 to 499.
    QRect m_captureRegion { 100, 100, 600, 400 };
    int m_captureRegionScreen = 0;
    int m_screenFrameWidth = 0;
    bool m_drawCursor = false;
    bool m_freezeCapture = false;
    bool m_pauseCapture = false;
    // Raised by the timer; lowered by a valid frame or by setDevice.
    bool m_captureTimedOut = false;
    bool m_recordRawFrames = false;
    qulonglong m_fileSourceCaptureBufferSize = defaultFileSourceCaptureBufferSize;
    bool m_captureAudio = false;
    bool m_audioCapturePaused = false;
};

// "VideoCapture{0x…,size=QSize[640x480],fps=30}".
struct VideoCaptureText {
    // Not owned and may be null, which prints as "VideoCapture{nullptr}". It has to stay valid
    // only until the text is written.
    const VideoCapture* capture;
};
std::ostream& operator<<(std::ostream& os, const VideoCaptureText& text);
