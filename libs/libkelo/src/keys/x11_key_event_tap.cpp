#include "keys/x11_key_event_tap.h"

#include "flog.h"

#include <QGuiApplication>
#include <QMetaObject>
#include <QSet>
#include <QSocketNotifier>
#include <QtGlobal>
#include <mutex>
#include <utility>

// clang-format off
// X11 headers last: they define macros that clash with Qt's names.
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/keysym.h>
// clang-format on

namespace {

// Connections of the taps. Xlib's handler for a broken connection is global
// and exits the process by default; ours returns for these connections, so
// that their own handler marks the tap as lost instead, and passes the others
// on to the handler installed before.
std::mutex s_displaysMutex;
QSet<Display*> s_displays;
XIOErrorHandler s_previousIOErrorHandler = nullptr;

int ioErrorHandler(Display* display)
{
    {
        std::lock_guard lock(s_displaysMutex);
        if (s_displays.contains(display))
            return 0;
    }
    return s_previousIOErrorHandler ? s_previousIOErrorHandler(display) : 0;
}

void addDisplay(Display* display)
{
    static std::once_flag installed;
    std::call_once(installed, [] { s_previousIOErrorHandler = XSetIOErrorHandler(ioErrorHandler); });
    std::lock_guard lock(s_displaysMutex);
    s_displays.insert(display);
}

void removeDisplay(Display* display)
{
    std::lock_guard lock(s_displaysMutex);
    s_displays.remove(display);
}

bool isWaylandSession()
{
    if (qEnvironmentVariable("XDG_SESSION_TYPE").compare(QLatin1String("wayland"), Qt::CaseInsensitive) == 0)
        return true;
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return true;
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance())
        && QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// Letter and digit keys by their Linux input code (X key code - 8).
constexpr std::pair<int, int> kKeyPositions[] = {
    { 2, Qt::Key_1 },
    { 3, Qt::Key_2 },
    { 4, Qt::Key_3 },
    { 5, Qt::Key_4 },
    { 6, Qt::Key_5 },
    { 7, Qt::Key_6 },
    { 8, Qt::Key_7 },
    { 9, Qt::Key_8 },
    { 10, Qt::Key_9 },
    { 11, Qt::Key_0 },
    { 16, Qt::Key_Q },
    { 17, Qt::Key_W },
    { 18, Qt::Key_E },
    { 19, Qt::Key_R },
    { 20, Qt::Key_T },
    { 21, Qt::Key_Y },
    { 22, Qt::Key_U },
    { 23, Qt::Key_I },
    { 24, Qt::Key_O },
    { 25, Qt::Key_P },
    { 30, Qt::Key_A },
    { 31, Qt::Key_S },
    { 32, Qt::Key_D },
    { 33, Qt::Key_F },
    { 34, Qt::Key_G },
    { 35, Qt::Key_H },
    { 36, Qt::Key_J },
    { 37, Qt::Key_K },
    { 38, Qt::Key_L },
    { 44, Qt::Key_Z },
    { 45, Qt::Key_X },
    { 46, Qt::Key_C },
    { 47, Qt::Key_V },
    { 48, Qt::Key_B },
    { 49, Qt::Key_N },
    { 50, Qt::Key_M },
};

constexpr int kKeycodeOffset = 8;

} // namespace

int X11KeyEventTap::qtKeyForKeysym(unsigned long keysym)
{
    if (keysym >= XK_a && keysym <= XK_z)
        return Qt::Key_A + int(keysym - XK_a);
    if (keysym >= XK_A && keysym <= XK_Z)
        return Qt::Key_A + int(keysym - XK_A);
    if (keysym >= XK_0 && keysym <= XK_9)
        return Qt::Key_0 + int(keysym - XK_0);
    if (keysym >= XK_F1 && keysym <= XK_F20)
        return Qt::Key_F1 + int(keysym - XK_F1);
    switch (keysym) {
    // The Return key is reported as Enter on every platform of the client, so
    // recorded combinations mean the same everywhere.
    case XK_Return:
    case XK_KP_Enter:
    case XK_ISO_Enter:
        return Qt::Key_Enter;
    case XK_BackSpace:
        return Qt::Key_Backspace;
    case XK_space:
        return Qt::Key_Space;
    case XK_Tab:
    case XK_ISO_Left_Tab:
        return Qt::Key_Tab;
    case XK_Escape:
        return Qt::Key_Escape;
    case XK_Up:
        return Qt::Key_Up;
    case XK_Down:
        return Qt::Key_Down;
    case XK_Left:
        return Qt::Key_Left;
    case XK_Right:
        return Qt::Key_Right;
    case XK_Insert:
        return Qt::Key_Insert;
    case XK_Delete:
        return Qt::Key_Delete;
    case XK_Home:
        return Qt::Key_Home;
    case XK_End:
        return Qt::Key_End;
    case XK_Prior:
        return Qt::Key_PageUp;
    case XK_Next:
        return Qt::Key_PageDown;
    case XK_Shift_L:
    case XK_Shift_R:
        return Qt::Key_Shift;
    case XK_Control_L:
    case XK_Control_R:
        return Qt::Key_Control;
    case XK_Alt_L:
    case XK_Alt_R:
        return Qt::Key_Alt;
    case XK_Super_L:
    case XK_Super_R:
    case XK_Meta_L:
    case XK_Meta_R:
        return Qt::Key_Meta;
    default:
        return 0;
    }
}

