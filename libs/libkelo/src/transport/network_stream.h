// One media stream between the client and a media server: an audio or video
// upstream of the self user, or a downstream of another participant's stream.
//
// The stream owns one transport, QUIC first with TLS over TCP as its single
// fallback, and speaks the media connection's wire protocol on it: a wire
// version preamble in each direction, then frames under a varint header
// (length << 2 | bitset flag << 1 | control flag). Control messages travel
// on the reliable channel, media payloads as unreliable writes (one datagram
// per frame on QUIC); a payload frame larger than the connection's current
// datagram limit goes whole on the reliable channel instead. Reliable bytes
// are parsed as one frame sequence in the receive buffer; every datagram is
// parsed on its own and must hold exactly one whole frame. A video
// downstream puts the frames of both channels back in their send order
// (VideoFrameReorder) before it hands them on.
//
// A stream never reconnects: once its transport is down it deletes itself
// after a short random delay, and its owner builds the next one.
#pragma once

#include "backend/error_info.h"
#include "flog.h"
#include "peer_flood.h"
#include "transport/media_codec.h"
#include "transport/media_stream.h"
#include "transport/substream_bitset.h"
#include "transport/video_frame_reorder.h"
#include "transport/write_backlog.h"
#include "video/video_frame_data.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QSslError>
#include <QString>
#include <QTimer>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <ostream>

namespace mediaService {
class ControlMsgFromClient;
class ControlMsgFromServer;
class StreamRequestReply;
class UpdateCodecList;
} // namespace mediaService

class NetworkTransport;

// The delays of a stream. The defaults are the product's; tests shorten them.
struct NetworkStreamTiming {
    // The connect delay is drawn from [connectDelayMin, connectDelayMax).
    std::chrono::milliseconds connectDelayMin { 10 };
    std::chrono::milliseconds connectDelayMax { 250 };
    std::chrono::milliseconds quicFallback { 2000 };
    std::chrono::milliseconds watchdog { 10000 };
    std::chrono::milliseconds ping { 1000 };
    std::chrono::milliseconds upstreamVerification { 10000 };
    // The self-deletion delay is drawn from [deleteDelayMin, deleteDelayMax).
    std::chrono::milliseconds deleteDelayMin { 1000 };
    std::chrono::milliseconds deleteDelayMax { 3000 };
    // What the server may leave unread before pings and media are dropped and then the connection ends.
    WriteBacklog::Limits backlog;
};

class NetworkStream : public QObject {
    Q_OBJECT

public:
    enum StreamStatus { Disconnected = 0, Starting = 1, Connected = 2, Live = 3, Closing = 4, Error = 5 };
    Q_ENUM(StreamStatus)
    enum TransportType { Unknown = 0, QUIC = 1, TCP = 2 };
    Q_ENUM(TransportType)
    enum ConnectionMode { Dynamic = 0, QuicOnly = 1, TcpOnly = 2 };
    Q_ENUM(ConnectionMode)

    using Timing = NetworkStreamTiming;
    // Makes the transport of a kind (QUIC or TCP) with |parent|; tests put a recording transport in place.
    using TransportFactory = std::function<NetworkTransport*(TransportType type, QObject* parent)>;

    // The largest frame a reader accepts: a header announcing more is corrupt input.
    static constexpr uint32_t kMaxFrameLength = 8 * 1024 * 1024;
    // The largest control message: its header ((size << 2) | 1) fits in 3 varint bytes.
    static constexpr int kMaxControlMsgSize = 524287;

    NetworkStream(MediaStreamInfo info, QByteArray token, QString roomId, QString subroomId, QObject* parent = nullptr);
    ~NetworkStream() override;

    // The process-wide connection mode, read at construction and at each fallback decision.
    static void setConnectionMode(ConnectionMode mode);
    static ConnectionMode connectionMode();
    // The process-wide setting sent with upstream requests: whether the media server may hand one
    // participant several downstreams of the same upstream. The stream manager sets it; false until then.
    static void setAllowDuplicateDownstreams(bool allow);
    static bool allowDuplicateDownstreams();
    // The delays of streams constructed from now on.
    static void setTiming(const Timing& timing);
    static Timing timing();
    // The maker of transports for streams constructed from now on; an empty function restores the real ones.
    static void setTransportFactory(TransportFactory factory);

