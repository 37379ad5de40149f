#include "zentra_floating_window.h"

#include "window_desktop_hints.h"

ZentraFloatingWindow::ZentraFloatingWindow(QWindow* parent)
    : ZentraFramelessWindow(parent)
{
}

void ZentraFloatingWindow::showEvent(QShowEvent* event)
{
    // The window manager forgets a withdrawn window's desktops: asked at every show.
    windowDesktopHints::showOnAllDesktops(this);
    ZentraFramelessWindow::showEvent(event);
}
