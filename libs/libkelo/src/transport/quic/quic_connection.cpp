/*
 * Runs one QUIC connection, client or server, between the application's callbacks and ngtcp2. A
 * client goes from start() through a resolver thread to onResolved(), a server from
 * setConfiguration() to accept(); both then set up TLS and live from incoming packets, timers and
 * process(), which sends what is queued. ngtcp2 calls back into the static functions, which turn
 * its news into events for deliver(). The phase and m_appClosed decide what is still allowed,
 * while m_inLibrary tells that ngtcp2 is on the call stack. An ending connection passes through
 * finish(), which returns outstanding contexts before the shutdown event.
 */
#include "transport/quic/quic_connection.h"

#include "transport/quic/quic_listener.h"
#include "transport/quic/quic_receive_batch.h"
#include "transport/quic/quic_registration.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cstring>
#include <gnutls/crypto.h>
#include <netdb.h>
#include <ngtcp2/ngtcp2_crypto_gnutls.h>
#include <unistd.h>

namespace quic {

namespace {

    // Length of the ids this side chooses for itself. QUIC version 1 allows at most 20 bytes.
    constexpr size_t kCidLength = 17;
    // Flow-control windows: what a peer may send beyond what the application has read.
    constexpr uint64_t kStreamWindow = 1024 * 1024;
    // Shared by the streams of a connection: four streams with full, unread windows use it up, and
    // a fifth must wait although its own window is open.
    constexpr uint64_t kConnectionWindow = 4 * 1024 * 1024;
    // Advertised when receiving is enabled. It is set so high that the packet size limits the
    // peer's datagrams, not this value.
    constexpr uint64_t kMaxDatagramFrameSize = 65535;
    // The largest UDP payload path-MTU discovery probes for: a 1500-byte Ethernet
    // path under IPv6 and UDP headers. Packets start at QUIC's 1200-byte floor.
    constexpr size_t kMaxUdpPayloadSize = NGTCP2_MAX_PMTUD_UDP_PAYLOAD_SIZE;
    // Bounds one flush, so that a connection with much to send returns to the event loop and
    // others get their turn.
    constexpr int kMaxPacketsPerFlush = 256;

    // The in6_addr is only scratch space, large enough for either family. The caller uses the
    // answer to leave the server name extension out, since TLS does not allow an IP address there.
    bool isIpLiteral(const std::string& host)
    {
        in6_addr address;
        return inet_pton(AF_INET, host.c_str(), &address) == 1 || inet_pton(AF_INET6, host.c_str(), &address) == 1;
    }

    // Bytes QUIC's variable-length integer takes: 63 fits in 1, 64 needs 2, 16384 needs 4 and
    // 1073741824 needs 8, because two bits of the first byte hold the length.
    size_t varintLength(uint64_t n) { return n < 64 ? 1 : n < 16384 ? 2 : n < 1073741824 ? 4 : 8; }

