/*
 * Each tick runs captureFrame(): it opens the X connection on first use, checks that the window
 * still exists, places it and reads its content through windowContent(). The windows found by
 * sameProgramWindowsAbove() are painted over that picture, then the pointer, and the result goes
 * to the converter. The helpers use m_grabber without a check, so openGrabber() must have
 * succeeded before them. A false return means no frame for this tick; a closed window also stops
 * the device.
 */
#include "capture/application_capture_x11.h"

#include "capture/application_discovery_x11.h"
#include "capture/mouse_cursor_manager.h"
#include "capture/screen_audio_capture.h"
#include "flog.h"

#include <QPainter>
#include <cstdlib>
#include <cstring>
#include <xcb/composite.h>
#include <xcb/xcb.h>

namespace {

// xcb hands out replies and errors allocated with malloc(), so they must be released with free(),
// not delete.
struct FreeReply {
    void operator()(void* p) const { std::free(p); }
};
template <class T> using Reply = std::unique_ptr<T, FreeReply>;

// Deepest nesting of a client window under a window manager's frames.
constexpr int maxWindowDepth = 16;

} // namespace

ApplicationCaptureX11::ApplicationCaptureX11(VideoDeviceInfo::IndexT windowId, bool drawCursor, bool captureAudio)
    : ApplicationCapture(windowId, drawCursor)
    , m_cursorManager(new MouseCursorManager(this))
    , m_sound(new ScreenAudioCapture(captureAudio, this))
{
    connect(m_sound, &ScreenAudioCapture::audioDataOut, this, &ApplicationCaptureX11::audioDataOut);
    // A stopped device sends no more sound.
    connect(this, &CaptureDeviceBase::statusChanged, m_sound, [this] {
        if (status() == Stopped)
            m_sound->finish();
    });
}

ApplicationCaptureX11::~ApplicationCaptureX11() { m_sound->finish(); }

void ApplicationCaptureX11::setAudioCaptureEnabled(bool enabled) { m_sound->setEnabled(enabled); }

void ApplicationCaptureX11::setAudioCapturePaused(bool paused) { m_sound->setPaused(paused); }

// Opens the grabber once and then returns the same one. A failure is remembered, so later ticks
// get null at once instead of trying to connect again.
X11ScreenGrabber* ApplicationCaptureX11::openGrabber()
{
    if (m_grabber || m_grabberFailed)
        return m_grabber.get();
    m_grabber = X11ScreenGrabber::openFor(*this);
    if (!m_grabber) {
        m_grabberFailed = true;
        return nullptr;
    }
    xcb_connection_t* c = m_grabber->connection();
    const xcb_query_extension_reply_t* composite = xcb_get_extension_data(c, &xcb_composite_id);
    if (composite && composite->present) {
        Reply<xcb_composite_query_version_reply_t> version(xcb_composite_query_version_reply(
            c, xcb_composite_query_version(c, XCB_COMPOSITE_MAJOR_VERSION, XCB_COMPOSITE_MINOR_VERSION), nullptr));
        // Naming a window's pixmap needs version 0.2 of the extension: 0.1 is turned down, 0.2 and
        // 1.0 pass.
        m_compositeAvailable = version && (version->major_version > 0 || version->minor_version >= 2);
    }
    if (!m_compositeAvailable)
        FLOG_WARNING << "no compositing extension, windows over the shared one show in it"
                     << flog::makeField("obj", this);
    m_pidAtom = atom("_NET_WM_PID");
    return m_grabber.get();
}

uint32_t ApplicationCaptureX11::atom(const char* name)
{
    xcb_connection_t* c = m_grabber->connection();
    Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : XCB_ATOM_NONE;
}

// Returns 0 for a window that is gone, has no process id or holds it in another type or format.
// Callers take 0 as unknown, not as an id to compare.
uint32_t ApplicationCaptureX11::windowPid(uint32_t window)
{
    xcb_connection_t* c = m_grabber->connection();
    Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, m_pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr));
    if (!reply || reply->type != XCB_ATOM_CARDINAL || reply->format != 32
        || xcb_get_property_value_length(reply.get()) < 4)
        return 0;
    return *static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
}

