// Proves that one proxy configuration carries the client's TLS traffic to
// the platform: a TLS connection through the proxy to the platform's test
// host on port 443 whose certificate must carry a pinned key. One tester
// serves one test.
#pragma once

#include <QAbstractSocket>
#include <QElapsedTimer>
#include <QList>
#include <QNetworkProxy>
#include <QObject>
#include <QSslError>
#include <QSslSocket>
#include <QTimer>
#include <chrono>

class ProxyTester : public QObject {
    Q_OBJECT

public:
    enum Result { SUCCESS = 0, FAILURE = 1, AUTH_REQUIRED = 2 };
    Q_ENUM(Result)

    // The defaults are the production values.
    struct Timing {
        // Until the connection is encrypted.
        std::chrono::milliseconds timeout { 30000 };
        // A time-out earlier than this after the start is taken as spurious and waited again.
        std::chrono::milliseconds earliest { 1000 };
        // Granted once more to a TLS handshake under way when the time-out fires;
        // the test ends with FAILURE when it runs out.
        std::chrono::milliseconds handshakeGrace { 10000 };
    };

    explicit ProxyTester(QObject* parent);

    // The platform's test host on port 443 unless set otherwise before startTest().
    void setTestEndpoint(const QString& host, quint16 port);
    void setTiming(const Timing& timing) { m_timing = timing; }

    virtual void startTest(const QNetworkProxy& proxy);

signals:
    void finished(ProxyTester::Result result);

private slots:
    void socketError(QAbstractSocket::SocketError error);
    void certificatePinning();
    void socketAbort();
    void socketSslError(const QList<QSslError>& errors);

private:
    QSslSocket* m_socket = nullptr;
    QTimer m_timer;
    QElapsedTimer m_stopwatch;
    QString m_host;
    quint16 m_port;
    Timing m_timing;
    bool m_inGrace = false;
};
