// Reads pictures and the pointer from the X server over an xcb connection of
// its own: parts of the root window (screens, regions) or of any drawable (a
// window's content kept off screen by the compositing extension). Pictures
// come through a shared memory segment kept between grabs; where the server
// cannot attach one (a remote display) they come in the request's reply.
// Errors come back per request, so a window that vanishes mid-grab gives a
// null picture and nothing else. An object is used from one thread only.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <memory>
#include <optional>

class CaptureDeviceBase;
struct xcb_connection_t;

class X11ScreenGrabber {
public:
    // Root windows larger than this on a side are refused.
    static constexpr int maxRootSide = 16384;
    // Cursor pictures are clipped to this on each side.
    static constexpr int maxCursorSide = 256;

    struct Cursor {
        QImage image; // premultiplied ARGB, native pixels
        QPoint hotSpot;
        QPoint position; // root-window pixels
    };

    // Opens a grabber for a capture device: none in a Wayland session (an X
    // server there shows only its own clients) or when the display cannot be
    // used; |error| then holds the text to log.
    static std::unique_ptr<X11ScreenGrabber> open(QString* error);
    // The same for |device|, which is stopped with a capture error (and the
    // reason logged) when there is none.
    static std::unique_ptr<X11ScreenGrabber> openFor(CaptureDeviceBase& device);

    // Connects to the display named by DISPLAY.
    X11ScreenGrabber();
    ~X11ScreenGrabber();
    X11ScreenGrabber(const X11ScreenGrabber&) = delete;
    X11ScreenGrabber& operator=(const X11ScreenGrabber&) = delete;

    // False without a display, with a root window over maxRootSide or with a
    // pixel layout other than 32-bit little-endian words; |error| says why.
    bool isUsable() const { return m_error.isEmpty(); }
    const QString& error() const { return m_error; }
    xcb_connection_t* connection() const { return m_connection; }
    uint32_t root() const { return m_root; }
    QSize rootSize() const { return m_rootSize; }
    bool sharedMemoryInUse() const { return m_shmAddress != nullptr; }
    // Grabs without shared memory from now on (remote displays; tests).
    void disableSharedMemory();

    // |rect| of the root window; null when it leaves the root window or the
    // server refuses. The picture may point into the shared segment: it stays
    // valid until the next grab.
    QImage grabRoot(QRect rect);
    // |rect| of a drawable of |depth| 24 or 32 (alpha kept for 32); null on
    // an error reply (a window or pixmap gone) or another depth.
    QImage grabDrawable(uint32_t drawable, QRect rect, int depth);

    // The current cursor picture and the pointer position; none without the
    // fixes extension or on an error reply.
    std::optional<Cursor> cursor();

private:
    QImage grab(uint32_t drawable, QRect rect, QImage::Format format);
    bool ensureSegment(std::size_t bytes);
    void releaseSegment();

    xcb_connection_t* m_connection = nullptr;
    uint32_t m_root = 0;
    QSize m_rootSize;
    QString m_error;
    bool m_shmAvailable = false;
    bool m_xfixesAvailable = false;
    uint32_t m_shmSegment = 0;
    void* m_shmAddress = nullptr;
    std::size_t m_shmSize = 0;
};
