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
// Beyond routing, a payload frame may be injected into the downstreams of a
// stream id that no client sends (a synthetic participant's), callbacks see
// every control message and every upstream payload, and a connection that
// has stopped taking bytes has further reliable writes dropped and counted
// rather than held without end.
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
        // The port number for both listeners (0: an ephemeral one).
        quint16 port = 0;
    };

    // A control message of a client, with the connection it came on.
    struct Received {
        int connection = 0;
        bool quic = false;
        mediaService::ControlMsgFromClient msg;
    };

    // A control message with the stream id of its connection (a downstream's is the id it asked for;
    // empty before a stream request). Called on the thread that read it, after the peer's own answer.
    using ControlCallback = std::function<void(const Received& received, const std::string& streamId)>;
    // An upstream's payload body (header and bitset taken off) with its stream id and content type.
    struct UpstreamPayload {
        int connection = 0;
        std::string streamId;
        int contentType = 0; // common::StreamContentType of the upstream request
        QByteArray body;
    };
    using PayloadCallback = std::function<void(const UpstreamPayload& payload)>;

    // Reliable writes to a connection whose pending bytes have not moved for this long are dropped.
    static constexpr std::chrono::milliseconds stalledWriteLimit { 2000 };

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

    // Sends |frame| (a payload frame, payloadFrame()) to every downstream of |streamId| as a routed
    // frame goes: as a datagram on QUIC when it fits, on the reliable channel otherwise. The number
    // of downstreams it went to.
    int inject(const std::string& streamId, const QByteArray& frame);
    // The stream ids that downstreams have asked for and are still open.
    std::vector<std::string> downstreamIds() const;
    void setControlCallback(ControlCallback callback);
    void setPayloadCallback(PayloadCallback callback);
    // Keeps only the last |limit| control messages (0, the default: all), for peers that run long.
    void setRecordLimit(size_t limit);
    // Reliable writes dropped because their connection had stopped taking bytes.
    int droppedWrites() const;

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
