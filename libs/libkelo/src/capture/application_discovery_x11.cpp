/*
 * Lists the windows a user can share and tells whether one still exists, each public call over an
 * X connection of its own. candidateWindows() picks the window ids, describeWindows() reads their
 * properties, and getApplications() filters them and builds the display names.
 * listApplicationDevices() adds windows from the caller's previous list that still exist and turns
 * the result into device records. Requests are sent in batches before their replies are read, to
 * save round trips. Without a display the lists are empty and each window counts as closed.
 */
#include "capture/application_discovery_x11.h"

#include "capture/screen_capture_service.h"
#include "flog.h"
#include "shell/feature_manager.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>
#include <xcb/xcb.h>

namespace {

// xcb allocates replies with malloc(), so they go back through free(). unique_ptr does not call
// this for a null reply.
struct FreeReply {
    void operator()(void* p) const { std::free(p); }
};
template <class T> using Reply = std::unique_ptr<T, FreeReply>;

// Bundle identifiers (the instance part of WM_CLASS) whose windows are never
// offered. Docks and desktops are left out by their window type already.
const QSet<QString> excludedBundleIdentifiers {};

// Windows never offered, matched on bundle identifier, owner name and window
// name together (an empty text matches only an empty value).
struct ExcludedWindow {
    QString bundleIdentifier;
    QString ownerName;
    QString windowName;
};
const std::vector<ExcludedWindow> excludedWindows {};

// Longest property values read, in 32-bit units.
constexpr uint32_t maxNameLongs = 2048;
// The unit is four bytes, so 1024 of them allow 4096 bytes; a longer value is cut there by the
// server.
constexpr uint32_t maxClassLongs = 1024;
constexpr uint32_t maxTypeLongs = 64;
// A window id takes one unit, so this is also the largest number of windows read from a list.
constexpr uint32_t maxWindowLongs = 65536;

std::atomic<bool> noDisplayLogged { false };

// Owns one connection and the root window of the display's default screen. It converts to false
// when either could not be had, and callers must test that before using get() or root().
class Connection {
public:
    Connection()
    {
        int screen = 0;
        m_connection = xcb_connect(nullptr, &screen);
        // xcb_connect() does not return null on failure but a connection in an error state, which
        // still has to be released with xcb_disconnect().
        if (xcb_connection_has_error(m_connection)) {
            xcb_disconnect(m_connection);
            m_connection = nullptr;
            // exchange() returns the earlier value, so only the first failure in the process is
            // logged, even when several threads get here together.
            if (!noDisplayLogged.exchange(true)) {
                FLOG_INFO << "no x display, no application windows to share"
                          << flog::makeField("display", qEnvironmentVariable("DISPLAY"));
            }
            return;
        }
        auto it = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
        // Screens can only be reached by stepping through the list; for screen 1 the iterator
        // advances once. If the list ends too early, m_root stays XCB_NONE.
        for (int i = 0; i < screen && it.rem > 0; ++i)
            xcb_screen_next(&it);
        if (it.rem > 0)
            m_root = it.data->root;
    }
    ~Connection()
    {
        if (m_connection)
            xcb_disconnect(m_connection);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    explicit operator bool() const { return m_connection && m_root != XCB_NONE; }
    xcb_connection_t* get() const { return m_connection; }
    xcb_window_t root() const { return m_root; }

private:
    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = XCB_NONE;
};

// The values index atomNames, so both lists must keep the same order. Entries from TypeDesktop up
// to AtomCount are the window types that isNormalLevel() turns down; anything else has to be added
// before TypeDesktop.
enum AtomName {
    NetClientListStacking,
    NetClientList,
    NetWmName,
    Utf8String,
    NetWmPid,
    NetWmWindowType,
    TypeNormal,
    TypeDialog,
    TypeDesktop,
    TypeDock,
    TypeToolbar,
    TypeMenu,
    TypeUtility,
    TypeSplash,
    TypeDropdownMenu,
    TypePopupMenu,
    TypeTooltip,
    TypeNotification,
    TypeCombo,
    TypeDnd,
    AtomCount
};

const char* const atomNames[AtomCount] = {
    "_NET_CLIENT_LIST_STACKING",
    "_NET_CLIENT_LIST",
    "_NET_WM_NAME",
    "UTF8_STRING",
    "_NET_WM_PID",
    "_NET_WM_WINDOW_TYPE",
    "_NET_WM_WINDOW_TYPE_NORMAL",
    "_NET_WM_WINDOW_TYPE_DIALOG",
    "_NET_WM_WINDOW_TYPE_DESKTOP",
    "_NET_WM_WINDOW_TYPE_DOCK",
    "_NET_WM_WINDOW_TYPE_TOOLBAR",
    "_NET_WM_WINDOW_TYPE_MENU",
    "_NET_WM_WINDOW_TYPE_UTILITY",
    "_NET_WM_WINDOW_TYPE_SPLASH",
    "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU",
    "_NET_WM_WINDOW_TYPE_POPUP_MENU",
    "_NET_WM_WINDOW_TYPE_TOOLTIP",
    "_NET_WM_WINDOW_TYPE_NOTIFICATION",
    "_NET_WM_WINDOW_TYPE_COMBO",
    "_NET_WM_WINDOW_TYPE_DND",
};

struct Atoms {
    xcb_atom_t atom[AtomCount] {};
    xcb_atom_t operator[](AtomName name) const { return atom[name]; }
};

Atoms internAtoms(xcb_connection_t* c)
{
    xcb_intern_atom_cookie_t cookies[AtomCount];
    for (int i = 0; i < AtomCount; ++i)
        cookies[i] = xcb_intern_atom(c, 0, uint16_t(std::strlen(atomNames[i])), atomNames[i]);
    Atoms atoms;
    for (int i = 0; i < AtomCount; ++i) {
        Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(c, cookies[i], nullptr));
        // An atom that could not be had stays XCB_NONE, and reading a property under it gives one
        // that is not present.
        atoms.atom[i] = reply ? reply->atom : XCB_NONE;
    }
    return atoms;
}

// A property value as read; |present| is false when the property is missing
// or its window is gone.
struct Property {
    bool present = false;
    xcb_atom_t type = XCB_NONE;
    uint8_t format = 0;
    QByteArray bytes;

