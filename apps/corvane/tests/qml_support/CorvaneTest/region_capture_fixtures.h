// The singleton RegionCaptureFixtures of the test-only module CorvaneTest: a
// compositing manager on the test's X display, a window whose every pixel
// tells where on the root window it lies, and the real region capture of a
// rectangle, checked pixel by pixel against that window.
#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QRect>
#include <QVariantMap>
#include <QWindow>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

class RegionCaptureFixtures : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit RegionCaptureFixtures(QObject* parent = nullptr);
    ~RegionCaptureFixtures() override;
    static RegionCaptureFixtures* create(QQmlEngine* engine, QJSEngine*);

    // Starts xcompmgr on the display and waits until it owns the screen's
    // compositing selection (5 s at most); false when it does not.
    Q_INVOKABLE bool startCompositor();
    Q_INVOKABLE void stopCompositor();
    // A frameless window over |rect| (logical pixels) whose pixel at root
    // window pixel (x, y) has red x % 256, green y % 256 and blue the two
    // high nibbles; shown and drawn when this returns. Another call replaces it.
    Q_INVOKABLE bool showCoordinatePattern(QRect rect);
    Q_INVOKABLE void hidePattern();
    // What the region capture of |region| (logical pixels, as the region
    // window hands it) on screen |screen| takes: "geometry" (the desktop
    // rectangle it applies), "native" (the root window pixels its picture
    // shows), "frameWidth" and "frameHeight" (the delivered frame),
    // "mismatches" (pixels of the grab that are not the pattern's pixel for
    // their place), "framePixels" (pixels within 40 of |frame| in each
    // colour), and "edgesWithFrame" (how many of the grab's four edges hold
    // such a pixel), or "error".
    Q_INVOKABLE QVariantMap capture(QRect region, int screen, QColor frame);
    // The same for the root window pixels |rect| read directly (no device).
    Q_INVOKABLE QVariantMap grabRoot(QRect rect, QColor frame);
    // Root window pixels |rect| written to |path| (PNG), for the pictures.
    Q_INVOKABLE bool saveRoot(QRect rect, const QString& path);

private:
    QProcess m_compositor;
    QPointer<QWindow> m_pattern;
};