    // QUIC transport error codes of a peer's close, as statuses.
    QUIC_STATUS statusOfTransportError(uint64_t code)
    {
        // The single codes must be tested before the range below: 0x100 + 45 = 0x12d also lies
        // between 0x100 and 0x1ff and would otherwise end as a general TLS error.
        if (code == 0x2)
            return QUIC_STATUS_CONNECTION_REFUSED;
        if (code == 0x100 + 120) // no_application_protocol
            return QUIC_STATUS_ALPN_NEG_FAILURE;
        if (code == 0x100 + 42 || code == 0x100 + 43 || code == 0x100 + 44 || code == 0x100 + 46)
            return QUIC_STATUS_BAD_CERTIFICATE;
        if (code == 0x100 + 45)
            return QUIC_STATUS_CERT_EXPIRED;
        if (code == 0x100 + 48)
            return QUIC_STATUS_CERT_UNTRUSTED_ROOT;
        // QUIC carries a TLS alert as 0x100 plus the alert number, so this range takes the alerts
        // not named above.
        if (code >= 0x100 && code <= 0x1ff)
            return QUIC_STATUS_TLS_ERROR;
        if (code == 0x4)
            return QUIC_STATUS_STREAM_LIMIT_REACHED;
        return QUIC_STATUS_PROTOCOL_ERROR;
    }

} // namespace

Connection::Connection(Registration* registration, uint64_t id, bool server)
    : QuicHandle(Kind::Connection, registration)
    , m_id(id)
    , m_server(server)
{
    // The TLS glue gets from a session to its ngtcp2 connection through this reference. It holds
    // the object's address, so a Connection must stay where it was built.
    m_connRef.get_conn = &Connection::connFromRef;
    m_connRef.user_data = this;
}

Connection::~Connection()
{
    // A std::thread destroyed while still joinable ends the program, so the destructor waits for a
    // lookup still running.
    if (m_resolver.joinable())
        m_resolver.join();
    // The TLS session refers to the connection; the connection goes first.
    m_conn.reset();
    m_tls.reset();
    releaseSocket();
}

// Looks the pointer up at the time of the call, so the reference can be set in the constructor,
// long before m_conn exists.
ngtcp2_conn* Connection::connFromRef(ngtcp2_crypto_conn_ref* ref)
{
    return static_cast<Connection*>(ref->user_data)->m_conn.get();
}

// ---- delivery --------------------------------------------------------------

QUIC_STATUS Connection::deliver(QUIC_CONNECTION_EVENT& event)
{
    // The one gate for connection events: after close() the application hears nothing more.
    // SUCCESS is also the answer when nobody listened, so a caller that must tell the two apart
    // has to check for itself.
    if (m_appClosed || !handler())
        return QUIC_STATUS_SUCCESS;
    auto callback = reinterpret_cast<QUIC_CONNECTION_CALLBACK_HANDLER>(handler());
    return callback(this, context(), &event);
}

QUIC_STATUS Connection::deliver(Stream* stream, QUIC_STREAM_EVENT& event)
{
    // A stream falls silent when either it or its connection was closed by the application.
    if (m_appClosed || stream->appClosed || !stream->handler())
        return QUIC_STATUS_SUCCESS;
    auto callback = reinterpret_cast<QUIC_STREAM_CALLBACK_HANDLER>(stream->handler());
    return callback(stream, stream->context(), &event);
}

// ---- set-up ----------------------------------------------------------------

ngtcp2_callbacks Connection::callbacks() const
{
    ngtcp2_callbacks cb {};
    // The first Initial packet is handled differently by role: a client creates the keys and sends
    // it, a server derives them from the one received. Retry packets go only to clients.
    if (m_server) {
        cb.recv_client_initial = ngtcp2_crypto_recv_client_initial_cb;
    } else {
        cb.client_initial = ngtcp2_crypto_client_initial_cb;
        cb.recv_retry = ngtcp2_crypto_recv_retry_cb;
    }
    // These come ready-made from ngtcp2's crypto helper, which finds the TLS session through the
    // native handle set after setUpTls().
    cb.recv_crypto_data = ngtcp2_crypto_recv_crypto_data_cb;
    cb.encrypt = ngtcp2_crypto_encrypt_cb;
    cb.decrypt = ngtcp2_crypto_decrypt_cb;
    cb.hp_mask = ngtcp2_crypto_hp_mask_cb;
    cb.update_key = ngtcp2_crypto_update_key_cb;
    cb.delete_crypto_aead_ctx = ngtcp2_crypto_delete_crypto_aead_ctx_cb;
    cb.delete_crypto_cipher_ctx = ngtcp2_crypto_delete_crypto_cipher_ctx_cb;
    cb.get_path_challenge_data = ngtcp2_crypto_get_path_challenge_data_cb;
    cb.version_negotiation = ngtcp2_crypto_version_negotiation_cb;
    cb.handshake_completed = &Connection::onHandshakeCompleted;
    cb.recv_stream_data = &Connection::onRecvStreamData;
    cb.acked_stream_data_offset = &Connection::onAckedStreamData;
    cb.stream_open = &Connection::onStreamOpen;
    cb.stream_close = &Connection::onStreamClose;
    cb.extend_max_local_streams_bidi = &Connection::onExtendMaxLocalStreams;
    cb.extend_max_local_streams_uni = &Connection::onExtendMaxLocalStreams;
    cb.rand = &Connection::onRand;
    cb.get_new_connection_id = &Connection::onNewConnectionId;
    cb.remove_connection_id = &Connection::onRemoveConnectionId;
    cb.recv_datagram = &Connection::onRecvDatagram;
    cb.ack_datagram = &Connection::onAckDatagram;
    cb.lost_datagram = &Connection::onLostDatagram;
    return cb;
}

void Connection::fillSettings(ngtcp2_settings& settings, ngtcp2_transport_params& params) const
{
    ngtcp2_settings_default(&settings);
    // Must come from the same clock as the timestamps passed to ngtcp2 later, because it compares
    // them with this one.
    settings.initial_ts = Registration::nowNs();
    settings.handshake_timeout = m_config->handshakeTimeoutMs * NGTCP2_MILLISECONDS;
    // Zero turns off ngtcp2's automatic window growth, so the fixed windows below remain the bound
    // on unread data.
    settings.max_window = 0;
    settings.max_stream_window = 0;
    settings.max_tx_udp_payload_size = kMaxUdpPayloadSize;
    settings.no_pmtud = 0;

    ngtcp2_transport_params_default(&params);
    // The stream window is given three times because QUIC keeps separate limits for bidirectional
    // streams opened here, those opened by the peer, and unidirectional ones.
    params.initial_max_stream_data_bidi_local = kStreamWindow;
    params.initial_max_stream_data_bidi_remote = kStreamWindow;
    params.initial_max_stream_data_uni = kStreamWindow;
    params.initial_max_data = kConnectionWindow;
    params.initial_max_streams_bidi = m_config->peerBidiStreamCount;
    params.initial_max_streams_uni = m_config->peerUnidiStreamCount;
    // Scaled from milliseconds to nanoseconds. The default 30000 becomes 30,000,000,000, or 30
    // seconds.
    params.max_idle_timeout = m_config->idleTimeoutMs * NGTCP2_MILLISECONDS;
    // A limit of 0 tells the peer that no DATAGRAM frames are accepted. The flag therefore has to
    // be settled before this runs.
    params.max_datagram_frame_size = m_datagramReceiveEnabled ? kMaxDatagramFrameSize : 0;
    params.active_connection_id_limit = 7;
}

// Expects m_config, and on a client m_serverName, to be set. On failure the partly prepared
// session stays in m_tls, whose owner frees it; the caller ends the connection.
bool Connection::setUpTls()
{
    gnutls_session_t session = nullptr;
    // QUIC leaves out TLS 1.3's EndOfEarlyData message, and GnuTLS has to be told so.
    const unsigned flags = (m_server ? GNUTLS_SERVER : GNUTLS_CLIENT) | GNUTLS_NO_END_OF_EARLY_DATA;
    if (gnutls_init(&session, flags) != GNUTLS_E_SUCCESS)
        return false;
    m_tls.reset(session);
    if (gnutls_priority_set_direct(session, kQuicTlsPriority, nullptr) != GNUTLS_E_SUCCESS)
        return false;
    const int configured = m_server ? ngtcp2_crypto_gnutls_configure_server_session(session)
                                    : ngtcp2_crypto_gnutls_configure_client_session(session);
    if (configured != 0)
        return false;
    // The crypto helper expects an ngtcp2_crypto_conn_ref behind the session's user pointer, so
    // the slot cannot hold anything else, not even the Connection itself.
    gnutls_session_set_ptr(session, &m_connRef);
    // GnuTLS keeps the pointer and takes no copy; m_config holds the shared data that owns the
    // credentials for as long as the connection lives.
    if (gnutls_credentials_set(session, GNUTLS_CRD_CERTIFICATE, m_config->credentials.get()) != GNUTLS_E_SUCCESS)
        return false;
    std::vector<gnutls_datum_t> alpns;
    for (const auto& alpn : m_config->alpns)
        alpns.push_back({ reinterpret_cast<unsigned char*>(const_cast<char*>(alpn.data())),
            static_cast<unsigned int>(alpn.size()) });
    // Mandatory makes the handshake fail when the two sides share no protocol. With an empty list
    // nothing is offered and the handshake goes on without one.
    if (!alpns.empty()
        && gnutls_alpn_set_protocols(session, alpns.data(), static_cast<unsigned>(alpns.size()), GNUTLS_ALPN_MANDATORY)
            != GNUTLS_E_SUCCESS)
        return false;
    if (!m_server) {
        if (!m_serverName.empty() && !isIpLiteral(m_serverName))
            gnutls_server_name_set(session, GNUTLS_NAME_DNS, m_serverName.data(), m_serverName.size());
        // GnuTLS keeps the name's pointer for the handshake, so it must come from the member
        // string and not from a temporary.
        if (m_config->validateCertificate)
            gnutls_session_set_verify_cert(session, m_serverName.c_str(), 0);
    }
    return true;
}

// Checks the arguments, remembers them and hands the name to a thread, so the call returns before
// an address is known. From here on, errors are reported as events through onResolved().
QUIC_STATUS Connection::start(Configuration* configuration, uint16_t family, const char* serverName, uint16_t port)
{
    if (m_server || m_phase != Phase::Idle)
        return QUIC_STATUS_INVALID_STATE;
    if (!configuration || !configuration->data()->credentialLoaded || !configuration->data()->client)
        return QUIC_STATUS_INVALID_PARAMETER;
    if (!serverName || port == 0)
        return QUIC_STATUS_INVALID_PARAMETER;
    m_config = configuration->data();
    // Either the connection parameter or the configuration can turn datagrams on; the
    // configuration is consulted when the parameter has not done so.
    if (!m_datagramReceiveEnabled)
        m_datagramReceiveEnabled = m_config->datagramReceiveEnabled;
    m_serverName = serverName;
    m_port = port;
    m_phase = Phase::Resolving;

    // Name resolution may block: it runs on a thread of its own and reports back.
    Registration* registration = this->registration();
    const uint64_t id = m_id;
    const std::string host = m_serverName;
    const std::string service = std::to_string(port);
    // Counted before the thread exists, so there is no moment when a lookup is running and the
    // registration does not know of it.
    registration->resolverStarted();
    // The thread works on copies and on the connection's id, not on the object, so it shares no
    // connection state with the event thread.
    m_resolver = std::thread([registration, id, host, service, family] {
        addrinfo hints {};
        hints.ai_family = family;
        hints.ai_socktype = SOCK_DGRAM;
        hints.ai_flags = AI_ADDRCONFIG | AI_NUMERICSERV;
        addrinfo* result = nullptr;
        // An empty name is turned into an error here, since getaddrinfo() is not asked to give it
        // a meaning of its own.
        int error = host.empty() ? EAI_NONAME : getaddrinfo(host.c_str(), service.c_str(), &hints, &result);
        if (error == 0 && !result)
            error = EAI_NONAME;
        sockaddr_storage address {};
        socklen_t length = 0;
        // Only the first address is taken and copied out, because the list is freed before the
        // result is posted.
        if (error == 0) {
            std::memcpy(&address, result->ai_addr, result->ai_addrlen);
            length = result->ai_addrlen;
        }
        if (result)
            freeaddrinfo(result);
        // The result is handled on the event thread. If the id no longer finds a connection, it is
        // dropped.
        registration->post([registration, id, error, address, length] {
            if (auto connection = registration->findConnection(id))
                connection->onResolved(error, address, length);
        });
        registration->resolverFinished();
    });
    return QUIC_STATUS_SUCCESS;
}

// Second half of a client's start, on the event thread: opens the socket, creates the ngtcp2
// connection, then TLS. A failing step reports its status and finishes the connection without a
// close packet, as nothing has been sent yet.
void Connection::onResolved(int error, const sockaddr_storage& address, socklen_t addressLength)
{
    // Joined before the early return below, so that a closed connection gets rid of its thread
    // too. The wait is short: after posting, the thread has only its counter left to update.
    if (m_resolver.joinable())
        m_resolver.join();
    // The application may have closed or shut down the connection while the name was being looked
    // up; then no socket is wanted.
    if (m_appClosed || m_phase != Phase::Resolving)
        return;
    if (error != 0) {
        beginShutdownByTransport(QUIC_STATUS_INVALID_ADDRESS, 0);
        finish(false);
        return;
    }
    std::memcpy(&m_remote, &address, addressLength);
    m_remoteLength = addressLength;
    m_remoteKnown = true;

    m_fd = ::socket(address.ss_family, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_fd >= 0)
        prepareUdpSocket(m_fd, address.ss_family);
    // Connecting a UDP socket sends nothing. It makes the kernel drop packets from other
    // addresses, allows send() without an address, and reports an unreachable port as
    // ECONNREFUSED.
    if (m_fd < 0 || ::connect(m_fd, reinterpret_cast<const sockaddr*>(&m_remote), m_remoteLength) != 0) {
        beginShutdownByTransport(QUIC_STATUS_UNREACHABLE, 0);
        finish(false);
        return;
    }
    // The kernel chose the local address and port during connect(); ngtcp2 wants both ends of the
    // path.
    m_localLength = sizeof m_local;
    ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&m_local), &m_localLength);

    ngtcp2_cid dcid;
    ngtcp2_cid scid;
    // A client makes up the first destination id itself. QUIC asks for at least 8 random bytes,
    // because the first keys are derived from it; the server replaces it with an id of its own.
    dcid.datalen = 18;
    scid.datalen = kCidLength;
    gnutls_rnd(GNUTLS_RND_RANDOM, dcid.data, dcid.datalen);
    gnutls_rnd(GNUTLS_RND_RANDOM, scid.data, scid.datalen);
    ngtcp2_path path { { reinterpret_cast<sockaddr*>(&m_local), m_localLength },
        { reinterpret_cast<sockaddr*>(&m_remote), m_remoteLength }, nullptr };
    ngtcp2_settings settings;
    ngtcp2_transport_params params;
    fillSettings(settings, params);
    const ngtcp2_callbacks cb = callbacks();
    ngtcp2_conn* conn = nullptr;
    if (ngtcp2_conn_client_new(&conn, &dcid, &scid, &path, NGTCP2_PROTO_VER_V1, &cb, &settings, &params, nullptr, this)
        != 0) {
        beginShutdownByTransport(QUIC_STATUS_INTERNAL_ERROR, 0);
        finish(false);
        return;
    }
    // Owned by the member before TLS is set up, so a failure below leaves nothing to free by hand.
    m_conn.reset(conn);
    if (!setUpTls()) {
        beginShutdownByTransport(QUIC_STATUS_TLS_ERROR, 0);
        finish(false);
        return;
    }
    // Links the two objects and must precede the first packet, which needs the TLS session's first
    // message. In the new phase, process() writes that packet.
    ngtcp2_conn_set_tls_native_handle(conn, m_tls.get());
    m_phase = Phase::Handshaking;
}