    // An empty value of the right type and format passes as well; it differs from a missing
    // property.
    bool is(xcb_atom_t expectedType, uint8_t expectedFormat) const
    {
        return present && type == expectedType && format == expectedFormat;
    }
    // The value as 32-bit items; empty unless of |expectedType| and format 32.
    std::vector<uint32_t> longs(xcb_atom_t expectedType) const
    {
        std::vector<uint32_t> out;
        if (!is(expectedType, 32))
            return out;
        // Bytes beyond the last full item are dropped: 10 bytes give 2 items. The copy avoids
        // reading the byte array through a pointer to a wider type.
        out.resize(size_t(bytes.size()) / 4);
        if (!out.empty())
            std::memcpy(out.data(), bytes.constData(), out.size() * 4);
        return out;
    }
};

xcb_get_property_cookie_t requestProperty(xcb_connection_t* c, xcb_window_t window, xcb_atom_t atom, uint32_t longs)
{
    // Asks for any type, so the value comes back whatever its type is and the reader decides which
    // types it takes.
    return xcb_get_property(c, 0, window, atom, XCB_GET_PROPERTY_TYPE_ANY, 0, longs);
}

Property readProperty(xcb_connection_t* c, xcb_get_property_cookie_t cookie)
{
    // The error is collected only to be freed; a window that has vanished simply yields a property
    // that is not present.
    xcb_generic_error_t* error = nullptr;
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(c, cookie, &error));
    std::free(error);
    Property property;
    // A missing property is not an error for the server: it answers with a reply whose type is
    // none.
    if (!reply || reply->type == XCB_NONE)
        return property;
    property.present = true;
    property.type = reply->type;
    property.format = reply->format;
    const int length = xcb_get_property_value_length(reply.get());
    if (length > 0)
        property.bytes = QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())), length);
    return property;
}

