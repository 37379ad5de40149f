// The test's own client of the X server under Xvfb: plain-coloured windows it
// maps where it wants, the root's background, a solid pointer picture, and
// pointer moves through the test extension, as a user and other programs
// would make them.
#pragma once

#include "capture/capture_device_base.h"
#include "capture/video_capture.h"
#include "capture/video_device_info.h"
#include "video/video_data_converter.h"

#include <QByteArray>
#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QTest>
#include <QThread>
#include <QVideoFrame>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

class X11TestDisplay {
public:
    X11TestDisplay()
    {
        int screenNumber = 0;
        c = xcb_connect(nullptr, &screenNumber);
        if (xcb_connection_has_error(c))
            return;
        auto it = xcb_setup_roots_iterator(xcb_get_setup(c));
        for (int i = 0; i < screenNumber; ++i)
            xcb_screen_next(&it);
        screen = it.data;
        root = screen->root;
    }
    ~X11TestDisplay()
    {
        if (!screen) {
            xcb_disconnect(c);
            return;
        }
        for (xcb_window_t w : created)
            xcb_destroy_window(c, w);
        const uint32_t none[] = { XCB_NONE };
        xcb_change_window_attributes(c, root, XCB_CW_CURSOR, none);
        if (cursor)
            xcb_free_cursor(c, cursor);
        sync();
        xcb_disconnect(c);
    }

    bool connected() const { return screen != nullptr; }
    QRect rootRect() const { return QRect(0, 0, screen->width_in_pixels, screen->height_in_pixels); }

    static uint32_t pixel(QColor color) { return color.rgb() & 0xffffff; }

    xcb_atom_t atom(const char* name)
    {
        auto* reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr);
        const xcb_atom_t a = reply->atom;
        free(reply);
        return a;
    }

    // A mapped window painted |color| by the server. Without a window
    // manager it is placed where asked and stacked on top.
    xcb_window_t window(QRect rect, QColor color, uint32_t pid = 0, bool overrideRedirect = false)
    {
        const xcb_window_t w = xcb_generate_id(c);
        const uint32_t values[] = { pixel(color), overrideRedirect ? 1u : 0u };
        xcb_create_window(c, XCB_COPY_FROM_PARENT, w, root, int16_t(rect.x()), int16_t(rect.y()),
            uint16_t(rect.width()), uint16_t(rect.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
            XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
        if (pid)
            setPid(w, pid);
        xcb_map_window(c, w);
        created.push_back(w);
        sync();
        return w;
    }

    void setPid(xcb_window_t w, uint32_t pid)
    {
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, atom("_NET_WM_PID"), XCB_ATOM_CARDINAL, 32, 1, &pid);
    }
    void setName(xcb_window_t w, const QByteArray& name)
    {
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, atom("_NET_WM_NAME"), atom("UTF8_STRING"), 8,
            uint32_t(name.size()), name.constData());
        const QByteArray cls = name + '\0' + name + '\0';
        xcb_change_property(
            c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, uint32_t(cls.size()), cls.constData());
    }
    // The window manager's stacking list, bottom to top.
    void setStacking(const std::vector<xcb_window_t>& bottomToTop)
    {
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, root, atom("_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW, 32,
            uint32_t(bottomToTop.size()), bottomToTop.data());
    }
    void clearStacking() { xcb_delete_property(c, root, atom("_NET_CLIENT_LIST_STACKING")); }

    void move(xcb_window_t w, QPoint to)
    {
        const uint32_t values[] = { uint32_t(to.x()), uint32_t(to.y()) };
        xcb_configure_window(c, w, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
        sync();
    }
    void raise(xcb_window_t w)
    {
        const uint32_t values[] = { XCB_STACK_MODE_ABOVE };
        xcb_configure_window(c, w, XCB_CONFIG_WINDOW_STACK_MODE, values);
        sync();
    }
    void unmap(xcb_window_t w)
    {
        xcb_unmap_window(c, w);
        sync();
    }
    void destroy(xcb_window_t w)
    {
        xcb_destroy_window(c, w);
        std::erase(created, w);
        sync();
    }

    // Paints the whole root window |color|.
    void fillRoot(QColor color)
    {
        const uint32_t values[] = { pixel(color) };
        xcb_change_window_attributes(c, root, XCB_CW_BACK_PIXEL, values);
        xcb_clear_area(c, 0, root, 0, 0, 0, 0);
        sync();
    }

    // A pointer picture of |size| all in |color| with its hot spot at
    // |hotSpot|, shown over the root and every window of the test.
    void setSolidCursor(QColor color, int size = 16, QPoint hotSpot = QPoint(8, 8))
    {
        const xcb_pixmap_t bits = xcb_generate_id(c);
        xcb_create_pixmap(c, 1, bits, root, uint16_t(size), uint16_t(size));
        const xcb_gcontext_t gc = xcb_generate_id(c);
        const uint32_t one[] = { 1 };
        xcb_create_gc(c, gc, bits, XCB_GC_FOREGROUND, one);
        const xcb_rectangle_t all { 0, 0, uint16_t(size), uint16_t(size) };
        xcb_poly_fill_rectangle(c, bits, gc, 1, &all);
        if (cursor)
            xcb_free_cursor(c, cursor);
        cursor = xcb_generate_id(c);
        xcb_create_cursor(c, cursor, bits, bits, uint16_t(color.red() * 257), uint16_t(color.green() * 257),
            uint16_t(color.blue() * 257), 0, 0, 0, uint16_t(hotSpot.x()), uint16_t(hotSpot.y()));
        xcb_free_gc(c, gc);
        xcb_free_pixmap(c, bits);
        const uint32_t values[] = { cursor };
        xcb_change_window_attributes(c, root, XCB_CW_CURSOR, values);
        sync();
    }

    // Moves the pointer as a mouse would (test extension).
    void movePointer(QPoint to)
    {
        xcb_test_fake_input(c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root, int16_t(to.x()), int16_t(to.y()), 0);
        sync();
    }

    // Waits until the server has handled every request sent so far.
    void sync() { free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)); }

    xcb_connection_t* c = nullptr;
    xcb_screen_t* screen = nullptr;
    xcb_window_t root = 0;
    xcb_cursor_t cursor = 0;
    std::vector<xcb_window_t> created;
};

