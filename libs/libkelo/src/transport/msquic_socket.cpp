/*
 * Carries one QUIC connection behind an interface modelled on Qt's sockets: a reliable stream,
 * datagrams, and state and error signals. Outgoing data is copied into a fixed pool of slots,
 * whose index travels through the layer as the send's context and frees the slot when the send
 * ends. Incoming stream bytes and datagrams are queued under m_readMutex until the owner, told by
 * readyRead, fetches them. The layer reports through two static callbacks that forward to the
 * socket, so the handles must be closed before the socket goes. Writes need ConnectedState, which
 * the connected event sets.
 */
#include "transport/msquic_socket.h"

#include "flog.h"

#include <arpa/inet.h>
#include <cstring>

namespace {

flog::field objField(const MsQuicSocket* socket) { return flog::makeField("obj", static_cast<const void*>(socket)); }

flog::field stateField(QAbstractSocket::SocketState state) { return flog::makeField("state", static_cast<int>(state)); }

} // namespace

// A socket without a usable instance still exists, but connectToHostEncrypted then starts nothing.
MsQuicSocket::MsQuicSocket(QObject* parent)
    : QObject(parent)
    , m_instance(MsQuicInstance::get())
{
    if (!m_instance || !m_instance->isUsable()) {
        FLOG_ERROR << "Failed to acquire MsQuic instance" << objField(this);
        m_instance.reset();
    }
}

// The handles go first, because closing them needs the instance's API table and ends the layer's
// use of the slot buffers. The instance is released last; if this was its last holder, the layer
// closes with it.
MsQuicSocket::~MsQuicSocket()
{
    closeHandles();
    freeAllSlots();
    m_instance.reset();
}

QHostAddress MsQuicSocket::peerAddress() const
{
    std::lock_guard lock(m_peerMutex);
    return m_peerAddress;
}

QSslCertificate MsQuicSocket::peerCertificate() const
{
    std::lock_guard lock(m_peerMutex);
    return m_peerCertificate;
}

// The exchange swaps and compares in one step, so of several callers setting the same state only
// the one that changed it emits.
void MsQuicSocket::setState(QAbstractSocket::SocketState state)
{
    if (m_state.exchange(state) != state)
        emit stateChanged(state);
}

// Opens the connection, starts it, then opens and starts the reliable stream without waiting for
// the handshake. Success is reported later by the connected event; until then the state is
// Connecting and writes are refused. A call in another state than Unconnected is ignored with a
// warning.
void MsQuicSocket::connectToHostEncrypted(const QString& hostName, quint16 port)
{
    if (state() != QAbstractSocket::UnconnectedState) {
        FLOG_WARNING << "connectToHostEncrypted called in invalid state" << objField(this) << stateField(state());
        return;
    }
    m_peerName = hostName;
    m_port = port;
    {
        // Cleared because retrievePeerAddress keeps an address it already has and would otherwise
        // go on showing the previous peer.
        std::lock_guard lock(m_peerMutex);
        m_peerAddress = QHostAddress();
    }
    if (!m_instance || !m_instance->isUsable()) {
        FLOG_ERROR << "MsQuic instance not valid" << objField(this);
        return;
    }
    const QUIC_API_TABLE* api = m_instance->api;
    setState(QAbstractSocket::ConnectingState);

    QUIC_STATUS status
        = api->ConnectionOpen(m_instance->registration, &MsQuicSocket::connectionCallback, this, &m_connection);
    if (QUIC_FAILED(status)) {
        FLOG_ERROR << "ConnectionOpen failed" << objField(this) << flog::makeField("status", status)
                   << flog::makeField("statusName", QuicStatusName(status));
        // No handle exists yet, so there is nothing to close; the state announced above is simply
        // taken back.
        m_connection = nullptr;
        setState(QAbstractSocket::UnconnectedState);
        emit disconnected();
        return;
    }
    const BOOLEAN enabled = 1;
    // Has to come before the start: datagram support is a transport parameter, and those are
    // exchanged in the handshake.
    api->SetParam(m_connection, QUIC_PARAM_CONN_DATAGRAM_RECEIVE_ENABLED, sizeof enabled, &enabled);

    const QByteArray host = hostName.isNull() ? QByteArray("") : hostName.toUtf8();
    status = api->ConnectionStart(
        m_connection, m_instance->configuration, QUIC_ADDRESS_FAMILY_UNSPEC, host.constData(), port);
    if (QUIC_FAILED(status)) {
        FLOG_ERROR << "ConnectionStart failed" << objField(this) << flog::makeField("status", status)
                   << flog::makeField("statusName", QuicStatusName(status));
        // An unreachable network and a bad address get their own codes; every other start failure
        // is shown as a refused connection.
        const auto error = status == QUIC_STATUS_UNREACHABLE ? QAbstractSocket::NetworkError
            : status == QUIC_STATUS_INVALID_ADDRESS          ? QAbstractSocket::HostNotFoundError
                                                             : QAbstractSocket::ConnectionRefusedError;
        failConnection(error, QStringLiteral("Failed to start QUIC connection"));
        return;
    }
    // The address may not be known this early. The connected and transport shutdown events try
    // again.
    retrievePeerAddress();

    status = api->StreamOpen(m_connection, QUIC_STREAM_OPEN_FLAG_NONE, &MsQuicSocket::streamCallback, this, &m_stream);
    if (QUIC_FAILED(status)) {
        FLOG_ERROR << "StreamOpen failed" << objField(this) << flog::makeField("status", status)
                   << flog::makeField("statusName", QuicStatusName(status));
        // Nulled so that closeHandles skips it. When StreamStart fails below, the stream does
        // exist and is left set for closeHandles to close.
        m_stream = nullptr;
        failConnection(QAbstractSocket::NetworkError, QStringLiteral("Failed to open reliable QUIC stream"));
        return;
    }
    status = api->StreamStart(m_stream, QUIC_STREAM_START_FLAG_NONE);
    if (QUIC_FAILED(status)) {
        FLOG_ERROR << "StreamStart failed" << objField(this) << flog::makeField("status", status)
                   << flog::makeField("statusName", QuicStatusName(status));
        failConnection(QAbstractSocket::NetworkError, QStringLiteral("Failed to start reliable QUIC stream"));
    }
}

