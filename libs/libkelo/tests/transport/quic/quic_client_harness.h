// A client of the QUIC layer for its tests: opens a registration and a
// configuration, connects, and records every event it is given.
#pragma once

#include "transport/quic/quic_api.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

// Drives a client connection through the MsQuic API table and turns its callbacks into state that
// a test can wait for and inspect. The constructor opens the API, registration and configuration;
// connect then starts the connection and, if asked, one stream. Callbacks write the recorded
// fields under one mutex and notify, and waitFor tests its condition with that mutex held. Sent
// bytes go to the library in heap objects that the callbacks free once the library is done with
// them. Handles are closed in the reverse order of their opening.
struct QuicClientOptions {
    std::string alpn = "corvane.media/1";
    std::string caPem;
    uint64_t idleTimeoutMs = 10000;
    uint64_t handshakeTimeoutMs = 10000;
    // How many one-way streams the server may have open towards this client; with 0 it could open
    // none.
    uint16_t peerUnidiStreams = 1;
    bool datagrams = true;
    // Receive events answer "pending": credit comes back only through StreamReceiveComplete.
    bool deferReceive = false;
};

class QuicClientHarness {
public:
    // The result of loading the credential is kept in loadStatus, so a test can tell a rejected CA
    // text from a failed handshake.
    explicit QuicClientHarness(const QuicClientOptions& options)
        : options(options)
    {
        MsQuicOpen2(&api);
        QUIC_REGISTRATION_CONFIG rc { "test", QUIC_EXECUTION_PROFILE_LOW_LATENCY };
        api->RegistrationOpen(&rc, &registration);
        // Built from the member copy, because QUIC_BUFFER takes a writable pointer and the
        // parameter is const. The length excludes a terminator: "corvane.media/1" gives 15.
        QUIC_BUFFER alpn { static_cast<uint32_t>(this->options.alpn.size()),
            reinterpret_cast<uint8_t*>(this->options.alpn.data()) };
        QUIC_SETTINGS settings {};
        // A settings field takes effect only if its bit is set here; a new field needs its flag as
        // well.
        settings.IsSetFlags = QUIC_SETTING_IDLE_TIMEOUT | QUIC_SETTING_HANDSHAKE_IDLE_TIMEOUT
            | QUIC_SETTING_PEER_BIDI_STREAM_COUNT | QUIC_SETTING_PEER_UNIDI_STREAM_COUNT
            | QUIC_SETTING_DATAGRAM_RECEIVE_ENABLED;
        settings.IdleTimeoutMs = options.idleTimeoutMs;
        settings.HandshakeIdleTimeoutMs = options.handshakeTimeoutMs;
        settings.PeerBidiStreamCount = 1;
        settings.PeerUnidiStreamCount = options.peerUnidiStreams;
        settings.DatagramReceiveEnabled = options.datagrams;
        api->ConfigurationOpen(registration, &alpn, 1, &settings, sizeof settings, nullptr, &configuration);
        QUIC_CREDENTIAL_CONFIG credential {};
        credential.Type = QUIC_CREDENTIAL_TYPE_NONE;
        // Without the indicate flag no PEER_CERTIFICATE_RECEIVED event comes, and certificateDer
        // would stay empty.
        credential.Flags = QUIC_CREDENTIAL_FLAG_CLIENT | QUIC_CREDENTIAL_FLAG_INDICATE_CERTIFICATE_RECEIVED;
        if (!this->options.caPem.empty()) {
            credential.Flags |= QUIC_CREDENTIAL_FLAG_CA_CERTIFICATE_PEM_TEXT;
            // Carries the PEM text itself and not a path, as the flag above says. It points into
            // the member copy, which lives as long as the harness.
            credential.CaCertificateFile = this->options.caPem.c_str();
        }
        loadStatus = api->ConfigurationLoadCredential(configuration, &credential);
    }

    ~QuicClientHarness()
    {
        // The connection has to go before the configuration and registration it was opened from.
        // After an earlier closeConnection the handles are null and this closes nothing twice.
        closeConnection();
        api->ConfigurationClose(configuration);
        api->RegistrationClose(registration);
        MsQuicClose(api);
    }