// Whether |actual| is |expected| give or take what a trip through YUV 4:2:0
// changes.
inline bool nearColor(QColor actual, QColor expected, int tolerance = 24)
{
    return std::abs(actual.red() - expected.red()) <= tolerance
        && std::abs(actual.green() - expected.green()) <= tolerance
        && std::abs(actual.blue() - expected.blue()) <= tolerance;
}

// A frame's picture, converted on the CPU (Qt's own conversion would bring up
// OpenGL on this platform).
inline QImage imageOf(const QVideoFrame& frame)
{
    VideoDataConverter converter;
    converter.convertFrom(frame);
    return converter.toImage();
}

// One tick of |device|: its picture read back from the converter, or null
// when the tick gave no frame.
inline QImage tick(CaptureDeviceBase& device, bool* delivered = nullptr)
{
    VideoDataConverter converter;
    const bool ok = device.captureFrame(converter);
    if (delivered)
        *delivered = ok;
    return ok ? converter.toImage() : QImage();
}

// The record of the screen region entry of the device list.
inline VideoDeviceInfo::Data regionDevice()
{
    VideoDeviceInfo::Data data;
    data.type = VideoDeviceInfo::Region;
    data.name = QStringLiteral("Region");
    data.uniqueName = QStringLiteral("region");
    return data;
}

// Ends the element's device and waits until it is gone from its capture
// thread, the capture thread has finished and been deleted (its end posts
// that deletion to this thread, which must not be ending by then), and what
// the device left for this thread to delete (the screen layout watcher) is
// deleted too, so that nothing of it outlives the test.
inline bool endCapture(VideoCapture& capture)
{
    CaptureDeviceBase* device = capture.captureDevice();
    if (!device) {
        capture.setDevice(nullptr);
        return true;
    }
    auto gone = std::make_shared<std::atomic<bool>>(false);
    QObject::connect(device, &QObject::destroyed, [gone] { gone->store(true); });
    // The thread deletes itself once finished (the deletion runs here); its
    // destructor waits for it to have finished.
    const QPointer<QThread> thread = device->thread();
    capture.setDevice(nullptr);
    const bool ended = QTest::qWaitFor([&] { return gone->load() && thread.isNull(); }, 5000);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ended;
}