void MsQuicSocket::reportError(QAbstractSocket::SocketError error, const QString& message)
{
    FLOG_ERROR << "socket error" << objField(this) << flog::makeField("error", error)
               << flog::makeField("message", message);
    emit errorOccurred(error);
}

// Closes the stream before the connection that carries it. Events arriving meanwhile are ignored,
// including send completions, so callers follow up with freeAllSlots to take the slots back.
// Calling it again finds null handles and closes nothing.
void MsQuicSocket::closeHandles()
{
    if (!m_instance)
        return;
    // The layer delivers the connection's last events while the handles close: the
    // socket reports its own end instead.
    m_closingHandles = true;
    const QUIC_API_TABLE* api = m_instance->api;
    if (m_stream)
        api->StreamClose(m_stream);
    m_stream = nullptr;
    if (m_connection)
        api->ConnectionClose(m_connection);
    m_connection = nullptr;
    {
        std::lock_guard lock(m_readMutex);
        // The counts are keyed by stream handles that are now closed, and readAll would pass them
        // to the layer. Bytes already in m_readBuffer stay readable.
        m_unconsumed.clear();
    }
    m_closingHandles = false;
}

// Reports the error first, then passes through Closing to Unconnected, with handles and slots
// released in between.
void MsQuicSocket::failConnection(QAbstractSocket::SocketError error, const QString& message)
{
    reportError(error, message);
    setState(QAbstractSocket::ClosingState);
    closeHandles();
    freeAllSlots();
    // A slot reacting to the Closing signal may already have called abort(); the check keeps
    // disconnected from being emitted a second time.
    if (state() != QAbstractSocket::UnconnectedState) {
        setState(QAbstractSocket::UnconnectedState);
        emit disconnected();
    }
}

// Asks the layer for an orderly shutdown and returns with the handles still open. The
// shutdown-complete event brings the Unconnected state and disconnected; abort() does both at once
// without waiting.
void MsQuicSocket::close()
{
    if (state() == QAbstractSocket::UnconnectedState)
        return;
    FLOG_DEBUG << "closing MsQuic connection" << objField(this);
    if (m_connection && m_instance)
        m_instance->api->ConnectionShutdown(m_connection, QUIC_CONNECTION_SHUTDOWN_FLAG_NONE, 0);
    setState(QAbstractSocket::ClosingState);
}

void MsQuicSocket::abort()
{
    FLOG_DEBUG << "aborting MsQuic connection" << objField(this);
    closeHandles();
    freeAllSlots();
    if (state() != QAbstractSocket::UnconnectedState) {
        setState(QAbstractSocket::UnconnectedState);
        emit disconnected();
    }
}

