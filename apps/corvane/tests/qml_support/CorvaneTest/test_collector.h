// The analytics collector of the QML tests, TestCollector of the test-only
// module CorvaneTest: a loopback HTTPS server (trusted by this test program
// alone) that answers every POST of "/api/event" with a status and records
// it. And LogRecords, the singleton through which the documents read what the
// process logger wrote.
#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <memory>

namespace testsupport {
class HttpsTestServer;
}

class TestCollector : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // "https://127.0.0.1:<port>/api/event".
    Q_PROPERTY(QString url READ url CONSTANT)

public:
    explicit TestCollector(QObject* parent = nullptr);
    ~TestCollector() override;

    QString url() const;
    // How many posts reached the event path.
    Q_INVOKABLE int count() const;
    // Every request in the order it arrived (each on a connection of its own,
    // so not always the order sent): maps with "method", "path", "userAgent"
    // (null without the header), "text" (the body) and "body" (the body as
    // JSON, undefined when it is none).
    Q_INVOKABLE QVariantList posts() const;
    // The status of the answers from now on (202 at first).
    Q_INVOKABLE void setStatus(int status);
    // From now on every post is read and never answered.
    Q_INVOKABLE void stopAnswering();

private:
    std::unique_ptr<testsupport::HttpsTestServer> m_server;
};

class LogRecords : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Forgets what was logged so far (and starts taking records from DEBU up).
    Q_INVOKABLE void clear();
    // The records since then whose message starts with |prefix|, oldest
    // first: maps with "level" ("debug", "info", "warning", "error"), "message"
    // and "fields" (key to value text).
    Q_INVOKABLE QVariantList withPrefix(const QString& prefix) const;
};
