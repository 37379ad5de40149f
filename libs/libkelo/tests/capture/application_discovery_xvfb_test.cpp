// Window discovery against a real X server: the test makes the windows and
// writes the window manager's lists and the window properties itself, as a
// window manager and its clients would.
#include "capture/application_discovery_x11.h"
#include "log_capture.h"

#include <QByteArray>
#include <gtest/gtest.h>
#include <vector>
#include <xcb/xcb.h>

namespace {

// Plays both the window manager and its clients over one connection of its own. The discovery
// functions are not given this connection, and xcb buffers requests, so a test must call sync()
// after its changes and before it lists windows. Windows still in created are destroyed with the
// object.
class X11Windows {
public:
    X11Windows()
    {
        int screen = 0;
        c = xcb_connect(nullptr, &screen);
        // xcb_connect stores the number of the display's default screen, and the iterator starts
        // at screen 0; for screen 1 the loop steps once to reach the right root window.
        auto it = xcb_setup_roots_iterator(xcb_get_setup(c));
        for (int i = 0; i < screen; ++i)
            xcb_screen_next(&it);
        root = it.data->root;
    }
    ~X11Windows()
    {
        // Properties on the root window outlive the client that wrote them. The lists are deleted
        // here so that the next test does not start with window ids of this one, and the sync
        // makes sure the server has done it before the connection ends.
        for (xcb_window_t w : created)
            xcb_destroy_window(c, w);
        xcb_delete_property(c, root, atom("_NET_CLIENT_LIST_STACKING"));
        xcb_delete_property(c, root, atom("_NET_CLIENT_LIST"));
        sync();
        xcb_disconnect(c);
    }

    // xcb_connect returns a connection object even when it fails, so the error has to be asked for
    // and a null check would not find it.
    bool connected() const { return !xcb_connection_has_error(c); }

    // The 0 lets the server create an atom that does not exist yet, so made-up names such as
    // "_X_UNKNOWN_TYPE" get a valid atom too. The call waits for the server's answer, and the
    // caller of xcb has to free the reply.
    xcb_atom_t atom(const char* name)
    {
        auto* reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr);
        const xcb_atom_t a = reply->atom;
        free(reply);
        return a;
    }

    // Windows start unmapped, which is enough while a window manager list names them; the fallback
    // without lists needs map. An override-redirect window is one the window manager leaves alone,
    // such as a menu.
    xcb_window_t create(bool map = false, bool overrideRedirect = false)
    {
        const xcb_window_t w = xcb_generate_id(c);
        const uint32_t values[] = { overrideRedirect ? 1u : 0u };
        xcb_create_window(c, XCB_COPY_FROM_PARENT, w, root, 0, 0, 100, 80, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
            XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT, values);
        if (map)
            xcb_map_window(c, w);
        created.push_back(w);
        return w;
    }

    // A window as an ordinary application makes it.
    xcb_window_t app(const QByteArray& name, const QByteArray& instance, const QByteArray& cls, uint32_t pid)
    {
        const xcb_window_t w = create();
        // A null QByteArray leaves the property out altogether, while an empty one would write a
        // property of length 0. In the same way a pid of 0 means that no pid is written.
        if (!name.isNull())
            setNetName(w, name);
        setClass(w, instance, cls);
        if (pid)
            setPid(w, pid);
        return w;
    }

