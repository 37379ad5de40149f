// Draws the pointer into captured pictures. The cursor picture and its hot
// spot come from the X server (in its own pixels), so the cursor is drawn at
// native size; a capture device owns one as its child and uses it on its
// capture thread.
#pragma once

#include "capture/capture_device_base.h"
#include "capture/x11_screen_grabber.h"

#include <QImage>
#include <QObject>
#include <QPoint>
#include <optional>

class MouseCursorManager : public QObject {
    Q_OBJECT

public:
    explicit MouseCursorManager(QObject* parent = nullptr);

    // Paints |cursor| into |image| with its hot spot at |position| (the
    // image's pixels). |scale| multiplies the hot spot and the cursor
    // picture's size (1.0 draws it as the server has it).
    void drawCursorOnImage(QImage& image, QPoint position, const X11ScreenGrabber::Cursor& cursor, double scale);
};

// Whether the pointer should travel beside the picture when a device that
// draws the cursor or not reaches |status|: not once stopped, yes once
// capturing without the cursor drawn; none when nothing is to be said.
std::optional<bool> userInputCaptureOnStatus(CaptureDeviceBase::Status status, bool drawCursor);