    TransportType transportType() const;
    StreamStatus status() const { return m_status; }
    bool isUpstream() const { return m_info.dir == StreamDir::Upstream; }
    Media::Type mediaType() const;
    const MediaStreamInfo& info() const { return m_info; }
    const QString& streamId() const { return m_info.id; }
    const MediaCodecs& codecs() const { return m_codecs; }
    NetworkTransport* transport() const { return m_transport; }
    int lastRoundTripTime() const { return m_lastRoundTripTime; }
    // Datagrams dropped because they did not hold exactly one whole frame.
    quint64 droppedDatagrams() const { return m_droppedDatagrams; }
    // Payload frames written, by the channel they took.
    struct PayloadCounters {
        // One datagram each.
        quint64 datagrams = 0;
        // On the reliable channel: everything on TCP or while the connection takes no datagrams,
        // and the frames above the datagram limit.
        quint64 reliable = 0;
        // Of those, the frames that went on the reliable channel because they did not fit a datagram.
        quint64 aboveDatagramLimit = 0;
    };
    const PayloadCounters& payloadCounters() const { return m_payloadCounters; }
    // How the received video frames of a downstream were put back in order.
    const VideoFrameReorder::Counters& reorderCounters() const { return m_videoReorder.counters(); }
    // The longest a received datagram frame waits for a frame still coming in on the reliable channel.
    void setReorderWait(std::chrono::milliseconds wait) { m_videoReorder.setMaxWait(wait); }
    // Pings, pongs and payloads not sent because the server left too much unread.
    quint64 droppedWrites() const { return m_backlog.dropped(); }

    // The reader, usable without a transport: bytes of the reliable channel are
    // appended to the receive buffer and parsed as a frame sequence; a datagram is
    // parsed on its own as exactly one frame. Corrupt input is logged, clears the
    // buffer and closes the stream.
    void processStreamBytes(const QByteArray& bytes);
    void processDatagram(const QByteArray& datagram);

    // Frame readers on a byte buffer: bytes consumed, 0 when incomplete. They
    // throw flog::exception on corrupt input.
    int parseWireVersion(const char* data, int size);
    int parseMessage(const char* data, unsigned size);

    // Frames and writes one control message on the reliable channel. Before Live only the
    // welcome and the stream requests go out; others are dropped with a log line.
    void sendControlMsg(const mediaService::ControlMsgFromClient& msg);
    // Frames and writes one payload as an unreliable write; only while Live.
    void sendPayload(const QByteArray& body, SubstreamBitset bitset);
    // Acts on one received control message or payload body.
    void processControlMsg(const char* data, size_t size);
    void processPayload(const char* data, size_t size, SubstreamBitset bitset);

    // Writes the video payload body of |frame| into |out| (reusing its storage): keyframe flag,
    // timestamp varint, codec byte (8 VP8, 9 VP9), the encoded bytes. False for another codec.
    static bool fromVideoFrameData(const VideoFrameData& frame, QByteArray& out);
    // The frame of a received video payload body; an invalid body gives a frame
    // without data and with codec Invalid.
    static VideoFrameData toVideoFrameData(const char* data, size_t size, std::optional<uint8_t> layerId);

signals:
    void streamConnected();
    void streamIdChanged(QString streamId);
    void statusChanged(NetworkStream::StreamStatus status);
    void audioDataOut(QByteArray data);
    void videoDataOut(VideoFrameData data);
    void serviceError(ErrorInfo info);
    void bytesSent(int bytesSent);
    void bytesReceived(int bytesReceived);
    void pongReceived(int roundTripTime, int serverRoundTripTime, int upstreamRoundTripTime);
    void serverVersionReceived(int version);
    void codecListChanged(MediaCodecs codecs);
    void hasDownstreamersChanged(bool hasDownstreamers);
    void keyframeRequested();
    void transportTypeChanged(NetworkStream::TransportType transportType);
    void fallbackAttempted(QString reason, int errorCode, QString errorString);

public slots:
    void shutdownAndDestroy();
    void setToken(QByteArray token);
    void audioDataIn(QByteArray data);
    void videoDataIn(VideoFrameData data);
    void requestMuteChange(bool mute);
    void watchdogTimeout();
    void updateStreamAccessKey(QByteArray sak);
    void requestStreamAccessKeyChange(QByteArray opaqueData);
    void setVerifiedUpstreamId(QString verifiedStreamId);
    void setEnableTranscription(bool enabled);
    void setTalkingStatus(bool isTalking);
    void setRequestedQuality(StreamQuality::Type quality);
    void connectToServer();
    void sendPingMsg();
    void socketConnected();
    void socketStateChanged(QAbstractSocket::SocketState state);
    void socketError(QAbstractSocket::SocketError socketError);
    void socketSslErrors(QList<QSslError> errors);
    void startUpstreamVerifyTimer();
    void checkUpstreamVerified();

private:
    void setTransport(TransportType type);
    void setStatus(StreamStatus status);
    void handleQuicTimeout();
    bool fallbackToTcpTransport(const QString& reason, int errorCode, const QString& errorString);
    void processSocketData();
    void parseReceiveBuffer();
    bool reliablePayloadPending() const;
    void flushVideoReorder();
    void failParse(flog::exception& e);
    // Counts a frame the stream cannot use; past the bound the stream closes.
    void countInvalidFrame();
    // Whether the write backlog lets a message go out; ends the connection when it is over its bound.
    bool backlogAdmits(bool droppable);
    void reportError(const std::string& method, const std::string& status, const std::string& message);
    bool isUpstreamVerifiedByEngine() const;
    void onStreamConnected();
    void scheduleDeletion();