int X11KeyEventTap::qtKeyForKeycode(int keycode, const QList<unsigned long>& keysyms)
{
    for (const unsigned long keysym : keysyms) {
        if (const int key = qtKeyForKeysym(keysym))
            return key;
    }
    for (const auto& [code, key] : kKeyPositions) {
        if (code + kKeycodeOffset == keycode)
            return key;
    }
    return 0;
}

quint64 X11KeyEventTap::modifierFlagForKey(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Shift:
        return ShiftFlag;
    case Qt::Key_Control:
        return ControlFlag;
    case Qt::Key_Alt:
        return AltFlag;
    case Qt::Key_Meta:
        return MetaFlag;
    default:
        return 0;
    }
}

std::unique_ptr<KeyEventTap> X11KeyEventTap::create(Kinds kinds, Handler handler, QString* error)
{
    auto fail = [error](const char* reason) {
        if (error)
            *error = QString::fromLatin1(reason);
        return std::unique_ptr<KeyEventTap>();
    };
    if (isWaylandSession())
        return fail("a Wayland session offers no global key access");
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return fail("no X display");

    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return fail("cannot connect to the X display");
    int xiOpcode = 0;
    int firstEvent = 0;
    int firstError = 0;
    int major = 2;
    int minor = 2;
    // Since XInput 2.1 raw events reach every client that selects them.
    if (!XQueryExtension(display, "XInputExtension", &xiOpcode, &firstEvent, &firstError)
        || XIQueryVersion(display, &major, &minor) != Success || major < 2 || (major == 2 && minor < 1)) {
        XCloseDisplay(display);
        return fail("the X server lacks XInput 2.1");
    }
    return std::unique_ptr<KeyEventTap>(new X11KeyEventTap(display, xiOpcode, kinds, std::move(handler)));
}

X11KeyEventTap::X11KeyEventTap(Display* display, int xiOpcode, Kinds kinds, Handler handler)
    : m_display(display)
    , m_xiOpcode(xiOpcode)
    , m_kinds(kinds)
    , m_handler(std::move(handler))
{
    addDisplay(m_display);
    XSetIOErrorExitHandler(m_display, &X11KeyEventTap::connectionLostHandler, this);
    loadKeymap();
    m_notifier = new QSocketNotifier(ConnectionNumber(m_display), QSocketNotifier::Read);
    m_notifier->setEnabled(false);
    connect(m_notifier, &QSocketNotifier::activated, this, &X11KeyEventTap::readEvents);
}

X11KeyEventTap::~X11KeyEventTap()
{
    *m_alive = false;
    m_notifier->setEnabled(false);
    if (m_dispatchDepth > 0)
        m_notifier->deleteLater(); // destroyed from within its own signal
    else
        delete m_notifier;
    XCloseDisplay(m_display);
    removeDisplay(m_display);
}

bool X11KeyEventTap::setEnabled(bool enabled)
{
    if (m_lost)
        return false;
    if (enabled == m_enabled)
        return m_enabled;

    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    if (enabled) {
        XISetMask(bits, XI_RawKeyPress);
        XISetMask(bits, XI_RawKeyRelease);
    }
    XIEventMask mask;
    mask.deviceid = XIAllMasterDevices;
    mask.mask_len = sizeof(bits);
    mask.mask = bits;
    XISelectEvents(m_display, DefaultRootWindow(m_display), &mask, 1);
    if (enabled)
        seedHeldModifiers(); // a round trip, so the selection is in place afterwards
    else
        XFlush(m_display);
    if (m_lost)
        return false;

    m_enabled = enabled;
    m_notifier->setEnabled(enabled);
    // Events read during the round trip wait in Xlib's queue, not on the socket.
    if (enabled)
        QMetaObject::invokeMethod(this, &X11KeyEventTap::readEvents, Qt::QueuedConnection);
    return m_enabled;
}

