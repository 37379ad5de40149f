// Opens one TLS connection, directly and never through a proxy, to one
// address of an SRV target, verifies the server against the trusted roots
// with the target's name, and checks the certificate's public key against
// the pins. Bounded by one time-out over connecting and the handshake.
#pragma once

#include "netcheck/port_checker_task.h"

#include <QAbstractSocket>
#include <QSslSocket>

class PortCheckerSslTask : public PortCheckerTask {
    Q_OBJECT

public:
    PortCheckerSslTask(QString groupName, QString hostname, quint16 port, QHostAddress addr, QObject* parent);

    void perform() override;
    std::string logText() const override;

    const QString& hostname() const { return m_hostname; }
    quint16 port() const { return m_port; }
    const QHostAddress& address() const { return m_addr; }

private slots:
    void socketEncrypted();
    void socketError(QAbstractSocket::SocketError error);
    void socketTimeout();

private:
    // Stops the timer, lets go of the socket's signals and closes it.
    void endConnection();
    quint16 localPort() const { return m_socket ? m_socket->localPort() : 0; }

    QString m_hostname;
    quint16 m_port;
    QHostAddress m_addr;
    QSslSocket* m_socket = nullptr;
};