std::optional<ApplicationCaptureX11::Placed> ApplicationCaptureX11::place(uint32_t window)
{
    xcb_connection_t* c = m_grabber->connection();
    // All three requests go out before the first reply is awaited, which costs one round trip
    // instead of three.
    const auto attributesCookie = xcb_get_window_attributes(c, window);
    const auto geometryCookie = xcb_get_geometry(c, window);
    // The geometry's own position is relative to the parent, which may be a window manager's
    // frame; translating the point (0, 0) gives the position on the root window.
    const auto translateCookie = xcb_translate_coordinates(c, window, m_grabber->root(), 0, 0);
    Reply<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(c, attributesCookie, nullptr));
    Reply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, geometryCookie, nullptr));
    Reply<xcb_translate_coordinates_reply_t> translated(xcb_translate_coordinates_reply(c, translateCookie, nullptr));
    if (!attributes || !geometry || !translated || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
        return std::nullopt;
    return Placed { window, QRect(translated->dst_x, translated->dst_y, geometry->width, geometry->height),
        geometry->depth };
}

std::vector<ApplicationCaptureX11::Placed> ApplicationCaptureX11::sameProgramWindowsAbove(uint32_t target, uint32_t pid)
{
    std::vector<Placed> above;
    // An unknown id must not match: it would compare equal to all other windows without one.
    if (pid == 0)
        return above;
    xcb_connection_t* c = m_grabber->connection();
    const uint32_t root = m_grabber->root();
    // The target's top-level window (its window manager's frame, if any).
    uint32_t topLevel = target;
    // Climbs from parent to parent until the next one is the root. If the limit ends the climb
    // early, topLevel is not among the root's children, index ends at count, and the walk below
    // adds nothing.
    for (int depth = 0; depth < maxWindowDepth; ++depth) {
        Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, topLevel), nullptr));
        if (!tree)
            return above;
        if (tree->parent == root || tree->parent == XCB_WINDOW_NONE)
            break;
        topLevel = tree->parent;
    }
    Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr));
    if (!tree)
        return above;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    int index = 0;
    while (index < count && children[index] != topLevel)
        ++index;

    QSet<VideoDeviceInfo::IndexT> listed;
    for (const ApplicationListEntry& entry : getApplications())
        listed.insert(entry.windowNumber);

    // The root's children run bottom to top: walk from the nearest above the
    // target to the frontmost.
    for (int i = index + 1; i < count; ++i) {
        uint32_t client = children[i];
        uint32_t clientPid = windowPid(client);
        if (clientPid == 0) {
            // A window manager's frame: its client carries the process id.
            Reply<xcb_query_tree_reply_t> frame(xcb_query_tree_reply(c, xcb_query_tree(c, client), nullptr));
            if (!frame)
                continue;
            const xcb_window_t* inner = xcb_query_tree_children(frame.get());
            for (int k = 0; k < xcb_query_tree_children_length(frame.get()) && clientPid == 0; ++k) {
                // The first child with a process id stands for the frame, and client becomes that
                // child, since the list of shareable windows holds clients and not frames.
                clientPid = windowPid(inner[k]);
                if (clientPid)
                    client = inner[k];
            }
        }
        // The process is compared before the list, so a shareable window of another program is
        // skipped without ending the walk. With a menu, a foreign window, a dialog and then a
        // second listed window of the program above the target, the result is the menu and the
        // dialog.
        if (clientPid != pid)
            continue; // another program's window stays out of the picture
        if (listed.contains(client))
            break; // another shareable window of the program: it and all in front stay out
        // A window that is not viewable has no place and is left out, but the walk goes on.
        if (const std::optional<Placed> placed = place(client))
            above.push_back(*placed);
    }
    return above;
}

