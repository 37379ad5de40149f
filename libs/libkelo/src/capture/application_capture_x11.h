// Captures one application window on X11 from the window's own content, kept
// off screen by the compositing extension, so windows of other programs
// lying over it are left out. Windows of the same program above it (menus,
// dialogs, pop-ups) are drawn in at their places, up to the first other
// shareable window of the same program above it: that one and everything in
// front of it stay out. The window list is read afresh on every tick, and a
// closed window stops the device. With sound on, the sound of the window's
// program and of the programs it started goes out beside the pictures.
#pragma once

#include "audio/audio_data.h"
#include "capture/application_capture.h"
#include "capture/x11_screen_grabber.h"

#include <QSet>
#include <memory>

class MouseCursorManager;
class ScreenAudioCapture;

class ApplicationCaptureX11 : public ApplicationCapture {
    Q_OBJECT

public:
    ApplicationCaptureX11(VideoDeviceInfo::IndexT windowId, bool drawCursor, bool captureAudio = false);
    ~ApplicationCaptureX11() override;

    bool captureFrame(VideoDataConverter& capturedData) override;
    ScreenAudioCapture* sound() const { return m_sound; }

signals:
    void audioDataOut(AudioData data);

public slots:
    void setAudioCaptureEnabled(bool enabled);
    void setAudioCapturePaused(bool paused);

private:
    struct Placed {
        uint32_t window = 0;
        QRect rect; // in root-window pixels
        int depth = 0;
    };
    X11ScreenGrabber* openGrabber();
    // The window's place on the root window and its depth; none on an error
    // reply (gone or unmapped).
    std::optional<Placed> place(uint32_t window);
    // The windows of the same program to draw over the target, bottom to top.
    std::vector<Placed> sameProgramWindowsAbove(uint32_t target, uint32_t pid);
    uint32_t windowPid(uint32_t window);
    uint32_t atom(const char* name);
    // The window's own content of |rect| (window pixels), redirected off
    // screen on first use.
    QImage windowContent(const Placed& window, QRect rect);

    MouseCursorManager* m_cursorManager;
    ScreenAudioCapture* m_sound;
    std::unique_ptr<X11ScreenGrabber> m_grabber;
    bool m_grabberFailed = false;
    bool m_compositeAvailable = false;
    uint32_t m_pidAtom = 0;
    QSet<uint32_t> m_redirected;
};
