// The API table: each call checks its handle and runs on the handle's event thread.
#include "transport/quic/quic_api.h"

#include "transport/quic/quic_configuration.h"
#include "transport/quic/quic_connection.h"
#include "transport/quic/quic_listener.h"
#include "transport/quic/quic_registration.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace {

using quic::Configuration;
using quic::Connection;
using quic::Listener;
using quic::QuicHandleBase;
using quic::Registration;
using quic::Stream;
using Kind = QuicHandleBase::Kind;

// Checked downcast that gives null for a null handle as well as for one of another kind, so
// callers need a single test. The kind is read from the object itself, so the handle must still be
// alive.
template <class T> T* as(HQUIC handle, Kind kind)
{
    return handle && handle->kind() == kind ? static_cast<T*>(static_cast<QuicHandleBase*>(handle)) : nullptr;
}

// Shared by all registrations, which makes the ids unique in the process. It is atomic because
// each registration has its own event thread, and two of them may open connections at once.
std::atomic<uint64_t> nextConnectionId { 1 };

void setCallbackHandler(HQUIC handle, void* handler, void* context)
{
    if (!handle)
        return;
    // Handler and context change within one task, so other work on the event thread sees the old
    // pair or the new pair, not a mix.
    handle->registration()->run([&] { handle->setCallback(handler, context); });
}

QUIC_STATUS setParam(HQUIC handle, uint32_t param, uint32_t length, const void* buffer)
{
    if (!handle)
        return QUIC_STATUS_INVALID_PARAMETER;
    // Stays in place for kinds that no branch below takes: setting a parameter on a stream or a
    // configuration ends with this status.
    QUIC_STATUS status = QUIC_STATUS_NOT_SUPPORTED;
    // The task captures locals by reference and the status is read right after, here and in the
    // functions below. This relies on run returning only when the task is done.
    handle->registration()->run([&] {
        if (auto connection = as<Connection>(handle, Kind::Connection))
            status = connection->setParam(param, length, buffer);
        else if (auto listener = as<Listener>(handle, Kind::Listener))
            status = listener->setParam(param, length, buffer);
    });
    return status;
}

QUIC_STATUS getParam(HQUIC handle, uint32_t param, uint32_t* length, void* buffer)
{
    if (!handle)
        return QUIC_STATUS_INVALID_PARAMETER;
    QUIC_STATUS status = QUIC_STATUS_NOT_SUPPORTED;
    // Reading covers one kind more than setParam. A stream's query goes to its connection, which
    // answers for its streams.
    handle->registration()->run([&] {
        if (auto connection = as<Connection>(handle, Kind::Connection))
            status = connection->getParam(param, length, buffer);
        else if (auto listener = as<Listener>(handle, Kind::Listener))
            status = listener->getParam(param, length, buffer);
        else if (auto stream = as<Stream>(handle, Kind::Stream))
            status = stream->connection->streamGetParam(stream, param, length, buffer);
    });
    return status;
}

QUIC_STATUS registrationOpen(const QUIC_REGISTRATION_CONFIG* config, HQUIC* registration)
{
    if (!registration)
        return QUIC_STATUS_INVALID_PARAMETER;
    // The execution profile has no effect here: every registration has one event thread.
    auto created = std::make_unique<Registration>(config && config->AppName ? config->AppName : "");
    // If the start fails, the unique_ptr frees the registration and the caller's handle is left
    // unwritten.
    if (!created->start())
        return QUIC_STATUS_INTERNAL_ERROR;
    *registration = created.release();
    return QUIC_STATUS_SUCCESS;
}

// Deleted on the calling thread, unlike the other close functions, since the object going away is
// the one whose event thread would have to run the task. A handle of another kind becomes null,
// and deleting null does nothing.
void registrationClose(HQUIC handle) { delete as<Registration>(handle, Kind::Registration); }

