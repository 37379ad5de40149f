// One client QUIC connection to a media server, presented like a Qt socket:
// a socket state, socket signals, writes of reliable bytes (one
// bidirectional stream the client opens) and unreliable datagrams, and
// reads. Reliable bytes and datagrams are read apart: readAll gives the
// stream bytes in order, readDatagrams the datagrams whole. The QUIC layer
// calls back on its event thread; state, datagram state and send slots are
// atomics, received data sits behind a mutex, and signals emitted there
// reach receivers on the owner's thread as queued calls.
#pragma once

#include "transport/msquic_instance.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QString>
#include <array>
#include <atomic>
#include <deque>
#include <map>
#include <memory>
#include <mutex>

class MsQuicSocket : public QObject {
    Q_OBJECT
public:
    static constexpr int kSendSlots = 256;
    // Received datagrams waiting to be read; when full the oldest is dropped.
    static constexpr int kMaxQueuedDatagrams = 1024;

    explicit MsQuicSocket(QObject* parent = nullptr);
    ~MsQuicSocket() override;

    void connectToHostEncrypted(const QString& hostName, quint16 port);
    void close();
    void abort();
    qint64 writeReliable(const QByteArray& data);
    qint64 writeUnreliable(const QByteArray& data);
    // Moves every received stream byte into |buffer|; returns how many.
    qint64 readAll(QByteArray& buffer);
    // Moves every received datagram into |datagrams|; returns how many.
    qint64 readDatagrams(QList<QByteArray>& datagrams);

    QAbstractSocket::SocketState state() const { return m_state.load(); }
    QString peerName() const { return m_peerName; }
    quint16 peerPort() const { return m_port; }
    QHostAddress peerAddress() const;
    QSslCertificate peerCertificate() const;
    bool datagramSendEnabled() const { return m_datagramSendEnabled.load(); }
    quint16 maxDatagramSendLength() const { return m_maxDatagramSendLength.load(); }
    // Datagrams dropped because the reader left the queue full.
    quint64 droppedDatagrams() const { return m_droppedDatagrams.load(); }
    // Bytes handed to the QUIC layer whose sends have not completed.
    qint64 bytesToWrite() const { return m_pendingBytes.load(); }

signals:
    void encrypted();
    void connected();
    void disconnected();
    void readyRead();
    void stateChanged(QAbstractSocket::SocketState state);
    void errorOccurred(QAbstractSocket::SocketError error);

private:
    struct SendSlot {
        QByteArray data;
        QUIC_BUFFER buffer {};
        std::atomic<bool> inUse { false };
    };

    static QUIC_STATUS connectionCallback(HQUIC connection, void* context, QUIC_CONNECTION_EVENT* event);
    static QUIC_STATUS streamCallback(HQUIC stream, void* context, QUIC_STREAM_EVENT* event);
    void handleConnectionEvent(QUIC_CONNECTION_EVENT* event);
    QUIC_STATUS handleStreamEvent(HQUIC stream, QUIC_STREAM_EVENT* event);

    void setState(QAbstractSocket::SocketState state);
    void retrievePeerAddress();
    void reportError(QAbstractSocket::SocketError error, const QString& message);
    void failConnection(QAbstractSocket::SocketError error, const QString& message);
    void closeHandles();
    int claimSlot();
    void freeSlot(int index);
    void freeAllSlots();
    QString peerCloseReason();

    std::shared_ptr<MsQuicInstance> m_instance;
    HQUIC m_connection = nullptr;
    HQUIC m_stream = nullptr;
    std::atomic<QAbstractSocket::SocketState> m_state { QAbstractSocket::UnconnectedState };
    std::atomic<bool> m_datagramSendEnabled { false };
    std::atomic<quint16> m_maxDatagramSendLength { 0 };
    // Set while the socket closes its handles: the layer's last callbacks are ignored.
    std::atomic<bool> m_closingHandles { false };
    QString m_peerName;
    quint16 m_port = 0;

    mutable std::mutex m_peerMutex;
    QHostAddress m_peerAddress;
    QSslCertificate m_peerCertificate;

    std::mutex m_readMutex;
    QByteArray m_readBuffer;
    std::map<HQUIC, quint64> m_unconsumed; // stream bytes read into the buffer, credit not yet returned
    std::deque<QByteArray> m_datagrams;
    std::atomic<quint64> m_droppedDatagrams { 0 };

    std::array<SendSlot, kSendSlots> m_sendSlots;
    std::atomic<int> m_nextSlot { 0 };
    std::atomic<qint64> m_pendingBytes { 0 };
};