// Searches the pool once round from the slot after the last one claimed and returns -1 when all
// are taken. In a pool of four with start 3 and slot 3 busy, the next index is (3 + 1) % 4 = 0; if
// that is free it is claimed and m_nextSlot becomes 1.
int MsQuicSocket::claimSlot()
{
    const int start = m_nextSlot.load();
    for (int i = 0; i < kSendSlots; ++i) {
        const int index = (start + i) % kSendSlots;
        // Marks and tests in one step: an old value of false means this caller now owns the slot.
        if (!m_sendSlots[index].inUse.exchange(true)) {
            m_nextSlot = (index + 1) % kSendSlots;
            return index;
        }
    }
    return -1;
}

void MsQuicSocket::freeSlot(int index)
{
    if (index < 0 || index >= kSendSlots)
        return;
    // Subtracts the length only for a slot in use, so freeing an idle one leaves the pending total
    // alone.
    if (m_sendSlots[index].inUse)
        m_pendingBytes -= m_sendSlots[index].buffer.Length;
    m_sendSlots[index].data.clear();
    // Last, because from here on claimSlot can hand the slot to another write.
    m_sendSlots[index].inUse = false;
}

void MsQuicSocket::freeAllSlots()
{
    for (int i = 0; i < kSendSlots; ++i)
        if (m_sendSlots[i].inUse)
            freeSlot(i);
}

// Returns the size once the layer has accepted the data, which does not mean that the peer has it.
// Returns -1 when not connected, when the pool is full or when the send is refused.
qint64 MsQuicSocket::writeReliable(const QByteArray& data)
{
    if (state() != QAbstractSocket::ConnectedState) {
        FLOG_WARNING << "writeReliable called in invalid state" << objField(this) << stateField(state());
        return -1;
    }
    const int index = claimSlot();
    if (index < 0) {
        FLOG_WARNING << "Send buffer pool exhausted" << objField(this);
        return -1;
    }
    SendSlot& slot = m_sendSlots[index];
    slot.data = QByteArray(data.constData(), data.size()); // a private copy
    slot.buffer.Length = static_cast<uint32_t>(slot.data.size());
    // The layer gets pointers to this buffer and its bytes, so both must stay untouched until the
    // send-complete event frees the slot.
    slot.buffer.Buffer = reinterpret_cast<uint8_t*>(slot.data.data());
    // Counted before the send, so a completion that arrives during the call subtracts bytes that
    // were already added.
    m_pendingBytes += slot.buffer.Length;
    const QUIC_STATUS status = m_instance->api->StreamSend(
        m_stream, &slot.buffer, 1, QUIC_SEND_FLAG_NONE, reinterpret_cast<void*>(static_cast<quintptr>(index)));
    if (QUIC_FAILED(status)) {
        freeSlot(index);
        FLOG_WARNING << "StreamSend failed" << objField(this) << flog::makeField("status", status)
                   << flog::makeField("statusName", QuicStatusName(status));
        return -1;
    }
    return data.size();
}

// Sends one datagram. Where the connection does not allow datagrams the data goes over the
// reliable stream, but an oversized datagram is refused with -1, neither split nor rerouted.
qint64 MsQuicSocket::writeUnreliable(const QByteArray& data)
{
    if (state() != QAbstractSocket::ConnectedState) {
        FLOG_WARNING << "writeUnreliable called in invalid state" << objField(this) << stateField(state());
        return -1;
    }
    if (!m_connection) {
        FLOG_ERROR << "no QUIC connection available for datagram send" << objField(this);
        return -1;
    }
    if (!m_datagramSendEnabled) {
        FLOG_WARNING << "datagrams not enabled, falling back to reliable" << objField(this);
        return writeReliable(data);
    }
    if (data.size() > m_maxDatagramSendLength) {
        FLOG_ERROR << "datagram too large" << objField(this) << flog::makeField("size", data.size())
                   << flog::makeField("maxLength", m_maxDatagramSendLength.load());
        return -1;
    }
    const int index = claimSlot();
    if (index < 0) {
        FLOG_WARNING << "Send buffer pool exhausted" << objField(this);
        return -1;
    }
    SendSlot& slot = m_sendSlots[index];
    slot.data = QByteArray(data.constData(), data.size());
    slot.buffer.Length = static_cast<uint32_t>(slot.data.size());
    slot.buffer.Buffer = reinterpret_cast<uint8_t*>(slot.data.data());
    m_pendingBytes += slot.buffer.Length;
    const QUIC_STATUS status = m_instance->api->DatagramSend(
        m_connection, &slot.buffer, 1, QUIC_SEND_FLAG_NONE, reinterpret_cast<void*>(static_cast<quintptr>(index)));
    if (QUIC_FAILED(status)) {
        freeSlot(index);
        FLOG_WARNING << "DatagramSend failed" << objField(this) << flog::makeField("status", status)
                   << flog::makeField("statusName", QuicStatusName(status));
        return -1;
    }
    return data.size();
}

