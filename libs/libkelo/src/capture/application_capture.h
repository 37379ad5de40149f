// Base of the capture of one application window: the window's number, the
// cursor setting and whether the pointer should travel beside the picture.
// Subclasses grab the picture.
#pragma once

#include "capture/capture_device_base.h"
#include "capture/video_device_info.h"

class ApplicationCapture : public CaptureDeviceBase {
    Q_OBJECT

public:
    // Starts the capture timer.
    ApplicationCapture(VideoDeviceInfo::IndexT windowId, bool drawCursor);

    VideoDeviceInfo::IndexT windowId() const { return m_windowId; }
    bool drawCursor() const { return m_drawCursor; }

signals:
    void enableUserInputCapture(bool enable);

public slots:
    void setDrawCursor(bool drawCursor);
    void onStatusChanged(CaptureDeviceBase::Status status);

private:
    VideoDeviceInfo::IndexT m_windowId;
    bool m_drawCursor;
};
