// A small HTTP/1.1 server on 127.0.0.1 for tests, on a thread of its own so
// that a test may block its main thread while a download runs. Each path
// answers with a scripted response; a stalled response never answers.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QString>
#include <QThread>
#include <QUrl>
#include <atomic>

class QTcpServer;

class LoopbackHttpServer {
public:
    struct Response {
        int status = 200;
        QByteArray contentType;
        QByteArray body;
        // Read the request and never answer.
        bool stall = false;
        // Answer this many milliseconds after the request has been read.
        int delayMs = 0;
    };

    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    void setResponse(const QString& path, const Response& response);
    QUrl url(const QString& path) const;
    int requestCount() const { return m_requests.load(); }

private:
    void answer(class QTcpSocket* socket);

    QThread m_thread;
    // Lives on the server thread: the target of the calls made there.
    QObject m_context;
    QTcpServer* m_server = nullptr;
    quint16 m_port = 0;
    mutable QMutex m_mutex;
    QHash<QString, Response> m_responses;
    std::atomic<int> m_requests { 0 };
};
