// A media server on loopback for the tests of the media-service streams: QUIC
// on the QUIC layer's own server side (ALPN "corvane.media/1", datagrams on or
// off) and a TLS-over-TCP twin on the same port number, both presenting a
// certificate from a test certificate authority.
//
// It speaks the media connection's wire protocol: it sends its wire version
// once the client's has arrived, answers the client's welcome with a welcome
// carrying a build number, answers upstream and downstream requests with a
// stream request reply "media://<host>/<id>", answers pings with pongs, and
// routes every payload frame of an upstream, whichever channel it came on,
// byte for byte to the downstreams of the same stream id (as a datagram on
// QUIC when it fits the connection's datagram limit, whole on the reliable
// stream otherwise). A downstream that joins, or asks for a keyframe, makes
// it ask the upstreams of that stream for one. It records every control
// message.
//
// QUIC connections are served on the QUIC layer's event thread, TLS ones on a
// peer thread of their own; every member may be called from any thread.
#pragma once

#include "mediaService/wireProtocol.pb.h"

#include <QByteArray>
#include <QSslCertificate>
#include <QString>
#include <QUrl>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace testsupport {

struct IssuedCertificate;

class MediaServerTestPeer {
public:
    struct Options {
        // QUIC datagrams: off makes the client and the peer carry payloads on the reliable stream.
        bool datagrams = true;
        // The QUIC listener reads nothing: no QUIC handshake ever completes.
        bool quicSilent = false;
        // The wire version the peer announces.
        uint32_t wireVersion = 1;
        // Whether the client's welcome is answered.
        bool sendWelcome = true;
        // Off: once a TLS connection's stream request is answered the peer reads nothing more
        // from it and floods it with pings, as fast as the client takes them.
        bool readWhenLive = true;
        // Status codes in the reply info of the welcome and of stream request replies (0: none).
        int welcomeStatus = 0;
        int replyStatus = 0;
        int64_t buildNumber = 4711;
        // Payload frames routed on the QUIC stream arrive late: half at once, the rest this much later,
        // while the datagrams after them go at once (0: off).
        std::chrono::milliseconds streamPayloadDelay { 0 };
        // The round trips the peer's pongs report.
        uint64_t serverRttMs = 7;
        uint64_t upstreamRttMs = 9;
    };

    // A control message of a client, with the connection it came on.
    struct Received {
        int connection = 0;
        bool quic = false;
        mediaService::ControlMsgFromClient msg;
    };

    // Listens on 127.0.0.1 (UDP and TCP, one port number taken by port 0); throws when it cannot.
    MediaServerTestPeer(const IssuedCertificate& certificate, Options options);
    explicit MediaServerTestPeer(const IssuedCertificate& certificate);
    ~MediaServerTestPeer();
    MediaServerTestPeer(const MediaServerTestPeer&) = delete;
    MediaServerTestPeer& operator=(const MediaServerTestPeer&) = delete;

    quint16 port() const;
    const QSslCertificate& certificate() const;
    // "media://127.0.0.1:<port>", and with a stream id as path.
    QUrl url(const QString& streamId = QString()) const;

    // Sends |msg| on the reliable channel of every open connection.
    void sendToAll(const mediaService::ControlMsgFromServer& msg);
    // Sends raw bytes on the reliable channel of every open connection.
    void sendRawToAll(const QByteArray& bytes);
    // Sends |msg| to every open connection in two pieces with |payloadFrames| between
    // them (as datagrams on QUIC while datagrams are on), |pause| apart. Nothing else may
    // be written meanwhile (a pong would land between the pieces): keep the client quiet.
    void sendSplitToAll(const mediaService::ControlMsgFromServer& msg, const std::vector<QByteArray>& payloadFrames,
        std::chrono::milliseconds pause);
    // Closes every open connection (QUIC: with an application error).
    void closeAll();

    std::vector<Received> received() const;
    std::vector<Received> received(const std::function<bool(const mediaService::ControlMsgFromClient&)>& has) const;
    int quicHandshakes() const;
    int tcpHandshakes() const;
    int openConnections() const;
    // Payload frames received from clients, and frames handed on to downstreams.
    int payloadsReceived() const;
    int payloadsRouted() const;
    // Of the routed frames, those sent as datagrams.
    int datagramsRouted() const;
    // Keyframe requests sent to upstreams.
    int keyframeRequestsSent() const;

    // Frames as a server writes them.
    static QByteArray frame(const mediaService::ControlMsgFromServer& msg);
    static QByteArray payloadFrame(const QByteArray& body, uint32_t bitset = 1);
    static mediaService::ControlMsgFromServer status(int statusCode);

private:
    struct Connection;
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace testsupport
