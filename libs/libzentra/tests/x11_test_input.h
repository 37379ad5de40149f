// What the library's X11 tests ask of the X server directly: window
// properties, and pointer motion and clicks injected through XTest; and a
// plain window below the library's windows that counts the presses it gets.
#pragma once

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPoint>
#include <QRasterWindow>
#include <QWindow>
#include <vector>

// clang-format off
// X11 headers last: they define macros that clash with other names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
// clang-format on

inline Display* x11Display() { return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->display(); }

inline Window x11Id(QWindow& window) { return static_cast<Window>(window.winId()); }

// The 32-bit items of property |name| of |window|.
inline std::vector<unsigned long> x11Property(Window window, const char* name, Atom type)
{
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> values;
    if (XGetWindowProperty(x11Display(), window, XInternAtom(x11Display(), name, False), 0, 64, False, type,
            &actualType, &format, &count, &remaining, &data)
            == Success
        && data) {
        // Xlib hands 32-bit items over as longs, sign-extended.
        const auto* items = reinterpret_cast<const unsigned long*>(data);
        for (unsigned long i = 0; i < count; ++i)
            values.push_back(items[i] & 0xFFFFFFFFUL);
    }
    if (data)
        XFree(data);
    return values;
}

inline void pointerTo(const QPoint& position)
{
    XTestFakeMotionEvent(x11Display(), -1, position.x(), position.y(), CurrentTime);
    XFlush(x11Display());
}

inline void clickAt(const QPoint& position)
{
    pointerTo(position);
    XTestFakeButtonEvent(x11Display(), 1, True, CurrentTime);
    XTestFakeButtonEvent(x11Display(), 1, False, CurrentTime);
    XFlush(x11Display());
}

class Backdrop : public QRasterWindow {
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

class PressCounter : public QObject {
public:
    int presses = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            ++presses;
        return false;
    }
};
