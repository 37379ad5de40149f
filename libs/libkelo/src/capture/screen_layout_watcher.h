// Lives on the interface thread and reports the screen layout whenever a
// screen is added or removed or changes its geometry or pixel ratio. Capture
// devices on other threads receive the layout by value through a queued
// connection; a device makes one without parent and ends it with deleteLater.
#pragma once

#include "capture/screen_layout.h"

#include <QObject>

class ScreenLayoutWatcher : public QObject {
    Q_OBJECT

public:
    explicit ScreenLayoutWatcher(QObject* parent = nullptr);

signals:
    void layoutChanged(ScreenLayout layout);

private:
    void watch(QScreen* screen);
    void report();
};