    // Starts the connection without waiting for the handshake: success means that the attempt
    // began, and its outcome arrives as events. An unknown host, for example, still returns
    // success here and ends in a transport shutdown. On failure the opened handles stay in the
    // members for closeConnection to release.
    QUIC_STATUS connect(const std::string& host, uint16_t port, bool openStream = true)
    {
        api->ConnectionOpen(registration, &QuicClientHarness::onConnection, this, &connection);
        const uint8_t on = 1;
        api->SetParam(connection, QUIC_PARAM_CONN_DATAGRAM_RECEIVE_ENABLED, 1, &on);
        QUIC_STATUS status
            = api->ConnectionStart(connection, configuration, QUIC_ADDRESS_FAMILY_UNSPEC, host.c_str(), port);
        if (QUIC_FAILED(status) || !openStream)
            return status;
        // Opened before the handshake has finished, so a test can send as soon as it sees
        // CONNECTED.
        status = api->StreamOpen(connection, QUIC_STREAM_OPEN_FLAG_NONE, &QuicClientHarness::onStream, this, &stream);
        if (QUIC_FAILED(status))
            return status;
        return api->StreamStart(stream, QUIC_STREAM_START_FLAG_NONE);
    }

    // Must be called without the mutex, as closing can deliver last events whose callbacks take
    // it.
    void closeConnection()
    {
        if (stream)
            api->StreamClose(stream);
        stream = nullptr;
        if (connection)
            api->ConnectionClose(connection);
        connection = nullptr;
        // Set after the handles are closed, so events delivered during the close are not counted
        // as late; what comes after this point is.
        closed = true;
    }

    // The condition is tested before the first sleep, so an event that came earlier is not missed.
    // It runs under the mutex and must use has, since hasNow would lock the same mutex again.
    // Returns false if the condition still fails at the time-out.
    bool waitFor(const std::function<bool()>& done, int timeoutMs = 10000)
    {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), done);
    }

    // With the lock held (as in a waitFor condition); hasNow takes it.
    bool has(QUIC_CONNECTION_EVENT_TYPE type) const
    {
        for (auto e : events)
            if (e == type)
                return true;
        return false;
    }

    bool hasNow(QUIC_CONNECTION_EVENT_TYPE type) const
    {
        std::lock_guard lock(mutex);
        return has(type);
    }
    // Needs the lock held, like has. Finds the first occurrence and gives -1 if there is none,
    // which compares as earlier than any real index.
    int indexOf(QUIC_CONNECTION_EVENT_TYPE type) const
    {
        for (size_t i = 0; i < events.size(); ++i)
            if (events[i] == type)
                return static_cast<int>(i);
        return -1;
    }

    // Sends |bytes| on the client's stream; the bytes live until the send completes.
    QUIC_STATUS send(std::string bytes)
    {
        auto owned = new Owned { std::move(bytes), {} };
        // Filled in after the string has reached its final place: a short string may keep its
        // bytes inside the object, so a pointer taken before the move would go stale.
        owned->buffer = { static_cast<uint32_t>(owned->bytes.size()), reinterpret_cast<uint8_t*>(owned->bytes.data()) };
        const QUIC_STATUS status = api->StreamSend(stream, &owned->buffer, 1, QUIC_SEND_FLAG_NONE, owned);
        // A refused send brings no completion event, so the bytes are freed here; an accepted one
        // is freed in onStream.
        if (QUIC_FAILED(status))
            delete owned;
        return status;
    }

    // Same ownership as send, but an accepted datagram is freed by its final send state in
    // onConnection. Takes no lock, so a hook on the event thread can call it.
    QUIC_STATUS sendDatagram(std::string bytes)
    {
        auto owned = new Owned { std::move(bytes), {} };
        owned->buffer = { static_cast<uint32_t>(owned->bytes.size()), reinterpret_cast<uint8_t*>(owned->bytes.data()) };
        const QUIC_STATUS status = api->DatagramSend(connection, &owned->buffer, 1, QUIC_SEND_FLAG_NONE, owned);
        if (QUIC_FAILED(status))
            delete owned;
        else
            ++datagramsSent;
        return status;
    }

    // The buffer descriptor and the bytes it points to share one lifetime; the object's address
    // travels as the send context and comes back in the event that ends the send.
    struct Owned {
        std::string bytes;
        QUIC_BUFFER buffer;
    };

    QuicClientOptions options;
    const QUIC_API_TABLE* api = nullptr;
    HQUIC registration = nullptr;
    HQUIC configuration = nullptr;
    HQUIC connection = nullptr;
    HQUIC stream = nullptr;
    QUIC_STATUS loadStatus = 0;

    mutable std::mutex mutex;
    std::condition_variable changed;
    std::vector<QUIC_CONNECTION_EVENT_TYPE> events;
    QUIC_STATUS transportStatus = 0;
    uint64_t peerErrorCode = 0;
    std::string peerReason;
    std::string certificateDer;
    bool sendEnabled = false;
    uint16_t maxSendLength = 0;
    // Every datagram limit the state events reported, in order.
    std::vector<uint16_t> maxSendLengths;
    std::string received;
    uint64_t pendingReceive = 0;
    std::vector<std::string> datagrams;
    // Keyed by handle; the entry appears when the stream starts, so an empty string means that no
    // bytes have come yet.
    std::map<HQUIC, std::string> peerStreams; // bytes per stream the server opened
    std::map<HQUIC, uint64_t> peerStreamIds;
    int acknowledged = 0, lost = 0, canceled = 0, datagramsSent = 0;
    int sendsCompleted = 0, sendsCanceled = 0;
    std::atomic<bool> closed { false };
    // Counts connection and own-stream callbacks that arrive once closed is set; a correct close
    // leaves it at 0.
    std::atomic<int> callbacksAfterClose { 0 };
    // Run once on the event thread after the next received datagram, with the mutex released.
    std::function<void()> afterDatagramReceived;