    // items counts units of the given format and not bytes: the text "123" in format 8 has 3
    // items, one pid in format 32 has 1. Data of format 32 must be an array of 32-bit values.
    void set(xcb_window_t w, xcb_atom_t property, xcb_atom_t type, uint8_t format, const void* data, uint32_t items)
    {
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, property, type, format, items, data);
    }
    void setNetName(xcb_window_t w, const QByteArray& utf8)
    {
        set(w, atom("_NET_WM_NAME"), atom("UTF8_STRING"), 8, utf8.constData(), uint32_t(utf8.size()));
    }
    void setWmName(xcb_window_t w, const QByteArray& latin1)
    {
        set(w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, latin1.constData(), uint32_t(latin1.size()));
    }
    void setClass(xcb_window_t w, const QByteArray& instance, const QByteArray& cls)
    {
        // WM_CLASS holds two strings, each ended by a zero byte: "mail" and "Mail" give 10 bytes.
        // The size has to include both zeros.
        const QByteArray value = instance + '\0' + cls + '\0';
        set(w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, value.constData(), uint32_t(value.size()));
    }
    void setPid(xcb_window_t w, uint32_t pid) { set(w, atom("_NET_WM_PID"), XCB_ATOM_CARDINAL, 32, &pid, 1); }
    // The order of the names is kept, and it matters: a window lists its types by preference, the
    // best one first.
    void setTypes(xcb_window_t w, const std::vector<const char*>& names)
    {
        std::vector<uint32_t> atoms;
        for (const char* n : names)
            atoms.push_back(atom(n));
        set(w, atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, atoms.data(), uint32_t(atoms.size()));
    }
    // The window manager's stacking list, bottom to top.
    void setStacking(const std::vector<xcb_window_t>& bottomToTop)
    {
        set(root, atom("_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW, 32, bottomToTop.data(),
            uint32_t(bottomToTop.size()));
    }
    void setClientList(const std::vector<xcb_window_t>& windows)
    {
        set(root, atom("_NET_CLIENT_LIST"), XCB_ATOM_WINDOW, 32, windows.data(), uint32_t(windows.size()));
    }
    void removeWindowManagerLists()
    {
        xcb_delete_property(c, root, atom("_NET_CLIENT_LIST_STACKING"));
        xcb_delete_property(c, root, atom("_NET_CLIENT_LIST"));
    }
    void destroy(xcb_window_t w)
    {
        xcb_destroy_window(c, w);
        // Taken off the list so that the destructor does not destroy the same id again.
        std::erase(created, w);
    }
    // Waits until the server has handled every request sent so far.
    void sync() { free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)); }

    xcb_connection_t* c;
    xcb_window_t root;
    std::vector<xcb_window_t> created;
};

ApplicationListEntry entry(xcb_window_t w, const QString& name) { return { VideoDeviceInfo::IndexT(w), name }; }

std::string describe(const ApplicationList& list)
{
    std::string out;
    for (const auto& e : list)
        out += "\n  " + std::to_string(e.windowNumber) + " " + e.displayName.toStdString();
    return out;
}

// Every test gets a new fixture and so a new connection, with no windows left from the test
// before.
class ApplicationDiscoveryTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(x.connected()) << "no X server"; }
    X11Windows x;
};

} // namespace

