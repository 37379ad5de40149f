// One QUIC connection, client or server side: an ngtcp2 connection with its
// GnuTLS session, its streams and datagrams, and the packet I/O on its UDP
// socket (a connected socket of its own on the client side, the listener's
// socket on the server side). Lives on its registration's event thread.
#pragma once

#include "transport/quic/quic_configuration.h"
#include "transport/quic/quic_handle.h"
#include "transport/quic/quic_send_batch.h"
#include "transport/quic/quic_stream.h"
#include "transport/quic/quic_tls.h"

#include <atomic>
#include <deque>
#include <map>
#include <memory>
#include <ngtcp2/ngtcp2.h>
#include <ngtcp2/ngtcp2_crypto.h>
#include <string>
#include <thread>
#include <vector>

namespace quic {

class ServerSocket;

struct NgConnDeleter {
    void operator()(ngtcp2_conn* c) const { ngtcp2_conn_del(c); }
};
using NgConn = std::unique_ptr<ngtcp2_conn, NgConnDeleter>;

class Connection : public QuicHandle {
public:
    enum class Phase { Idle, Resolving, Handshaking, Connected, Closing, Draining, Done };

    Connection(Registration* registration, uint64_t id, bool server);
    ~Connection() override;

    uint64_t id() const { return m_id; }
    Phase phase() const { return m_phase; }
    bool appClosed() const { return m_appClosed; }
    bool reapable() const { return m_appClosed; }

    // ---- calls of the application (event thread) ----
    QUIC_STATUS start(Configuration* configuration, uint16_t family, const char* serverName, uint16_t port);
    QUIC_STATUS setConfiguration(Configuration* configuration);
    void shutdown(QUIC_CONNECTION_SHUTDOWN_FLAGS flags, uint64_t errorCode);
    void close();
    QUIC_STATUS setParam(uint32_t param, uint32_t length, const void* buffer);
    QUIC_STATUS getParam(uint32_t param, uint32_t* length, void* buffer);
    QUIC_STATUS datagramSend(const QUIC_BUFFER* buffers, uint32_t count, QUIC_SEND_FLAGS flags, void* context);
    // Any thread: checks the datagram against the limit the event thread last
    // published, copies it and queues it for the event thread without waiting.
    // Should the connection stop sending meanwhile, the datagram ends canceled.
    QUIC_STATUS postDatagram(const QUIC_BUFFER* buffers, uint32_t count, void* context);

    Stream* openStream(QUIC_STREAM_OPEN_FLAGS flags, void* handler, void* context);
    QUIC_STATUS startStream(Stream* stream);
    QUIC_STATUS streamSend(
        Stream* stream, const QUIC_BUFFER* buffers, uint32_t count, QUIC_SEND_FLAGS flags, void* context);
    void streamReceiveComplete(Stream* stream, uint64_t length);
    QUIC_STATUS streamGetParam(Stream* stream, uint32_t param, uint32_t* length, void* buffer);
    void streamClose(Stream* stream);

    // ---- the event loop ----
    int clientFd() const { return m_fd; }
    void onReadable();
    // Server side: set up from the client's first packet; false drops it.
    bool accept(const std::shared_ptr<ServerSocket>& socket, const ngtcp2_pkt_hd& header, const sockaddr* local,
        socklen_t localLength, const sockaddr* remote, socklen_t remoteLength);
    void onPacket(const uint8_t* data, size_t length, const sockaddr* remote, socklen_t remoteLength);
    void onResolved(int error, const sockaddr_storage& address, socklen_t addressLength);
    uint64_t deadline() const;
    void onTimer(uint64_t now);
    void process();

private:
    static int onHandshakeCompleted(ngtcp2_conn*, void* user);
    static int onRecvStreamData(ngtcp2_conn*, uint32_t flags, int64_t streamId, uint64_t offset, const uint8_t* data,
        size_t length, void* user, void* streamUser);
    static int onAckedStreamData(
        ngtcp2_conn*, int64_t streamId, uint64_t offset, uint64_t length, void* user, void* streamUser);
    static int onStreamOpen(ngtcp2_conn*, int64_t streamId, void* user);
    static int onStreamClose(
        ngtcp2_conn*, uint32_t flags, int64_t streamId, uint64_t appErrorCode, void* user, void* streamUser);
    static int onExtendMaxLocalStreams(ngtcp2_conn*, uint64_t maxStreams, void* user);
    static void onRand(uint8_t* dest, size_t length, const ngtcp2_rand_ctx*);
    static int onNewConnectionId(ngtcp2_conn*, ngtcp2_cid* cid, uint8_t* token, size_t length, void* user);
    static int onRemoveConnectionId(ngtcp2_conn*, const ngtcp2_cid* cid, void* user);
    static int onRecvDatagram(ngtcp2_conn*, uint32_t flags, const uint8_t* data, size_t length, void* user);
    static int onAckDatagram(ngtcp2_conn*, uint64_t id, void* user);
    static int onLostDatagram(ngtcp2_conn*, uint64_t id, void* user);
    static ngtcp2_conn* connFromRef(ngtcp2_crypto_conn_ref* ref);