// Takes over a connection whose first packet a listener has received. The configuration must
// already be set. False means refused; routes are entered last, so a refused connection has left
// none in the socket.
bool Connection::accept(const std::shared_ptr<ServerSocket>& socket, const ngtcp2_pkt_hd& header, const sockaddr* local,
    socklen_t localLength, const sockaddr* remote, socklen_t remoteLength)
{
    if (!m_config || !m_config->credentialLoaded || m_config->client)
        return false;
    // Server connections have no descriptor of their own: they send through this shared socket,
    // and packets find them by connection id.
    m_serverSocket = socket;
    std::memcpy(&m_local, local, localLength);
    m_localLength = localLength;
    std::memcpy(&m_remote, remote, remoteLength);
    m_remoteLength = remoteLength;
    m_remoteKnown = true;
    if (!m_datagramReceiveEnabled)
        m_datagramReceiveEnabled = m_config->datagramReceiveEnabled;

    ngtcp2_cid scid;
    scid.datalen = kCidLength;
    gnutls_rnd(GNUTLS_RND_RANDOM, scid.data, scid.datalen);
    ngtcp2_path path { { reinterpret_cast<sockaddr*>(&m_local), m_localLength },
        { reinterpret_cast<sockaddr*>(&m_remote), m_remoteLength }, nullptr };
    ngtcp2_settings settings;
    ngtcp2_transport_params params;
    fillSettings(settings, params);
    // QUIC makes the server repeat the id the client first aimed at; a client that does not find
    // it in the transport parameters drops the connection.
    params.original_dcid = header.dcid;
    const ngtcp2_callbacks cb = callbacks();
    ngtcp2_conn* conn = nullptr;
    // The client's source id becomes the destination of this side's packets, and the new random
    // one becomes this side's own.
    if (ngtcp2_conn_server_new(
            &conn, &header.scid, &scid, &path, header.version, &cb, &settings, &params, nullptr, this)
        != 0)
        return false;
    m_conn.reset(conn);
    if (!setUpTls())
        return false;
    ngtcp2_conn_set_tls_native_handle(conn, m_tls.get());
    // Built with an explicit length, because the ids are random bytes and may contain zeros.
    const std::string original(reinterpret_cast<const char*>(header.dcid.data), header.dcid.datalen);
    const std::string own(reinterpret_cast<const char*>(scid.data), scid.datalen);
    m_localCids = { original, own };
    // Two routes are needed at first: the client keeps using the id it made up until it has seen a
    // packet with the server's own one.
    socket->addRoute(original, this);
    socket->addRoute(own, this);
    m_phase = Phase::Handshaking;
    return true;
}

// Server side only, before accept() runs, since accept() turns down a connection without a
// configuration. A configuration loaded for clients is refused.
QUIC_STATUS Connection::setConfiguration(Configuration* configuration)
{
    if (!m_server || m_phase != Phase::Idle || m_conn)
        return QUIC_STATUS_INVALID_STATE;
    if (!configuration || !configuration->data()->credentialLoaded || configuration->data()->client)
        return QUIC_STATUS_INVALID_PARAMETER;
    m_config = configuration->data();
    return QUIC_STATUS_SUCCESS;
}

// ---- ngtcp2 callbacks ------------------------------------------------------

int Connection::onHandshakeCompleted(ngtcp2_conn*, void* user)
{
    // Runs inside ngtcp2_conn_read_pkt(), so it only takes notes; process() delivers the events
    // once the library has returned. The datagram limit is published now, because data in the same
    // packet may lead a handler to answer with a datagram.
    auto self = static_cast<Connection*>(user);
    self->m_handshakeDone = true;
    self->publishDatagramLimit();
    self->m_afterHandshakePending = true;
    return 0;
}

// Offers arriving bytes to the stream's handler and settles their flow-control credit. The bytes
// belong to the packet being read and are gone after the callback.
int Connection::onRecvStreamData(ngtcp2_conn* conn, uint32_t flags, int64_t streamId, uint64_t offset,
    const uint8_t* data, size_t length, void* user, void* streamUser)
{
    auto self = static_cast<Connection*>(user);
    auto stream = static_cast<Stream*>(streamUser);
    bool consumed = true;
    if (stream && length > 0) {
        QUIC_BUFFER buffer { static_cast<uint32_t>(length), const_cast<uint8_t*>(data) };
        QUIC_STREAM_EVENT event {};
        event.Type = QUIC_STREAM_EVENT_RECEIVE;
        event.RECEIVE.AbsoluteOffset = offset;
        event.RECEIVE.TotalBufferLength = length;
        event.RECEIVE.Buffers = &buffer;
        event.RECEIVE.BufferCount = 1;
        event.RECEIVE.Flags = (flags & NGTCP2_STREAM_DATA_FLAG_FIN) ? QUIC_RECEIVE_FLAG_FIN : QUIC_RECEIVE_FLAG_NONE;
        // Taken before the call: deliver() gives SUCCESS when nobody listens, and the handler may
        // itself close the stream.
        const bool listening = !self->m_appClosed && !stream->appClosed && stream->handler();
        const QUIC_STATUS status = self->deliver(stream, event);
        // Only a real handler's PENDING holds the credit back. If 1000 bytes are left pending, the
        // peer's windows stay 1000 bytes smaller until streamReceiveComplete() returns them.
        consumed = !(listening && status == QUIC_STATUS_PENDING);
    }
    if (consumed && length > 0) {
        // Both windows have to move. Extending only the stream's would slowly use up the
        // connection's and stall the other streams.
        ngtcp2_conn_extend_max_stream_offset(conn, streamId, length);
        ngtcp2_conn_extend_max_offset(conn, length);
    }
    // Comes after the receive event, so the last bytes are seen before the end. An end that
    // arrives without bytes gives just this event.
    if (stream && (flags & NGTCP2_STREAM_DATA_FLAG_FIN)) {
        QUIC_STREAM_EVENT event {};
        event.Type = QUIC_STREAM_EVENT_PEER_SEND_SHUTDOWN;
        self->deliver(stream, event);
    }
    return 0;
}

// Completes sends in the order they were queued. With sends ending at 100 and 250, an
// acknowledgement up to 200 completes the first; the second waits until 250 is reached.
int Connection::onAckedStreamData(ngtcp2_conn*, int64_t, uint64_t offset, uint64_t length, void* user, void* streamUser)
{
    auto self = static_cast<Connection*>(user);
    auto stream = static_cast<Stream*>(streamUser);
    if (!stream)
        return 0;
    const uint64_t acked = offset + length;
    // The cursor check keeps the send at the write position in the queue: those in front of it are
    // fully written, while this one may still have something to go out.
    while (!stream->sends.empty() && stream->sends.front().end <= acked && stream->cursorRequest > 0) {
        void* context = stream->sends.front().context;
        // Removed before the event, since the handler may queue another send on the same stream.
        // The cursor is an index into the queue and must step back with it.
        stream->sends.pop_front();
        --stream->cursorRequest;
        QUIC_STREAM_EVENT event {};
        event.Type = QUIC_STREAM_EVENT_SEND_COMPLETE;
        event.SEND_COMPLETE.Canceled = false;
        event.SEND_COMPLETE.ClientContext = context;
        self->deliver(stream, event);
    }
    return 0;
}

int Connection::onStreamOpen(ngtcp2_conn* conn, int64_t streamId, void* user)
{
    auto self = static_cast<Connection*>(user);
    // A stream opened here already has its object, made in openStream().
    if (ngtcp2_conn_is_local_stream(conn, streamId))
        return 0;
    const bool bidirectional = ngtcp2_is_bidi_stream(streamId);
    auto stream = std::make_unique<Stream>(self->registration(), self, bidirectional, false);
    stream->id = streamId;
    Stream* raw = stream.get();
    self->m_streams.push_back(std::move(stream));
    // Set before the event, so the stream's first data, which may sit in the same packet, finds
    // its object.
    ngtcp2_conn_set_stream_user_data(conn, streamId, raw);
    QUIC_CONNECTION_EVENT event {};
    event.Type = QUIC_CONNECTION_EVENT_PEER_STREAM_STARTED;
    event.PEER_STREAM_STARTED.Stream = raw;
    event.PEER_STREAM_STARTED.Flags = bidirectional ? QUIC_STREAM_OPEN_FLAG_NONE : QUIC_STREAM_OPEN_FLAG_UNIDIRECTIONAL;
    self->deliver(event);
    return 0;
}

int Connection::onStreamClose(ngtcp2_conn* conn, uint32_t, int64_t streamId, uint64_t, void* user, void* streamUser)
{
    auto self = static_cast<Connection*>(user);
    auto stream = static_cast<Stream*>(streamUser);
    // The peer's allowance counts streams opened since the start, so a finished one must be
    // replaced. With an allowance of 3 and no replacement, the peer could open three streams in
    // the connection's whole life.
    if (!ngtcp2_conn_is_local_stream(conn, streamId)) {
        if (ngtcp2_is_bidi_stream(streamId))
            ngtcp2_conn_extend_max_streams_bidi(conn, 1);
        else
            ngtcp2_conn_extend_max_streams_uni(conn, 1);
    }
    if (!stream)
        return 0;
    // Marked first, so that a handler called below cannot send on the stream again and
    // cancelSends() does not report its shutdown a second time.
    stream->closed = true;
    // What is left here was not acknowledged in full, so its contexts go back as cancelled.
    while (!stream->sends.empty()) {
        void* context = stream->sends.front().context;
        stream->sends.pop_front();
        QUIC_STREAM_EVENT event {};
        event.Type = QUIC_STREAM_EVENT_SEND_COMPLETE;
        event.SEND_COMPLETE.Canceled = true;
        event.SEND_COMPLETE.ClientContext = context;
        self->deliver(stream, event);
    }
    // The queue is empty now, and a cursor still pointing past its end would be out of range.
    stream->cursorRequest = stream->cursorBuffer = stream->cursorOffset = 0;
    QUIC_STREAM_EVENT event {};
    event.Type = QUIC_STREAM_EVENT_SHUTDOWN_COMPLETE;
    self->deliver(stream, event);
    return 0;
}

int Connection::onExtendMaxLocalStreams(ngtcp2_conn*, uint64_t, void*)
{
    // Streams waiting for an id are opened on the next pass of the event loop.
    return 0;
}

