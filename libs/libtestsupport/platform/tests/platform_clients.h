// Test clients of the local test platform, written from the wire formats so
// that they check the platform rather than share its code: a gRPC channel that
// trusts only the platform's authority, a signalling client, a media client on
// the TLS twin of the media server, and a relay client. Each runs on the test
// thread; the waits spin its event loop.
#pragma once

#include "authServiceV2/authService.grpc.pb.h"
#include "clientService/clientService.pb.h"
#include "mediaService/wireProtocol.pb.h"
#include "skarn/skarnMain.pb.h"

#include <QElapsedTimer>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTest>
#include <QtEndian>
#include <chrono>
#include <functional>
#include <grpcpp/grpcpp.h>
#include <string>
#include <vector>

namespace platform_test {

// The PEM text takes the place of gRPC's default roots, so a server with a certificate from
// elsewhere fails the handshake. The channel connects lazily: a wrong address or certificate shows
// up as a failed call, not as a null channel here.
inline std::shared_ptr<grpc::Channel> channelTo(const std::string& address, const std::string& authorityPem)
{
    grpc::SslCredentialsOptions tls;
    tls.pem_root_certs = authorityPem;
    return grpc::CreateChannel(address, grpc::SslCredentials(tls));
}

// A TLS socket that trusts exactly |authority|.
inline void connectTls(QSslSocket& socket, quint16 port, const QSslCertificate& authority)
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    // This replaces the default roots rather than adding to them. The configuration has to be on
    // the socket before the connect below, which starts the handshake with it.
    configuration.setCaCertificates({ authority });
    configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
    socket.setSslConfiguration(configuration);
    // Returns before the handshake is done; the clients wait for it with waitForEncrypted().
    socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), port);
}

// Seven bits a byte, lowest group first, with the top bit set on every byte but the last: 300
// becomes AC 02. Zero still takes one byte.
inline QByteArray varint(uint64_t value)
{
    QByteArray out;
    while (value >= 0x80) {
        out.append(static_cast<char>((value & 0x7f) | 0x80));
        value >>= 7;
    }
    out.append(static_cast<char>(value));
    return out;
}

// Returns the number of bytes the varint at |from| took, or 0 when it is still incomplete or runs
// past ten bytes. On 0, |value| may hold a partial number and must not be used. AC 02 gives 300
// and returns 2.
inline int readVarint(const QByteArray& data, qsizetype from, uint64_t& value)
{
    value = 0;
    for (int i = 0; from + i < data.size() && i < 10; ++i) {
        const auto byte = static_cast<uint8_t>(data[from + i]);
        value |= static_cast<uint64_t>(byte & 0x7f) << (7 * i);
        if (!(byte & 0x80))
            return i + 1;
    }
    return 0;
}

// Frames here are a four-byte big-endian length and then a protobuf envelope, in both directions.
// Received envelopes pile up as the event loop runs, and tests pick them out with waitFor().
class SignallingClient {
public:
    SignallingClient(quint16 port, const QSslCertificate& authority)
    {
        // Connected before the socket starts, so that no early data goes unnoticed. The lambda
        // holds this object's address.
        QObject::connect(&socket, &QIODevice::readyRead, [this] { read(); });
        connectTls(socket, port, authority);
    }

    bool waitEncrypted() { return socket.waitForEncrypted(10000); }

    void send(const clientService::TCPClientEvent& event)
    {
        const std::string body = event.SerializeAsString();
        QByteArray frame(4, Qt::Uninitialized);
        // The length counts the body alone, not these four bytes: a 300-byte body is preceded by
        // 00 00 01 2C.
        qToBigEndian<quint32>(static_cast<quint32>(body.size()), frame.data());
        socket.write(frame + QByteArray::fromStdString(body));
        socket.flush();
    }

