// The connection a media-service stream talks through, over QUIC
// (QuicTransport) or over TLS on TCP (SslTransport). For every transport
// `connected` means the connection is encrypted. Stream bytes are read with
// readAll; datagrams, which only QUIC carries, with readDatagrams.
#pragma once

#include <QAbstractSocket>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QSslError>
#include <QSslSocket>
#include <QVariant>
#include <ostream>

class MsQuicSocket;

class NetworkTransport : public QObject {
    Q_OBJECT
public:
    explicit NetworkTransport(QObject* parent)
        : QObject(parent)
    {
    }

    virtual void connectToHostEncrypted(const QString& hostName, quint16 port) = 0;
    virtual void close() = 0;
    virtual void abort() = 0;
    virtual QAbstractSocket::SocketState state() const = 0;
    virtual QString peerName() const = 0;
    virtual QHostAddress peerAddress() const = 0;
    virtual bool isEncrypted() const = 0;
    virtual QSslCertificate peerCertificate() const = 0;
    virtual bool supportsPinning() const = 0;
    virtual qint64 write(const QByteArray& data) = 0;
    virtual qint64 writeReliable(const QByteArray& data) { return write(data); }
    virtual qint64 writeUnreliable(const QByteArray& data) { return write(data); }
    virtual qint64 readAll(QByteArray& buffer) = 0;
    // Bytes written and not yet handed to the network (or, for QUIC, not yet acknowledged).
    virtual qint64 bytesToWrite() const { return 0; }
    // Moves every received datagram into |datagrams|; returns how many. TCP carries none.
    virtual qint64 readDatagrams(QList<QByteArray>& datagrams) { return 0; }
    // The largest write that goes out as one datagram now; 0 while the
    // transport carries no datagrams (TCP, or a QUIC peer that takes none).
    virtual qint64 datagramLimit() const { return 0; }
    virtual void setSocketOption(QAbstractSocket::SocketOption option, const QVariant& value) = 0;
    virtual void print(std::ostream& out) const = 0;

signals:
    void connected();
    void disconnected();
    void readyRead();
    void stateChanged(QAbstractSocket::SocketState state);
    void errorOccurred(QAbstractSocket::SocketError error);
    void sslErrors(const QList<QSslError>& errors);
};

// Log text of a transport: its own printout, or "NetworkTransport{nullptr}".
std::ostream& operator<<(std::ostream& out, const NetworkTransport* transport);

class SslTransport : public NetworkTransport {
    Q_OBJECT
public:
    explicit SslTransport(QObject* parent);

    void connectToHostEncrypted(const QString& hostName, quint16 port) override;
    void close() override;
    void abort() override;
    QAbstractSocket::SocketState state() const override;
    QString peerName() const override;
    QHostAddress peerAddress() const override;
    bool isEncrypted() const override;
    QSslCertificate peerCertificate() const override;
    bool supportsPinning() const override { return true; }
    qint64 write(const QByteArray& data) override;
    qint64 readAll(QByteArray& buffer) override;
    qint64 bytesToWrite() const override;
    void setSocketOption(QAbstractSocket::SocketOption option, const QVariant& value) override;
    void print(std::ostream& out) const override;

private:
    QSslSocket m_socket;
};

class QuicTransport : public NetworkTransport {
    Q_OBJECT
public:
    explicit QuicTransport(QObject* parent);
    ~QuicTransport() override;

    void connectToHostEncrypted(const QString& hostName, quint16 port) override;
    void close() override;
    void abort() override;
    QAbstractSocket::SocketState state() const override;
    QString peerName() const override;
    QHostAddress peerAddress() const override;
    bool isEncrypted() const override;
    QSslCertificate peerCertificate() const override;
    bool supportsPinning() const override { return true; }
    qint64 write(const QByteArray& data) override;
    qint64 writeReliable(const QByteArray& data) override;
    qint64 writeUnreliable(const QByteArray& data) override;
    qint64 readAll(QByteArray& buffer) override;
    qint64 readDatagrams(QList<QByteArray>& datagrams) override;
    qint64 datagramLimit() const override;
    qint64 bytesToWrite() const override;
    void setSocketOption(QAbstractSocket::SocketOption option, const QVariant& value) override;
    void print(std::ostream& out) const override;

    MsQuicSocket* socket() const { return m_socket; }

private:
    MsQuicSocket* m_socket;
};

// A transport in a log field prints as its printout (found by the logger
// through argument-dependent lookup).
void formatValue(std::ostream& out, const NetworkTransport* transport);
void formatValue(std::ostream& out, NetworkTransport* transport);
