/*
 * Chooses the portal only if cheap environment checks pass: the blocking version query comes last,
 * so outside Wayland the bus is not asked, and a query that gets no usable answer counts as
 * unavailable.
 */
#include "capture/screen_capture_service.h"

#include "capture/screen_capture_sckit_base.h"
#include "capture/screen_cast_portal.h"
#include "shell/session_bus.h"

#include <QtGlobal>

bool isWaylandSession()
{
    const QString type = qEnvironmentVariable("XDG_SESSION_TYPE");
    if (!type.isEmpty())
        return type == QLatin1String("wayland");
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

bool screenCaptureServiceAvailable()
{
    if (!isWaylandSession() || !sessionbus::available())
        return false;
    const std::optional<quint32> version
        = ScreenCastPortal::version(sessionbus::connection(), ScreenCaptureSCKitBase::portalQueryTimeoutMs);
    return version && *version >= 1;
}