// The stacking list runs bottom to top and the result front to back, so the expected entries are
// in reverse order with a at the end. Of the 17 windows listed, 9 are expected; the other 8 each
// have one reason to be left out.
TEST_F(ApplicationDiscoveryTest, OffersNormalWindowsFrontToBackWithTheirNames)
{
    const auto a = x.app("Inbox", "mail", "Mail", 100);
    x.setTypes(a, { "_NET_WM_WINDOW_TYPE_NORMAL" });
    // The name already starts with the class "Mail", so it is shown as it is, while "Inbox" above
    // becomes "Mail - Inbox".
    const auto b = x.app("Mail - Drafts", "mail", "Mail", 100);
    const auto c = x.app(QByteArray(), "mail", "Mail", 100); // unnamed, its application has named ones
    const auto d = x.app(QByteArray(), "calc", "Calc", 101); // unnamed, the only one of its application
    const auto dock = x.app("Panel", "panel", "Panel", 102);
    x.setTypes(dock, { "_NET_WM_WINDOW_TYPE_DOCK" });
    const auto dialog = x.app("Open File", "editor", "Editor", 103);
    x.setTypes(dialog, { "_NET_WM_WINDOW_TYPE_DIALOG" });
    const auto noPid = x.app("No Pid", "nopid", "NoPid", 0);
    const auto utility = x.app("Tools", "tools", "Tools", 104);
    // The unknown type is passed over and the next known one decides. That is UTILITY, so the
    // window is left out although NORMAL follows.
    x.setTypes(utility, { "_X_UNKNOWN_TYPE", "_NET_WM_WINDOW_TYPE_UTILITY", "_NET_WM_WINDOW_TYPE_NORMAL" });
    const auto menu = x.app("Menu", "menu", "Menu", 104);
    x.setTypes(menu, { "_NET_WM_WINDOW_TYPE_POPUP_MENU" });
    const auto notification = x.app("Done", "notify", "Notify", 104);
    x.setTypes(notification, { "_NET_WM_WINDOW_TYPE_NOTIFICATION" });
    // The tab, the byte 1 and the newline each become a space, which leaves two spaces at the end
    // of "Bad Name  ". The class is empty, so no owner name is put in front.
    const auto control = x.app(QByteArray("Bad\tName\x01\n"), "", "", 105);
    // The limit holds for the whole text: "Long - " takes 7 characters, so maxWindowNameLength - 7
    // of the 3000 letters remain.
    const auto longName = x.app(QByteArray(3000, 'x'), "long", "Long", 106);
    const auto latin1 = x.app(QByteArray(), "cafe", "Cafe", 107);
    // There is no _NET_WM_NAME here, so the older WM_NAME is used. Its type STRING means Latin-1,
    // where the byte e9 is é; read as UTF-8 it would be invalid.
    x.setWmName(latin1, "Caf\xe9");
    const auto wrongNameType = x.app(QByteArray(), "fb", "Fb", 108);
    const uint32_t number = 7;
    // A _NET_WM_NAME that holds a number is treated as absent, and the name comes from WM_NAME.
    x.set(wrongNameType, x.atom("_NET_WM_NAME"), XCB_ATOM_CARDINAL, 32, &number, 1);
    x.setWmName(wrongNameType, "Fallback");
    const auto wrongClass = x.app("Odd Class", "", "", 109);
    // Replaces the text with a number, so the window has no owner name and appears under its title
    // alone.
    x.set(wrongClass, XCB_ATOM_WM_CLASS, XCB_ATOM_CARDINAL, 32, &number, 1);
    const auto wrongPid = x.app("Pid Text", "pidtext", "PidText", 0);
    // A pid stored as text does not count as a pid; the window is left out just like the one
    // without any.
    x.set(wrongPid, x.atom("_NET_WM_PID"), XCB_ATOM_STRING, 8, "123", 3);
    const auto gone = x.app("Gone", "gone", "Gone", 110);
    x.destroy(gone); // listed by the window manager, closed before the listing
    x.setStacking({ a, b, c, d, dock, dialog, noPid, utility, menu, notification, control, longName, latin1,
        wrongNameType, wrongClass, wrongPid, gone });
    x.sync();

    const ApplicationList found = getApplications();
    const ApplicationList expected {
        entry(wrongClass, "Odd Class"),
        entry(wrongNameType, "Fb - Fallback"),
        entry(latin1, QString::fromUtf8("Cafe - Caf\u00e9")),
        entry(longName, "Long - " + QString(maxWindowNameLength - 7, 'x')),
        entry(control, "Bad Name  "),
        entry(dialog, "Editor - Open File"),
        entry(d, "Calc"),
        entry(b, "Mail - Drafts"),
        entry(a, "Mail - Inbox"),
    };
    EXPECT_EQ(found, expected) << describe(found);
}

TEST_F(ApplicationDiscoveryTest, FallsBackToTheClientListThenToMappedTopLevelWindows)
{
    const auto a = x.app("First", "one", "One", 200);
    const auto b = x.app("Second", "two", "Two", 201);
    // This list is taken in its own order, not reversed as the stacking list is: a comes first in
    // both the list and the result.
    x.setClientList({ a, b });
    x.sync();
    EXPECT_EQ(getApplications(), ApplicationList({ entry(a, "One - First"), entry(b, "Two - Second") }));

    // No window manager: the mapped top-level windows, top first.
    x.removeWindowManagerLists();
    // New windows are placed on top of their siblings, so upper lies over lower and is expected
    // first. The windows a and b still exist but were never mapped, so they drop out; popup is
    // mapped, but its override-redirect flag keeps it out.
    const auto lower = x.create(true);
    x.setNetName(lower, "Lower");
    x.setClass(lower, "low", "Low");
    x.setPid(lower, 202);
    const auto upper = x.create(true);
    x.setNetName(upper, "Upper");
    x.setClass(upper, "up", "Up");
    x.setPid(upper, 203);
    const auto popup = x.create(true, true);
    x.setNetName(popup, "Popup");
    x.setClass(popup, "pop", "Pop");
    x.setPid(popup, 204);
    x.sync();
    const ApplicationList found = getApplications();
    // Names that start with their owner's name stand alone.
    EXPECT_EQ(found, ApplicationList({ entry(upper, "Upper"), entry(lower, "Lower") })) << describe(found);

    // A window manager that manages no window yet.
    x.setStacking({});
    x.sync();
    EXPECT_TRUE(getApplications().isEmpty());
}

