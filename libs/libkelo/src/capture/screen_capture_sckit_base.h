// Base of the devices that capture through the desktop's screen-capture
// service: the portal's screen cast with a PipeWire stream. At the first tick
// it asks the portal for a session (the desktop may ask the user which
// monitor to share; the choice is kept by a restore token in the capture
// settings, so the user is asked once), lets the subclass pick the portal's
// stream (configureFilter) and set the size and crop (configureStreamConfig),
// opens the session's PipeWire remote and receives the stream on the capture
// thread, through the screen-cast library (opened then, the first time; a
// library that cannot be opened fails the start). It keeps the newest picture and hands it to the base's timer; a
// still screen repeats it. The other programs' sound goes out beside it
// (audioDataOut). Every failure stops the device, most with error(); the
// user declining in the desktop's dialog or ending the share there stops it
// without one. A stopped device releases the session and the stream.
#pragma once

#include "audio/audio_data.h"
#include "capture/capture_device_base.h"
#include "capture/screen_capture_sckit_commons.h"
#include "capture/screen_cast_portal.h"

#include <QTimer>
#include <QVideoFrame>
#include <memory>
#include <optional>

class ScreenAudioCapture;

class ScreenCaptureSCKitBase : public CaptureDeviceBase {
    Q_OBJECT

public:
    // How long a started stream may take to deliver its first picture.
    static constexpr int defaultFirstFrameTimeoutMs = 10000;
    // How long the portal may take to answer whether it is there.
    static constexpr int portalQueryTimeoutMs = 2000;
    // The settings key of the portal's restore token.
    static const QString restoreTokenKey;

    ScreenCaptureSCKitBase(bool drawCursor, bool audioCaptureEnabled);
    ~ScreenCaptureSCKitBase() override;

    bool captureFrame(VideoDataConverter& capturedData) override;

    // The restore token kept in the capture settings; empty when none.
    static QString storedRestoreToken();
    static void storeRestoreToken(const QString& token);

    bool drawCursor() const { return m_drawCursor; }
    bool isAudioCaptureEnabled() const;
    bool isAudioCapturePaused() const { return m_audioCapturePaused; }
    bool isStreamCreationPending() const { return m_streamCreationPending; }
    // Whether the PipeWire stream is connected.
    bool hasStream() const { return m_delegate != nullptr; }
    // The newest picture; its frame is written again by the next picture of
    // the same size.
    QVideoFrame latestFrame() const { return m_latestFrame; }
    const std::optional<SCStreamConfiguration>& streamConfiguration() const { return m_config; }
    const std::optional<SCContentFilter>& contentFilter() const { return m_filter; }
    ScreenCastPortal* portal() const { return m_portal; }
    screencast::Stream* delegate() const { return m_delegate.get(); }
    void setFirstFrameTimeout(int ms) { m_firstFrameTimer.setInterval(ms); }

signals:
    void audioDataIn(AudioData data);
    void audioDataOut(AudioData data);
    void requestStop();
    void newFrameReceivedFromStream();

public slots:
    void setDrawCursor(bool drawCursor);
    void setAudioCaptureEnabled(bool enabled);
    void setAudioCapturePaused(bool paused);
    void processVideoFrame(QVideoFrame frame);
    void onStreamStoppedByUser();
    void onStreamStoppedWithError(QString errorDescription, QString failureReason);
    void updateStreamFps();
    void onAudioDataIn(AudioData data);

protected:
    // Picks, among the portal's streams, the one to capture.
    virtual bool configureFilter(SCContentFilter& filter, const ScreenCastContent& content) = 0;
    // Sets the output size and the source rectangle.
    virtual bool configureStreamConfig(SCStreamConfiguration& config) = 0;

    // Hands the current configuration to the running stream.
    void applyStreamConfig();
    // Points the running stream at |filter|'s node.
    bool applyContentFilter(const SCContentFilter& filter);
    const ScreenCastContent& content() const { return m_content; }
    std::optional<SCStreamConfiguration>& mutableStreamConfiguration() { return m_config; }

private:
    void createStream();
    void destroyStream();
    void onPortalStarted(ScreenCastContent streams, QString restoreToken);
    void onPortalCancelled();
    void onPortalFailed(QString description, QString reason, bool refused);
    void onRemoteOpened(int fd);
    void failCreation(const char* message, QString description, QString reason, ErrorType type);
    void onFirstFrameTimeout();

    QVideoFrame m_latestFrame;
    ScreenCastPortal* m_portal = nullptr;
    std::unique_ptr<screencast::Connection> m_connection;
    std::unique_ptr<screencast::Stream> m_delegate;
    std::optional<SCStreamConfiguration> m_config;
    std::optional<SCContentFilter> m_filter;
    ScreenCastContent m_content;
    ScreenAudioCapture* m_sound;
    QTimer m_firstFrameTimer;
    bool m_streamCreationPending = false;
    bool m_usedRestoreToken = false;
    bool m_stopRequested = false;
    bool m_drawCursor;
    bool m_audioCapturePaused = false;
    bool m_cursorAsMetadata = false;
    int m_queueDepth = 2;
};
