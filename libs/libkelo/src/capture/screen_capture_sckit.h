// One whole screen through the desktop's screen-capture service, with the
// border of the screen-share frame cut off on every side. The screen is the
// one at the given index of the application's screen list; the portal's
// stream whose monitor lies where that screen lies is captured. The screen
// layout is read on the interface thread when the device is built and
// whenever the screens change.
#pragma once

#include "capture/screen_capture_sckit_base.h"
#include "capture/screen_layout.h"

#include <QRectF>

class ScreenLayoutWatcher;

class ScreenCaptureSCKit : public ScreenCaptureSCKitBase {
    Q_OBJECT

public:
    // Throws flog::exception "invalid screenId passed" for a negative id.
    ScreenCaptureSCKit(int screenId, bool drawCursor, bool captureAudio, int screenFrameWidth);
    ~ScreenCaptureSCKit() override;

    int screenId() const { return m_screenId; }
    int screenFrameWidth() const { return m_screenFrameWidth; }
    QRectF displayFrame() const { return m_displayFrame; }
    const ScreenLayout& screenLayout() const { return m_layout; }

public slots:
    void setScreenLayout(ScreenLayout layout);

protected:
    bool configureFilter(SCContentFilter& filter, const ScreenCastContent& content) override;
    bool configureStreamConfig(SCStreamConfiguration& config) override;
    void setScreenIdValue(int screenId) { m_screenId = screenId; }

private:
    QRectF m_displayFrame;
    int m_screenId;
    int m_screenFrameWidth;
    ScreenLayout m_layout;
    ScreenLayoutWatcher* m_layoutWatcher;
};
