// Whether the system screen-capture service can be used for screens and
// regions: in a Wayland session, the desktop portal's screen cast answering
// on the session bus (version 1 or later). In an X11 session, or without the
// portal, captures take the direct way through the X server.
#pragma once

// Whether the session is a Wayland one: XDG_SESSION_TYPE says so, or, where
// it says nothing, WAYLAND_DISPLAY is set.
bool isWaylandSession();

// Asks the portal each time (blocking, a short time-out).
bool screenCaptureServiceAvailable();
