// Captures one whole screen, or (QtRegionCapture) a free rectangle of the
// desktop, by reading the root window of the X server once per capture tick,
// and can draw the pointer into each picture. Rectangles are in the desktop's
// device-independent pixels; the screen layout that maps them to root-window
// pixels is read on the interface thread when the device is built and
// whenever the screens change. The X connection is opened on the capture
// thread at the first tick. With sound on, the other programs' sound goes out
// beside the pictures (audioDataOut, on the capture thread).
#pragma once

#include "audio/audio_data.h"
#include "capture/capture_device_base.h"
#include "capture/screen_layout.h"
#include "capture/x11_screen_grabber.h"

#include <QRect>
#include <memory>

class MouseCursorManager;
class ScreenAudioCapture;
class ScreenLayoutWatcher;

class QtScreenCapture : public CaptureDeviceBase {
    Q_OBJECT

public:
    // Throws flog::exception "invalid screen index" for an index outside the
    // application's screen list.
    QtScreenCapture(int screenIndex, bool drawCursor, int screenFrameWidth, bool captureAudio = false);
    ~QtScreenCapture() override;

    // The desktop rectangle to grab: the screen less the border frame.
    virtual QRect captureGeometry() const;
    bool captureFrame(VideoDataConverter& capturedData) override;
    // Grabs desktop rectangle |rect|; a null picture when no screen lies
    // under it or the server refuses.
    ScreenPicture captureFrameX11(QRect rect);

    bool drawCursor() const { return m_drawCursor; }
    int screenFrameWidth() const { return m_screenFrameWidth; }
    const ScreenLayout& screenLayout() const { return m_layout; }
    // The grabber once the first tick has opened it (tests, benchmarks).
    X11ScreenGrabber* grabber() const { return m_grabber.get(); }
    ScreenAudioCapture* sound() const { return m_sound; }

signals:
    void enableUserInputCapture(bool enable);
    void audioDataOut(AudioData data);

public slots:
    void setDrawCursor(bool draw);
    void setAudioCaptureEnabled(bool enabled);
    void setAudioCapturePaused(bool paused);
    void onStatusChanged(CaptureDeviceBase::Status status);
    void setScreenLayout(ScreenLayout layout);

protected:
    const QScreen* screen() const { return m_screen; }
    void setScreenPointer(const QScreen* screen) { m_screen = screen; }
    // The layout entry of the captured screen; none once it is gone.
    const ScreenArea* screenArea() const;

private:
    // The grabber, opened on first use; null when capture cannot work here
    // (then the device has stopped with an error).
    X11ScreenGrabber* openGrabber();
    void drawPointer(ScreenPicture& picture);

    MouseCursorManager* m_cursorManager;
    ScreenAudioCapture* m_sound;
    bool m_drawCursor;
    const QScreen* m_screen;
    int m_screenFrameWidth;
    ScreenLayout m_layout;
    ScreenLayoutWatcher* m_layoutWatcher;
    std::unique_ptr<X11ScreenGrabber> m_grabber;
    bool m_grabberFailed = false;
};
