/*
 * Connects to the application's and each screen's change signals and answers every one by reading
 * the whole layout afresh and emitting it.
 */
#include "capture/screen_layout_watcher.h"

#include <QGuiApplication>
#include <QScreen>

ScreenLayoutWatcher::ScreenLayoutWatcher(QObject* parent)
    : QObject(parent)
{
    connect(qApp, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
        watch(screen);
        report();
    });
    // Qt drops the screen from its list before it says so.
    connect(qApp, &QGuiApplication::screenRemoved, this, &ScreenLayoutWatcher::report);
    for (QScreen* screen : QGuiApplication::screens())
        watch(screen);
}

void ScreenLayoutWatcher::watch(QScreen* screen)
{
    connect(screen, &QScreen::geometryChanged, this, &ScreenLayoutWatcher::report);
    // QScreen has no signal of its own for the pixel ratio, so the two density signals stand in
    // for it.
    connect(screen, &QScreen::physicalDotsPerInchChanged, this, &ScreenLayoutWatcher::report);
    connect(screen, &QScreen::logicalDotsPerInchChanged, this, &ScreenLayoutWatcher::report);
}

void ScreenLayoutWatcher::report() { emit layoutChanged(currentScreenLayout()); }
