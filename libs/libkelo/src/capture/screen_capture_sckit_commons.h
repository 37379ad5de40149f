// What the screen-capture service devices share: what a stream shows (the
// portal's monitor stream and where that monitor lies), how it is configured
// (output size, the crop, rate, cursor), the PipeWire connection of a portal
// session driven from the capture thread's own event loop, and the delegate
// that receives the stream's buffers, copies each new picture out of the
// buffer into a frame and hands it to its owner. Everything here runs on the
// capture thread: PipeWire calls the stream's handlers from the loop that
// this thread iterates.
#pragma once

#include "capture/screen_cast_portal.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <cstdint>
#include <memory>
#include <optional>

class QSocketNotifier;
class ScreenCaptureSCKitBase;
struct pw_buffer;
struct pw_context;
struct pw_core;
struct pw_loop;
struct pw_stream;
struct spa_buffer;
struct spa_hook;
struct spa_pod;

// What is captured: the portal stream of one monitor and that monitor's
// place on the desktop (logical pixels).
struct SCContentFilter {
    quint32 nodeId = 0;
    QRect frame;
};

// How it is captured. Sizes and the source rectangle are in the desktop's
// logical pixels, relative to the monitor's top-left corner; the pictures
// keep the stream's own pixels (more than logical ones on a scaled monitor).
struct SCStreamConfiguration {
    int width = 0;
    int height = 0;
    QRectF sourceRect;
    // The monitor's logical size, against which the stream's pixels are
    // mapped.
    QSizeF displaySize;
    int fps = 30;
    bool showsCursor = false;
    // The portal hands the pointer over beside the picture, to be drawn here.
    bool cursorAsMetadata = false;
    bool capturesAudio = false;
    int queueDepth = 2;
};

namespace screencast {

// The pixel formats the stream asks for, in order of preference.
enum class PixelLayout { BGRx, RGBx, BGRA };
QVideoFrameFormat::PixelFormat frameFormat(PixelLayout layout);

// One 32-bit picture in memory as a buffer hands it over.
struct PictureView {
    const uint8_t* data = nullptr;
    // Bytes that may be read from |data|.
    qint64 bytes = 0;
    int stride = 0;
    QSize size;
    PixelLayout layout = PixelLayout::BGRx;
};

// |crop| (picture pixels) of |picture| copied into a frame of the same
// format, its size rounded down to even: |reuse| where it has that size and
// format (its pixels are overwritten), else a new one. An invalid frame, and
// |error| set, when the view does not hold stride × height bytes, the stride
// is shorter than a row, or the crop holds no pixel of the picture.
QVideoFrame copyPicture(const PictureView& picture, QRect crop, QString* error, QVideoFrame reuse = {});

// |sourceRect| of a monitor of logical size |displaySize| in the pixels of a
// picture of |pictureSize|, cut to the picture; the whole picture for a null
// rectangle.
QRect pixelCrop(QRectF sourceRect, QSizeF displaySize, QSize pictureSize);

// Of |candidates|, the index of the one whose overlap with |rect| is
// largest, the first among equals; -1 when none overlaps it.
int largestOverlap(QRect rect, const QList<QRect>& candidates);
// |rect| cut to |display| and moved by minus the display's origin.
QRectF relativeTo(QRectF rect, QRectF display);

// PipeWire's library, set up once per process.
void initPipeWire();

// The connection to a PipeWire remote over a file descriptor the portal
// handed out, with its own loop that the calling thread's event loop
// iterates whenever the loop's descriptor is readable. Made and destroyed on
// that thread, which owns the loop in between.
class PipeWireConnection {
public:
    // Takes |fd| over; isConnected() false (and error() why) when PipeWire
    // refuses it.
    explicit PipeWireConnection(int fd);
    ~PipeWireConnection();
    PipeWireConnection(const PipeWireConnection&) = delete;
    PipeWireConnection& operator=(const PipeWireConnection&) = delete;

    bool isConnected() const { return m_core != nullptr; }
    const QString& error() const { return m_error; }
    pw_core* core() const { return m_core; }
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
class CaptureStreamDelegate {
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
    ~CaptureStreamDelegate();
    CaptureStreamDelegate(const CaptureStreamDelegate&) = delete;
    CaptureStreamDelegate& operator=(const CaptureStreamDelegate&) = delete;

    ScreenCaptureSCKitBase* owner() const { return m_owner; }
    // Cleared at teardown: nothing reaches the owner afterwards.
    void setOwner(ScreenCaptureSCKitBase* owner) { m_owner = owner; }

    // Connects to node |nodeId| of |core| with |config|; false (and |error|)
    // when the stream cannot be made.
    bool connectStream(pw_core* core, quint32 nodeId, const SCStreamConfiguration& config, QString* error);
    void disconnectStream();
    // The crop and cursor of later pictures.
    void setConfiguration(const SCStreamConfiguration& config);
    // Hands the held picture, if any, to the owner.
    void takeHeldPicture();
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
