// What the screen-capture service devices share: what a stream shows (the
// portal's monitor stream and where that monitor lies), how it is configured
// (output size, the crop, rate, cursor), how a picture is copied out of a
// buffer, and the PipeWire side of a portal session, which a library of its
// own implements (the connection driven from the capture thread's own event
// loop, the stream that hands each new picture to its owner). Everything here
// runs on the capture thread: PipeWire calls the stream's handlers from the
// loop that this thread iterates.
#pragma once

#include "capture/screen_cast_portal.h"
#include "core/feature_library.h"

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

class ScreenCaptureSCKitBase;
struct pw_core;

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

// The PipeWire side of a portal session, which the screen-cast library
// (libkelo_pipewire.so beside the code of this one, screen_cast_stream.h)
// implements: the core library holds these interfaces only, and opens the
// library the first time a portal hands a PipeWire remote over, so that a run
// that never shares the screen never loads PipeWire.

// The connection to the PipeWire remote a portal handed out, driven from the
// event loop of the thread that made it (see PipeWireConnection).
class Connection {
public:
    virtual ~Connection() = default;
    virtual bool isConnected() const = 0;
    // Why the connection was refused; empty while it stands.
    virtual QString error() const = 0;
    virtual pw_core* core() const = 0;
};

// One video stream of such a connection for its owner (see
// CaptureStreamDelegate).
class Stream {
public:
    virtual ~Stream() = default;
    // Cleared at teardown: nothing reaches the owner afterwards.
    virtual void setOwner(ScreenCaptureSCKitBase* owner) = 0;
    // Connects to node |nodeId| of |core| with |config|; false (and |error|)
    // when the stream cannot be made.
    virtual bool connectStream(pw_core* core, quint32 nodeId, const SCStreamConfiguration& config, QString* error) = 0;
    virtual void disconnectStream() = 0;
    // The crop and cursor of later pictures.
    virtual void setConfiguration(const SCStreamConfiguration& config) = 0;
    // Hands the held picture, if any, to the owner.
    virtual void takeHeldPicture() = 0;
};

// What the screen-cast library offers, through its one entry point.
struct LibraryFunctions {
    // A connection over |fd|, which it takes over; owned by the caller.
    Connection* (*connect)(int fd);
    // A stream that hands its pictures to |owner|; owned by the caller.
    Stream* (*createStream)(ScreenCaptureSCKitBase* owner);
};

// The screen-cast library's entry point, an extern "C" function looked up by name.
using LibraryEntryFunction = const LibraryFunctions* (*)();
inline constexpr char kLibraryEntrySymbol[] = "corvane_screen_cast_library";

// The screen-cast library: its functions (opened on the first call, kept open
// for the life of the process; null, the reason logged once, when it cannot
// be opened), why it could not be opened, its file and, for tests, another.
featurelibrary::OnceOpenedLibrary& library();

} // namespace screencast