    // The access token and the room request travel in one envelope. An empty passcode hash leaves
    // its field unset.
    void join(const std::string& roomId, const std::string& accessToken, const QByteArray& passcodeHash = {})
    {
        clientService::TCPClientEvent event;
        event.mutable_accessinfo()->set_accesstoken(accessToken);
        event.mutable_userstreamrequest()->set_roomid(roomId);
        if (!passcodeHash.isEmpty())
            event.mutable_userstreamrequest()->set_roompasscodehash(passcodeHash.toStdString());
        send(event);
    }

    // Waits for an envelope that |has| picks among those not yet taken; takes it.
    bool waitFor(const std::function<bool(const clientService::TCPServerEvent&)>& has,
        clientService::TCPServerEvent* found = nullptr, int timeoutMs = 10000)
    {
        // The condition is tried before any waiting, so an envelope that came earlier also counts.
        // The oldest match wins, and those passed over stay for later waits, which lets a test ask
        // for envelopes in another order than they arrived.
        return QTest::qWaitFor(
            [&] {
                for (size_t i = 0; i < events.size(); ++i) {
                    if (has(events[i])) {
                        if (found)
                            *found = events[i];
                        events.erase(events.begin() + static_cast<std::ptrdiff_t>(i));
                        return true;
                    }
                }
                return false;
            },
            timeoutMs);
    }

    QSslSocket socket;
    std::vector<clientService::TCPServerEvent> events;
    // Every envelope in order of arrival, including those waitFor() has taken out of |events|.
    std::vector<clientService::TCPServerEvent> all;

private:
    void read()
    {
        buffer += socket.readAll();
        // One readyRead may bring several frames or only part of one. An incomplete frame stays in
        // the buffer until more arrives.
        while (buffer.size() >= 4) {
            const quint32 length = qFromBigEndian<quint32>(buffer.constData());
            if (buffer.size() < 4 + static_cast<qsizetype>(length))
                return;
            clientService::TCPServerEvent event;
            event.ParseFromArray(buffer.constData() + 4, static_cast<int>(length));
            buffer.remove(0, 4 + static_cast<qsizetype>(length));
            events.push_back(event);
            all.push_back(event);
        }
    }
    QByteArray buffer;
};

// The media connection on the TLS twin: preamble, control frames, payload frames.
class MediaClient {
public:
    struct Payload {
        QByteArray body;
        // When the frame was parsed, on a clock that never steps back, so gaps between payloads
        // can be measured.
        std::chrono::steady_clock::time_point at;
    };

    MediaClient(quint16 port, const QSslCertificate& authority)
    {
        QObject::connect(&socket, &QIODevice::readyRead, [this] { read(); });
        connectTls(socket, port, authority);
    }

    bool start()
    {
        if (!socket.waitForEncrypted(10000))
            return false;
        // The preamble is a bare varint without a frame header, and has to go out before the first
        // frame.
        socket.write(varint(1));
        mediaService::ControlMsgFromClient welcome;
        // Calling the mutable accessor is enough to mark the empty message as present.
        welcome.mutable_welcome();
        send(welcome);
        return true;
    }

    void send(const mediaService::ControlMsgFromClient& msg)
    {
        const std::string body = msg.SerializeAsString();
        // The frame header holds the body length above two flag bits; bit 0 marks a control
        // message. A 5-byte body gives 5 << 2 | 1 = 21.
        socket.write(varint((static_cast<uint64_t>(body.size()) << 2) | 1) + QByteArray::fromStdString(body));
        socket.flush();
    }

    void sendPayload(const QByteArray& body)
    {
        // Both flag bits stay clear, so a 5-byte payload has the header 20.
        socket.write(varint(static_cast<uint64_t>(body.size()) << 2) + body);
        socket.flush();
    }

    void requestDownstream(const QString& url)
    {
        mediaService::ControlMsgFromClient msg;
        msg.mutable_downstreamrequest()->set_upstreamuri(url.toStdString());
        msg.mutable_downstreamrequest()->set_substreambitset(1);
        send(msg);
    }

    void requestUpstream(int contentType)
    {
        mediaService::ControlMsgFromClient msg;
        msg.mutable_upstreamrequest()->set_streamcontenttype(static_cast<common::StreamContentType>(contentType));
        send(msg);
    }