// Appends to the caller's buffer and returns only the number of bytes added now, not the buffer's
// size.
qint64 MsQuicSocket::readAll(QByteArray& buffer)
{
    qint64 size;
    std::map<HQUIC, quint64> consumed;
    {
        std::lock_guard lock(m_readMutex);
        buffer.append(m_readBuffer);
        size = m_readBuffer.size();
        m_readBuffer.resize(0); // keeps the capacity
        // Taken under the same lock as the bytes, so the credit matches what was copied. If a
        // stream delivered 1200 and then 300 bytes, this read returns 1500 and completes 1500 on
        // that stream. The layer is called after the lock is released, leaving the mutex free for
        // its events.
        consumed.swap(m_unconsumed);
    }
    // What was read is given back to the peer as flow-control credit.
    if (m_instance)
        for (const auto& [stream, bytes] : consumed)
            m_instance->api->StreamReceiveComplete(stream, bytes);
    return size;
}

// Moves the queued datagrams to the end of the caller's list, oldest first, and returns how many
// were added. Unlike stream bytes they carry no credit to give back.
qint64 MsQuicSocket::readDatagrams(QList<QByteArray>& datagrams)
{
    std::lock_guard lock(m_readMutex);
    const qint64 count = static_cast<qint64>(m_datagrams.size());
    for (auto& datagram : m_datagrams)
        datagrams.append(std::move(datagram));
    m_datagrams.clear();
    return count;
}

// Asks the layer for the remote address and stores it once. A failed query or an address family
// other than IPv4 and IPv6 stores nothing, so a later call can try again.
void MsQuicSocket::retrievePeerAddress()
{
    if (!m_connection || !m_instance)
        return;
    {
        std::lock_guard lock(m_peerMutex);
        if (!m_peerAddress.isNull())
            return;
    }
    QUIC_ADDR address {};
    uint32_t length = sizeof address;
    if (QUIC_FAILED(m_instance->api->GetParam(m_connection, QUIC_PARAM_CONN_REMOTE_ADDRESS, &length, &address)))
        return;
    QHostAddress peer;
    if (address.Ip.sa_family == AF_INET6) {
        Q_IPV6ADDR bytes;
        // Both sides hold the sixteen bytes in network order, so no swap is needed.
        std::memcpy(bytes.c, address.Ipv6.sin6_addr.s6_addr, 16);
        peer = QHostAddress(bytes);
    } else if (address.Ip.sa_family == AF_INET) {
        peer = QHostAddress(ntohl(address.Ipv4.sin_addr.s_addr));
    }
    if (peer.isNull())
        return;
    {
        std::lock_guard lock(m_peerMutex);
        m_peerAddress = peer;
    }
    FLOG_DEBUG << "peer address retrieved" << objField(this) << flog::makeField("address", peer.toString());
}

QString MsQuicSocket::peerCloseReason()
{
    uint32_t length = 0;
    // The first query passes no buffer, so "too small" is the expected answer and brings the
    // needed length. Anything else means there is no reason to fetch.
    if (m_instance->api->GetParam(m_connection, QUIC_PARAM_CONN_CLOSE_REASON_PHRASE, &length, nullptr)
            != QUIC_STATUS_BUFFER_TOO_SMALL
        || length == 0)
        return {};
    QByteArray reason(static_cast<qsizetype>(length), '\0');
    if (QUIC_FAILED(
            m_instance->api->GetParam(m_connection, QUIC_PARAM_CONN_CLOSE_REASON_PHRASE, &length, reason.data())))
        return {};
    // The length includes the closing zero byte: "bye" reports 4 and is cut to 3. The lower bound
    // covers a second query that reports 0.
    reason.truncate(std::max<qsizetype>(0, static_cast<qsizetype>(length) - 1));
    return QString::fromUtf8(reason);
}