QUIC_STATUS configurationOpen(HQUIC registration, const QUIC_BUFFER* alpns, uint32_t alpnCount,
    const QUIC_SETTINGS* settings, uint32_t settingsSize, void* context, HQUIC* configuration)
{
    auto owner = as<Registration>(registration, Kind::Registration);
    // A null ALPN array is accepted only with a count of 0. A settings struct shorter than the one
    // compiled in is refused, because the fields below are read at its full layout.
    if (!owner || !configuration || (alpnCount > 0 && !alpns) || (settings && settingsSize < sizeof(QUIC_SETTINGS)))
        return QUIC_STATUS_INVALID_PARAMETER;
    auto data = std::make_shared<quic::ConfigurationData>();
    for (uint32_t i = 0; i < alpnCount; ++i) {
        // TLS carries the length of an ALPN name in one byte and forbids empty names, hence 1 to
        // 255. Returning here leaks nothing, as the shared_ptr owns what was gathered so far.
        if (alpns[i].Length == 0 || alpns[i].Length > 255)
            return QUIC_STATUS_INVALID_PARAMETER;
        data->alpns.emplace_back(reinterpret_cast<const char*>(alpns[i].Buffer), alpns[i].Length);
    }
    if (settings) {
        // A field counts only when its flag is set; otherwise the default in ConfigurationData
        // stands. An IdleTimeoutMs of 0 is thus stored with the flag and ignored without it.
        if (settings->IsSetFlags & QUIC_SETTING_IDLE_TIMEOUT)
            data->idleTimeoutMs = settings->IdleTimeoutMs;
        if (settings->IsSetFlags & QUIC_SETTING_HANDSHAKE_IDLE_TIMEOUT)
            data->handshakeTimeoutMs = settings->HandshakeIdleTimeoutMs;
        if (settings->IsSetFlags & QUIC_SETTING_PEER_BIDI_STREAM_COUNT)
            data->peerBidiStreamCount = settings->PeerBidiStreamCount;
        if (settings->IsSetFlags & QUIC_SETTING_PEER_UNIDI_STREAM_COUNT)
            data->peerUnidiStreamCount = settings->PeerUnidiStreamCount;
        if (settings->IsSetFlags & QUIC_SETTING_DATAGRAM_RECEIVE_ENABLED)
            data->datagramReceiveEnabled = settings->DatagramReceiveEnabled != 0;
    }
    auto created = new Configuration(owner, std::move(data));
    // No handler is installed, only the context. The registration is not given ownership as it is
    // for listeners and connections: the caller holds the configuration until configurationClose
    // deletes it.
    created->setCallback(nullptr, context);
    *configuration = created;
    return QUIC_STATUS_SUCCESS;
}

void configurationClose(HQUIC handle)
{
    // Connections keep the shared configuration data they were started with.
    if (auto configuration = as<Configuration>(handle, Kind::Configuration))
        configuration->registration()->run([configuration] { delete configuration; });
}

QUIC_STATUS configurationLoadCredential(HQUIC handle, const QUIC_CREDENTIAL_CONFIG* credential)
{
    auto configuration = as<Configuration>(handle, Kind::Configuration);
    if (!configuration || !credential)
        return QUIC_STATUS_INVALID_PARAMETER;
    QUIC_STATUS status = QUIC_STATUS_SUCCESS;
    configuration->registration()->run([&] { status = configuration->loadCredential(*credential); });
    return status;
}

QUIC_STATUS listenerOpen(HQUIC registration, QUIC_LISTENER_CALLBACK_HANDLER handler, void* context, HQUIC* listener)
{
    auto owner = as<Registration>(registration, Kind::Registration);
    if (!owner || !handler || !listener)
        return QUIC_STATUS_INVALID_PARAMETER;
    owner->run([&] {
        auto created = std::make_unique<Listener>(owner);
        // Set before the listener is handed over, so the registration does not hold one without a
        // handler. The registration then owns it and the caller's handle is a plain pointer, which
        // is why listenerClose calls close and does not delete.
        created->setCallback(reinterpret_cast<void*>(handler), context);
        *listener = owner->addListener(std::move(created));
    });
    return QUIC_STATUS_SUCCESS;
}

void listenerClose(HQUIC handle)
{
    // With no status to return, a null handle or one of another kind is silently ignored. The
    // other void functions on listeners, connections and streams do the same.
    if (auto listener = as<Listener>(handle, Kind::Listener))
        listener->registration()->run([listener] { listener->close(); });
}