TEST_F(ApplicationDiscoveryTest, ListingKeepsWindowsOfferedBeforeWhileTheyExist)
{
    const auto a = x.app("Alpha", "alpha", "Alpha", 300);
    const auto b = x.app("Beta", "beta", "Beta", 301);
    x.setStacking({ a, b });
    x.sync();

    ApplicationList previous;
    // previous goes in as the last result and comes out as the new one, so the same variable has
    // to be passed to every later call.
    QList<VideoDeviceInfo::Data> devices = listApplicationDevices(previous);
    ASSERT_EQ(devices.size(), 2);
    EXPECT_EQ(devices[0].index, b);
    EXPECT_EQ(devices[0].type, VideoDeviceInfo::Application);
    EXPECT_EQ(devices[0].name, "Beta");
    EXPECT_EQ(devices[0].uniqueName, QString::number(b));
    EXPECT_EQ(devices[0].orientation, 0);
    EXPECT_EQ(devices[0].position, CameraPosition::Unspecified);
    EXPECT_EQ(devices[1].uniqueName, QString::number(a));
    EXPECT_EQ(previous, ApplicationList({ entry(b, "Beta"), entry(a, "Alpha") }));

    // Beta is no longer offered by the discovery (now a dock) but still exists.
    x.setTypes(b, { "_NET_WM_WINDOW_TYPE_DOCK" });
    x.setNetName(a, "Second Look");
    x.sync();
    devices = listApplicationDevices(previous);
    // Found windows come first with their current names; the kept one follows with the name it had
    // before.
    EXPECT_EQ(previous, ApplicationList({ entry(a, "Alpha - Second Look"), entry(b, "Beta") })) << describe(previous);
    ASSERT_EQ(devices.size(), 2);

    // Once closed it goes.
    x.destroy(b);
    x.sync();
    devices = listApplicationDevices(previous);
    EXPECT_EQ(previous, ApplicationList({ entry(a, "Alpha - Second Look") }));
    EXPECT_EQ(devices.size(), 1);
    EXPECT_TRUE(isWindowClosed(b));
    EXPECT_FALSE(isWindowClosed(a));
    // Neither value can be a window: 0 is never a window id, and 1 << 40 does not fit into the 32
    // bits of an id and would turn into 0 if cut down.
    EXPECT_TRUE(isWindowClosed(0));
    EXPECT_TRUE(isWindowClosed(VideoDeviceInfo::IndexT(1) << 40));
    EXPECT_TRUE(applicationCaptureSupported());
}

TEST(ApplicationDiscoveryWithoutDisplay, ListsNothingAndSaysSoOnce)
{
    // The variable belongs to the whole process, so the old value is kept and put back at the end
    // for the tests that run later.
    const QByteArray display = qgetenv("DISPLAY");
    qputenv("DISPLAY", ":4987");
    LogCapture log;
    EXPECT_TRUE(getApplications().isEmpty());
    // Without a display an entry from before is not kept, since nothing can show that its window
    // still exists.
    ApplicationList previous { { 42, "Kept" } };
    EXPECT_TRUE(listApplicationDevices(previous).isEmpty());
    EXPECT_TRUE(previous.isEmpty());
    EXPECT_TRUE(isWindowClosed(42));
    const auto records = log.withMessage("no x display, no application windows to share");
    // Three calls ran without a display, but the message must appear once and not at every
    // listing.
    ASSERT_EQ(records.size(), 1u) << describe(log.records());
    EXPECT_EQ(records[0].level, flog::INFO);
    EXPECT_EQ(records[0].field("display"), ":4987");
    qputenv("DISPLAY", display);
}
