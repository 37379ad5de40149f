/*
 * Turns status changes into requests to switch user input capture, sent only when
 * userInputCaptureOnStatus() gives a value.
 */
#include "capture/application_capture.h"

#include "capture/mouse_cursor_manager.h"

ApplicationCapture::ApplicationCapture(VideoDeviceInfo::IndexT windowId, bool drawCursor)
    : CaptureDeviceBase(nullptr)
    , m_windowId(windowId)
    , m_drawCursor(drawCursor)
{
    // Connected before startCapture(), so a status change made by starting is not missed.
    connect(this, &CaptureDeviceBase::statusChanged, this, &ApplicationCapture::onStatusChanged);
    startCapture();
}

void ApplicationCapture::setDrawCursor(bool drawCursor) { m_drawCursor = drawCursor; }

void ApplicationCapture::onStatusChanged(CaptureDeviceBase::Status)
{
    if (const std::optional<bool> enable = userInputCaptureOnStatus(status(), m_drawCursor))
        emit enableUserInputCapture(*enable);
}