    // Protocol.
    mediaService::ControlMsgFromClient makeControlMsg() const;
    void writeToSocketReliable(const QByteArray& data);
    void writeToSocketUnreliable(const QByteArray& data);
    void processServerMsg(const mediaService::ControlMsgFromServer& msg);
    void processStreamRequestReply(const mediaService::StreamRequestReply& reply);
    void processUpdateCodecListMsg(const mediaService::UpdateCodecList& list);
    void sendClientHelloMsg();
    void sendRequestUpstreamMsg();
    void sendRequestDownstreamMsg();
    void sendUpdateTokenMsg();
    void sendUpdateStreamAccessKeyMsg();
    void sendRegenerateUpstreamAccessKeyMsg(const QByteArray& opaqueData);
    void sendUpdateTranscriptionSettingMsg();
    void sendTalkingStatusMsg();
    void sendUpdateSubscriptionMsg();
    void sendDisconnectMsg();

    MediaStreamInfo m_info;
    MediaCodecs m_codecs;
    QByteArray m_token;
    QString m_roomId;
    QString m_subroomId;
    QString m_verifiedStreamId;
    NetworkTransport* m_transport = nullptr;
    TransportType m_transportType = Unknown;
    QByteArray m_receiveBuffer;
    QByteArray m_sendBuffer;
    QByteArray m_videoPayloadBuffer;
    QList<QByteArray> m_datagrams;
    QTimer m_connectTimer;
    QTimer m_pingTimer;
    QTimer m_watchdogTimer;
    QTimer m_quicTimer;
    StreamStatus m_status = Disconnected;
    int32_t m_lastRoundTripTime = 0;
    bool m_wireVersionReceived = false;
    bool m_muted = false;
    bool m_transcriptionEnabled = false;
    bool m_talking = false;
    bool m_lastVideoPayloadValid = true;
    bool m_lastDatagramValid = true;
    bool m_deletionScheduled = false;
    StreamQuality::Type m_requestedQuality = StreamQuality::LowQuality;
    Timing m_timing;
    quint64 m_droppedDatagrams = 0;
    PayloadCounters m_payloadCounters;
    bool m_oversizeLogged = false;
    bool m_parsingDatagram = false;
    bool m_readingBatch = false;
    VideoFrameReorder m_videoReorder;
    QElapsedTimer m_monotonic;
    WriteBacklog m_backlog;
    LogFloodGate m_logGate;
    InvalidFrameBound m_invalidFrames;
};

// "NetworkStream{0x...,dir=upstream,content=Audio,status=Live,url=...,streamId=...,transport=...}",
// "NetworkStream{nullptr}" for no stream.
std::ostream& operator<<(std::ostream& os, const NetworkStream* stream);
void formatValue(std::ostream& os, const NetworkStream* stream);
void formatValue(std::ostream& os, NetworkStream* stream);
