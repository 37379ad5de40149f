/*
 * Connects to the X server, checks in the constructor that root pictures arrive as 32-bit words,
 * and turns rectangles into QImage objects. grabRoot() and grabDrawable() check the rectangle and
 * choose the format; both end in grab(), which uses the shared segment when ensureSegment() has
 * one and sends a plain image request otherwise. The segment is kept between grabs, and once
 * sharing has failed it stays off for the object's life. The cursor takes a separate route through
 * the fixes extension.
 */
#include "capture/x11_screen_grabber.h"

#include "capture/capture_device_base.h"
#include "flog.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>
#include <xcb/xfixes.h>

namespace {

// xcb hands out replies and errors as malloc() memory that the caller owns, so they must go to
// free() and not to delete.
struct FreeReply {
    void operator()(void* p) const { std::free(p); }
};
template <class T> using Reply = std::unique_ptr<T, FreeReply>;

// Whether pictures of |depth| come as 32-bit words, least significant byte
// first (what QImage's 32-bit formats hold on this machine).
bool wordsPerPixel(const xcb_setup_t* setup, uint8_t depth)
{
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST)
        return false;
    auto it = xcb_setup_pixmap_formats_iterator(setup);
    for (; it.rem; xcb_format_next(&it)) {
        // Depth and storage size differ: depth 24 may be padded to 32 bits or packed into 24. Only
        // the padded form matches the stride of width * 4 that grab() counts with.
        if (it.data->depth == depth)
            return it.data->bits_per_pixel == 32;
    }
    return false;
}

} // namespace

std::unique_ptr<X11ScreenGrabber> X11ScreenGrabber::open(QString* error)
{
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        *error = QStringLiteral("screen capture needs an X11 session");
        return nullptr;
    }
    auto grabber = std::make_unique<X11ScreenGrabber>();
    if (!grabber->isUsable()) {
        *error = grabber->error();
        return nullptr;
    }
    return grabber;
}

// A null result has already been reported: the device is stopped first, so handlers of its error
// signal run after stopCapture(). The caller only has to give up.
std::unique_ptr<X11ScreenGrabber> X11ScreenGrabber::openFor(CaptureDeviceBase& device)
{
    QString failure;
    std::unique_ptr<X11ScreenGrabber> grabber = open(&failure);
    if (!grabber) {
        FLOG_ERROR << failure.toStdString() << flog::makeField("obj", &device);
        device.stopCapture();
        emit device.error(CaptureDeviceBase::CapturingFailed);
    }
    return grabber;
}

X11ScreenGrabber::X11ScreenGrabber()
{
    int screenNumber = 0;
    m_connection = xcb_connect(nullptr, &screenNumber);
    // xcb_connect() gives a connection object even on failure, and it must still be disconnected.
    // The null pointer then tells the destructor and grabDrawable() that there is nothing to use.
    if (xcb_connection_has_error(m_connection)) {
        xcb_disconnect(m_connection);
        m_connection = nullptr;
        m_error = QStringLiteral("cannot connect to the x display");
        return;
    }
    const xcb_setup_t* setup = xcb_get_setup(m_connection);
    auto it = xcb_setup_roots_iterator(setup);
    // The display name may select a screen other than the first; the setup lists the screens in
    // order, so the iterator is moved on screenNumber times.
    for (int i = 0; i < screenNumber && it.rem; ++i)
        xcb_screen_next(&it);
    m_root = it.data->root;
    m_rootSize = QSize(it.data->width_in_pixels, it.data->height_in_pixels);
    // From here on a failure only sets m_error; the connection stays open until the destructor
    // closes it.
    if (m_rootSize.width() > maxRootSide || m_rootSize.height() > maxRootSide) {
        m_error = QStringLiteral("root window too large");
        return;
    }
    if (it.data->root_depth != 24 && it.data->root_depth != 32) {
        m_error = QStringLiteral("unsupported root window depth");
        return;
    }
    if (!wordsPerPixel(setup, it.data->root_depth)) {
        m_error = QStringLiteral("unsupported pixel layout");
        return;
    }
    // Extension data belongs to the connection's cache, so it is not wrapped in a Reply. A server
    // can offer the extension and still be unable to attach a segment, which shows at the first
    // grab in ensureSegment().
    const xcb_query_extension_reply_t* shm = xcb_get_extension_data(m_connection, &xcb_shm_id);
    m_shmAvailable = shm && shm->present;
    const xcb_query_extension_reply_t* fixes = xcb_get_extension_data(m_connection, &xcb_xfixes_id);
    if (fixes && fixes->present) {
        // The extension answers only clients that told it their version.
        Reply<xcb_xfixes_query_version_reply_t> version(xcb_xfixes_query_version_reply(m_connection,
            xcb_xfixes_query_version(m_connection, XCB_XFIXES_MAJOR_VERSION, XCB_XFIXES_MINOR_VERSION), nullptr));
        m_xfixesAvailable = version && version->major_version >= 1;
    }
}