QUIC_STATUS listenerStart(HQUIC handle, const QUIC_BUFFER*, uint32_t, const QUIC_ADDR* localAddress)
{
    auto listener = as<Listener>(handle, Kind::Listener);
    if (!listener)
        return QUIC_STATUS_INVALID_PARAMETER;
    QUIC_STATUS status = QUIC_STATUS_SUCCESS;
    listener->registration()->run([&] { status = listener->start(localAddress); });
    return status;
}

void listenerStop(HQUIC handle)
{
    if (auto listener = as<Listener>(handle, Kind::Listener))
        listener->registration()->run([listener] { listener->stop(); });
}

QUIC_STATUS connectionOpen(
    HQUIC registration, QUIC_CONNECTION_CALLBACK_HANDLER handler, void* context, HQUIC* connection)
{
    auto owner = as<Registration>(registration, Kind::Registration);
    if (!owner || !handler || !connection)
        return QUIC_STATUS_INVALID_PARAMETER;
    // Ownership works as in listenerOpen: the registration keeps the connection, and the caller
    // gets a pointer to it.
    owner->run([&] {
        auto created = std::make_unique<Connection>(owner, nextConnectionId++, false);
        created->setCallback(reinterpret_cast<void*>(handler), context);
        *connection = owner->addConnection(std::move(created));
    });
    return QUIC_STATUS_SUCCESS;
}

void connectionClose(HQUIC handle)
{
    if (auto connection = as<Connection>(handle, Kind::Connection))
        connection->registration()->run([connection] { connection->close(); });
}

void connectionShutdown(HQUIC handle, QUIC_CONNECTION_SHUTDOWN_FLAGS flags, uint64_t errorCode)
{
    if (auto connection = as<Connection>(handle, Kind::Connection))
        connection->registration()->run([&] { connection->shutdown(flags, errorCode); });
}

QUIC_STATUS connectionStart(
    HQUIC handle, HQUIC configuration, uint16_t family, const char* serverName, uint16_t serverPort)
{
    auto connection = as<Connection>(handle, Kind::Connection);
    auto config = as<Configuration>(configuration, Kind::Configuration);
    if (!connection || !config)
        return QUIC_STATUS_INVALID_PARAMETER;
    // Refused before the event thread is involved, so start sees no family other than unspecified,
    // IPv4 or IPv6.
    if (family != QUIC_ADDRESS_FAMILY_UNSPEC && family != QUIC_ADDRESS_FAMILY_INET
        && family != QUIC_ADDRESS_FAMILY_INET6)
        return QUIC_STATUS_INVALID_PARAMETER;
    QUIC_STATUS status = QUIC_STATUS_SUCCESS;
    connection->registration()->run([&] { status = connection->start(config, family, serverName, serverPort); });
    return status;
}

QUIC_STATUS connectionSetConfiguration(HQUIC handle, HQUIC configuration)
{
    auto connection = as<Connection>(handle, Kind::Connection);
    auto config = as<Configuration>(configuration, Kind::Configuration);
    if (!connection || !config)
        return QUIC_STATUS_INVALID_PARAMETER;
    QUIC_STATUS status = QUIC_STATUS_SUCCESS;
    // Serves a connection that came in through a listener; a client's connection gets its
    // configuration from connectionStart.
    connection->registration()->run([&] { status = connection->setConfiguration(config); });
    return status;
}

QUIC_STATUS streamOpen(
    HQUIC handle, QUIC_STREAM_OPEN_FLAGS flags, QUIC_STREAM_CALLBACK_HANDLER handler, void* context, HQUIC* stream)
{
    auto connection = as<Connection>(handle, Kind::Connection);
    if (!connection || !handler || !stream)
        return QUIC_STATUS_INVALID_PARAMETER;
    QUIC_STATUS status = QUIC_STATUS_SUCCESS;
    connection->registration()->run([&] {
        // Checked inside the task because connectionClose also runs on this thread. A check made
        // before run could pass and the connection still be closed ahead of openStream.
        if (connection->appClosed()) {
            status = QUIC_STATUS_INVALID_STATE;
            // Leaves the lambda only. The status set above is what streamOpen returns, and the
            // caller's stream handle stays unwritten.
            return;
        }
        *stream = connection->openStream(flags, reinterpret_cast<void*>(handler), context);
    });
    return status;
}