// Control characters become spaces; the text is cut to the longest name kept.
QString cleanText(QString text)
{
    for (QChar& ch : text) {
        if (ch.category() == QChar::Other_Control)
            ch = u' ';
    }
    if (text.size() > maxWindowNameLength) {
        qsizetype length = maxWindowNameLength;
        // A character outside the basic plane takes two code units. If the cut would fall between
        // them, the first is dropped too, leaving the text one unit shorter than the limit.
        if (text.at(length - 1).isHighSurrogate())
            --length;
        text.truncate(length);
    }
    return text;
}

// Has to run before cleanText(), which would turn the NULs at the end of a name into spaces.
QByteArray withoutTrailingNuls(QByteArray bytes)
{
    while (!bytes.isEmpty() && bytes.back() == '\0')
        bytes.chop(1);
    return bytes;
}

struct WindowInfo {
    xcb_window_t window = XCB_NONE;
    bool alive = false;
    bool viewable = false;
    bool normalLevel = true;
    uint32_t pid = 0;
    QString name;
    QString ownerName;
    QString bundleIdentifier;
};

// The cookies of one window's requests. Each is redeemed once in describeWindows(), and the
// replies wait inside the connection until then.
struct WindowRequests {
    xcb_get_window_attributes_cookie_t attributes;
    xcb_get_property_cookie_t netName;
    xcb_get_property_cookie_t name;
    xcb_get_property_cookie_t wmClass;
    xcb_get_property_cookie_t pid;
    xcb_get_property_cookie_t type;
};

bool isNormalLevel(const Property& type, const Atoms& atoms)
{
    // The first type the window names that is known decides; none = normal.
    for (uint32_t atom : type.longs(XCB_ATOM_ATOM)) {
        // Skipping none keeps such an entry from matching a known type whose atom could not be
        // had.
        if (atom == XCB_NONE)
            continue;
        if (atom == atoms[TypeNormal] || atom == atoms[TypeDialog])
            return true;
        // A type not in the table is passed over and the next one is looked at: an unknown type
        // followed by utility and normal gives false, because utility is the first known one.
        for (int known = TypeDesktop; known < AtomCount; ++known) {
            if (atom == atoms[AtomName(known)])
                return false;
        }
    }
    return true;
}

// Every window's description, read with pipelined requests.
std::vector<WindowInfo> describeWindows(xcb_connection_t* c, const Atoms& atoms, const std::vector<uint32_t>& windows)
{
    std::vector<WindowRequests> requests;
    requests.reserve(windows.size());
    for (uint32_t w : windows) {
        // Six requests per window go out for the whole list before any reply is read, so the wait
        // does not grow by a round trip for each window.
        requests.push_back({ xcb_get_window_attributes(c, w), requestProperty(c, w, atoms[NetWmName], maxNameLongs),
            requestProperty(c, w, XCB_ATOM_WM_NAME, maxNameLongs),
            requestProperty(c, w, XCB_ATOM_WM_CLASS, maxClassLongs), requestProperty(c, w, atoms[NetWmPid], 1),
            requestProperty(c, w, atoms[NetWmWindowType], maxTypeLongs) });
    }
    std::vector<WindowInfo> infos;
    infos.reserve(windows.size());
    for (size_t i = 0; i < windows.size(); ++i) {
        WindowInfo info;
        info.window = windows[i];
        xcb_generic_error_t* error = nullptr;
        Reply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(c, requests[i].attributes, &error));
        std::free(error);
        // No reply means the window was destroyed after its id was read. The other replies are
        // still collected and come out as missing properties.
        info.alive = bool(attributes);
        info.viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;

        const Property netName = readProperty(c, requests[i].netName);
        const Property name = readProperty(c, requests[i].name);
        const Property wmClass = readProperty(c, requests[i].wmClass);
        const Property pid = readProperty(c, requests[i].pid);
        const Property type = readProperty(c, requests[i].type);

        // The UTF-8 name wins whenever it is present in the right form, even when it is empty. The
        // older name is read as Latin-1 unless its type says UTF-8.
        if (netName.is(atoms[Utf8String], 8)) {
            info.name = cleanText(QString::fromUtf8(withoutTrailingNuls(netName.bytes)));
        } else if (name.present && name.format == 8) {
            const QByteArray bytes = withoutTrailingNuls(name.bytes);
            info.name
                = cleanText(name.type == atoms[Utf8String] ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes));
        }
        if (wmClass.present && wmClass.format == 8) {
            // WM_CLASS holds two texts, each ended by a NUL: "editor\0Editor\0" gives the
            // identifier "editor" and the owner name "Editor". value() returns an empty text when
            // a part is missing.
            const QList<QByteArray> parts = wmClass.bytes.split('\0');
            info.bundleIdentifier = cleanText(QString::fromUtf8(parts.value(0)));
            info.ownerName = cleanText(QString::fromUtf8(parts.value(1)));
        }
        const auto pids = pid.longs(XCB_ATOM_CARDINAL);
        info.pid = pids.empty() ? 0 : pids.front();
        info.normalLevel = isNormalLevel(type, atoms);
        infos.push_back(std::move(info));
    }
    return infos;
}

