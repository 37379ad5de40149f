// One video stream between the client and a media relay: an upstream of the
// self user's camera or screen video (frames from an EncodedFrameSource), or a
// downstream of another participant's video (frames to a decoder).
//
// The stream connects once, over TLS unless its URL switches TLS off (only
// honoured for a loopback relay or outside production builds), checks the
// relay's certificate pin, asks for its stream and then exchanges relay
// messages, each preceded by a varint length: video frames, pings and pongs,
// stream status, a welcome, keyframe requests and the presenter's pointer.
// It measures round-trip latency, the delay variation named quality, and
// both bitrates. It never reconnects: a few seconds after its connection has
// ended it deletes itself, and its owner builds a new one when the stream is
// still wanted. Owners hold it through a guarded pointer.
#pragma once

#include "flog.h"
#include "peer_flood.h"
#include "transport/encoded_frame_source.h"
#include "transport/skarn_pong_evaluator.h"
#include "transport/user_input_mouse_state.h"
#include "transport/write_backlog.h"
#include "video/video_frame_data.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSslError>
#include <QSslSocket>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <chrono>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

namespace skarn {
class SkarnMsgFromClient;
class SkarnMsgFromServer;
} // namespace skarn

// The delays and the clock of a stream. The defaults are the product's; tests
// shorten the delays and may set the clock.
struct SkarnStreamTiming {
    // The connect delay is drawn from [connectDelayMin, connectDelayMax).
    std::chrono::milliseconds connectDelayMin { 10 };
    std::chrono::milliseconds connectDelayMax { 250 };
    std::chrono::milliseconds ping { 300 };
    // A connection that brings no complete relay message (the TLS handshake
    // counts as one) in this long ends with a timeout error.
    std::chrono::milliseconds watchdog { 10000 };
    // What the relay may leave unread before messages are dropped and then the connection ends.
    WriteBacklog::Limits backlog;
    // The self-deletion delay is drawn from [deleteDelayMin, deleteDelayMax).
    std::chrono::milliseconds deleteDelayMin { 3000 };
    std::chrono::milliseconds deleteDelayMax { 5000 };
    // Milliseconds since the Unix epoch, for ping stamps, pong samples and
    // bitrates; empty: the wall clock.
    std::function<int64_t()> clock;
};

