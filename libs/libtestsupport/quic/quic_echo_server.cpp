/*
 * Runs a QUIC server inside the test process through a table of layer functions. The constructor
 * opens registration, configuration and listener in that order; then the layer drives the code
 * from its own threads: listenerCallback adopts a connection, connectionCallback adopts its
 * streams and answers datagrams, and streamCallback hands received bytes to echoOnStream. Methods
 * called by the test reach the same connections through m_open, which m_mutex guards together with
 * m_all and m_lastAlpn. A send travels with a heap SendBuffer as its context, freed by the
 * completion event, or at once when the layer refuses the send.
 */
#include "quic_echo_server.h"

#include "test_certificate_authority.h"

#include <arpa/inet.h>
#include <chrono>
#include <cstring>
#include <stdexcept>

namespace testsupport {

namespace {

    // Bytes handed to the layer, freed when it reports the send finished.
    struct SendBuffer {
        // buffer points into bytes, so the object stays as created until the send is over; the
        // buffer of a copy would still point into the storage of the first.
        std::vector<uint8_t> bytes;
        QUIC_BUFFER buffer {};
        explicit SendBuffer(std::vector<uint8_t> data)
            : bytes(std::move(data))
        {
            buffer.Length = static_cast<uint32_t>(bytes.size());
            buffer.Buffer = bytes.data();
        }
    };

} // namespace

QuicEchoServer::QuicEchoServer(const QUIC_API_TABLE* api, const IssuedCertificate& certificate, const Options& options)
    : m_options(options)
    , m_api(api)
{
    if (!m_api)
        throw std::runtime_error("quic echo server: no QUIC layer");
    QUIC_REGISTRATION_CONFIG registrationConfig { "quic-echo-server", QUIC_EXECUTION_PROFILE_LOW_LATENCY };
    if (QUIC_FAILED(m_api->RegistrationOpen(&registrationConfig, &m_registration)))
        throw std::runtime_error("quic echo server: no registration");
    QUIC_BUFFER alpn { static_cast<uint32_t>(m_options.alpn.size()),
        reinterpret_cast<uint8_t*>(m_options.alpn.data()) };
    QUIC_SETTINGS settings {};
    // The layer takes only the fields whose flag is set here; a field assigned without its flag
    // keeps the default.
    settings.IsSetFlags = QUIC_SETTING_IDLE_TIMEOUT | QUIC_SETTING_PEER_BIDI_STREAM_COUNT
        | QUIC_SETTING_PEER_UNIDI_STREAM_COUNT | QUIC_SETTING_DATAGRAM_RECEIVE_ENABLED;
    settings.IdleTimeoutMs = m_options.idleTimeoutMs;
    settings.PeerBidiStreamCount = m_options.peerBidiStreams;
    settings.PeerUnidiStreamCount = m_options.peerUnidiStreams;
    settings.DatagramReceiveEnabled = m_options.datagrams;
    if (QUIC_FAILED(
            m_api->ConfigurationOpen(m_registration, &alpn, 1, &settings, sizeof settings, nullptr, &m_configuration)))
        throw std::runtime_error("quic echo server: no configuration");
    QUIC_CERTIFICATE_PEM pem { certificate.certificatePem.c_str(), certificate.privateKeyPem.c_str() };
    QUIC_CREDENTIAL_CONFIG credential {};
    credential.Type = QUIC_CREDENTIAL_TYPE_CERTIFICATE_PEM;
    credential.CertificatePem = &pem;
    if (QUIC_FAILED(m_api->ConfigurationLoadCredential(m_configuration, &credential)))
        throw std::runtime_error("quic echo server: certificate not accepted");
    if (QUIC_FAILED(m_api->ListenerOpen(m_registration, &QuicEchoServer::listenerCallback, this, &m_listener)))
        throw std::runtime_error("quic echo server: no listener");
    QUIC_ADDR address {};
    // An IPv6 literal such as ::1 fails the first parse and passes the second; a host name such as
    // localhost fails both and throws. The port stays 0, which asks for a free one.
    if (inet_pton(AF_INET, m_options.address.c_str(), &address.Ipv4.sin_addr) == 1) {
        address.Ipv4.sin_family = AF_INET;
    } else if (inet_pton(AF_INET6, m_options.address.c_str(), &address.Ipv6.sin6_addr) == 1) {
        address.Ipv6.sin6_family = AF_INET6;
    } else {
        throw std::runtime_error("quic echo server: bad address " + m_options.address);
    }
    // From here on callbacks can arrive, even before the constructor returns, so the configuration
    // they use has to be loaded already.
    if (QUIC_FAILED(m_api->ListenerStart(m_listener, &alpn, 1, &address)))
        throw std::runtime_error("quic echo server: cannot listen on " + m_options.address);
    QUIC_ADDR bound {};
    uint32_t length = sizeof bound;
    m_api->GetParam(m_listener, QUIC_PARAM_LISTENER_LOCAL_ADDRESS, &length, &bound);
    // The port is in network byte order: 50000 is stored as C3 50 and would read as 20675 on a
    // little-endian machine without ntohs.
    m_port = ntohs(bound.Ip.sa_family == AF_INET ? bound.Ipv4.sin_port : bound.Ipv6.sin6_port);
}

QuicEchoServer::~QuicEchoServer()
{
    // The listener goes first, so that no connection joins m_all after it is copied. The
    // registration closes after what was opened under it, and the layer last, since the closes
    // above go through its table.
    if (m_listener)
        m_api->ListenerClose(m_listener);
    std::set<HQUIC> all;
    {
        // Copied, not held: ConnectionClose waits for a running callback, which may itself be
        // waiting for m_mutex.
        std::lock_guard lock(m_mutex);
        all = m_all;
    }
    for (HQUIC connection : all)
        m_api->ConnectionClose(connection);
    if (m_configuration)
        m_api->ConfigurationClose(m_configuration);
    if (m_registration)
        m_api->RegistrationClose(m_registration);
    if (m_closeLayer)
        m_closeLayer(m_api);
}

void QuicEchoServer::setStalled(bool stalled)
{
    const uint8_t value = stalled;
    m_api->SetParam(m_listener, QUIC_PARAM_LISTENER_RECEIVE_PAUSED, 1, &value);
}

void QuicEchoServer::closeConnections(uint64_t errorCode, const std::string& reason)
{
    std::set<HQUIC> open;
    {
        // The calls below work on a copy without the lock, as callbacks take it too. A connection
        // that ends meanwhile is still a valid handle, because only the destructor closes them.
        std::lock_guard lock(m_mutex);
        open = m_open;
    }
    for (HQUIC connection : open) {
        m_api->SetParam(
            connection, QUIC_PARAM_CONN_CLOSE_REASON_PHRASE, static_cast<uint32_t>(reason.size()), reason.data());
        m_api->ConnectionShutdown(connection, QUIC_CONNECTION_SHUTDOWN_FLAG_NONE, errorCode);
    }
}

void QuicEchoServer::sendOnNewStream(const std::string& bytes, bool unidirectional)
{
    std::set<HQUIC> open;
    {
        std::lock_guard lock(m_mutex);
        open = m_open;
    }
    for (HQUIC connection : open) {
        HQUIC stream = nullptr;
        const QUIC_STREAM_OPEN_FLAGS flags
            = unidirectional ? QUIC_STREAM_OPEN_FLAG_UNIDIRECTIONAL : QUIC_STREAM_OPEN_FLAG_NONE;
        if (QUIC_FAILED(m_api->StreamOpen(connection, flags, &QuicEchoServer::streamCallback, this, &stream)))
            continue;
        if (QUIC_FAILED(m_api->StreamStart(stream, QUIC_STREAM_START_FLAG_NONE)))
            continue;
        auto send = new SendBuffer(std::vector<uint8_t>(bytes.begin(), bytes.end()));
        // An accepted send belongs to the layer until SEND_COMPLETE; a refused one brings no
        // event, so it is freed here. No FIN is sent, so the client sees the bytes but no end of
        // the stream.
        if (QUIC_FAILED(m_api->StreamSend(stream, &send->buffer, 1, QUIC_SEND_FLAG_NONE, send)))
            delete send;
    }
}

int QuicEchoServer::sendDatagrams(int count, size_t size)
{
    std::set<HQUIC> open;
    {
        std::lock_guard lock(m_mutex);
        open = m_open;
    }
    int accepted = 0;
    for (HQUIC connection : open) {
        for (int i = 0; i < count; ++i) {
            // Datagram 0 is filled with a, 25 with z and 26 with a again, starting over on each
            // connection.
            auto send = new SendBuffer(std::vector<uint8_t>(size, static_cast<uint8_t>('a' + i % 26)));
            if (QUIC_FAILED(m_api->DatagramSend(connection, &send->buffer, 1, QUIC_SEND_FLAG_NONE, send)))
                delete send;
            else
                ++accepted;
        }
    }
    // Accepted means queued by the layer, not delivered: a count of 3 on two open connections
    // gives at most 6.
    return accepted;
}

std::string QuicEchoServer::lastAlpn() const
{
    std::lock_guard lock(m_mutex);
    return m_lastAlpn;
}

bool QuicEchoServer::waitForHandshakes(int count, int timeoutMs)
{
    std::unique_lock lock(m_mutex);
    // The count runs from the server's start: after one handshake, 1 returns at once and 2 waits
    // for another. The counter changes under m_mutex, so no wake-up is lost between test and wait.
    return m_changed.wait_for(
        lock, std::chrono::milliseconds(timeoutMs), [this, count] { return m_handshakes >= count; });
}

QUIC_STATUS QuicEchoServer::listenerCallback(HQUIC, void* context, QUIC_LISTENER_EVENT* event)
{
    auto self = static_cast<QuicEchoServer*>(context);
    if (event->Type != QUIC_LISTENER_EVENT_NEW_CONNECTION)
        return QUIC_STATUS_SUCCESS;
    HQUIC connection = event->NEW_CONNECTION.Connection;
    // Set before the configuration, which lets the handshake go on and so brings the first events.
    self->m_api->SetCallbackHandler(connection, reinterpret_cast<void*>(&QuicEchoServer::connectionCallback), self);
    const QUIC_STATUS status = self->m_api->ConnectionSetConfiguration(connection, self->m_configuration);
    // A failed status makes the layer reject the connection and clean up its handle, so it must
    // not enter m_all, where the destructor would close it again.
    if (QUIC_FAILED(status))
        return status;
    ++self->m_connections;
    std::lock_guard lock(self->m_mutex);
    self->m_open.insert(connection);
    self->m_all.insert(connection);
    return QUIC_STATUS_SUCCESS;
}

QUIC_STATUS QuicEchoServer::connectionCallback(HQUIC connection, void* context, QUIC_CONNECTION_EVENT* event)
{
    auto self = static_cast<QuicEchoServer*>(context);
    switch (event->Type) {
    case QUIC_CONNECTION_EVENT_CONNECTED: {
        std::lock_guard lock(self->m_mutex);
        // The name is the layer's memory, given by pointer and length without a terminator, hence
        // the copy.
        self->m_lastAlpn.assign(
            reinterpret_cast<const char*>(event->CONNECTED.NegotiatedAlpn), event->CONNECTED.NegotiatedAlpnLength);
        ++self->m_handshakes;
        self->m_changed.notify_all();
        break;
    }
    case QUIC_CONNECTION_EVENT_PEER_STREAM_STARTED:
        self->m_api->SetCallbackHandler(
            event->PEER_STREAM_STARTED.Stream, reinterpret_cast<void*>(&QuicEchoServer::streamCallback), self);
        break;
    case QUIC_CONNECTION_EVENT_DATAGRAM_RECEIVED: {
        ++self->m_datagrams;
        if (!self->m_options.echo)
            break;
        const QUIC_BUFFER* received = event->DATAGRAM_RECEIVED.Buffer;
        // The received buffer is valid only during this callback, while the send finishes later.
        auto send = new SendBuffer(std::vector<uint8_t>(received->Buffer, received->Buffer + received->Length));
        if (QUIC_FAILED(self->m_api->DatagramSend(connection, &send->buffer, 1, QUIC_SEND_FLAG_NONE, send)))
            delete send;
        break;
    }
    case QUIC_CONNECTION_EVENT_DATAGRAM_SEND_STATE_CHANGED:
        // One datagram can report several states, such as sent and then acknowledged; freeing it
        // before the final one would leave later events with a dangling context.
        if (QUIC_DATAGRAM_SEND_STATE_IS_FINAL(event->DATAGRAM_SEND_STATE_CHANGED.State))
            delete static_cast<SendBuffer*>(event->DATAGRAM_SEND_STATE_CHANGED.ClientContext);
        break;
    case QUIC_CONNECTION_EVENT_SHUTDOWN_COMPLETE: {
        // The handle stays valid until the server closes it when it goes.
        std::lock_guard lock(self->m_mutex);
        // m_all keeps the connection, so that the destructor still closes its handle.
        self->m_open.erase(connection);
        self->m_changed.notify_all();
        break;
    }
    default:
        break;
    }
    return QUIC_STATUS_SUCCESS;
}

void QuicEchoServer::echoOnStream(HQUIC stream, const QUIC_BUFFER* buffers, uint32_t count)
{
    std::vector<uint8_t> bytes;
    for (uint32_t i = 0; i < count; ++i)
        bytes.insert(bytes.end(), buffers[i].Buffer, buffers[i].Buffer + buffers[i].Length);
    m_streamBytes += bytes.size();
    uint64_t id = 0;
    uint32_t length = sizeof id;
    // Bit 1 of a stream ID marks a unidirectional stream: 4 (opened by the client, bidirectional)
    // is counted, 6 (opened by the client, unidirectional) is not.
    if (QUIC_SUCCEEDED(m_api->GetParam(stream, QUIC_PARAM_STREAM_ID, &length, &id)) && (id & 2) == 0)
        m_bidiStreamBytes += bytes.size();
    if (!m_options.echo || bytes.empty())
        return;
    auto send = new SendBuffer(std::move(bytes));
    // The server has no sending side on a client's unidirectional stream, so there the echo is
    // refused and the buffer freed here.
    if (QUIC_FAILED(m_api->StreamSend(stream, &send->buffer, 1, QUIC_SEND_FLAG_NONE, send)))
        delete send;
}

QUIC_STATUS QuicEchoServer::streamCallback(HQUIC stream, void* context, QUIC_STREAM_EVENT* event)
{
    auto self = static_cast<QuicEchoServer*>(context);
    switch (event->Type) {
    case QUIC_STREAM_EVENT_RECEIVE:
        self->echoOnStream(stream, event->RECEIVE.Buffers, event->RECEIVE.BufferCount);
        break;
    case QUIC_STREAM_EVENT_SEND_COMPLETE:
        // This event comes for cancelled sends as well, so an accepted buffer does not outlive its
        // stream's sends.
        delete static_cast<SendBuffer*>(event->SEND_COMPLETE.ClientContext);
        break;
    default:
        break;
    }
    return QUIC_STATUS_SUCCESS;
}

} // namespace testsupport
