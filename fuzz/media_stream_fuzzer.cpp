// Fuzz target of the media-service wire protocol as a stream reads it: the
// wire version, then frames under a varint header (length, substream bitset
// flag, control flag) holding control messages or audio and video payloads.
// The bytes reach an audio or video upstream or downstream through its
// transport's reads, either as reliable stream bytes (in pieces) or as
// datagrams that must each hold one whole frame. The transport is a stand-in
// that never touches the network; it can be made to connect first, so that
// the stream has said hello and waits for the server's answers.
#include "protocol_fuzz_support.h"
#include "transport/media_stream.h"
#include "transport/network_stream.h"
#include "transport/network_transport.h"

#include <QList>
#include <QPointer>
#include <QUrl>
#include <chrono>
#include <cstdint>

namespace {

class FuzzTransport : public NetworkTransport {
public:
    using NetworkTransport::NetworkTransport;

    void connectToHostEncrypted(const QString&, quint16) override { setState(QAbstractSocket::ConnectingState); }
    void close() override { setState(QAbstractSocket::UnconnectedState); }
    void abort() override { setState(QAbstractSocket::UnconnectedState); }
    QAbstractSocket::SocketState state() const override { return m_state; }
    QString peerName() const override { return QStringLiteral("media.example"); }
    QHostAddress peerAddress() const override { return QHostAddress(QHostAddress::LocalHost); }
    bool isEncrypted() const override { return m_state == QAbstractSocket::ConnectedState; }
    QSslCertificate peerCertificate() const override { return QSslCertificate(); }
    bool supportsPinning() const override { return false; }
    qint64 write(const QByteArray& data) override { return data.size(); }
    qint64 readAll(QByteArray& buffer) override
    {
        const qint64 size = m_incoming.size();
        buffer.append(m_incoming);
        m_incoming.clear();
        return size;
    }
    qint64 readDatagrams(QList<QByteArray>& datagrams) override
    {
        const qint64 count = m_datagrams.size();
        datagrams.append(m_datagrams);
        m_datagrams.clear();
        return count;
    }
    void setSocketOption(QAbstractSocket::SocketOption, const QVariant&) override { }
    void print(std::ostream& out) const override { out << "FuzzTransport{}"; }

    void establish()
    {
        setState(QAbstractSocket::ConnectedState);
        emit connected();
    }
    void deliver(const QByteArray& bytes, const QList<QByteArray>& datagrams)
    {
        m_incoming.append(bytes);
        m_datagrams.append(datagrams);
        emit readyRead();
    }

private:
    void setState(QAbstractSocket::SocketState state)
    {
        if (state == m_state)
            return;
        m_state = state;
        emit stateChanged(state);
    }

    QAbstractSocket::SocketState m_state = QAbstractSocket::UnconnectedState;
    QByteArray m_incoming;
    QList<QByteArray> m_datagrams;
};

FuzzTransport* transportOf(const NetworkStream* stream)
{
    return stream ? static_cast<FuzzTransport*>(stream->transport()) : nullptr;
}

// Datagrams as the input lists them: a length byte, then that many bytes.
QList<QByteArray> datagramsOf(const QByteArray& bytes)
{
    QList<QByteArray> datagrams;
    qsizetype at = 0;
    while (at < bytes.size()) {
        const auto length = static_cast<unsigned char>(bytes[at++]);
        datagrams.append(bytes.mid(at, length));
        at += length;
    }
    return datagrams;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::initialize();
    // A stream that gives up deletes itself at once; it never connects or
    // pings on its own during a run. The upstream's verification is due at
    // once: it runs on a single-shot timer that outlives its stream until it
    // fires, and one due in an hour left its timer behind every run (so that
    // libFuzzer stopped checking inputs for leaks).
    NetworkStream::Timing timing;
    timing.connectDelayMin = timing.connectDelayMax = std::chrono::hours(1);
    timing.quicFallback = timing.watchdog = timing.ping = std::chrono::hours(1);
    timing.upstreamVerification = std::chrono::milliseconds(0);
    timing.deleteDelayMin = timing.deleteDelayMax = std::chrono::milliseconds(0);
    NetworkStream::setTiming(timing);
    NetworkStream::setTransportFactory(
        [](NetworkStream::TransportType, QObject* parent) -> NetworkTransport* { return new FuzzTransport(parent); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::Input in(data, size);
    const unsigned flags = in.choose(16);
    const unsigned step = in.choose(8);

    MediaStreamInfo info;
    info.url = QUrl("media://media.example:4433/stream-1");
    info.content = (flags & 1) ? StreamContent::VideoFace : StreamContent::Audio;
    info.dir = (flags & 2) ? StreamDir::Upstream : StreamDir::Downstream;
    info.streamAccessKey = "sak";
    QPointer<NetworkStream> stream = new NetworkStream(info, "token", "room-1", "subroom-1");
    if (flags & 4) {
        stream->connectToServer();
        if (FuzzTransport* transport = transportOf(stream))
            transport->establish();
    }

    const QByteArray bytes = in.rest();
    if (flags & 8) {
        const QList<QByteArray> datagrams = datagramsOf(bytes);
        if (FuzzTransport* transport = transportOf(stream))
            transport->deliver({}, datagrams);
    } else {
        fuzzsupport::deliverInPieces(bytes, step, [&](const QByteArray& piece) {
            if (FuzzTransport* transport = transportOf(stream))
                transport->deliver(piece, {});
        });
    }

    fuzzsupport::settle(true);
    delete stream.data();
    fuzzsupport::settle(true);
    return 0;
}
