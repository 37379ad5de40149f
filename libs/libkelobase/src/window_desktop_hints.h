// What the window system is asked for pop-out windows: to show a window on
// every virtual desktop, and to let mouse input pass through it.
#pragma once

class QWindow;

namespace windowDesktopHints {

// On X11 marks the window sticky (_NET_WM_STATE_STICKY) and on all desktops
// (_NET_WM_DESKTOP 0xFFFFFFFF): as properties while it is unmapped, as
// requests to the window manager while it is mapped. Elsewhere nothing.
void showOnAllDesktops(QWindow* window);
// Mouse input passes through the window while |on| is set.
void setTransparentForInput(QWindow* window, bool on);

} // namespace windowDesktopHints
