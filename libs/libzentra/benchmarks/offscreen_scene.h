// What the library's item benchmarks share: a QML engine that finds the
// library's modules and a shown window of the given size whose content item
// takes the items under test.
#pragma once

#include <QQmlEngine>
#include <QQuickWindow>
#include <QSize>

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
