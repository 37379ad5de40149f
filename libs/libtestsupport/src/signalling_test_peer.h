// A signalling host on loopback: a TLS server (certificate from a test
// certificate authority) that speaks the signalling connection's framing, a
// 4-byte big-endian length before every envelope. It records every client
// envelope and, when a client's join arrives, plays the script of that
// connection: server envelopes, raw bytes (a garbage frame, an oversized
// length), silence, or a close. Pings are answered with PONG unless the
// script says otherwise.
//
// A responder, when set, takes the place of the scripts: it is called on the
// peer's thread for every client envelope and its envelopes go back on the
// connection the envelope came on. Connections are told apart by number, and
// each may be written to or closed on its own.
//
// A client that stops reading cannot make the peer hold its envelopes for
// ever: once nothing written to a connection has left for a while, further
// writes to it are dropped and counted. A frame longer than maxFrameSize ends
// the connection. It runs on its own thread; every member may be called from
// any thread.
#pragma once

#include "clientService/clientService.pb.h"
#include "peer_thread.h"
#include "test_certificate_authority.h"

#include <QByteArray>
#include <QSslCertificate>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <vector>

namespace testsupport {

class SignallingTestPeer {
public:
    // One step of a script.
    struct Action {
        enum class Kind { Send, SendRaw, Close, Pause };
        Kind kind = Kind::Send;
        clientService::TCPServerEvent event;
        QByteArray bytes;
        std::chrono::milliseconds duration { 0 };

        static Action send(const clientService::TCPServerEvent& event);
        static Action sendRaw(const QByteArray& bytes);
        static Action close();
        // Waits before the next step (the connection keeps serving meanwhile).
        static Action wait(std::chrono::milliseconds duration);
    };
    using Script = std::vector<Action>;

    // A client envelope with the number of the connection it came on (0 for the first).
    struct Received {
        int connection = 0;
        clientService::TCPClientEvent event;
        std::chrono::steady_clock::time_point at;
    };

    // Called on the peer's thread for each client envelope, with the number of its connection.
    using Responder = std::function<std::vector<clientService::TCPServerEvent>(
        int connection, const clientService::TCPClientEvent&)>;

    // The longest client envelope taken; a longer length prefix ends the connection.
    static constexpr quint32 maxFrameSize = 1024 * 1024;
    // Writes to a connection whose pending bytes have not moved for this long are dropped.
    static constexpr std::chrono::milliseconds stalledWriteLimit { 2000 };

    // Listens on 127.0.0.1, on |port| (0: an ephemeral one); throws when it cannot.
    explicit SignallingTestPeer(const IssuedCertificate& certificate, quint16 port = 0);
    ~SignallingTestPeer();
    SignallingTestPeer(const SignallingTestPeer&) = delete;
    SignallingTestPeer& operator=(const SignallingTestPeer&) = delete;

    quint16 port() const { return m_port; }
    const QSslCertificate& certificate() const { return m_certificate; }

    // Scripts per connection, played at the join; connections past the last
    // script play the last one. The default is a welcome and nothing else.
    void setScripts(std::vector<Script> scripts);
    void setAnswerPings(bool answer);

    // Sends to, or closes, the most recent connection that is still open.
    void sendToClient(const clientService::TCPServerEvent& event);
    void sendRawToClient(const QByteArray& bytes);
    void closeClient();

    // Replaces the join scripts by |responder| (an empty one brings the scripts back).
    void setResponder(Responder responder);
    // Sends to, or closes, the connection with that number when it is still open; false when it is not.
    bool sendTo(int connection, const clientService::TCPServerEvent& event);
    bool sendRawTo(int connection, const QByteArray& bytes);
    bool close(int connection);
    // The numbers of the connections still open, in order.
    std::vector<int> openConnections() const;
    // Writes dropped because their connection had stopped taking bytes.
    int droppedWrites() const { return m_droppedWrites; }

    std::vector<Received> received() const;
    // The envelopes that carry the member selected by |has|.
    std::vector<Received> received(const std::function<bool(const clientService::TCPClientEvent&)>& has) const;
    void clearReceived();
    // Keeps only the last |limit| envelopes (0, the default: all), for peers that run long.
    void setRecordLimit(size_t limit);
    int connections() const { return m_connections; }
    int handshakes() const { return m_handshakes; }
    int disconnections() const { return m_disconnections; }

    // Envelopes to script with.
    static clientService::TCPServerEvent status(int statusCode);
    static clientService::TCPServerEvent welcome(bool stageCapture, bool reactions, int version = 1);
    static clientService::TCPServerEvent userUpdate(const clientService::UserStreamReply& reply, int statusCode = 12);
    static clientService::TCPServerEvent mediaServerLists(const std::vector<std::pair<std::string, unsigned>>& audio,
        const std::vector<std::pair<std::string, unsigned>>& video);
    // The envelope in its frame.
    static QByteArray frame(const clientService::TCPServerEvent& event);

private:
    class Server;
    friend class Server;

    mutable PeerThread m_thread;
    Server* m_server = nullptr;
    QSslCertificate m_certificate;
    quint16 m_port = 0;
    std::atomic<int> m_connections { 0 };
    std::atomic<int> m_handshakes { 0 };
    std::atomic<int> m_disconnections { 0 };
    std::atomic<int> m_droppedWrites { 0 };
    std::atomic<bool> m_answerPings { true };
    mutable std::mutex m_mutex;
    std::vector<Received> m_received;
    std::vector<Script> m_scripts;
    Responder m_responder;
    size_t m_recordLimit = 0;
};

} // namespace testsupport