    void requestKeyframe()
    {
        mediaService::ControlMsgFromClient msg;
        msg.mutable_keyframerequest();
        send(msg);
    }

    // |count| is the total in |payloads|, not the number of new ones; to wait for three more, pass
    // payloads.size() + 3.
    bool waitPayloads(size_t count, int timeoutMs = 10000)
    {
        return QTest::qWaitFor([&] { return payloads.size() >= count; }, timeoutMs);
    }

    QSslSocket socket;
    std::vector<Payload> payloads;
    std::vector<mediaService::ControlMsgFromServer> controls;
    bool versionRead = false;

private:
    void read()
    {
        buffer += socket.readAll();
        for (;;) {
            uint64_t value = 0;
            // The server's stream also opens with one bare varint, taken off once; after it the
            // loop goes on with any frames from the same read.
            if (!versionRead) {
                const int n = readVarint(buffer, 0, value);
                if (n == 0)
                    return;
                buffer.remove(0, n);
                versionRead = true;
                continue;
            }
            const int n = readVarint(buffer, 0, value);
            if (n == 0)
                return;
            const qsizetype length = static_cast<qsizetype>(value >> 2);
            if (buffer.size() < n + length)
                return;
            qsizetype offset = n;
            // Bit 1 says that a bitset varint precedes the body, and the frame length includes it.
            // Header 22 means length 5 with a bitset: with one byte each for header and bitset,
            // the offset is 2 and the body is the remaining 4 bytes.
            if (value & 2) {
                uint64_t bitset = 0;
                offset += readVarint(buffer, offset, bitset);
            }
            const QByteArray body = buffer.mid(offset, n + length - offset);
            buffer.remove(0, n + length);
            if (value & 1) {
                mediaService::ControlMsgFromServer msg;
                msg.ParseFromArray(body.constData(), static_cast<int>(body.size()));
                controls.push_back(msg);
            } else {
                payloads.push_back({ body, std::chrono::steady_clock::now() });
            }
        }
    }
    QByteArray buffer;
};

// Relay frames are a plain varint length and a protobuf message, with no preamble and no flag
// bits.
class RelayClient {
public:
    RelayClient(quint16 port, const QSslCertificate& authority)
    {
        QObject::connect(&socket, &QIODevice::readyRead, [this] { read(); });
        connectTls(socket, port, authority);
    }

    // True means that the request was written after the handshake, not that the relay has
    // answered; answers appear in |messages|.
    bool request(const std::string& streamId)
    {
        if (!socket.waitForEncrypted(10000))
            return false;
        skarn::SkarnMsgFromClient msg;
        msg.mutable_streamrequest()->set_streamid(streamId);
        const std::string body = msg.SerializeAsString();
        socket.write(varint(body.size()) + QByteArray::fromStdString(body));
        socket.flush();
        return true;
    }

    void sendFrame(const skarn::VideoFrame& frame)
    {
        skarn::SkarnMsgFromClient msg;
        *msg.mutable_videoframe() = frame;
        const std::string body = msg.SerializeAsString();
        socket.write(varint(body.size()) + QByteArray::fromStdString(body));
        socket.flush();
    }

    QSslSocket socket;
    std::vector<skarn::SkarnMsgFromServer> messages;

private:
    void read()
    {
        buffer += socket.readAll();
        for (;;) {
            uint64_t length = 0;
            const int n = readVarint(buffer, 0, length);
            // Nothing is removed until the whole message is there, so the length is simply read
            // again on the next call.
            if (n == 0 || buffer.size() < n + static_cast<qsizetype>(length))
                return;
            skarn::SkarnMsgFromServer msg;
            msg.ParseFromArray(buffer.constData() + n, static_cast<int>(length));
            buffer.remove(0, n + static_cast<qsizetype>(length));
            messages.push_back(msg);
        }
    }
    QByteArray buffer;
};

} // namespace platform_test