void Connection::onRand(uint8_t* dest, size_t length, const ngtcp2_rand_ctx*)
{
    gnutls_rnd(GNUTLS_RND_RANDOM, dest, length);
}

// Supplies a further id for this side together with its reset token. A failed random source stops
// the connection instead of giving out guessable values.
int Connection::onNewConnectionId(ngtcp2_conn*, ngtcp2_cid* cid, uint8_t* token, size_t length, void* user)
{
    auto self = static_cast<Connection*>(user);
    if (gnutls_rnd(GNUTLS_RND_RANDOM, cid->data, length) != 0
        || gnutls_rnd(GNUTLS_RND_RANDOM, token, NGTCP2_STATELESS_RESET_TOKENLEN) != 0)
        return NGTCP2_ERR_CALLBACK_FAILURE;
    cid->datalen = length;
    // A client needs no route, because packets reach it through its own connected socket. On a
    // server the id must be routed before the peer can use it.
    if (self->m_serverSocket) {
        std::string key(reinterpret_cast<const char*>(cid->data), cid->datalen);
        self->m_serverSocket->addRoute(key, self);
        self->m_localCids.push_back(std::move(key));
    }
    return 0;
}

int Connection::onRemoveConnectionId(ngtcp2_conn*, const ngtcp2_cid* cid, void* user)
{
    auto self = static_cast<Connection*>(user);
    if (self->m_serverSocket) {
        const std::string key(reinterpret_cast<const char*>(cid->data), cid->datalen);
        self->m_serverSocket->removeRoute(key, self);
        // Dropped from the list as well, so that releaseSocket() later removes just the routes
        // still held.
        std::erase(self->m_localCids, key);
    }
    return 0;
}

// The buffer lies on this stack frame and its bytes in the packet, so the handler must copy what
// it keeps. Datagrams have no flow control, hence there is no credit to return.
int Connection::onRecvDatagram(ngtcp2_conn*, uint32_t, const uint8_t* data, size_t length, void* user)
{
    auto self = static_cast<Connection*>(user);
    QUIC_BUFFER buffer { static_cast<uint32_t>(length), const_cast<uint8_t*>(data) };
    QUIC_CONNECTION_EVENT event {};
    event.Type = QUIC_CONNECTION_EVENT_DATAGRAM_RECEIVED;
    event.DATAGRAM_RECEIVED.Buffer = &buffer;
    self->deliver(event);
    return 0;
}

int Connection::onAckDatagram(ngtcp2_conn*, uint64_t id, void* user)
{
    static_cast<Connection*>(user)->settleDatagram(id, QUIC_DATAGRAM_SEND_ACKNOWLEDGED);
    return 0;
}

int Connection::onLostDatagram(ngtcp2_conn*, uint64_t id, void* user)
{
    // A lost datagram is not sent again, so the loss is its final state.
    static_cast<Connection*>(user)->settleDatagram(id, QUIC_DATAGRAM_SEND_LOST_DISCARDED);
    return 0;
}

// Gives the final state of one datagram to its sender. An id that is not found has been settled
// already, for example by cancelSends(), and is ignored.
void Connection::settleDatagram(uint64_t id, QUIC_DATAGRAM_SEND_STATE state)
{
    auto it = m_datagramsInFlight.find(id);
    if (it == m_datagramsInFlight.end())
        return;
    QUIC_CONNECTION_EVENT event {};
    event.Type = QUIC_CONNECTION_EVENT_DATAGRAM_SEND_STATE_CHANGED;
    event.DATAGRAM_SEND_STATE_CHANGED.ClientContext = it->second;
    event.DATAGRAM_SEND_STATE_CHANGED.State = state;
    // Erased before the callback, which may send again or close the connection and so change the
    // map.
    m_datagramsInFlight.erase(it);
    deliver(event);
}

// ---- packets in --------------------------------------------------------------

void Connection::onReadable()
{
    ReceiveBatch& batch = registration()->receiveBatch();
    // Reads in batches up to about 256 packets, then lets the event loop serve others. The
    // descriptor is tested again and again, because a packet's handler can finish the connection
    // and close it.
    for (int read = 0; read < 256 && m_fd >= 0 && !m_appClosed;) {
        const int count = batch.read(m_fd);
        if (count < 0) {
            // After the handshake the same error is ignored here: a single ICMP message does not
            // end an established connection, and its timers decide.
            if (errno == ECONNREFUSED && m_phase == Phase::Handshaking) {
                // ICMP port unreachable: nobody listens there.
                beginShutdownByTransport(QUIC_STATUS_UNREACHABLE, 0);
                finish(false);
            }
            return;
        }
        // The socket is connected: every packet comes from the peer.
        for (int i = 0; i < count && m_fd >= 0 && !m_appClosed; ++i)
            onPacket(batch.data(i), batch.length(i), reinterpret_cast<const sockaddr*>(&m_remote), m_remoteLength);
        // A batch that is not full means the socket has been emptied, which saves a further read
        // that would find nothing.
        if (count < ReceiveBatch::kSlots)
            return;
        read += count;
    }
}

void Connection::onPacket(const uint8_t* data, size_t length, const sockaddr* remote, socklen_t remoteLength)
{
    if (m_appClosed || !m_conn)
        return;
    // The peer is still sending, so it may have missed the close packet. It gets the stored copy
    // again, and the packet itself is not read.
    if (m_phase == Phase::Closing) {
        if (!m_closePacket.empty())
            sendPacket(m_closePacket.data(), m_closePacket.size());
        return;
    }
    // Leaves out draining and finished connections, whose late packets no longer matter.
    if (m_phase != Phase::Handshaking && m_phase != Phase::Connected)
        return;
    sockaddr_storage from {};
    // Copied because ngtcp2_path takes pointers that are not const.
    std::memcpy(&from, remote, remoteLength);
    ngtcp2_path path { { reinterpret_cast<sockaddr*>(&m_local), m_localLength },
        { reinterpret_cast<sockaddr*>(&from), remoteLength }, nullptr };
    ngtcp2_pkt_info info {};
    // While the counter is above zero, closeWith() must not write a packet: handlers run inside
    // this call, and ngtcp2 does not allow writing from its callbacks.
    ++m_inLibrary;
    const int rv = ngtcp2_conn_read_pkt(m_conn.get(), &path, &info, data, length, Registration::nowNs());
    --m_inLibrary;
    if (rv != 0)
        readError(rv);
}

QUIC_STATUS Connection::tlsFailureStatus() const
{
    if (m_tls) {
        const unsigned verify = gnutls_session_get_verify_cert_status(m_tls.get());
        if (verify & GNUTLS_CERT_EXPIRED)
            return QUIC_STATUS_CERT_EXPIRED;
        if (verify & GNUTLS_CERT_SIGNER_NOT_FOUND)
            return QUIC_STATUS_CERT_UNTRUSTED_ROOT;
        if (verify & GNUTLS_CERT_UNEXPECTED_OWNER)
            return QUIC_STATUS_CERT_NAME_MISMATCH;
        if (verify & GNUTLS_CERT_INVALID)
            return QUIC_STATUS_BAD_CERTIFICATE;
    }
    if (m_conn && ngtcp2_conn_get_tls_alert(m_conn.get()) == 120)
        return QUIC_STATUS_ALPN_NEG_FAILURE;
    return QUIC_STATUS_TLS_ERROR;
}

// Decides how a failed read ends the connection: drain after the peer's close, drop without a
// word, or send a close packet. A handler may already have ended it during the read, hence the
// first check.
void Connection::readError(int error)
{
    if (m_phase >= Phase::Closing)
        return;
    if (error == NGTCP2_ERR_DRAINING) {
        ngtcp2_connection_close_error peer;
        ngtcp2_conn_get_connection_close_error(m_conn.get(), &peer);
        // Stored before the event, so the handler can already ask for the reason phrase. The bytes
        // belong to ngtcp2 and are copied.
        m_peerReason.assign(reinterpret_cast<const char*>(peer.reason), peer.reasonlen);
        // An application close, or transport code 0 (no error), is an orderly goodbye and is
        // reported as the peer's. Other codes are failures, translated into a status.
        if (peer.type == NGTCP2_CONNECTION_CLOSE_ERROR_CODE_TYPE_APPLICATION
            || (peer.type == NGTCP2_CONNECTION_CLOSE_ERROR_CODE_TYPE_TRANSPORT && peer.error_code == 0)) {
            QUIC_CONNECTION_EVENT event {};
            event.Type = QUIC_CONNECTION_EVENT_SHUTDOWN_INITIATED_BY_PEER;
            event.SHUTDOWN_INITIATED_BY_PEER.ErrorCode = peer.error_code;
            deliver(event);
        } else {
            beginShutdownByTransport(statusOfTransportError(peer.error_code), peer.error_code);
        }
        enterDraining();
        return;
    }
    // ngtcp2 wants the connection dropped silently in the first case. A wish to send Retry is
    // treated alike, so no close packet is written.
    if (error == NGTCP2_ERR_DROP_CONN || error == NGTCP2_ERR_RETRY) {
        beginShutdownByTransport(QUIC_STATUS_PROTOCOL_ERROR, 0);
        finish(false);
        return;
    }
    ngtcp2_connection_close_error close;
    QUIC_STATUS status;
    if (error == NGTCP2_ERR_CRYPTO) {
        status = tlsFailureStatus();
        // Sends the TLS alert as the close code, so the peer learns why: alert 120 becomes 0x100 +
        // 120 = 0x178.
        ngtcp2_connection_close_error_set_transport_error_tls_alert(
            &close, ngtcp2_conn_get_tls_alert(m_conn.get()), nullptr, 0);
    } else {
        status = error == NGTCP2_ERR_STREAM_LIMIT ? QUIC_STATUS_STREAM_LIMIT_REACHED : QUIC_STATUS_PROTOCOL_ERROR;
        ngtcp2_connection_close_error_set_transport_error_liberr(&close, error, nullptr, 0);
    }
    // The application hears of it before the packet goes out. Should its handler close the
    // connection, closeWith() sees the phase and does nothing.
    beginShutdownByTransport(status, close.error_code);
    closeWith(close);
}