class SkarnStream : public QObject {
    Q_OBJECT
    Q_PROPERTY(QUrl streamUrl READ streamUrl CONSTANT)
    Q_PROPERTY(bool downstream READ downstream CONSTANT)
    Q_PROPERTY(QString streamId READ streamId CONSTANT)
    Q_PROPERTY(StreamStatus status READ status NOTIFY statusChanged)
    Q_PROPERTY(QObject* source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(int incomingBitrate READ incomingBitrate NOTIFY incomingBitrateChanged)
    Q_PROPERTY(int outgoingBitrate READ outgoingBitrate NOTIFY outgoingBitrateChanged)
    Q_PROPERTY(int totalBytesRecv READ totalBytesRecv NOTIFY totalBytesRecvChanged)
    Q_PROPERTY(int totalBytesSent READ totalBytesSent NOTIFY totalBytesSentChanged)
    Q_PROPERTY(QString skarnVersion READ skarnVersion NOTIFY skarnVersionChanged)
    Q_PROPERTY(QString skarnName READ skarnName NOTIFY skarnNameChanged)
    Q_PROPERTY(QString ip READ ip NOTIFY ipChanged)
    Q_PROPERTY(double quality READ quality NOTIFY qualityChanged)
    Q_PROPERTY(double latency READ latency NOTIFY latencyChanged)

public:
    enum StreamStatus { Starting = 0, Live = 1, Closed = 2, Error = 3, Disconnected = 4 };
    Q_ENUM(StreamStatus)

    using Timing = SkarnStreamTiming;

    // The relay port when the URL names none.
    static constexpr int kDefaultPort = 8888;

    // A stream without URL, for QML, which cannot hand one over: it never
    // connects and deletes itself like a stream whose connection failed.
    explicit SkarnStream(QObject* parent = nullptr);
    SkarnStream(QUrl streamUrl, bool downstream, QObject* parent = nullptr);
    ~SkarnStream() override;

    // The delays of streams constructed from now on.
    static void setTiming(const Timing& timing);
    static Timing timing();

    // The port a stream to |url| connects to: the URL's, 8888 when it has
    // none; 443 while an application-wide proxy is set.
    static int relayPort(const QUrl& url);
    // Whether a stream to |url| speaks TLS in a build for |environment|. The
    // URL's "usetls" item may switch TLS off only for a loopback relay or
    // outside "production" builds; otherwise TLS stays on.
    static bool usesTls(const QUrl& url, const QString& environment);

    const QUrl& streamUrl() const { return m_streamUrl; }
    bool downstream() const { return m_downstream; }
    const QString& streamId() const { return m_streamId; }
    StreamStatus status() const { return m_status; }
    // The upstream's frames: an object that implements EncodedFrameSource (the
    // encoder element), or null. Any other object is refused with a warning and
    // the current source stays.
    QObject* source() const { return m_source; }
    void setSource(QObject* source);
    int incomingBitrate() const { return m_incoming.bitrate; }
    int outgoingBitrate() const { return m_outgoing.bitrate; }
    // Totals stop at the largest int rather than wrap.
    int totalBytesRecv() const { return m_totalBytesRecv; }
    int totalBytesSent() const { return m_totalBytesSent; }
    const QString& skarnVersion() const { return m_skarnVersion; }
    const QString& skarnName() const { return m_skarnName; }
    const QString& ip() const { return m_ip; }
    double quality() const { return m_pongs.quality(); }
    double latency() const { return m_pongs.latency(); }

    // The reader, usable without a socket: counts the bytes, appends them to
    // the receive buffer and acts on every whole relay message in it. Corrupt
    // input is logged, disconnects the socket and clears the buffer; so does
    // the thousandth message the stream cannot use (empty, unknown, invalid).
    void processSocketData(QByteArray data);

    // Messages not sent because the relay left too much unread.
    quint64 droppedMessages() const { return m_backlog.dropped(); }

    // |total| + |bytes|, held at the largest int.
    static int saturatingAdd(int total, int64_t bytes);

signals:
    void videoDataOut(VideoFrameData data);
    void statusChanged();
    void sourceChanged();
    void incomingBitrateChanged();
    void outgoingBitrateChanged();
    void totalBytesRecvChanged();
    void totalBytesSentChanged();
    void skarnVersionChanged();
    void skarnNameChanged();
    void mouseStateOut(UserInputMouseState mouseState);
    void qualityChanged(double quality);
    void latencyChanged(double latency);
    void keyframeRequested();
    void errorSocketOccurred(QAbstractSocket::SocketError error);
    void ipChanged();

public slots:
    void videoDataIn(VideoFrameData data);
    void mouseStateIn(UserInputMouseState mouseState);
    void socketError(QAbstractSocket::SocketError socketError);
    void socketStateChanged(QAbstractSocket::SocketState state);
    void socketHasData();
    void socketSslErrors(QList<QSslError> errors);
    void connectToSkarn();
    void sendPing();
    void checkCertificatePinning();
    void watchdogTimeout();

private:
    // Bytes and bitrate of one direction.
    struct Rate {
        int64_t byteCount = 0; // since the last bitrate update
        int64_t lastRateTime = 0; // ms since the epoch
        int bitrate = 0;
    };

    int64_t now() const;
    bool useTLS() const;
    QString skarnServerName() const;
    void checkStateAndStatus();
    void setStatus(StreamStatus newStatus);
    void scheduleDeletion();
    void sendStreamRequest();
    void sendMsg(const skarn::SkarnMsgFromClient& msg);
    // Whether the backlog lets |msg| go out; ends the connection when it is over its bound.
    bool backlogAdmits(const skarn::SkarnMsgFromClient& msg);
    // Counts a message the stream could not use; past the bound the connection ends.
    void countInvalidMessage();
    // Ends the connection with |error| reported, as a failed socket would.
    void endConnection(QAbstractSocket::SocketError error);
    // True when the direction's bitrate changed.
    bool updateRate(Rate& rate, int64_t bytes);
    void processIncomingMsg(const skarn::SkarnMsgFromServer& msg);
    void processIncomingVideoFrame(const skarn::SkarnMsgFromServer& msg);
    void processStreamStatusMsg(const skarn::SkarnMsgFromServer& msg);
    void processWelcomeMsg(const skarn::SkarnMsgFromServer& msg);
    void processCustomPayload(const skarn::SkarnMsgFromServer& msg);
    void processPingMsg(const skarn::SkarnMsgFromServer& msg);
    void processPongMsg(const skarn::SkarnMsgFromServer& msg);

    const QUrl m_streamUrl;
    const bool m_downstream;
    const QString m_streamId;
    const Timing m_timing;
    StreamStatus m_status = Disconnected;
    QPointer<QObject> m_source;
    QMetaObject::Connection m_sourceFrames;
    QMetaObject::Connection m_sourceKeyframes;
    QSslSocket m_socket;
    QTimer m_pingTimer;
    QTimer m_connectTimer;
    QTimer m_watchdogTimer;
    QElapsedTimer m_monotonic;
    WriteBacklog m_backlog;
    LogFloodGate m_logGate;
    InvalidFrameBound m_invalidFrames;
    bool m_ended = false;
    QByteArray m_sendBuffer;
    QByteArray m_receiveBuffer;
    Rate m_incoming;
    Rate m_outgoing;
    int m_totalBytesRecv = 0;
    int m_totalBytesSent = 0;
    QString m_skarnVersion = QStringLiteral("unknown");
    QString m_skarnName;
    QString m_ip;
    SkarnPongEvaluator m_pongs;
    bool m_useTls = true;
    bool m_deletionScheduled = false;
};

// "SkarnStream[id=<url>,<status>,dir=downstream]", "SkarnStream[nullptr]" for no stream.
std::ostream& operator<<(std::ostream& os, const SkarnStream* stream);
void formatValue(std::ostream& os, const SkarnStream* stream);
void formatValue(std::ostream& os, SkarnStream* stream);

// The log forms of relay messages, as the "msg" field shows them.
std::string skarnMsgText(const skarn::SkarnMsgFromClient& msg);
std::string skarnMsgText(const skarn::SkarnMsgFromServer& msg);