void streamClose(HQUIC handle)
{
    // Stream calls go through the owning connection, which does the work on its streams; the
    // stream only supplies the thread and the pointer.
    if (auto stream = as<Stream>(handle, Kind::Stream))
        stream->registration()->run([stream] { stream->connection->streamClose(stream); });
}

QUIC_STATUS streamStart(HQUIC handle, QUIC_STREAM_START_FLAGS)
{
    auto stream = as<Stream>(handle, Kind::Stream);
    if (!stream)
        return QUIC_STATUS_INVALID_PARAMETER;
    QUIC_STATUS status = QUIC_STATUS_SUCCESS;
    stream->registration()->run([&] { status = stream->connection->startStream(stream); });
    return status;
}

QUIC_STATUS streamSend(HQUIC handle, const QUIC_BUFFER* buffers, uint32_t count, QUIC_SEND_FLAGS flags, void* context)
{
    auto stream = as<Stream>(handle, Kind::Stream);
    if (!stream)
        return QUIC_STATUS_INVALID_PARAMETER;
    QUIC_STATUS status = QUIC_STATUS_SUCCESS;
    // Waits for the event thread, unlike a datagram sent from another thread, so the status is
    // that of the stream send itself.
    stream->registration()->run(
        [&] { status = stream->connection->streamSend(stream, buffers, count, flags, context); });
    return status;
}

void streamReceiveComplete(HQUIC handle, uint64_t length)
{
    if (auto stream = as<Stream>(handle, Kind::Stream))
        stream->registration()->run([&] { stream->connection->streamReceiveComplete(stream, length); });
}

QUIC_STATUS datagramSend(HQUIC handle, const QUIC_BUFFER* buffers, uint32_t count, QUIC_SEND_FLAGS flags, void* context)
{
    auto connection = as<Connection>(handle, Kind::Connection);
    if (!connection)
        return QUIC_STATUS_INVALID_PARAMETER;
    // Media goes out as datagrams many times a second: a caller on another thread
    // hands each one over without waiting for the event thread.
    if (!connection->registration()->onEventThread())
        return connection->postDatagram(buffers, count, context);
    // Already on the event thread, for example inside a callback, so the send runs at once and its
    // own status comes back. On the posted path above, the status can speak only for the
    // hand-over.
    return connection->datagramSend(buffers, count, flags, context);
}

// Filled by position, so the order must match the members of QUIC_API_TABLE. The compiler does not
// catch every slip: listenerClose, listenerStop, connectionClose and streamClose share one
// signature and could be swapped unnoticed.
const QUIC_API_TABLE kTable {
    setCallbackHandler,
    setParam,
    getParam,
    registrationOpen,
    registrationClose,
    configurationOpen,
    configurationClose,
    configurationLoadCredential,
    listenerOpen,
    listenerClose,
    listenerStart,
    listenerStop,
    connectionOpen,
    connectionClose,
    connectionShutdown,
    connectionStart,
    connectionSetConfiguration,
    streamOpen,
    streamClose,
    streamStart,
    streamSend,
    streamReceiveComplete,
    datagramSend,
};

// Guards openCount and the GnuTLS setup and teardown tied to it.
std::mutex openMutex;
int openCount = 0;

} // namespace

QUIC_STATUS MsQuicOpen2(const QUIC_API_TABLE** api)
{
    if (!api)
        return QUIC_STATUS_INVALID_PARAMETER;
    std::lock_guard lock(openMutex);
    // Only the step from 0 to 1 initialises GnuTLS; with two opens, the second just raises the
    // count to 2. The lock is held throughout, so a second caller cannot get the table while the
    // first is still initialising.
    if (openCount++ == 0)
        gnutls_global_init();
    *api = &kTable;
    return QUIC_STATUS_SUCCESS;
}

void MsQuicClose(const QUIC_API_TABLE* api)
{
    if (!api)
        return;
    std::lock_guard lock(openMutex);
    // Each successful open needs exactly one close: after two opens the first close leaves 1 and
    // the second reaches 0 and shuts GnuTLS down. Handles should be closed before that last call,
    // as their TLS state depends on the library.
    if (--openCount == 0)
        gnutls_global_deinit();
}