// ---- packets out -----------------------------------------------------------

bool Connection::sendPacket(const uint8_t* data, size_t length)
{
    ssize_t n;
    if (m_serverSocket) {
        n = ::sendto(
            m_serverSocket->fd(), data, length, 0, reinterpret_cast<const sockaddr*>(&m_remote), m_remoteLength);
    } else if (m_fd >= 0) {
        n = ::send(m_fd, data, length, 0);
    } else {
        return false;
    }
    return !sendFailed(n < 0 ? errno : 0);
}

// Returns the longest payload one datagram can carry now, the smaller of what the peer accepts and
// what a packet holds. 0 means none: before the handshake is done, or when the peer takes no
// datagrams.
uint16_t Connection::maxDatagramSendLength() const
{
    if (!m_conn || !m_handshakeDone)
        return 0;
    const ngtcp2_transport_params* remote = ngtcp2_conn_get_remote_transport_params(m_conn.get());
    if (!remote || remote->max_datagram_frame_size == 0)
        return 0;
    // What one DATAGRAM frame of the peer's limit carries.
    uint64_t byFrame = remote->max_datagram_frame_size;
    // The peer's limit includes the frame's type byte and length field. 65535 leaves 65535 - 1 - 4
    // = 65530; a limit too small for any payload gives 0 instead of wrapping around.
    byFrame = byFrame > 1 + varintLength(byFrame) ? byFrame - 1 - varintLength(byFrame) : 0;
    // What one packet of the size the path is known to carry holds (1200 bytes
    // until path-MTU discovery finds more): short header with the longest packet
    // number, AEAD tag, frame type and length.
    const size_t overhead = 1 + ngtcp2_conn_get_dcid(m_conn.get())->datalen + 4 + 16 + 1 + 2;
    // With a 17-byte peer id the overhead is 1 + 17 + 4 + 16 + 1 + 2 = 41, so a 1200-byte packet
    // carries 1159 bytes. The floor of 1200 also keeps the subtraction below from going negative.
    const size_t packet
        = std::max<size_t>(ngtcp2_conn_get_path_max_tx_udp_payload_size(m_conn.get()), NGTCP2_MAX_UDP_PAYLOAD_SIZE);
    const uint64_t byPacket = packet - overhead;
    return static_cast<uint16_t>(std::min<uint64_t>({ byFrame, byPacket, 65535 }));
}

// Writes packets until nothing is left, ngtcp2 holds back or the limit is reached. Queued
// datagrams go first, then the streams take turns; small pieces are packed together into one
// packet before it is sent.
void Connection::flush()
{
    if (!m_conn || (m_phase != Phase::Handshaking && m_phase != Phase::Connected))
        return;
    // Room for a path-MTU probe; every other packet keeps to what the path is known to carry.
    m_sendBatch.begin(
        std::max<size_t>(ngtcp2_conn_get_max_tx_udp_payload_size(m_conn.get()), NGTCP2_MAX_UDP_PAYLOAD_SIZE));
    const uint64_t now = Registration::nowNs();
    // The mark holds for one flush only, as the peer may have widened the window since the last
    // one.
    for (auto& stream : m_streams)
        stream->blocked = false;
    ngtcp2_path_storage ps;
    ngtcp2_path_storage_zero(&ps);
    ngtcp2_pkt_info info {};
    size_t nextStream = 0;

    for (int packets = 0; packets < kMaxPacketsPerFlush && !m_appClosed;) {
        ngtcp2_ssize written;
        // Datagrams wait for the handshake, since the peer's limit for them is not settled before.
        if (!m_datagramQueue.empty() && m_handshakeDone) {
            Datagram& datagram = m_datagramQueue.front();
            ngtcp2_vec vec { datagram.data.data(), datagram.data.size() };
            int accepted = 0;
            const uint64_t id = m_nextDatagramId;
            ++m_inLibrary;
            written = ngtcp2_conn_writev_datagram(m_conn.get(), &ps.path, &info, m_sendBatch.space(),
                m_sendBatch.packetSize(), &accepted, NGTCP2_WRITE_DATAGRAM_FLAG_MORE, id, &vec, 1, now);
            --m_inLibrary;
            // Once accepted, the bytes are in the packet and are not needed for a resend, so the
            // entry can go. Its context moves to the in-flight map until an acknowledgement or a
            // loss arrives under this id.
            if (accepted) {
                ++m_nextDatagramId;
                m_datagramsInFlight.emplace(id, datagram.context);
                m_datagramQueue.pop_front();
            } else if (written == NGTCP2_ERR_INVALID_ARGUMENT || written == NGTCP2_ERR_INVALID_STATE) {
                // Too large for the peer, or the peer takes none: it ends here.
                void* context = datagram.context;
                m_datagramQueue.pop_front();
                cancelDatagram(context);
                continue;
            }
            // The packet has room left and stays open inside ngtcp2. The next call must continue
            // it in the same buffer, which holds because nothing was added to the batch.
            if (written == NGTCP2_ERR_WRITE_MORE)
                continue;
        } else {
            Stream* stream = nullptr;
            // The search starts after the stream served last, so a busy stream cannot starve the
            // rest. With three streams and nextStream 1 the order is 1, 2, 0; if 2 is taken, the
            // next search starts at 0.
            for (size_t i = 0; i < m_streams.size(); ++i) {
                Stream* candidate = m_streams[(nextStream + i) % m_streams.size()].get();
                if (candidate->id >= 0 && !candidate->closed && !candidate->blocked && candidate->hasUnsent()) {
                    stream = candidate;
                    nextStream = (nextStream + i + 1) % m_streams.size();
                    break;
                }
            }
            ngtcp2_vec vecs[16];
            size_t count = 0;
            size_t offered = 0;
            uint32_t flags = NGTCP2_WRITE_STREAM_FLAG_MORE;
            if (stream) {
                bool reachedEnd = false;
                count = stream->unsent(vecs, 16, &reachedEnd);
                for (size_t i = 0; i < count; ++i)
                    offered += vecs[i].len;
                // At most 16 pieces are offered at a time, so the end mark is added only if they
                // reach the end of the queue; otherwise the stream would be cut short.
                if (stream->finQueued && !stream->finSent && reachedEnd)
                    flags |= NGTCP2_WRITE_STREAM_FLAG_FIN;
            }
            ngtcp2_ssize accepted = -1;
            ++m_inLibrary;
            // Called with id -1 too when no stream has data: this closes an open packet and sends
            // acknowledgements, handshake data and probes.
            written = ngtcp2_conn_writev_stream(m_conn.get(), &ps.path, &info, m_sendBatch.space(),
                m_sendBatch.packetSize(), &accepted, flags, stream ? stream->id : -1, count ? vecs : nullptr, count,
                now);
            --m_inLibrary;
            if (stream && accepted >= 0) {
                stream->advance(static_cast<size_t>(accepted));
                // The end went out only if the whole offer was taken. If 500 of 1000 bytes fit, it
                // must be offered again with the rest.
                if ((flags & NGTCP2_WRITE_STREAM_FLAG_FIN) && static_cast<size_t>(accepted) == offered)
                    stream->finSent = true;
            }
            if (written == NGTCP2_ERR_WRITE_MORE)
                continue;
            // These concern one stream, not the connection. It sits out the rest of this flush,
            // and the loop goes on so that a packet already begun is completed.
            if (stream
                && (written == NGTCP2_ERR_STREAM_DATA_BLOCKED || written == NGTCP2_ERR_STREAM_SHUT_WR
                    || written == NGTCP2_ERR_STREAM_NOT_FOUND)) {
                stream->blocked = true;
                continue;
            }
        }
        if (written < 0) {
            // Packets already written go out before the connection closes.
            if (!sendBatch())
                return;
            ngtcp2_connection_close_error close;
            ngtcp2_connection_close_error_set_transport_error_liberr(&close, static_cast<int>(written), nullptr, 0);
            beginShutdownByTransport(QUIC_STATUS_INTERNAL_ERROR, close.error_code);
            closeWith(close);
            return;
        }
        // Nothing to send, or congestion control and pacing forbid it for now; ngtcp2's expiry
        // time tells when to try again.
        if (written == 0)
            break;
        ++packets;
        if (m_sendBatch.add(static_cast<size_t>(written)) && !sendBatch())
            return;
    }
    if (!sendBatch())
        return;
    // Tells ngtcp2 when this burst left, which it needs to pace the next. It belongs after the
    // burst, once per flush.
    if (m_conn)
        ngtcp2_conn_update_pkt_tx_time(m_conn.get(), now);
}

// Hands the collected packets to the shared or the own socket. False tells flush() to stop at
// once, because the connection is over or has no socket.
bool Connection::sendBatch()
{
    if (m_sendBatch.empty())
        return true;
    // A callback of this flush may have closed the connection and its socket.
    if (m_appClosed || m_phase == Phase::Done) {
        m_sendBatch.clear();
        return false;
    }
    int error;
    if (m_serverSocket)
        error = m_sendBatch.send(m_serverSocket->fd(), reinterpret_cast<const sockaddr*>(&m_remote), m_remoteLength);
    else if (m_fd >= 0)
        error = m_sendBatch.send(m_fd, nullptr, 0);
    else
        error = EBADF;
    return !sendFailed(error);
}