// The windows to describe, front to back: the window manager's stacking
// list (kept bottom to top), its client list, or the mapped top-level
// windows that are not override-redirect.
std::vector<uint32_t> candidateWindows(xcb_connection_t* c, xcb_window_t root, const Atoms& atoms)
{
    const Property stacking = readProperty(c, requestProperty(c, root, atoms[NetClientListStacking], maxWindowLongs));
    // A stacking list that is present but empty also decides the matter: the result is then empty
    // and neither fallback is tried.
    if (stacking.is(XCB_ATOM_WINDOW, 32)) {
        auto windows = stacking.longs(XCB_ATOM_WINDOW);
        std::reverse(windows.begin(), windows.end());
        return windows;
    }
    const Property clients = readProperty(c, requestProperty(c, root, atoms[NetClientList], maxWindowLongs));
    if (clients.is(XCB_ATOM_WINDOW, 32))
        return clients.longs(XCB_ATOM_WINDOW);

    Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr));
    if (!tree)
        return {};
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    std::vector<xcb_get_window_attributes_cookie_t> cookies;
    cookies.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        cookies.push_back(xcb_get_window_attributes(c, children[i]));
    std::vector<uint32_t> windows;
    for (int i = 0; i < count; ++i) {
        xcb_generic_error_t* error = nullptr;
        Reply<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(c, cookies[i], &error));
        std::free(error);
        // Menus and tooltips usually set override-redirect, which keeps the window manager from
        // handling them, so they are not offered as windows.
        if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE && !attributes->override_redirect)
            windows.push_back(children[i]);
    }
    // The tree lists children bottom to top, like the stacking list.
    std::reverse(windows.begin(), windows.end());
    return windows;
}

bool isExcludedWindow(const WindowInfo& info)
{
    return std::any_of(excludedWindows.begin(), excludedWindows.end(), [&](const ExcludedWindow& row) {
        return row.bundleIdentifier == info.bundleIdentifier && row.ownerName == info.ownerName
            && row.windowName == info.name;
    });
}

// While this holds, only viewable windows are listed and listApplicationDevices() carries nothing
// over from the previous list.
bool screenCaptureServiceInUse()
{
    return screenCaptureServiceAvailable() && FeatureManager::instance()->macScreenShareWithAudio();
}

