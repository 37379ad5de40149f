// TestHttpsServer of the test-only module CorvaneTest: a loopback HTTPS
// server (HttpsTestServer, trusted by this test program alone) for documents
// that fetch pictures, each path answering as the test scripts it.
#pragma once

#include <QObject>
#include <QVariantList>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <memory>

namespace testsupport {
class HttpsTestServer;
}

// A loopback HTTPS server whose certificate this test program alone trusts
// (its authority becomes Qt's only default one on the first call).
std::unique_ptr<testsupport::HttpsTestServer> makeTrustedHttpsServer();

class TestHttpsServer : public QObject {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit TestHttpsServer(QObject* parent = nullptr);
    ~TestHttpsServer() override;

    // |path| answers with a PNG of |width| by |height| pixels in |colour|.
    Q_INVOKABLE void setPicture(const QString& path, int width, int height, const QString& colour);
    // |path| answers with |body| as it stands (HTML, a cut-off picture...).
    Q_INVOKABLE void setBody(const QString& path, const QString& body);
    // |path| answers with |status| and no body (200 serves its body again).
    Q_INVOKABLE void setStatus(const QString& path, int status);
    // |path| redirects to |location|.
    Q_INVOKABLE void setRedirect(const QString& path, const QString& location);
    // The first |bytes| bytes of the PNG served at |path|, served at |truncatedPath|.
    Q_INVOKABLE void setTruncatedPicture(const QString& truncatedPath, int width, int height, int bytes);
    // |path| answers with the bytes of |latin1| (each character one byte), as a file may hold them.
    Q_INVOKABLE void setBytes(const QString& path, const QString& latin1);
    // Every request of |path| is read and never answered.
    Q_INVOKABLE void setNoAnswer(const QString& path);
    Q_INVOKABLE QString url(const QString& path) const;
    Q_INVOKABLE int requestCount(const QString& path) const;
    // The requests so far, oldest first: maps with "method", "path", "query"
    // and "authorization" (the header's value, "" without one).
    Q_INVOKABLE QVariantList requests() const;

private:
    std::unique_ptr<testsupport::HttpsTestServer> m_server;
};
