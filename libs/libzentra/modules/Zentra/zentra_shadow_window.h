// A frameless window with an opaque black background that repaints when it
// gains or loses activation (settings and credential windows).
#pragma once

#include "zentra_frameless_window.h"

class ZentraShadowWindow : public ZentraFramelessWindow {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit ZentraShadowWindow(QWindow* parent = nullptr);
    ~ZentraShadowWindow() override;

private:
    QMetaObject::Connection m_repaintOnActivation;
};