// Works in two passes, since whether an unnamed window is kept depends on all the others. The
// first drops unfit windows and notes the identifiers that have a named window; the second leaves
// out unnamed windows under those identifiers and builds the entries. The order of the candidates
// is kept.
ApplicationList getApplications(const Connection& connection)
{
    if (!connection)
        return {};
    xcb_connection_t* c = connection.get();
    const Atoms atoms = internAtoms(c);
    const std::vector<WindowInfo> windows = describeWindows(c, atoms, candidateWindows(c, connection.root(), atoms));

    const bool onScreenOnly = screenCaptureServiceInUse();
    // Points into windows, which therefore must stay unchanged and alive until the second pass is
    // done.
    std::vector<const WindowInfo*> candidates;
    QSet<QString> withNamedWindow;
    for (const WindowInfo& info : windows) {
        if (info.window == XCB_NONE || !info.normalLevel)
            continue;
        if (onScreenOnly && !info.viewable)
            continue;
        if (info.pid == 0 || excludedBundleIdentifiers.contains(info.bundleIdentifier))
            continue;
        if (!info.alive)
            continue;
        candidates.push_back(&info);
        if (!info.name.isEmpty())
            withNamedWindow.insert(info.bundleIdentifier);
    }

    ApplicationList entries;
    for (const WindowInfo* info : candidates) {
        // With "notes.txt" and an unnamed window both under "editor", only the first is listed. If
        // all windows of "editor" are unnamed, they all stay and show the owner name.
        if (info->name.isEmpty() && withNamedWindow.contains(info->bundleIdentifier))
            continue;
        if (isExcludedWindow(*info))
            continue;
        QString displayName = info->name.isEmpty() ? info->ownerName : info->name;
        // Owner "Editor" and name "notes.txt" give "Editor - notes.txt", while "Editor: notes.txt"
        // stays as it is because it already starts with the owner. The joined text can exceed the
        // length limit again, hence the second cleanText().
        if (!info->name.isEmpty() && !info->ownerName.isEmpty() && !info->name.startsWith(info->ownerName))
            displayName = cleanText(info->ownerName + QStringLiteral(" - ") + info->name);
        entries.append({ VideoDeviceInfo::IndexT(info->window), displayName });
    }
    return entries;
}

bool isWindowClosed(const Connection& connection, VideoDeviceInfo::IndexT windowNumber)
{
    // An X window id has 32 bits and is not 0, so other numbers count as closed without asking the
    // server. The same answer is given when there is no connection.
    if (!connection || windowNumber == 0 || windowNumber > 0xffffffffu)
        return true;
    xcb_connection_t* c = connection.get();
    xcb_generic_error_t* error = nullptr;
    Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, xcb_window_t(windowNumber)), &error));
    std::free(error);
    // The server answers with an error for an id that no longer exists. A window that is merely
    // unmapped still has attributes and counts as open.
    return !attributes;
}

} // namespace

ApplicationList getApplications()
{
    Connection connection;
    return getApplications(connection);
}

bool isWindowClosed(VideoDeviceInfo::IndexT windowNumber)
{
    Connection connection;
    return isWindowClosed(connection, windowNumber);
}

bool applicationCaptureSupported() { return true; }

// The caller keeps the list between calls and passes it back in; it is replaced by the new one.
QList<VideoDeviceInfo::Data> listApplicationDevices(ApplicationList& previous)
{
    Connection connection;
    ApplicationList fresh = getApplications(connection);
    // A window that has dropped out of the fresh list but still exists is added at the end with
    // its earlier name. With A and B before and B and C now, the result is B, C, A as long as A is
    // open.
    if (!screenCaptureServiceInUse()) {
        for (const ApplicationListEntry& entry : previous) {
            if (isWindowClosed(connection, entry.windowNumber))
                continue;
            const bool listed = std::any_of(fresh.begin(), fresh.end(),
                [&](const ApplicationListEntry& e) { return e.windowNumber == entry.windowNumber; });
            if (!listed)
                fresh.append(entry);
        }
    }
    previous = fresh;

    QList<VideoDeviceInfo::Data> devices;
    devices.reserve(fresh.size());
    for (const ApplicationListEntry& entry : fresh) {
        VideoDeviceInfo::Data data;
        data.index = entry.windowNumber;
        data.type = VideoDeviceInfo::Application;
        data.name = entry.displayName;
        // The window number in decimal text, so two windows with the same display name can still
        // be told apart.
        data.uniqueName = QString::number(entry.windowNumber);
        devices.append(data);
    }
    return devices;
}
