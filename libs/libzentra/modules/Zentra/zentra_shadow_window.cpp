/*
 * Paints the window black and requests a repaint on activation changes until it is destroyed.
 */
#include "zentra_shadow_window.h"

ZentraShadowWindow::ZentraShadowWindow(QWindow* parent)
    : ZentraFramelessWindow(parent)
{
    setColor(Qt::black);
    m_repaintOnActivation = connect(this, &QWindow::activeChanged, this, &QQuickWindow::update);
}

ZentraShadowWindow::~ZentraShadowWindow() { disconnect(m_repaintOnActivation); }
