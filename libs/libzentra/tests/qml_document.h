// Documents made from text for the library's C++ tests.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QStringList>
#include <QUrl>
#include <memory>

// Where an engine finds the library's modules: their resources, and the build
// tree, where the plugin of a shared module lies.
inline void addLibraryImportPaths(QQmlEngine& engine)
{
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.addImportPath(QStringLiteral(ZENTRA_QML_IMPORT_DIR));
}

// The object |document| makes in |engine|; null when it fails, with the
// errors' descriptions, one a line, in |errors|.
inline std::unique_ptr<QObject> createFromQml(QQmlEngine& engine, const QByteArray& document, QString* errors = nullptr)
{
    QQmlComponent component(&engine);
    component.setData(document, QUrl("qrc:/tests/document.qml"));
    std::unique_ptr<QObject> object(component.create());
    if (!object && errors) {
        QStringList descriptions;
        for (const QQmlError& error : component.errors())
            descriptions << error.description();
        *errors = descriptions.join('\n');
    }
    return object;
}

// The errors of |document|; empty when it loads.
inline QString qmlErrors(QQmlEngine& engine, const QByteArray& document)
{
    QString errors;
    createFromQml(engine, document, &errors);
    return errors;
}
