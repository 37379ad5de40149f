// What a program that runs the client may change about the run. The product
// changes nothing; test programs start the client with a document of their
// own and hooks at two points of the start.
#pragma once

#include <QUrl>

#include <functional>

class App;

struct RunOptions {
    // The product's main document.
    static QUrl productMainDocument() { return QUrl(QStringLiteral("qrc:/qt/qml/Corvane/Main.qml")); }

    // The document the application object loads.
    QUrl mainDocument = productMainDocument();
    // Runs right before the built-in root certificates are added.
    std::function<void()> beforeCertificates;
    // Runs right after the application object is built, before the event loop.
    std::function<void(App&)> afterAppBuilt;
};