// Sorts send errors: true stops the sender, false treats the packet as lost on the way. A refusal
// during a client's handshake ends the connection, since nobody listens at that port.
bool Connection::sendFailed(int error)
{
    if (error == ECONNREFUSED && !m_server && m_phase == Phase::Handshaking) {
        beginShutdownByTransport(QUIC_STATUS_UNREACHABLE, 0);
        finish(false);
        return true;
    }
    // A full socket buffer drops the packet; loss recovery sends it again.
    return error == EBADF;
}

// ---- the loop --------------------------------------------------------------

uint64_t Connection::deadline() const
{
    if (m_appClosed)
        return UINT64_MAX;
    if (m_phase == Phase::Closing || m_phase == Phase::Draining)
        return m_finishAt;
    if ((m_phase == Phase::Handshaking || m_phase == Phase::Connected) && m_conn)
        return ngtcp2_conn_get_expiry(m_conn.get());
    return UINT64_MAX;
}

void Connection::onTimer(uint64_t now)
{
    if (m_appClosed)
        return;
    // Closing and draining just wait for their time to run out; ngtcp2 is no longer consulted.
    if (m_phase == Phase::Closing || m_phase == Phase::Draining) {
        if (now >= m_finishAt)
            finish(false);
        return;
    }
    if ((m_phase != Phase::Handshaking && m_phase != Phase::Connected) || !m_conn)
        return;
    // The timer may come early or for another connection's sake, and expiry is handled only when
    // it is due.
    if (ngtcp2_conn_get_expiry(m_conn.get()) > now)
        return;
    ++m_inLibrary;
    const int rv = ngtcp2_conn_handle_expiry(m_conn.get(), now);
    --m_inLibrary;
    if (rv == 0)
        return;
    // In both timeout cases the peer has been silent, so the connection ends without a close
    // packet.
    if (rv == NGTCP2_ERR_IDLE_CLOSE) {
        // A connection that never completed its handshake timed out; one that did went idle.
        beginShutdownByTransport(m_handshakeDone ? QUIC_STATUS_CONNECTION_IDLE : QUIC_STATUS_CONNECTION_TIMEOUT, 0);
        finish(false);
    } else if (rv == NGTCP2_ERR_HANDSHAKE_TIMEOUT) {
        beginShutdownByTransport(QUIC_STATUS_CONNECTION_TIMEOUT, 0);
        finish(false);
    } else {
        ngtcp2_connection_close_error close;
        ngtcp2_connection_close_error_set_transport_error_liberr(&close, rv, nullptr, 0);
        beginShutdownByTransport(QUIC_STATUS_INTERNAL_ERROR, close.error_code);
        closeWith(close);
    }
}

// One turn of the event loop for this connection, outside ngtcp2: handshake events first, then a
// requested shutdown, then streams that wait for an id, and last the sending. Since handlers can
// close the connection at several points, m_appClosed is checked again.
void Connection::process()
{
    if (m_appClosed)
        return;
    // The phase check drops the pending events if the connection already failed or closed in the
    // same turn.
    if (m_afterHandshakePending && m_phase == Phase::Handshaking) {
        m_afterHandshakePending = false;
        afterHandshake();
    }
    if (m_shutdownPending && !m_appClosed) {
        m_shutdownPending = false;
        if (m_phase == Phase::Handshaking || m_phase == Phase::Connected) {
            // Carries the application's code and the reason phrase set earlier with SetParam to
            // the peer.
            ngtcp2_connection_close_error close;
            ngtcp2_connection_close_error_set_application_error(&close, m_shutdownErrorCode,
                reinterpret_cast<const uint8_t*>(m_localReason.data()), m_localReason.size());
            closeWith(close);
        } else if (m_phase == Phase::Idle || m_phase == Phase::Resolving) {
            finish(false);
        }
    }
    if (m_appClosed)
        return;
    // Comes before the flush, so data queued on a stream that gets its id now leaves in the same
    // turn.
    if (m_phase == Phase::Connected)
        openPendingStreams();
    flush();
    announceDatagramGrowth();
}

// Reports a longer datagram limit once path discovery has found it. A shrinking limit gives no
// event; datagramSendLimit() applies it anyway.
void Connection::announceDatagramGrowth()
{
    if (m_appClosed || m_phase != Phase::Connected || !m_datagramSendEnabled)
        return;
    const uint16_t maxLength = maxDatagramSendLength();
    if (maxLength <= m_announcedDatagramLength)
        return;
    // Updated and published before the event, so the handler can send a datagram of the new length
    // at once.
    m_announcedDatagramLength = maxLength;
    publishDatagramLimit();
    QUIC_CONNECTION_EVENT event {};
    event.Type = QUIC_CONNECTION_EVENT_DATAGRAM_STATE_CHANGED;
    event.DATAGRAM_STATE_CHANGED.SendEnabled = true;
    event.DATAGRAM_STATE_CHANGED.MaxSendLength = maxLength;
    deliver(event);
}

// Moves to Connected and reports it in a fixed order: certificate, datagram state, CONNECTED,
// available streams. A handler can therefore rely on the datagram limit when CONNECTED arrives.
void Connection::afterHandshake()
{
    m_phase = Phase::Connected;
    if (!m_server) {
        const gnutls_datum_t* alpn = nullptr;
        gnutls_datum_t selected;
        if (gnutls_alpn_get_selected_protocol(m_tls.get(), &selected) == GNUTLS_E_SUCCESS)
            alpn = &selected;
        if (alpn)
            m_negotiatedAlpn.assign(reinterpret_cast<const char*>(alpn->data), alpn->size);
        if (m_config->indicateCertificate) {
            unsigned count = 0;
            const gnutls_datum_t* certificates = gnutls_certificate_get_peers(m_tls.get(), &count);
            if (certificates && count > 0) {
                // The first certificate is the server's own; the others are its issuers. The bytes
                // belong to the session and are only lent to the handler.
                QUIC_BUFFER der { certificates[0].size, certificates[0].data };
                QUIC_CONNECTION_EVENT event {};
                event.Type = QUIC_CONNECTION_EVENT_PEER_CERTIFICATE_RECEIVED;
                event.PEER_CERTIFICATE_RECEIVED.Certificate = &der;
                deliver(event);
            }
        }
    } else {
        gnutls_datum_t selected;
        if (gnutls_alpn_get_selected_protocol(m_tls.get(), &selected) == GNUTLS_E_SUCCESS)
            m_negotiatedAlpn.assign(reinterpret_cast<const char*>(selected.data), selected.size);
    }
    // The handler may have closed the connection during the event, after which the session must
    // not lead to further events.
    if (m_appClosed)
        return;
    const uint16_t maxLength = maxDatagramSendLength();
    m_datagramSendEnabled = maxLength > 0;
    // Becomes the baseline for announceDatagramGrowth(), which reports only larger values.
    m_announcedDatagramLength = maxLength;
    {
        QUIC_CONNECTION_EVENT event {};
        event.Type = QUIC_CONNECTION_EVENT_DATAGRAM_STATE_CHANGED;
        event.DATAGRAM_STATE_CHANGED.SendEnabled = m_datagramSendEnabled;
        event.DATAGRAM_STATE_CHANGED.MaxSendLength = maxLength;
        deliver(event);
    }
    if (m_appClosed)
        return;
    {
        QUIC_CONNECTION_EVENT event {};
        event.Type = QUIC_CONNECTION_EVENT_CONNECTED;
        // Fits in one byte, because TLS limits a protocol name to 255 bytes.
        event.CONNECTED.NegotiatedAlpnLength = static_cast<uint8_t>(m_negotiatedAlpn.size());
        event.CONNECTED.NegotiatedAlpn = reinterpret_cast<const uint8_t*>(m_negotiatedAlpn.data());
        deliver(event);
    }
    if (m_appClosed || m_phase != Phase::Connected)
        return;
    {
        QUIC_CONNECTION_EVENT event {};
        event.Type = QUIC_CONNECTION_EVENT_STREAMS_AVAILABLE;
        // Capped at 65535, as the event's field has 16 bits while ngtcp2 counts in 64.
        event.STREAMS_AVAILABLE.BidirectionalCount
            = static_cast<uint16_t>(std::min<uint64_t>(ngtcp2_conn_get_streams_bidi_left(m_conn.get()), 65535));
        event.STREAMS_AVAILABLE.UnidirectionalCount
            = static_cast<uint16_t>(std::min<uint64_t>(ngtcp2_conn_get_streams_uni_left(m_conn.get()), 65535));
        deliver(event);
    }
}

void Connection::openPendingStreams()
{
    // Goes by index and reads the size anew each time: a handler may open a stream, and the vector
    // then moves its storage. The Stream objects themselves stay where they are.
    for (size_t i = 0; i < m_streams.size() && !m_appClosed; ++i) {
        Stream* stream = m_streams[i].get();
        if (!stream->startRequested || stream->id >= 0 || stream->appClosed)
            continue;
        int64_t id = -1;
        // The object is handed over as the stream's user data, which is how later callbacks find
        // it.
        const int rv = stream->bidirectional ? ngtcp2_conn_open_bidi_stream(m_conn.get(), &id, stream)
                                             : ngtcp2_conn_open_uni_stream(m_conn.get(), &id, stream);
        if (rv == NGTCP2_ERR_STREAM_ID_BLOCKED)
            return;
        QUIC_STREAM_EVENT event {};
        event.Type = QUIC_STREAM_EVENT_START_COMPLETE;
        if (rv != 0) {
            // Withdrawing the request stops the next turn from trying again, and makes
            // streamSend() refuse data for a stream that never opened.
            stream->startRequested = false;
            event.START_COMPLETE.Status = QUIC_STATUS_INTERNAL_ERROR;
        } else {
            stream->id = id;
            event.START_COMPLETE.Status = QUIC_STATUS_SUCCESS;
            event.START_COMPLETE.ID = static_cast<uint64_t>(id);
        }
        deliver(stream, event);
    }
}

// ---- shutdown --------------------------------------------------------------