X11ScreenGrabber::~X11ScreenGrabber()
{
    // Must come before the disconnect, because detaching sends a request over the connection.
    releaseSegment();
    if (m_connection)
        xcb_disconnect(m_connection);
}

// Unmaps the segment, so a picture from an earlier grab that points into it must no longer be
// used.
void X11ScreenGrabber::disableSharedMemory()
{
    releaseSegment();
    m_shmAvailable = false;
}

bool X11ScreenGrabber::ensureSegment(std::size_t bytes)
{
    if (!m_shmAvailable)
        return false;
    // The segment only grows: after a 1920x1080 grab (1920 * 4 * 1080 = 8294400 bytes) an 800x600
    // one (1920000 bytes) reuses it, while a larger one replaces it.
    if (m_shmAddress && m_shmSize >= bytes)
        return true;
    releaseSegment();
    const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (id < 0) {
        FLOG_WARNING << "cannot make a shared memory segment, grabbing without" << flog::makeField("bytes", bytes);
        m_shmAvailable = false;
        return false;
    }
    void* address = shmat(id, nullptr, 0);
    if (address == reinterpret_cast<void*>(-1)) {
        // Without the removal the segment would outlive the process, since nothing is attached to
        // it that could let go.
        shmctl(id, IPC_RMID, nullptr);
        m_shmAvailable = false;
        return false;
    }
    const uint32_t segment = xcb_generate_id(m_connection);
    // The checked request waits for the server's answer. The id may be removed only after that, as
    // the server has to find the segment by it in order to attach.
    Reply<xcb_generic_error_t> error(
        xcb_request_check(m_connection, xcb_shm_attach_checked(m_connection, segment, uint32_t(id), 0)));
    // The segment goes away once both sides have let go of it.
    shmctl(id, IPC_RMID, nullptr);
    if (error) {
        FLOG_INFO << "the x server cannot attach shared memory, grabbing without"
                  << flog::makeField("errorCode", int(error->error_code));
        shmdt(address);
        m_shmAvailable = false;
        return false;
    }
    m_shmSegment = segment;
    m_shmAddress = address;
    m_shmSize = bytes;
    return true;
}

void X11ScreenGrabber::releaseSegment()
{
    // The address doubles as the mark that a segment exists; it is set only after both sides have
    // attached, so a second call does nothing.
    if (!m_shmAddress)
        return;
    xcb_shm_detach(m_connection, m_shmSegment);
    // Sends the detach now; otherwise it would sit in the output buffer and the server would hold
    // the memory until some later request.
    xcb_flush(m_connection);
    shmdt(m_shmAddress);
    m_shmAddress = nullptr;
    m_shmSize = 0;
    m_shmSegment = 0;
}

QImage X11ScreenGrabber::grabRoot(QRect rect)
{
    if (!isUsable() || !QRect(QPoint(0, 0), m_rootSize).contains(rect) || rect.isEmpty())
        return {};
    return grab(m_root, rect, QImage::Format_RGB32);
}

QImage X11ScreenGrabber::grabDrawable(uint32_t drawable, QRect rect, int depth)
{
    if (!m_connection || rect.isEmpty() || rect.width() > maxRootSide || rect.height() > maxRootSide)
        return {};
    if (depth == 24)
        return grab(drawable, rect, QImage::Format_RGB32);
    // The constructor checked the layout of the root's depth only, which says nothing about 32
    // when the root has 24, so it is looked up here.
    if (depth == 32 && wordsPerPixel(xcb_get_setup(m_connection), 32))
        return grab(drawable, rect, QImage::Format_ARGB32_Premultiplied);
    return {};
}