// The layer is told success whatever the handler did with the event.
QUIC_STATUS MsQuicSocket::connectionCallback(HQUIC, void* context, QUIC_CONNECTION_EVENT* event)
{
    if (context && event)
        static_cast<MsQuicSocket*>(context)->handleConnectionEvent(event);
    return QUIC_STATUS_SUCCESS;
}

QUIC_STATUS MsQuicSocket::streamCallback(HQUIC stream, void* context, QUIC_STREAM_EVENT* event)
{
    if (!context || !event)
        return QUIC_STATUS_SUCCESS;
    return static_cast<MsQuicSocket*>(context)->handleStreamEvent(stream, event);
}

// Maps the connection's events to state changes and signals. A shutdown comes in two steps: the
// initiated events move to Closing, and the complete event ends in Unconnected.
void MsQuicSocket::handleConnectionEvent(QUIC_CONNECTION_EVENT* event)
{
    if (m_closingHandles)
        return;
    switch (event->Type) {
    case QUIC_CONNECTION_EVENT_CONNECTED:
        retrievePeerAddress();
        // Done by hand rather than with setState, so that connected follows only a real change of
        // state.
        if (m_state.exchange(QAbstractSocket::ConnectedState) != QAbstractSocket::ConnectedState) {
            emit stateChanged(QAbstractSocket::ConnectedState);
            emit connected();
        }
        emit encrypted();
        break;
    case QUIC_CONNECTION_EVENT_SHUTDOWN_INITIATED_BY_TRANSPORT: {
        const QUIC_STATUS status = event->SHUTDOWN_INITIATED_BY_TRANSPORT.Status;
        FLOG_INFO << "QUIC connection shutdown by transport" << objField(this) << flog::makeField("error", status)
                  << flog::makeField("errorName", QuicStatusName(status));
        retrievePeerAddress();
        setState(QAbstractSocket::ClosingState);
        // A zero status is an end without an error, so only the state changes.
        if (status != 0) {
            const auto error = status == QUIC_STATUS_INVALID_ADDRESS ? QAbstractSocket::HostNotFoundError
                : status == QUIC_STATUS_CONNECTION_TIMEOUT           ? QAbstractSocket::SocketTimeoutError
                : status == QUIC_STATUS_CONNECTION_REFUSED           ? QAbstractSocket::ConnectionRefusedError
                                                                     : QAbstractSocket::NetworkError;
            reportError(error, QStringLiteral("Transport error: %1 (%2)").arg(status).arg(QuicStatusName(status)));
        }
        break;
    }
    case QUIC_CONNECTION_EVENT_SHUTDOWN_INITIATED_BY_PEER: {
        const QString reason = peerCloseReason();
        FLOG_WARNING << "QUIC connection shutdown by peer" << objField(this)
                     << flog::makeField("error", static_cast<quint64>(event->SHUTDOWN_INITIATED_BY_PEER.ErrorCode))
                     << flog::makeField("reason", reason);
        // A close by the peer is logged with its reason but raises no errorOccurred; the owner
        // sees it through the state and disconnected.
        setState(QAbstractSocket::ClosingState);
        break;
    }
    case QUIC_CONNECTION_EVENT_SHUTDOWN_COMPLETE:
        if (event->SHUTDOWN_COMPLETE.AppCloseInProgress)
            m_connection = nullptr;
        if (m_state.exchange(QAbstractSocket::UnconnectedState) != QAbstractSocket::UnconnectedState) {
            emit stateChanged(QAbstractSocket::UnconnectedState);
            emit disconnected();
        }
        break;
    case QUIC_CONNECTION_EVENT_PEER_STREAM_STARTED:
        // Streams the peer opens use the same callback and context as the socket's own, so their
        // bytes also arrive in m_readBuffer.
        m_instance->api->SetCallbackHandler(
            event->PEER_STREAM_STARTED.Stream, reinterpret_cast<void*>(&MsQuicSocket::streamCallback), this);
        break;
    case QUIC_CONNECTION_EVENT_STREAMS_AVAILABLE:
        FLOG_DEBUG << "streams available" << objField(this)
                   << flog::makeField("bidi", event->STREAMS_AVAILABLE.BidirectionalCount)
                   << flog::makeField("uni", event->STREAMS_AVAILABLE.UnidirectionalCount);
        break;
    case QUIC_CONNECTION_EVENT_DATAGRAM_STATE_CHANGED:
        FLOG_DEBUG << "datagram state changed" << objField(this)
                   << flog::makeField("sendEnabled", static_cast<bool>(event->DATAGRAM_STATE_CHANGED.SendEnabled))
                   << flog::makeField("maxSendLength", event->DATAGRAM_STATE_CHANGED.MaxSendLength);
        // The length is stored before the flag, as writeUnreliable tests the flag first and
        // compares the size afterwards.
        m_maxDatagramSendLength = event->DATAGRAM_STATE_CHANGED.MaxSendLength;
        m_datagramSendEnabled = event->DATAGRAM_STATE_CHANGED.SendEnabled;
        break;
    case QUIC_CONNECTION_EVENT_DATAGRAM_RECEIVED: {
        const QUIC_BUFFER* buffer = event->DATAGRAM_RECEIVED.Buffer;
        if (!buffer || buffer->Length == 0)
            break;
        {
            std::lock_guard lock(m_readMutex);
            // A full queue loses its oldest datagram, so a slow reader gets the most recent ones;
            // the drop is counted.
            if (m_datagrams.size() >= static_cast<size_t>(kMaxQueuedDatagrams)) {
                m_datagrams.pop_front();
                ++m_droppedDatagrams;
            }
            m_datagrams.emplace_back(reinterpret_cast<const char*>(buffer->Buffer), buffer->Length);
        }
        // Emitted after the lock's scope has ended, because a directly connected slot may call
        // readDatagrams, which takes the same mutex.
        emit readyRead();
        break;
    }
    case QUIC_CONNECTION_EVENT_DATAGRAM_SEND_STATE_CHANGED: {
        const auto context = reinterpret_cast<quintptr>(event->DATAGRAM_SEND_STATE_CHANGED.ClientContext);
        // Intermediate states leave the slot in use; only a final one returns it. The range check
        // keeps a foreign context from indexing the pool.
        if (QUIC_DATAGRAM_SEND_STATE_IS_FINAL(event->DATAGRAM_SEND_STATE_CHANGED.State) && context < kSendSlots)
            freeSlot(static_cast<int>(context));
        break;
    }
    case QUIC_CONNECTION_EVENT_PEER_CERTIFICATE_RECEIVED: {
        const QUIC_BUFFER* der = event->PEER_CERTIFICATE_RECEIVED.Certificate;
        if (!der || der->Length == 0)
            break;
        // Certificate bytes that do not parse as DER give a null QSslCertificate, which is stored
        // all the same.
        QSslCertificate certificate(
            QByteArray(reinterpret_cast<const char*>(der->Buffer), static_cast<qsizetype>(der->Length)), QSsl::Der);
        std::lock_guard lock(m_peerMutex);
        m_peerCertificate = certificate;
        break;
    }
    default:
        break;
    }
}

