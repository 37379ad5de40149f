/*
 * Answers HTTP requests with responses scripted per path, from a QTcpServer on a thread of its
 * own. The constructor blocks until the server listens, so url() has the port from the start.
 * Incoming bytes reach answer(), which gathers them until the head is complete, looks up the path
 * and sends one reply before closing. The test's thread shares the responses through m_mutex.
 */
#include "loopback_http_server.h"

#include <QHostAddress>
#include <QMutexLocker>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

LoopbackHttpServer::LoopbackHttpServer()
{
    m_thread.setObjectName(QStringLiteral("LoopbackHttpServer"));
    m_context.moveToThread(&m_thread);
    m_thread.start();
    QMetaObject::invokeMethod(
        &m_context,
        [this] {
            m_server = new QTcpServer();
            m_server->listen(QHostAddress::LocalHost, 0);
            m_port = m_server->serverPort();
            QObject::connect(m_server, &QTcpServer::newConnection, m_server, [this] {
                while (QTcpSocket* socket = m_server->nextPendingConnection()) {
                    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
                }
            });
        },
        Qt::BlockingQueuedConnection);
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    // The server is deleted on its own thread while that thread's event loop still runs, hence
    // before quit().
    QMetaObject::invokeMethod(
        &m_context, [this] { delete m_server; }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

void LoopbackHttpServer::setResponse(const QString& path, const Response& response)
{
    QMutexLocker lock(&m_mutex);
    m_responses.insert(path, response);
}

QUrl LoopbackHttpServer::url(const QString& path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path));
}

void LoopbackHttpServer::answer(QTcpSocket* socket)
{
    // The whole head is awaited; request bodies are not used by these tests.
    const QByteArray received = socket->property("received").toByteArray() + socket->readAll();
    // A head may arrive in several reads, so what has come so far is kept on the socket itself.
    socket->setProperty("received", received);
    if (!received.contains("\r\n\r\n") || socket->property("answered").toBool())
        return;
    // Set before replying, so that bytes arriving during a delay do not bring a second answer.
    socket->setProperty("answered", true);
    ++m_requests;

    const QList<QByteArray> requestLine = received.left(received.indexOf("\r\n")).split(' ');
    const QString path = requestLine.size() >= 2 ? QString::fromLatin1(requestLine.at(1)) : QString();
    Response response;
    {
        QMutexLocker lock(&m_mutex);
        // The target is matched whole: "/a?x=1" does not find a response set for "/a".
        const auto it = m_responses.constFind(path);
        if (it == m_responses.constEnd()) {
            response.status = 404;
            response.contentType = "text/plain";
            response.body = "not found";
        } else {
            response = it.value();
        }
    }
    if (response.stall)
        return;
    QByteArray reply = "HTTP/1.1 " + QByteArray::number(response.status) + " Scripted\r\n";
    if (!response.contentType.isEmpty())
        reply += "Content-Type: " + response.contentType + "\r\n";
    reply += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\nConnection: close\r\n\r\n";
    reply += response.body;
    const auto send = [socket, reply] {
        socket->write(reply);
        socket->disconnectFromHost();
    };
    // With the socket as context, the timer's call is dropped if the client leaves and the socket
    // is deleted first.
    if (response.delayMs > 0)
        QTimer::singleShot(response.delayMs, socket, send);
    else
        send();
}
