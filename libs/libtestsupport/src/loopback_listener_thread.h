#pragma once

// The thread a loopback test server's listener lives on, and the small
// pieces the HTTPS test servers share.

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QPair>
#include <QThread>
#include <QUrl>
#include <stdexcept>

namespace testsupport {

// Deletes |listener| on |thread| and ends the thread.
inline void stopListening(QThread& thread, QObject* listener)
{
    QMetaObject::invokeMethod(
        listener, [listener] { delete listener; }, Qt::BlockingQueuedConnection);
    thread.quit();
    thread.wait();
}

// Starts |thread|, moves |listener| there and listens on a free loopback
// port; the port. Throws |failure| when it cannot listen, with the listener
// deleted and the thread ended.
template <class Listener> quint16 listenOnThread(QThread& thread, Listener* listener, const char* failure)
{
    thread.start();
    listener->moveToThread(&thread);
    bool listening = false;
    quint16 port = 0;
    QMetaObject::invokeMethod(
        listener,
        [listener, &listening, &port] {
            listening = listener->listen(QHostAddress::LocalHost, 0);
            port = listener->serverPort();
        },
        Qt::BlockingQueuedConnection);
    if (!listening) {
        stopListening(thread, listener);
        throw std::runtime_error(failure);
    }
    return port;
}

// The value of the header |name| (any letter case), or empty.
inline QByteArray headerValue(const QList<QPair<QByteArray, QByteArray>>& headers, const QByteArray& name)
{
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return QByteArray();
}

inline QUrl loopbackHttpsUrl(quint16 port, const QString& pathAndQuery)
{
    return QUrl(QStringLiteral("https://127.0.0.1:%1%2").arg(port).arg(pathAndQuery));
}

} // namespace testsupport