QUIC_STATUS MsQuicSocket::handleStreamEvent(HQUIC stream, QUIC_STREAM_EVENT* event)
{
    if (m_closingHandles)
        return QUIC_STATUS_SUCCESS;
    switch (event->Type) {
    case QUIC_STREAM_EVENT_START_COMPLETE:
        FLOG_DEBUG << "reliable stream started" << objField(this);
        break;
    case QUIC_STREAM_EVENT_RECEIVE: {
        quint64 appended = 0;
        {
            std::lock_guard lock(m_readMutex);
            for (uint32_t i = 0; i < event->RECEIVE.BufferCount; ++i) {
                const QUIC_BUFFER& buffer = event->RECEIVE.Buffers[i];
                if (buffer.Length == 0)
                    continue;
                m_readBuffer.append(reinterpret_cast<const char*>(buffer.Buffer), buffer.Length);
                appended += buffer.Length;
            }
            // Counted per stream, because the bytes of different streams share one buffer while
            // credit is owed to each handle separately.
            m_unconsumed[stream] += appended;
        }
        if (appended > 0)
            emit readyRead();
        // The bytes are consumed when the owner reads them (readAll gives the credit back).
        return appended > 0 ? QUIC_STATUS_PENDING : QUIC_STATUS_SUCCESS;
    }
    case QUIC_STREAM_EVENT_SEND_COMPLETE: {
        const auto context = reinterpret_cast<quintptr>(event->SEND_COMPLETE.ClientContext);
        if (context < kSendSlots)
            freeSlot(static_cast<int>(context));
        break;
    }
    default:
        break;
    }
    return QUIC_STATUS_SUCCESS;
}