void Connection::beginShutdownByTransport(QUIC_STATUS status, uint64_t errorCode)
{
    QUIC_CONNECTION_EVENT event {};
    event.Type = QUIC_CONNECTION_EVENT_SHUTDOWN_INITIATED_BY_TRANSPORT;
    event.SHUTDOWN_INITIATED_BY_TRANSPORT.Status = status;
    event.SHUTDOWN_INITIATED_BY_TRANSPORT.ErrorCode = errorCode;
    deliver(event);
}

// Writes the close packet and keeps it for repetition. Without an ngtcp2 connection, from inside
// one of its callbacks, or if no packet can be written, it finishes at once and the peer is not
// told.
void Connection::closeWith(const ngtcp2_connection_close_error& error)
{
    if (m_phase >= Phase::Closing)
        return;
    if (!m_conn || m_inLibrary > 0) {
        finish(false);
        return;
    }
    std::vector<uint8_t> buffer(NGTCP2_MAX_UDP_PAYLOAD_SIZE);
    ngtcp2_path_storage ps;
    ngtcp2_path_storage_zero(&ps);
    ngtcp2_pkt_info info {};
    const ngtcp2_ssize n = ngtcp2_conn_write_connection_close(
        m_conn.get(), &ps.path, &info, buffer.data(), buffer.size(), &error, Registration::nowNs());
    if (n <= 0) {
        finish(false);
        return;
    }
    // Kept at its real size; onPacket() sends it again when the peer goes on talking.
    m_closePacket.assign(buffer.begin(), buffer.begin() + n);
    m_phase = Phase::Closing;
    // With the new phase the limit becomes 0, so other threads' datagrams are refused from now on.
    publishDatagramLimit();
    // Three probe timeouts, the time QUIC recommends for catching late packets: with a timeout of
    // 100 ms the connection ends after 300 ms.
    m_finishAt = Registration::nowNs() + 3 * ngtcp2_conn_get_pto(m_conn.get());
    sendPacket(m_closePacket.data(), m_closePacket.size());
}

// The peer has closed, so nothing more is sent. The connection lingers three probe timeouts to
// absorb packets still on the way, then onTimer() finishes it.
void Connection::enterDraining()
{
    m_phase = Phase::Draining;
    publishDatagramLimit();
    m_finishAt = Registration::nowNs() + 3 * ngtcp2_conn_get_pto(m_conn.get());
}

// Hands every outstanding context back before the connection reports its end: first the streams'
// sends, then datagrams in flight, then those still queued.
void Connection::cancelSends(bool appClose)
{
    for (auto& stream : m_streams) {
        while (!stream->sends.empty()) {
            void* context = stream->sends.front().context;
            stream->sends.pop_front();
            QUIC_STREAM_EVENT event {};
            event.Type = QUIC_STREAM_EVENT_SEND_COMPLETE;
            event.SEND_COMPLETE.Canceled = true;
            event.SEND_COMPLETE.ClientContext = context;
            deliver(stream.get(), event);
        }
        stream->cursorRequest = stream->cursorBuffer = stream->cursorOffset = 0;
        // A stream that already closed has had its shutdown event and gets no second one.
        if (!stream->closed) {
            stream->closed = true;
            QUIC_STREAM_EVENT event {};
            event.Type = QUIC_STREAM_EVENT_SHUTDOWN_COMPLETE;
            event.SHUTDOWN_COMPLETE.ConnectionShutdown = true;
            event.SHUTDOWN_COMPLETE.AppCloseInProgress = appClose;
            deliver(stream.get(), event);
        }
    }
    // Moved to a local first, because the handlers called below can reach the member; the explicit
    // clear() leaves it empty whatever the move did.
    auto inFlight = std::move(m_datagramsInFlight);
    m_datagramsInFlight.clear();
    for (const auto& [id, context] : inFlight)
        cancelDatagram(context);
    auto queued = std::move(m_datagramQueue);
    m_datagramQueue.clear();
    for (const auto& datagram : queued)
        cancelDatagram(datagram.context);
}

void Connection::cancelDatagram(void* context)
{
    QUIC_CONNECTION_EVENT event {};
    event.Type = QUIC_CONNECTION_EVENT_DATAGRAM_SEND_STATE_CHANGED;
    event.DATAGRAM_SEND_STATE_CHANGED.ClientContext = context;
    event.DATAGRAM_SEND_STATE_CHANGED.State = QUIC_DATAGRAM_SEND_CANCELED;
    deliver(event);
}

// The common end of a connection; in phase Done it does nothing. The phase is set before the
// callbacks, so a handler that calls close() or shutdown() does not start the sequence again.
void Connection::finish(bool appClose)
{
    if (m_phase == Phase::Done)
        return;
    m_phase = Phase::Done;
    publishDatagramLimit();
    releaseSocket();
    // Must precede SHUTDOWN_COMPLETE: a handler may release its state on that event, and a context
    // returned later would point into it.
    cancelSends(appClose);
    QUIC_CONNECTION_EVENT event {};
    event.Type = QUIC_CONNECTION_EVENT_SHUTDOWN_COMPLETE;
    event.SHUTDOWN_COMPLETE.HandshakeCompleted = m_handshakeDone;
    event.SHUTDOWN_COMPLETE.PeerAcknowledgedShutdown = false;
    event.SHUTDOWN_COMPLETE.AppCloseInProgress = appClose;
    deliver(event);
}

// Can be called repeatedly. Routes are removed before the socket reference is given up, or the
// shared socket would keep pointers to this connection.
void Connection::releaseSocket()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (m_serverSocket) {
        for (const auto& cid : m_localCids)
            m_serverSocket->removeRoute(cid, this);
        m_localCids.clear();
        m_serverSocket.reset();
    }
}

// Asks for an orderly close with an error code for the peer. It has no effect on a connection that
// is already closing.
void Connection::shutdown(QUIC_CONNECTION_SHUTDOWN_FLAGS flags, uint64_t errorCode)
{
    if (m_appClosed || m_phase >= Phase::Closing)
        return;
    if (flags & QUIC_CONNECTION_SHUTDOWN_FLAG_SILENT) {
        finish(false);
        return;
    }
    // Sent from the event loop: the library may be busy with a packet right now.
    m_shutdownPending = true;
    m_shutdownErrorCode = errorCode;
}

// The application gives up the handle. finish() comes first, because deliver() falls silent once
// m_appClosed is set and the last events would be lost.
void Connection::close()
{
    if (m_appClosed)
        return;
    if (m_phase != Phase::Done)
        finish(true);
    m_appClosed = true;
    publishDatagramLimit();
    releaseSocket();
}

// ---- parameters ------------------------------------------------------------

QUIC_STATUS Connection::setParam(uint32_t param, uint32_t length, const void* buffer)
{
    switch (param) {
    case QUIC_PARAM_CONN_DATAGRAM_RECEIVE_ENABLED:
        if (length != 1 || !buffer)
            return QUIC_STATUS_INVALID_PARAMETER;
        // The transport parameters were fixed when the ngtcp2 connection was created, so a later
        // change would not reach the peer.
        if (m_conn)
            return QUIC_STATUS_INVALID_STATE;
        m_datagramReceiveEnabled = *static_cast<const uint8_t*>(buffer) != 0;
        return QUIC_STATUS_SUCCESS;
    case QUIC_PARAM_CONN_CLOSE_REASON_PHRASE:
        if (!buffer)
            return QUIC_STATUS_INVALID_PARAMETER;
        // strnlen() accepts the text with or without a closing NUL and does not read past the
        // given length.
        m_localReason.assign(static_cast<const char*>(buffer), strnlen(static_cast<const char*>(buffer), length));
        // A CONNECTION_CLOSE frame must fit in one packet.
        if (m_localReason.size() > 512)
            m_localReason.resize(512);
        return QUIC_STATUS_SUCCESS;
    default:
        return QUIC_STATUS_NOT_SUPPORTED;
    }
}

// Lengths work both ways: in comes the buffer's size, out goes the size used or needed. Calling
// with length 0 is thus a way to ask for the size.
QUIC_STATUS Connection::getParam(uint32_t param, uint32_t* length, void* buffer)
{
    if (!length)
        return QUIC_STATUS_INVALID_PARAMETER;
    auto copyOut = [&](const void* data, uint32_t size) {
        if (*length < size || !buffer) {
            *length = size;
            return QUIC_STATUS_BUFFER_TOO_SMALL;
        }
        std::memcpy(buffer, data, size);
        *length = size;
        return QUIC_STATUS_SUCCESS;
    };
    switch (param) {
    case QUIC_PARAM_CONN_REMOTE_ADDRESS: {
        if (!m_remoteKnown)
            return QUIC_STATUS_INVALID_STATE;
        QUIC_ADDR address {};
        // The stored address has room for any family; the copy is cut to the 28 bytes of
        // QUIC_ADDR, and what a shorter IPv4 address leaves over stays zero.
        std::memcpy(&address, &m_remote, std::min<size_t>(m_remoteLength, sizeof address));
        return copyOut(&address, sizeof address);
    }
    case QUIC_PARAM_CONN_CLOSE_REASON_PHRASE: {
        if (m_peerReason.empty())
            return QUIC_STATUS_NOT_FOUND;
        // Returned with a closing NUL that the length includes: a reason of "bye" takes 4 bytes.
        // The protocol name below comes without one.
        std::string withNul = m_peerReason;
        withNul.push_back('\0');
        return copyOut(withNul.data(), static_cast<uint32_t>(withNul.size()));
    }
    case QUIC_PARAM_CONN_DATAGRAM_SEND_ENABLED: {
        const uint8_t enabled = m_datagramSendEnabled;
        return copyOut(&enabled, 1);
    }
    case QUIC_PARAM_CONN_DATAGRAM_RECEIVE_ENABLED: {
        const uint8_t enabled = m_datagramReceiveEnabled;
        return copyOut(&enabled, 1);
    }
    case QUIC_PARAM_TLS_NEGOTIATED_ALPN:
        if (m_negotiatedAlpn.empty())
            return QUIC_STATUS_INVALID_STATE;
        return copyOut(m_negotiatedAlpn.data(), static_cast<uint32_t>(m_negotiatedAlpn.size()));
    default:
        return QUIC_STATUS_NOT_SUPPORTED;
    }
}