QImage X11ScreenGrabber::grab(uint32_t drawable, QRect rect, QImage::Format format)
{
    // Both callers keep the sides within maxRootSide, so the sizes fit the 16-bit request fields
    // and the product is at most 16384 * 4 * 16384 bytes, 1 GiB.
    const std::size_t stride = std::size_t(rect.width()) * 4;
    const std::size_t bytes = stride * std::size_t(rect.height());
    if (ensureSegment(bytes)) {
        xcb_generic_error_t* rawError = nullptr;
        Reply<xcb_shm_get_image_reply_t> reply(xcb_shm_get_image_reply(m_connection,
            xcb_shm_get_image(m_connection, drawable, int16_t(rect.x()), int16_t(rect.y()), uint16_t(rect.width()),
                uint16_t(rect.height()), ~0u, XCB_IMAGE_FORMAT_Z_PIXMAP, m_shmSegment, 0),
            &rawError));
        Reply<xcb_generic_error_t> error(rawError);
        // An error reply or a short picture ends the grab with a null image; it does not fall back
        // to the plain request, which serves only when there is no segment.
        if (!reply || reply->size < bytes)
            return {};
        // Wraps the segment without copying or owning it: the next grab overwrites the pixels, or
        // unmaps them if it needs a larger segment.
        return QImage(static_cast<uchar*>(m_shmAddress), rect.width(), rect.height(), qsizetype(stride), format);
    }
    xcb_generic_error_t* rawError = nullptr;
    Reply<xcb_get_image_reply_t> reply(xcb_get_image_reply(m_connection,
        xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, int16_t(rect.x()), int16_t(rect.y()),
            uint16_t(rect.width()), uint16_t(rect.height()), ~0u),
        &rawError));
    Reply<xcb_generic_error_t> error(rawError);
    if (!reply || std::size_t(xcb_get_image_data_length(reply.get())) < bytes)
        return {};
    // The reply is freed on return, so the pixels are copied into an image that owns them. Going
    // row by row keeps the copy independent of the image's own line length.
    QImage image(rect.size(), format);
    if (image.isNull())
        return {};
    const uint8_t* data = xcb_get_image_data(reply.get());
    for (int y = 0; y < rect.height(); ++y)
        std::memcpy(image.scanLine(y), data + std::size_t(y) * stride, stride);
    return image;
}

std::optional<X11ScreenGrabber::Cursor> X11ScreenGrabber::cursor()
{
    if (!isUsable() || !m_xfixesAvailable)
        return std::nullopt;
    Reply<xcb_xfixes_get_cursor_image_reply_t> reply(
        xcb_xfixes_get_cursor_image_reply(m_connection, xcb_xfixes_get_cursor_image(m_connection), nullptr));
    if (!reply)
        return std::nullopt;
    Cursor cursor;
    cursor.position = QPoint(reply->x, reply->y);
    cursor.hotSpot = QPoint(reply->xhot, reply->yhot);
    const int width = std::min<int>(reply->width, maxCursorSide);
    const int height = std::min<int>(reply->height, maxCursorSide);
    const int length = xcb_xfixes_get_cursor_image_cursor_image_length(reply.get());
    // The position is still good when the picture is empty or shorter than its stated size, so the
    // cursor is returned with a null image.
    if (width <= 0 || height <= 0 || length < int(reply->width) * int(reply->height))
        return cursor;
    const uint32_t* pixels = xcb_xfixes_get_cursor_image_cursor_image(reply.get());
    cursor.image = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
    // Rows are stepped by the full width of the reply but copied at the clipped one: of a cursor
    // 300 pixels wide, 256 are copied and 44 skipped in each row.
    for (int y = 0; y < height; ++y)
        std::memcpy(cursor.image.scanLine(y), pixels + std::size_t(y) * reply->width, std::size_t(width) * 4);
    return cursor;
}
