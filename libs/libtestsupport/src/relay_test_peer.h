// A media relay on loopback for the tests of the relay streams: TLS with a
// certificate from a test certificate authority, or plain TCP, carrying relay
// messages each preceded by a varint length of at most 3 bytes.
//
// It plays its script when a client's stream request arrives (by default a
// stream status of 105 "created" and a welcome; or 104, 1101, silence, or a
// corrupt length prefix), answers the client's pings with pongs stamped with
// its own time, sends pings of its own when asked to, and forwards every
// video frame and pointer state that a connection sends to the other
// connections of the same stream id. It records every client message.
//
// A video frame may also be injected for a stream id that no client sends (a
// synthetic participant's): it goes to every connection that asked for that
// stream. A stream request makes the peer call its keyframe callback with the
// stream id, as a new receiver needs a picture to start from. It runs on its
// own thread; every member may be called from any thread.
#pragma once

#include "peer_thread.h"
#include "skarn/skarnMain.pb.h"
#include "test_certificate_authority.h"

#include <QByteArray>
#include <QSslCertificate>
#include <QString>
#include <QUrl>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace testsupport {

class RelayTestPeer {
public:
    // What the peer does once a stream request has arrived.
    enum class Script {
        Created, // stream status 105, then the welcome
        Closed, // stream status 104
        Error, // stream status 1101
        Silence, // nothing
        CorruptPrefix, // a length prefix that never ends
    };

    struct Options {
        bool tls = true;
        Script script = Script::Created;
        bool answerPings = true;
        // Off: once the script has played the peer reads nothing more from the
        // connection and floods it with pings, as fast as the client takes them.
        bool readAfterRequest = true;
        // The interval of the peer's own pings to every connection; zero: none.
        std::chrono::milliseconds pingInterval { 0 };
        std::string version = "2.4.1";
        std::string environment = "loopback";
        std::string name = "relay-test";
        // The port to listen on (0: an ephemeral one).
        quint16 port = 0;
    };
    // Called on the peer's thread with the stream id a receiver needs a keyframe of.
    using KeyframeCallback = std::function<void(const std::string& streamId)>;

    // A client message with the number of the connection it came on (0 for the first).
    struct Received {
        int connection = 0;
        skarn::SkarnMsgFromClient msg;
    };

    // Listens on 127.0.0.1, port 0; throws when it cannot. |certificate| is
    // presented with TLS and unused without.
    RelayTestPeer(const IssuedCertificate& certificate, Options options);
    ~RelayTestPeer();
    RelayTestPeer(const RelayTestPeer&) = delete;
    RelayTestPeer& operator=(const RelayTestPeer&) = delete;

    quint16 port() const { return m_port; }
    const QSslCertificate& certificate() const { return m_certificate; }
    // "skarn://127.0.0.1:<port>/<streamId>" with |query| ("usetls=0", say) when it is not empty.
    QUrl url(const QString& streamId, const QString& query = QString()) const;

    // Sends |msg| to, or closes, every open connection.
    void sendToAll(const skarn::SkarnMsgFromServer& msg);
    void sendRawToAll(const QByteArray& bytes);
    void closeAll();

    // Sends |frame| to every open connection that asked for |streamId|; the number it went to.
    int inject(const std::string& streamId, const skarn::VideoFrame& frame);
    void setKeyframeCallback(KeyframeCallback callback);
    // Keeps only the last |limit| client messages (0, the default: all), for peers that run long.
    void setRecordLimit(size_t limit);
    // The video frames clients sent, by the stream id of their connection.
    std::map<std::string, int> videoFramesReceived() const;
    // Injected frames not sent because their receiver had too much waiting.
    int droppedWrites() const { return m_droppedWrites; }

    std::vector<Received> received() const;
    // The messages that carry the member selected by |has|.
    std::vector<Received> received(const std::function<bool(const skarn::SkarnMsgFromClient&)>& has) const;
    // TCP connections accepted; of those, connections ready for relay messages (TLS: the handshake is
    // done); connections closed by the client.
    int connections() const { return m_connections; }
    int handshakes() const { return m_handshakes; }
    int disconnections() const { return m_disconnections; }
    // Frames and pointer states handed on to other connections.
    int forwarded() const { return m_forwarded; }

    // Messages as a relay writes them.
    static QByteArray frame(const skarn::SkarnMsgFromServer& msg);
    static skarn::SkarnMsgFromServer status(int statusCode, const std::string& streamId = std::string());
    static skarn::SkarnMsgFromServer pong(int64_t clientTimestamp, int64_t skarnTimestamp);

private:
    class Server;
    friend class Server;

    Options m_options;
    PeerThread m_thread;
    Server* m_server = nullptr;
    QSslCertificate m_certificate;
    quint16 m_port = 0;
    std::atomic<int> m_connections { 0 };
    std::atomic<int> m_handshakes { 0 };
    std::atomic<int> m_disconnections { 0 };
    std::atomic<int> m_forwarded { 0 };
    std::atomic<int> m_droppedWrites { 0 };
    mutable std::mutex m_mutex;
    std::vector<Received> m_received;
    KeyframeCallback m_keyframeCallback;
    size_t m_recordLimit = 0;
    std::map<std::string, int> m_videoFrames;
};

} // namespace testsupport