QImage ApplicationCaptureX11::windowContent(const Placed& window, QRect rect)
{
    // Without the extension the window is read as it shows on screen, including whatever lies over
    // it.
    if (!m_compositeAvailable)
        return m_grabber->grabDrawable(window.window, rect, window.depth);
    xcb_connection_t* c = m_grabber->connection();
    if (!m_redirected.contains(window.window)) {
        // Undone by the server when this connection closes.
        xcb_composite_redirect_window(c, window.window, XCB_COMPOSITE_REDIRECT_AUTOMATIC);
        m_redirected.insert(window.window);
    }
    // The pixmap is named anew for each grab because the server gives a window a new one when it
    // is resized; an older name would keep the old content.
    const xcb_pixmap_t pixmap = xcb_generate_id(c);
    Reply<xcb_generic_error_t> error(
        xcb_request_check(c, xcb_composite_name_window_pixmap_checked(c, window.window, pixmap)));
    // Naming fails when the window was unmapped or destroyed in the meantime; the null image tells
    // the caller.
    if (error)
        return {};
    QImage image = m_grabber->grabDrawable(pixmap, rect, window.depth);
    xcb_free_pixmap(c, pixmap);
    return image;
}

bool ApplicationCaptureX11::captureFrame(VideoDataConverter& capturedData)
{
    if (!openGrabber())
        return false;
    const auto window = uint32_t(windowId());
    // The width check matters because the 32-bit value above would otherwise be cut down to the
    // number of some other window.
    if (windowId() > 0xffffffffULL || isWindowClosed(windowId())) {
        stopCapture();
        FLOG_WARNING << "application window that was captured was closed"
                     << flog::makeField("windowHandle", windowId());
        return false;
    }
    // The window's program and what it started; a window without a process
    // id has no sound of its own.
    const uint32_t pid = windowPid(window);
    m_sound->start(SystemSoundSource::Target::program(pid));
    const std::optional<Placed> target = place(window);
    if (!target)
        return false; // unmapped or gone since the check: no frame this tick
    // Clearing the lowest bit makes both sides even: 1281x721 becomes 1280x720. A side of 1
    // becomes 0, which gives no frame.
    const QSize outputSize(target->rect.width() & ~1, target->rect.height() & ~1);
    if (outputSize.isEmpty())
        return false;
    const std::vector<Placed> above = sameProgramWindowsAbove(window, pid);
    QImage picture = windowContent(*target, QRect(QPoint(0, 0), outputSize));
    if (picture.isNull()) {
        // A window made smaller between its placing and the grab has less to
        // give than was asked for (the server refuses the grab); the next tick
        // takes its new size. Only a window that stayed as it was failed.
        const std::optional<Placed> now = place(window);
        if (!now || now->rect.size() != target->rect.size()) {
            FLOG_DEBUG << "window changed while grabbed, no frame this tick" << flog::makeField("obj", this)
                       << flog::makeField("windowHandle", windowId());
            return false;
        }
        FLOG_ERROR << "no image captured" << flog::makeField("obj", this)
                   << flog::makeField("windowHandle", windowId());
        return false;
    }
    if (!above.empty()) {
        // The next grab reuses the shared segment the picture may point into.
        picture = picture.copy();
        QPainter painter(&picture);
        for (const Placed& window : above) {
            const QImage part = windowContent(window, QRect(QPoint(0, 0), window.rect.size()));
            // Both places are in root pixels, so their difference is the place in the picture: a
            // menu at (140, 80) over a target at (100, 50) is drawn at (40, 30). What reaches past
            // the picture's edge is clipped.
            if (!part.isNull())
                painter.drawImage(window.rect.topLeft() - target->rect.topLeft(), part);
        }
    }
    if (drawCursor()) {
        const std::optional<X11ScreenGrabber::Cursor> cursor = m_grabber->cursor();
        const QRect shown(target->rect.topLeft(), outputSize);
        // A pointer outside the shown part is not drawn; inside, its position is made relative to
        // the picture in the same way.
        if (cursor && shown.contains(cursor->position))
            m_cursorManager->drawCursorOnImage(picture, cursor->position - shown.topLeft(), *cursor, 1.0);
    }
    try {
        capturedData.convertFrom(picture);
    } catch (flog::exception& e) {
        FLOG_ERROR << flog::makeField("obj", this) << e;
        return false;
    }
    return true;
}
