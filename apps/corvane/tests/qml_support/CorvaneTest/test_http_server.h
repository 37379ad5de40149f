// TestHttpServer of the test-only module CorvaneTest: a loopback HTTP server
// (LoopbackHttpServer, on a thread of its own) for documents that fetch over
// the network, each path answering as the test scripts it.
#pragma once

#include "loopback_http_server.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class TestHttpServer : public QObject {
    Q_OBJECT
    QML_ELEMENT

public:
    using QObject::QObject;

    // |path| answers with |status| and |body| (of |contentType|) |delayMs|
    // milliseconds after the request; a path never set answers 404.
    Q_INVOKABLE void setResponse(const QString& path, int status, const QString& body,
        const QString& contentType = QStringLiteral("text/plain"), int delayMs = 0);
    Q_INVOKABLE QUrl url(const QString& path) const { return m_server.url(path); }
    Q_INVOKABLE int requestCount() const { return m_server.requestCount(); }

private:
    LoopbackHttpServer m_server;
};