private:
    // Records the event and updates the fields under the lock, then runs a pending hook without
    // it.
    static QUIC_STATUS onConnection(HQUIC connection, void* context, QUIC_CONNECTION_EVENT* event)
    {
        auto self = static_cast<QuicClientHarness*>(context);
        if (self->closed)
            ++self->callbacksAfterClose;
        std::function<void()> hook;
        std::unique_lock lock(self->mutex);
        self->events.push_back(event->Type);
        switch (event->Type) {
        case QUIC_CONNECTION_EVENT_SHUTDOWN_INITIATED_BY_TRANSPORT:
            self->transportStatus = event->SHUTDOWN_INITIATED_BY_TRANSPORT.Status;
            break;
        case QUIC_CONNECTION_EVENT_SHUTDOWN_INITIATED_BY_PEER: {
            self->peerErrorCode = event->SHUTDOWN_INITIATED_BY_PEER.ErrorCode;
            // Asked for twice: the first call, without a buffer, fails with BUFFER_TOO_SMALL and
            // gives the size; the second fills the string. The size counts the terminator, so
            // "server going away" reports 18 and 17 characters are kept.
            uint32_t length = 0;
            if (self->api->GetParam(connection, QUIC_PARAM_CONN_CLOSE_REASON_PHRASE, &length, nullptr)
                    == QUIC_STATUS_BUFFER_TOO_SMALL
                && length > 0) {
                std::string reason(length, '\0');
                if (QUIC_SUCCEEDED(
                        self->api->GetParam(connection, QUIC_PARAM_CONN_CLOSE_REASON_PHRASE, &length, reason.data())))
                    self->peerReason = reason.substr(0, length - 1);
            }
            break;
        }
        case QUIC_CONNECTION_EVENT_PEER_CERTIFICATE_RECEIVED: {
            auto der = event->PEER_CERTIFICATE_RECEIVED.Certificate;
            // Copied, because the event's buffers are good just for the length of the callback.
            self->certificateDer.assign(reinterpret_cast<const char*>(der->Buffer), der->Length);
            break;
        }
        case QUIC_CONNECTION_EVENT_DATAGRAM_STATE_CHANGED:
            self->sendEnabled = event->DATAGRAM_STATE_CHANGED.SendEnabled;
            self->maxSendLength = event->DATAGRAM_STATE_CHANGED.MaxSendLength;
            self->maxSendLengths.push_back(self->maxSendLength);
            break;
        case QUIC_CONNECTION_EVENT_DATAGRAM_RECEIVED: {
            auto b = event->DATAGRAM_RECEIVED.Buffer;
            self->datagrams.emplace_back(reinterpret_cast<const char*>(b->Buffer), b->Length);
            // Swapping empties the member, so a later datagram finds no hook and the test's code
            // runs once.
            hook.swap(self->afterDatagramReceived);
            break;
        }
        case QUIC_CONNECTION_EVENT_DATAGRAM_SEND_STATE_CHANGED: {
            const auto state = event->DATAGRAM_SEND_STATE_CHANGED.State;
            // Earlier states, such as sent or suspected lost, leave the library still holding the
            // context; freeing it then would break the final event.
            if (QUIC_DATAGRAM_SEND_STATE_IS_FINAL(state)) {
                // The spurious state is a datagram first taken for lost and then acknowledged, so
                // it counts as delivered.
                if (state == QUIC_DATAGRAM_SEND_ACKNOWLEDGED || state == QUIC_DATAGRAM_SEND_ACKNOWLEDGED_SPURIOUS)
                    ++self->acknowledged;
                else if (state == QUIC_DATAGRAM_SEND_LOST_DISCARDED)
                    ++self->lost;
                else
                    ++self->canceled;
                delete static_cast<Owned*>(event->DATAGRAM_SEND_STATE_CHANGED.ClientContext);
            }
            break;
        }
        case QUIC_CONNECTION_EVENT_PEER_STREAM_STARTED: {
            HQUIC peer = event->PEER_STREAM_STARTED.Stream;
            self->peerStreams[peer];
            uint64_t id = 0;
            uint32_t length = sizeof id;
            self->api->GetParam(peer, QUIC_PARAM_STREAM_ID, &length, &id);
            self->peerStreamIds[peer] = id;
            // The stream's data events need a handler of their own before this callback returns,
            // or its bytes would go unrecorded.
            self->api->SetCallbackHandler(peer, reinterpret_cast<void*>(&QuicClientHarness::onPeerStream), self);
            break;
        }
        default:
            break;
        }
        self->changed.notify_all();
        // The hook may take the mutex itself, and std::mutex cannot be locked twice by one thread.
        // Waiters are notified before the hook runs, so they must wait for an effect of the hook
        // and not for the datagram.
        lock.unlock();
        if (hook)
            hook();
        return QUIC_STATUS_SUCCESS;
    }

    static QUIC_STATUS onStream(HQUIC, void* context, QUIC_STREAM_EVENT* event)
    {
        auto self = static_cast<QuicClientHarness*>(context);
        if (self->closed)
            ++self->callbacksAfterClose;
        std::unique_lock lock(self->mutex);
        QUIC_STATUS status = QUIC_STATUS_SUCCESS;
        if (event->Type == QUIC_STREAM_EVENT_RECEIVE) {
            for (uint32_t i = 0; i < event->RECEIVE.BufferCount; ++i)
                self->received.append(
                    reinterpret_cast<const char*>(event->RECEIVE.Buffers[i].Buffer), event->RECEIVE.Buffers[i].Length);
            // The bytes are already copied, but PENDING withholds their flow-control credit. The
            // test hands pendingReceive back through StreamReceiveComplete to reopen the window.
            if (self->options.deferReceive) {
                self->pendingReceive += event->RECEIVE.TotalBufferLength;
                status = QUIC_STATUS_PENDING;
            }
        } else if (event->Type == QUIC_STREAM_EVENT_SEND_COMPLETE) {
            event->SEND_COMPLETE.Canceled ? ++self->sendsCanceled : ++self->sendsCompleted;
            delete static_cast<Owned*>(event->SEND_COMPLETE.ClientContext);
        }
        self->changed.notify_all();
        return status;
    }

    // Appends by stream handle, so bytes of different server streams do not mix.
    static QUIC_STATUS onPeerStream(HQUIC stream, void* context, QUIC_STREAM_EVENT* event)
    {
        auto self = static_cast<QuicClientHarness*>(context);
        std::unique_lock lock(self->mutex);
        if (event->Type == QUIC_STREAM_EVENT_RECEIVE) {
            for (uint32_t i = 0; i < event->RECEIVE.BufferCount; ++i)
                self->peerStreams[stream].append(
                    reinterpret_cast<const char*>(event->RECEIVE.Buffers[i].Buffer), event->RECEIVE.Buffers[i].Length);
        }
        self->changed.notify_all();
        return QUIC_STATUS_SUCCESS;
    }
};