void X11KeyEventTap::loadKeymap()
{
    int minKeycode = 0;
    int maxKeycode = 0;
    XDisplayKeycodes(m_display, &minKeycode, &maxKeycode);
    int perKeycode = 0;
    KeySym* keysyms = XGetKeyboardMapping(m_display, KeyCode(minKeycode), maxKeycode - minKeycode + 1, &perKeycode);
    m_keymap.fill(0);
    if (!keysyms)
        return;
    for (int keycode = minKeycode; keycode <= maxKeycode && keycode < int(m_keymap.size()); ++keycode) {
        const KeySym* row = keysyms + (keycode - minKeycode) * perKeycode;
        QList<unsigned long> columns;
        for (int column = 0; column < perKeycode; ++column) {
            if (row[column] != NoSymbol)
                columns.append(row[column]);
        }
        m_keymap[keycode] = qtKeyForKeycode(keycode, columns);
    }
    XFree(keysyms);
}

// Modifiers already held when the tap is enabled count as held, so the first
// modifier change carries every held modifier.
void X11KeyEventTap::seedHeldModifiers()
{
    char keys[32] = {};
    XQueryKeymap(m_display, keys);
    m_heldModifiers.reset();
    for (int keycode = 0; keycode < int(m_keymap.size()); ++keycode) {
        if ((keys[keycode / 8] & (1 << (keycode % 8))) && modifierFlagForKey(m_keymap[keycode]))
            m_heldModifiers.set(keycode);
    }
}

void X11KeyEventTap::readEvents()
{
    const std::shared_ptr<bool> alive = m_alive;
    ++m_dispatchDepth;
    while (!m_lost && XPending(m_display) > 0) {
        XEvent event;
        XNextEvent(m_display, &event);
        if (event.type == MappingNotify) {
            XRefreshKeyboardMapping(&event.xmapping);
            loadKeymap();
            continue;
        }
        if (event.type != GenericEvent || event.xcookie.extension != m_xiOpcode)
            continue;
        if (!XGetEventData(m_display, &event.xcookie))
            continue;
        const int evtype = event.xcookie.evtype;
        const int keycode = static_cast<XIRawEvent*>(event.xcookie.data)->detail;
        XFreeEventData(m_display, &event.xcookie);
        if (!m_enabled || (evtype != XI_RawKeyPress && evtype != XI_RawKeyRelease))
            continue;
        if (!handleRawKey(keycode, evtype == XI_RawKeyPress))
            return; // destroyed by the handler
    }
    if (m_lost) {
        onConnectionLost();
        if (!*alive)
            return;
    }
    --m_dispatchDepth;
}

bool X11KeyEventTap::handleRawKey(int keycode, bool isPress)
{
    if (keycode < 0 || keycode >= int(m_keymap.size()))
        return true;
    const int key = m_keymap[keycode];
    if (key == 0)
        return true;
    if (modifierFlagForKey(key)) {
        m_heldModifiers.set(keycode, isPress);
        quint64 flags = 0;
        for (int code = 0; code < int(m_keymap.size()); ++code) {
            if (m_heldModifiers.test(code))
                flags |= modifierFlagForKey(m_keymap[code]);
        }
        return !m_kinds.testFlag(FlagsChanged) || deliver({ FlagsChanged, 0, flags });
    }
    const Kind kind = isPress ? KeyDown : KeyUp;
    return !m_kinds.testFlag(kind) || deliver({ kind, key, 0 });
}

bool X11KeyEventTap::deliver(const Event& event)
{
    if (!m_handler)
        return true;
    const std::shared_ptr<bool> alive = m_alive;
    m_handler(event);
    return *alive;
}

void X11KeyEventTap::connectionLostHandler(Display*, void* tap)
{
    // Called from inside an Xlib call; the tap reacts once that call returns.
    static_cast<X11KeyEventTap*>(tap)->m_lost = true;
}

void X11KeyEventTap::onConnectionLost()
{
    m_notifier->setEnabled(false);
    const bool wasEnabled = m_enabled;
    m_enabled = false;
    FLOG_WARNING << "lost the connection of the key event tap to the X display" << flog::makeField("obj", this);
    if (wasEnabled)
        deliver({ Disabled, 0, 0 });
}
