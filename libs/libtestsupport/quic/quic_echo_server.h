// A QUIC server on loopback for the tests of the QUIC layer and the QUIC
// socket, on the layer's own server side: it presents a certificate from a
// test certificate authority, echoes every stream byte on the stream it came
// on and every datagram as a datagram, and can be told to stall (stop
// reading its socket), to close every connection with an application error
// and a reason, to open a stream of its own, or to send a burst of datagrams.
#pragma once

#include "transport/quic/quic_api.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace testsupport {

struct IssuedCertificate;

class QuicEchoServer {
public:
    struct Options {
        std::string alpn = "corvane.media/1";
        std::string address = "127.0.0.1";
        bool datagrams = true;
        uint64_t idleTimeoutMs = 30000;
        uint16_t peerBidiStreams = 4;
        uint16_t peerUnidiStreams = 4;
        bool echo = true;
    };

    // Listens on |options.address| on an ephemeral port; throws when it cannot.
    // On the QUIC layer it opens itself (testsupport_quic, which links the layer).
    QuicEchoServer(const IssuedCertificate& certificate, const Options& options);
    explicit QuicEchoServer(const IssuedCertificate& certificate);
    // On the API table |api| of a layer the program opened and keeps open (the
    // table of the library the core library opened), which the server does not close.
    QuicEchoServer(const QUIC_API_TABLE* api, const IssuedCertificate& certificate, const Options& options);
    ~QuicEchoServer();
    QuicEchoServer(const QuicEchoServer&) = delete;
    QuicEchoServer& operator=(const QuicEchoServer&) = delete;

    uint16_t port() const { return m_port; }

    // While stalled the server reads nothing: no packet of the client is answered or acknowledged.
    void setStalled(bool stalled);
    // Closes every open connection with |errorCode| and |reason|.
    void closeConnections(uint64_t errorCode, const std::string& reason);
    // Opens a stream on every open connection and sends |bytes| on it.
    void sendOnNewStream(const std::string& bytes, bool unidirectional);
    // Sends |count| datagrams of |size| bytes on every open connection; returns how many were accepted.
    int sendDatagrams(int count, size_t size);

    int connections() const { return m_connections; }
    int handshakes() const { return m_handshakes; }
    uint64_t streamBytesReceived() const { return m_streamBytes; }
    // Of those, the bytes that came on bidirectional streams.
    uint64_t bidiStreamBytesReceived() const { return m_bidiStreamBytes; }
    int datagramsReceived() const { return m_datagrams; }
    // The ALPN negotiated by the last connection to complete its handshake.
    std::string lastAlpn() const;
    // Waits until |count| handshakes have completed (false after |timeoutMs|).
    bool waitForHandshakes(int count, int timeoutMs);

private:
    static QUIC_STATUS listenerCallback(HQUIC listener, void* context, QUIC_LISTENER_EVENT* event);
    static QUIC_STATUS connectionCallback(HQUIC connection, void* context, QUIC_CONNECTION_EVENT* event);
    static QUIC_STATUS streamCallback(HQUIC stream, void* context, QUIC_STREAM_EVENT* event);
    void echoOnStream(HQUIC stream, const QUIC_BUFFER* buffers, uint32_t count);

    Options m_options;
    const QUIC_API_TABLE* m_api = nullptr;
    // Closes the layer the server opened itself; null on a table it was given.
    void (*m_closeLayer)(const QUIC_API_TABLE* api) = nullptr;
    HQUIC m_registration = nullptr;
    HQUIC m_configuration = nullptr;
    HQUIC m_listener = nullptr;
    uint16_t m_port = 0;

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::set<HQUIC> m_open; // connections not yet shut down completely
    std::set<HQUIC> m_all; // every accepted connection, closed only with the server
    std::string m_lastAlpn;
    std::atomic<int> m_connections { 0 };
    std::atomic<int> m_handshakes { 0 };
    std::atomic<uint64_t> m_streamBytes { 0 };
    std::atomic<uint64_t> m_bidiStreamBytes { 0 };
    std::atomic<int> m_datagrams { 0 };
};

} // namespace testsupport