// ---- datagrams and streams -------------------------------------------------

bool Connection::datagramSendAllowed() const
{
    // Allowed from the moment the handshake completes, also from the callbacks of that packet.
    return !m_appClosed && m_handshakeDone && m_phase < Phase::Closing && datagramSendLimit() > 0;
}

uint16_t Connection::datagramSendLimit() const
{
    // A grown limit holds from the state event that announces it on, as the owner learns of it.
    const uint16_t length = maxDatagramSendLength();
    return m_announcedDatagramLength > 0 ? std::min(length, m_announcedDatagramLength) : length;
}

// Mirrors the current limit into an atomic, so other threads can check a datagram without touching
// connection state. It has to be called after each change of phase, handshake state or announced
// length.
void Connection::publishDatagramLimit()
{
    m_datagramLimit.store(datagramSendAllowed() ? datagramSendLimit() : 0, std::memory_order_release);
}

// Copies the pieces into one block. The total is checked first, so a datagram that is too long
// costs no allocation; no pieces at all give a valid empty datagram.
QUIC_STATUS Connection::gather(const QUIC_BUFFER* buffers, uint32_t count, size_t limit, Datagram& datagram)
{
    if (!buffers && count > 0)
        return QUIC_STATUS_INVALID_PARAMETER;
    size_t size = 0;
    for (uint32_t i = 0; i < count; ++i)
        size += buffers[i].Length;
    if (size > limit)
        return QUIC_STATUS_INVALID_PARAMETER;
    datagram.data.reserve(size);
    for (uint32_t i = 0; i < count; ++i)
        datagram.data.insert(datagram.data.end(), buffers[i].Buffer, buffers[i].Buffer + buffers[i].Length);
    return QUIC_STATUS_SUCCESS;
}

// The way for callers on the event thread. A refused datagram is told by the status alone; its
// context does not come back in an event.
QUIC_STATUS Connection::datagramSend(const QUIC_BUFFER* buffers, uint32_t count, QUIC_SEND_FLAGS, void* context)
{
    if (!datagramSendAllowed())
        return QUIC_STATUS_INVALID_STATE;
    Datagram datagram { {}, context };
    const QUIC_STATUS status = gather(buffers, count, datagramSendLimit(), datagram);
    if (QUIC_FAILED(status))
        return status;
    m_datagramQueue.push_back(std::move(datagram));
    return QUIC_STATUS_SUCCESS;
}

// The way for other threads: it looks only at the published limit. The acquire load pairs with the
// release store in publishDatagramLimit().
QUIC_STATUS Connection::postDatagram(const QUIC_BUFFER* buffers, uint32_t count, void* context)
{
    const uint16_t limit = m_datagramLimit.load(std::memory_order_acquire);
    if (limit == 0)
        return QUIC_STATUS_INVALID_STATE;
    Datagram datagram { {}, context };
    const QUIC_STATUS status = gather(buffers, count, limit, datagram);
    if (QUIC_FAILED(status))
        return status;
    // The caller does not wait for the event thread: a datagram is sent in the
    // loop turn that takes it, and a burst of them goes out together.
    registration()->post([this, datagram = std::move(datagram)]() mutable { queuePosted(std::move(datagram)); });
    return QUIC_STATUS_SUCCESS;
}

void Connection::queuePosted(Datagram datagram)
{
    // The connection may have ended between posting and now. The caller was already told of
    // success, so the context must come back as cancelled.
    if (!datagramSendAllowed()) {
        cancelDatagram(datagram.context);
        return;
    }
    m_datagramQueue.push_back(std::move(datagram));
}

// The connection owns the stream and the caller gets a plain pointer. Neither id nor traffic
// exists until startStream() has been called and openPendingStreams() has run.
Stream* Connection::openStream(QUIC_STREAM_OPEN_FLAGS flags, void* handler, void* context)
{
    auto stream = std::make_unique<Stream>(registration(), this, !(flags & QUIC_STREAM_OPEN_FLAG_UNIDIRECTIONAL), true);
    stream->setCallback(handler, context);
    Stream* raw = stream.get();
    m_streams.push_back(std::move(stream));
    return raw;
}

QUIC_STATUS Connection::startStream(Stream* stream)
{
    if (m_appClosed || stream->startRequested || !stream->local)
        return QUIC_STATUS_INVALID_STATE;
    // A client must have called start() first. A server connection may start streams while still
    // idle, as it is already being accepted.
    if (m_phase == Phase::Idle && !m_server)
        return QUIC_STATUS_INVALID_STATE;
    // On a connection already shutting down the stream is accepted and never opens.
    // Opened as soon as the peer allows a stream: now, or after the handshake.
    stream->startRequested = true;
    return QUIC_STATUS_SUCCESS;
}

QUIC_STATUS Connection::streamSend(
    Stream* stream, const QUIC_BUFFER* buffers, uint32_t count, QUIC_SEND_FLAGS flags, void* context)
{
    // Data may be queued before the stream has its id, as long as a start was requested; it waits
    // until the stream opens. After a send with the end flag nothing more is taken.
    if (m_appClosed || stream->appClosed || stream->closed || (!stream->startRequested && stream->local)
        || stream->finQueued || m_phase >= Phase::Closing)
        return QUIC_STATUS_INVALID_STATE;
    // A unidirectional stream of the peer carries data one way only, towards this side.
    if (!stream->local && !stream->bidirectional)
        return QUIC_STATUS_INVALID_STATE;
    if (!buffers && count > 0)
        return QUIC_STATUS_INVALID_PARAMETER;
    Stream::Send send;
    for (uint32_t i = 0; i < count; ++i) {
        // Empty pieces are left out, so a send may end up with no buffers and still carry the end
        // flag.
        if (buffers[i].Length > 0)
            send.buffers.push_back({ buffers[i].Buffer, buffers[i].Length });
        stream->queuedEnd += buffers[i].Length;
    }
    // The position in the stream after this send, which onAckedStreamData() compares with the
    // acknowledged bytes: sends of 100 and 150 bytes end at 100 and 250.
    send.end = stream->queuedEnd;
    send.context = context;
    send.fin = flags & QUIC_SEND_FLAG_FIN;
    if (send.fin)
        stream->finQueued = true;
    if (send.buffers.empty() && !send.fin) {
        // Nothing to send: complete at once, from the event loop.
        QUIC_STREAM_EVENT event {};
        event.Type = QUIC_STREAM_EVENT_SEND_COMPLETE;
        event.SEND_COMPLETE.ClientContext = context;
        deliver(stream, event);
        return QUIC_STATUS_SUCCESS;
    }
    stream->sends.push_back(std::move(send));
    stream->advance(0);
    return QUIC_STATUS_SUCCESS;
}

// Gives back credit that onRecvStreamData() held after a PENDING answer. The amount should match
// what was held back, or the peer's window drifts from what is really unread.
void Connection::streamReceiveComplete(Stream* stream, uint64_t length)
{
    if (!m_conn || m_phase >= Phase::Closing || length == 0)
        return;
    if (stream->id >= 0 && !stream->closed)
        ngtcp2_conn_extend_max_stream_offset(m_conn.get(), stream->id, length);
    // Done even when the stream has closed: its unread bytes still count against the connection's
    // window and would otherwise shrink it for good.
    ngtcp2_conn_extend_max_offset(m_conn.get(), length);
}

QUIC_STATUS Connection::streamGetParam(Stream* stream, uint32_t param, uint32_t* length, void* buffer)
{
    if (param != QUIC_PARAM_STREAM_ID || !length)
        return QUIC_STATUS_NOT_SUPPORTED;
    if (stream->id < 0)
        return QUIC_STATUS_INVALID_STATE;
    if (*length < sizeof(uint64_t) || !buffer) {
        *length = sizeof(uint64_t);
        return QUIC_STATUS_BUFFER_TOO_SMALL;
    }
    const uint64_t id = static_cast<uint64_t>(stream->id);
    std::memcpy(buffer, &id, sizeof id);
    *length = sizeof id;
    return QUIC_STATUS_SUCCESS;
}

// Lets go of one stream: outstanding sends come back as cancelled and the peer is told that both
// directions stop. The mark is set last, as deliver() would otherwise suppress the cancellations.
void Connection::streamClose(Stream* stream)
{
    if (stream->appClosed)
        return;
    if (!stream->closed && !m_appClosed) {
        while (!stream->sends.empty()) {
            void* context = stream->sends.front().context;
            stream->sends.pop_front();
            QUIC_STREAM_EVENT event {};
            event.Type = QUIC_STREAM_EVENT_SEND_COMPLETE;
            event.SEND_COMPLETE.Canceled = true;
            event.SEND_COMPLETE.ClientContext = context;
            deliver(stream, event);
        }
        stream->cursorRequest = stream->cursorBuffer = stream->cursorOffset = 0;
        if (m_conn && stream->id >= 0 && m_phase == Phase::Connected)
            ngtcp2_conn_shutdown_stream(m_conn.get(), stream->id, 0);
    }
    stream->appClosed = true;
}

// A linear search through the connection's streams. Those still waiting for an id hold a negative
// one and so match no id that QUIC assigns.
Stream* Connection::findStream(int64_t id) const
{
    for (const auto& stream : m_streams)
        if (stream->id == id)
            return stream.get();
    return nullptr;
}

} // namespace quic
