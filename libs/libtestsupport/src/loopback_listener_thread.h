#pragma once

// The thread a loopback test server's listener lives on, and the small
// pieces the HTTPS test servers share.

#include "thread_handoff.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QPair>
#include <QThread>
#include <QUrl>
#include <stdexcept>
#include <utility>

namespace testsupport {

// A thread of its own for a loopback test server's listener (a QTcpServer):
// it starts listening on a free loopback port when made, and deletes the
// listener on its thread and ends when it goes.
class LoopbackListenerThread {
public:
    // Throws |failure| when the listener cannot listen, with the listener
    // deleted and the thread ended.
    template <class Listener>
    LoopbackListenerThread(const QString& name, Listener* listener, const char* failure)
        : m_listener(listener)
    {
        m_thread.setObjectName(name);
        m_thread.start();
        listener->moveToThread(&m_thread);
        bool listening = false;
        runOn(listener, [this, listener, &listening] {
            listening = listener->listen(QHostAddress::LocalHost, 0);
            m_port = listener->serverPort();
        });
        if (!listening) {
            stop();
            throw std::runtime_error(failure);
        }
    }

    ~LoopbackListenerThread() { stop(); }

    LoopbackListenerThread(const LoopbackListenerThread&) = delete;
    LoopbackListenerThread& operator=(const LoopbackListenerThread&) = delete;

    quint16 port() const { return m_port; }

private:
    void stop()
    {
        if (QObject* listener = std::exchange(m_listener, nullptr))
            runOn(listener, [listener] { delete listener; });
        m_thread.quit();
        m_thread.wait();
    }

    QThread m_thread;
    QObject* m_listener = nullptr;
    quint16 m_port = 0;
};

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
