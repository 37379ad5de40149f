// A frameless window shown on every desktop (the mini window).
#pragma once

#include "zentra_frameless_window.h"

class ZentraFloatingWindow : public ZentraFramelessWindow {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit ZentraFloatingWindow(QWindow* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
};
