#include "window_desktop_hints.h"

#include <QGuiApplication>
#include <QWindow>

// clang-format off
// X11 headers last: they define macros that clash with other names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
// clang-format on

namespace windowDesktopHints {

namespace {

    constexpr long allDesktops = 0xFFFFFFFF;
    constexpr long netWmStateAdd = 1;

    void sendToWindowManager(Display* display, Window window, Atom type, long first, long second)
    {
        XEvent event {};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = type;
        event.xclient.format = 32;
        event.xclient.data.l[0] = first;
        event.xclient.data.l[1] = second;
        event.xclient.data.l[3] = 1; // source: a normal application
        XSendEvent(
            display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    }

    bool hasAtom(Display* display, Window window, Atom property, Atom wanted)
    {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long remaining = 0;
        unsigned char* data = nullptr;
        bool found = false;
        if (XGetWindowProperty(
                display, window, property, 0, 1024, False, XA_ATOM, &type, &format, &count, &remaining, &data)
                == Success
            && data) {
            const auto* atoms = reinterpret_cast<const Atom*>(data);
            for (unsigned long i = 0; i < count && !found; ++i)
                found = atoms[i] == wanted;
        }
        if (data)
            XFree(data);
        return found;
    }

} // namespace

void showOnAllDesktops(QWindow* window)
{
    if (!window || QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11 ? x11->display() : nullptr;
    if (!display)
        return;
    const auto id = static_cast<Window>(window->winId());
    const Atom state = XInternAtom(display, "_NET_WM_STATE", False);
    const Atom sticky = XInternAtom(display, "_NET_WM_STATE_STICKY", False);
    const Atom desktop = XInternAtom(display, "_NET_WM_DESKTOP", False);

    // An unmapped window carries its wishes as properties, which the window
    // manager reads when the window is mapped (and drops when it is withdrawn,
    // hence this runs at every show); a mapped one is managed, so the window
    // manager is asked.
    if (!hasAtom(display, id, state, sticky))
        XChangeProperty(
            display, id, state, XA_ATOM, 32, PropModeAppend, reinterpret_cast<const unsigned char*>(&sticky), 1);
    const long everyDesktop = allDesktops;
    XChangeProperty(display, id, desktop, XA_CARDINAL, 32, PropModeReplace,
        reinterpret_cast<const unsigned char*>(&everyDesktop), 1);
    if (window->isExposed()) {
        sendToWindowManager(display, id, state, netWmStateAdd, static_cast<long>(sticky));
        sendToWindowManager(display, id, desktop, allDesktops, 0);
    }
    XFlush(display);
}

void setTransparentForInput(QWindow* window, bool on)
{
    if (window)
        window->setFlag(Qt::WindowTransparentForInput, on);
}

} // namespace windowDesktopHints
