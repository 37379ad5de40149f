// What the library's item benchmarks share: an offscreen application with the
// software renderer and the library initialised, a QML engine that finds the
// library's modules and a shown window of the given size whose content item
// takes the items under test.
#pragma once

#include "zentra.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSize>

struct OffscreenApplication {
    QGuiApplication app;
    OffscreenApplication(int& argc, char** argv)
        : app(offscreen(argc), argv)
    {
        zentra::initialize();
    }

private:
    // Platform and renderer, set before the application object exists.
    static int& offscreen(int& argc)
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("QT_QUICK_BACKEND", "software");
        return argc;
    }
};

struct OffscreenScene {
    QQmlEngine engine;
    QQuickWindow window;
    explicit OffscreenScene(QSize size)
    {
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        engine.addImportPath(QStringLiteral(ZENTRA_QML_IMPORT_DIR));
        window.resize(size);
        window.show();
    }
};
