// The PipeWire side of a portal session (screen_capture_sckit_commons.h):
// the connection to the remote a portal handed out and the stream that
// receives its pictures. They make the screen-cast library, libkelo_pipewire,
// which the core library opens the first time a portal session hands its
// remote over; the tests that feed the stream's handlers directly link it.
#pragma once

#include "capture/screen_capture_sckit_commons.h"

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QVideoFrame>
#include <cstdint>
#include <memory>
#include <optional>

class QSocketNotifier;
struct pw_buffer;
struct pw_context;
struct pw_loop;
struct pw_stream;
struct spa_buffer;
struct spa_hook;
struct spa_pod;

namespace screencast {

// PipeWire's library, set up once per process.
void initPipeWire();

// The connection to a PipeWire remote over a file descriptor the portal
// handed out, with its own loop that the calling thread's event loop
// iterates whenever the loop's descriptor is readable. Made and destroyed on
// that thread, which owns the loop in between.
class PipeWireConnection : public Connection {
public:
    // Takes |fd| over; isConnected() false (and error() why) when PipeWire
    // refuses it.
    explicit PipeWireConnection(int fd);
    ~PipeWireConnection() override;
    PipeWireConnection(const PipeWireConnection&) = delete;
    PipeWireConnection& operator=(const PipeWireConnection&) = delete;

    bool isConnected() const override { return m_core != nullptr; }
    QString error() const override { return m_error; }
    pw_core* core() const override { return m_core; }
    // Runs what is due on the loop without waiting.
    void iterate();

private:
    pw_loop* m_loop = nullptr;
    pw_context* m_context = nullptr;
    pw_core* m_core = nullptr;
    QSocketNotifier* m_notifier = nullptr;
    QString m_error;
};

} // namespace screencast

// Receives one PipeWire video stream for its owner. It asks for 32-bit
// pictures in shared memory and checks what is negotiated. Of the buffers
// that arrive it holds the newest with a new picture (buffers without one are
// given back at once) until the owner takes it at its capture tick: then the
// buffer is checked against the format, cropped, copied into a frame for the
// owner's processVideoFrame and given back; the next picture is written into
// the same frame where it has the same size (a copy of the owner's latest
// frame shows the newest picture). A failed stream or a buffer that breaks
// its format reaches the owner's onStreamStoppedWithError.
class CaptureStreamDelegate : public screencast::Stream {
public:
    // How long a stream that ended waits for the session's end to be told.
    static constexpr int endedGraceMs = 250;
    // How long a stream may stay paused after it streamed (its producer gone:
    // the desktop's capture service ended without closing the session)
    // before the share ends with an error.
    static constexpr int pausedGraceMs = 3000;

    struct Negotiated {
        QSize size;
        screencast::PixelLayout layout = screencast::PixelLayout::BGRx;
    };

    explicit CaptureStreamDelegate(ScreenCaptureSCKitBase* owner);
    ~CaptureStreamDelegate() override;
    CaptureStreamDelegate(const CaptureStreamDelegate&) = delete;
    CaptureStreamDelegate& operator=(const CaptureStreamDelegate&) = delete;

    ScreenCaptureSCKitBase* owner() const { return m_owner; }
    // Cleared at teardown: nothing reaches the owner afterwards.
    void setOwner(ScreenCaptureSCKitBase* owner) override { m_owner = owner; }

    // Connects to node |nodeId| of |core| with |config|; false (and |error|)
    // when the stream cannot be made.
    bool connectStream(pw_core* core, quint32 nodeId, const SCStreamConfiguration& config, QString* error) override;
    void disconnectStream() override;
    // The crop and cursor of later pictures.
    void setConfiguration(const SCStreamConfiguration& config) override;
    // Hands the held picture, if any, to the owner.
    void takeHeldPicture() override;
    bool holdsPicture() const { return m_held != nullptr; }

    const std::optional<Negotiated>& negotiated() const { return m_negotiated; }

    // The stream's handlers (public for the tests that feed them directly).
    void onParamChanged(uint32_t id, const spa_pod* param);
    void processScreenFrameBuffer(spa_buffer* buffer);
    void onStateChanged(int state, const char* error);
    void onRemoveBuffer(pw_buffer* buffer);

private:
    static void onProcess(void* data);
    static bool carriesPicture(const spa_buffer* buffer);
    bool updateCursor(const spa_buffer* buffer);
    void drawCursor(QVideoFrame& frame, QRect crop);
    // |delayMs|: a stream that ends may be the desktop closing the session,
    // whose word comes over the bus a moment later and wins.
    void fail(const QString& description, const QString& reason, int delayMs = 0);

    ScreenCaptureSCKitBase* m_owner;
    SCStreamConfiguration m_config;
    pw_stream* m_stream = nullptr;
    pw_buffer* m_held = nullptr;
    // The frame of the last picture, written again by the next one.
    QVideoFrame m_frame;
    std::unique_ptr<spa_hook> m_listener;
    std::optional<Negotiated> m_negotiated;
    bool m_failed = false;
    bool m_streaming = false;
    // Set once the stream pauses after streaming; true again when it streams
    // again or goes, which disarms the pause's check.
    std::shared_ptr<bool> m_pauseOver;
    // The pointer as the stream's cursor metadata last gave it.
    QImage m_cursorImage;
    QPoint m_cursorHotSpot;
    std::optional<QPoint> m_cursorPosition;
};