    ngtcp2_callbacks callbacks() const;
    void fillSettings(ngtcp2_settings& settings, ngtcp2_transport_params& params) const;
    bool setUpTls();
    QUIC_STATUS deliver(QUIC_CONNECTION_EVENT& event);
    QUIC_STATUS deliver(Stream* stream, QUIC_STREAM_EVENT& event);
    // Tells the owner how a datagram it sent ended, once.
    void settleDatagram(uint64_t id, QUIC_DATAGRAM_SEND_STATE state);
    void cancelDatagram(void* context);
    bool datagramSendAllowed() const;
    // Publishes what postDatagram may accept: the send limit, or 0 while no datagram may go.
    void publishDatagramLimit();
    // Raises the datagram state event again when path-MTU discovery has let the send limit grow.
    void announceDatagramGrowth();

    void afterHandshake();
    void openPendingStreams();
    void flush();
    bool sendPacket(const uint8_t* data, size_t length);
    // Sends the packets the flush has batched; false when the connection cannot go on sending.
    bool sendBatch();
    // Acts on the errno of a send (0: none); true when nothing more can be sent.
    bool sendFailed(int error);
    void readError(int error);
    QUIC_STATUS tlsFailureStatus() const;
    void beginShutdownByTransport(QUIC_STATUS status, uint64_t errorCode);
    void closeWith(const ngtcp2_connection_close_error& error);
    void enterDraining();
    void finish(bool appClose);
    void cancelSends(bool appClose);
    // What one datagram may carry on the path now, and of that what has been announced.
    uint16_t maxDatagramSendLength() const;
    uint16_t datagramSendLimit() const;
    void releaseSocket();
    Stream* findStream(int64_t id) const;

    const uint64_t m_id;
    const bool m_server;
    Phase m_phase = Phase::Idle;
    bool m_appClosed = false;
    bool m_handshakeDone = false;
    bool m_afterHandshakePending = false;
    bool m_shutdownPending = false;
    uint64_t m_shutdownErrorCode = 0;
    bool m_datagramReceiveEnabled = false;
    bool m_datagramSendEnabled = false;
    uint16_t m_announcedDatagramLength = 0;
    int m_inLibrary = 0;

    std::shared_ptr<ConfigurationData> m_config;
    std::string m_serverName;
    uint16_t m_port = 0;
    std::thread m_resolver;

    int m_fd = -1;
    std::shared_ptr<ServerSocket> m_serverSocket;
    sockaddr_storage m_local {};
    socklen_t m_localLength = 0;
    sockaddr_storage m_remote {};
    socklen_t m_remoteLength = 0;
    bool m_remoteKnown = false;

    NgConn m_conn;
    TlsSession m_tls;
    ngtcp2_crypto_conn_ref m_connRef {};
    std::vector<std::string> m_localCids;

    std::vector<std::unique_ptr<Stream>> m_streams;

    struct Datagram {
        std::vector<uint8_t> data;
        void* context;
    };
    // The bytes of |buffers| into |datagram|, unless they exceed |limit|.
    static QUIC_STATUS gather(const QUIC_BUFFER* buffers, uint32_t count, size_t limit, Datagram& datagram);
    void queuePosted(Datagram datagram);
    SendBatch m_sendBatch;
    std::deque<Datagram> m_datagramQueue;
    std::atomic<uint16_t> m_datagramLimit { 0 };
    std::map<uint64_t, void*> m_datagramsInFlight;
    uint64_t m_nextDatagramId = 1;

    std::string m_localReason;
    std::string m_peerReason;
    std::string m_negotiatedAlpn;
    std::vector<uint8_t> m_closePacket;
    uint64_t m_finishAt = 0;
};

} // namespace quic
