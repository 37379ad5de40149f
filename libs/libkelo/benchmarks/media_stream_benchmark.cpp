// Media payloads on loopback, three ways, in one run:
//   (a) bare UDP: a connected socket and an echo (or counting) thread;
//   (b) the QUIC layer's own datagrams against its server mode (the QUIC echo
//       server), through the layer's API directly;
//   (c) NetworkStream: an audio upstream's payload routed by the media server
//       peer back to a downstream of the same stream id.
// Each with 200-byte (audio-sized) and 1200-byte payloads, or the largest
// payload one QUIC datagram carries where 1200 bytes do not fit. Two figures
// per way: the round trip of one payload, and a burst of 64 payloads one way
// (counted by the receiver), whose rate is reported as datagrams per second.
// Besides, a 20 KB frame (a keyframe's size, far above one datagram) makes the
// NetworkStream round trip over QUIC, where it goes whole on the reliable
// stream, and over the TLS transport.
#include "benchmark_ratios.h"
#include "media_server_test_peer.h"
#include "quic_echo_server.h"
#include "test_certificate_authority.h"
#include "test_pinning.h"
#include "transport/network_stream.h"
#include "transport/quic/quic_api.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QSslConfiguration>
#include <QTimer>
#include <arpa/inet.h>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <string_view>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

constexpr int kBurst = 64;
constexpr int kSmall = 200;
constexpr int kLarge = 1200;

// One authority for the whole run: the servers' certificates are issued by it, and both main() and
// QuicClient install its certificate as the trusted root. A second instance would issue
// certificates that those clients reject.
testsupport::TestCertificateAuthority& authority()
{
    static testsupport::TestCertificateAuthority* ca = new testsupport::TestCertificateAuthority;
    return *ca;
}

// Waits until |count| reaches |target| or nothing arrived for 200 ms; the count reached.
template <class Count> int64_t awaitCount(const Count& count, int64_t target, const std::function<void()>& pump = {})
{
    // The target is an absolute count, not an increment. Each arrival restarts the 200 ms: if 60
    // of 64 payloads arrive, the result is the count with those 60, returned 200 ms after the last
    // one, and that wait is part of the arm's time. Without a pump this polls without sleeping.
    auto last = count();
    auto lastChange = std::chrono::steady_clock::now();
    while (last < target) {
        if (pump)
            pump();
        const auto now = count();
        if (now != last) {
            last = now;
            lastChange = std::chrono::steady_clock::now();
        } else if (std::chrono::steady_clock::now() - lastChange > 200ms) {
            break;
        }
    }
    return last;
}

// ---- (a) bare UDP ------------------------------------------------------------

class UdpPeer {
public:
    UdpPeer()
    {
        m_server = ::socket(AF_INET, SOCK_DGRAM, 0);
        // The port stays zero, so the kernel picks a free one. getsockname() reads it back into
        // the same structure, which the client socket then connects to.
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_server, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(m_server, reinterpret_cast<sockaddr*>(&address), &length);
        // 100 ms. The timeout brings serve() back to its check of m_stop when no traffic arrives;
        // without it the join in the destructor could wait forever.
        timeval timeout { 0, 100000 };
        ::setsockopt(m_server, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        m_client = ::socket(AF_INET, SOCK_DGRAM, 0);
        ::connect(m_client, reinterpret_cast<sockaddr*>(&address), sizeof address);
        // One second, after which recv() fails and the round trip reports a lost echo instead of
        // hanging.
        timeval clientTimeout { 1, 0 };
        ::setsockopt(m_client, SOL_SOCKET, SO_RCVTIMEO, &clientTimeout, sizeof clientTimeout);
        // Started last, since serve() uses m_server as soon as it runs.
        m_thread = std::thread([this] { serve(); });
    }
    ~UdpPeer()
    {
        // The thread leaves its loop within about one receive timeout. The sockets are closed
        // after the join, so serve() does not work on a closed descriptor.
        m_stop = true;
        m_thread.join();
        ::close(m_client);
        ::close(m_server);
    }

    int client() const { return m_client; }
    int64_t counted() const { return m_counted; }

private:
    // First byte 'e': echo; anything else: count.
    void serve()
    {
        // Larger than any UDP payload, so no datagram is cut short.
        char buffer[65536];
        while (!m_stop) {
            sockaddr_in from {};
            socklen_t length = sizeof from;
            const ssize_t size
                = ::recvfrom(m_server, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &length);
            // A timeout gives -1 and an empty datagram 0. Both go back to the stop check, and
            // buffer[0] is read only when a byte has arrived.
            if (size <= 0)
                continue;
            if (buffer[0] == 'e')
                ::sendto(m_server, buffer, static_cast<size_t>(size), 0, reinterpret_cast<sockaddr*>(&from), length);
            else
                ++m_counted;
        }
    }

    int m_server = -1;
    int m_client = -1;
    std::atomic<bool> m_stop { false };
    // Written by the serving thread and polled by the benchmark thread, hence atomic.
    std::atomic<int64_t> m_counted { 0 };
    std::thread m_thread;
};

void UdpRoundTrip(benchmark::State& state)
{
    UdpPeer peer;
    // The fill byte selects the server's behaviour: 'e' has serve() send the payload back.
    std::vector<char> payload(static_cast<size_t>(state.range(0)), 'e');
    std::vector<char> answer(payload.size() + 16);
    for (auto _ : state) {
        ::send(peer.client(), payload.data(), payload.size(), 0);
        if (::recv(peer.client(), answer.data(), answer.size(), 0) <= 0) {
            state.SkipWithError("udp echo lost");
            break;
        }
    }
    state.counters["payload"] = static_cast<double>(payload.size());
}

void UdpOneWay(benchmark::State& state)
{
    UdpPeer peer;
    // Anything but 'e' is counted and not answered, so the burst runs one way.
    std::vector<char> payload(static_cast<size_t>(state.range(0)), 'c');
    int64_t received = 0;
    for (auto _ : state) {
        // The count goes on across iterations, so each burst is measured from its own start: at
        // 128 the wait is for 192.
        const int64_t start = peer.counted();
        for (int i = 0; i < kBurst; ++i)
            ::send(peer.client(), payload.data(), payload.size(), 0);
        received += awaitCount([&] { return peer.counted(); }, start + kBurst) - start;
    }
    // Items are the datagrams that arrived, not those sent, so losses lower the reported rate.
    state.SetItemsProcessed(received);
    state.counters["payload"] = static_cast<double>(payload.size());
}

// ---- (b) the QUIC layer's datagrams --------------------------------------------

class QuicClient {
public:
    // Opens registration, configuration, credential and connection in the order in which they
    // depend on each other, then blocks until datagrams can be sent. Callers test maxLength() for
    // zero to learn that this failed.
    explicit QuicClient(uint16_t port)
    {
        MsQuicOpen2(&m_api);
        QUIC_REGISTRATION_CONFIG config { "media-stream-benchmark", QUIC_EXECUTION_PROFILE_LOW_LATENCY };
        m_api->RegistrationOpen(&config, &m_registration);
        static const char alpnText[] = "corvane.media/1";
        // The length leaves out the terminating null: 15 of the array's 16 bytes. The server has
        // to offer the same protocol name, or the handshake fails.
        QUIC_BUFFER alpn { sizeof alpnText - 1, reinterpret_cast<uint8_t*>(const_cast<char*>(alpnText)) };
        QUIC_SETTINGS settings {};
        // MsQuic applies the fields whose bits are set in IsSetFlags and keeps its defaults for
        // the others, so a new setting needs its flag as well as its value.
        settings.IsSetFlags = QUIC_SETTING_IDLE_TIMEOUT | QUIC_SETTING_DATAGRAM_RECEIVE_ENABLED;
        settings.IdleTimeoutMs = 30000;
        settings.DatagramReceiveEnabled = 1;
        m_api->ConfigurationOpen(m_registration, &alpn, 1, &settings, sizeof settings, nullptr, &m_configuration);
        QUIC_CREDENTIAL_CONFIG credential {};
        credential.Type = QUIC_CREDENTIAL_TYPE_NONE;
        // The client presents no certificate of its own. The PEM_TEXT flag makes CaCertificateFile
        // hold the certificate's text instead of a file name.
        credential.Flags = QUIC_CREDENTIAL_FLAG_CLIENT | QUIC_CREDENTIAL_FLAG_CA_CERTIFICATE_PEM_TEXT;
        credential.CaCertificateFile = authority().certificatePem().c_str();
        m_api->ConfigurationLoadCredential(m_configuration, &credential);
        m_api->ConnectionOpen(m_registration, &QuicClient::callback, this, &m_connection);
        m_api->ConnectionStart(m_connection, m_configuration, QUIC_ADDRESS_FAMILY_INET, "127.0.0.1", port);
        // The handshake runs on the library's threads. The wait ends when the callback reports a
        // datagram size or the connection's shutdown, or after 10 seconds; in the last two cases
        // the size may still be zero.
        std::unique_lock lock(m_mutex);
        m_changed.wait_for(lock, 10s, [this] { return m_maxLength > 0 || m_failed; });
    }
    ~QuicClient()
    {
        // Handles are closed in the reverse order of opening. Once ConnectionClose returns, no
        // further callback comes for this connection, so none meets a destroyed object.
        m_api->ConnectionClose(m_connection);
        m_api->ConfigurationClose(m_configuration);
        m_api->RegistrationClose(m_registration);
        MsQuicClose(m_api);
    }

    uint16_t maxLength() const { return m_maxLength; }
    int64_t received() const { return m_received; }

    bool send(const std::vector<uint8_t>& bytes)
    {
        // DatagramSend returns before the bytes are sent, so they and their descriptor live on the
        // heap. The pointer travels as the send's context, and the callback deletes it at the
        // final send state.
        auto buffer = new Buffer { bytes, {} };
        buffer->quic.Length = static_cast<uint32_t>(buffer->bytes.size());
        buffer->quic.Buffer = buffer->bytes.data();
        if (QUIC_FAILED(m_api->DatagramSend(m_connection, &buffer->quic, 1, QUIC_SEND_FLAG_NONE, buffer))) {
            // A send refused here gets no state events, so the callback will not free the buffer.
            delete buffer;
            return false;
        }
        return true;
    }

    // The count is the total since the connection opened, not the number since the last call.
    // False means the timeout passed first.
    bool awaitReceived(int64_t count, std::chrono::milliseconds timeout)
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, timeout, [&] { return m_received >= count; });
    }

private:
    // quic points into bytes, so an instance must not be copied or its vector resized once send()
    // has filled it in.
    struct Buffer {
        std::vector<uint8_t> bytes;
        QUIC_BUFFER quic;
    };

    // Runs on MsQuic's worker threads while the benchmark thread waits, so the members both sides
    // use are changed under m_mutex.
    static QUIC_STATUS callback(HQUIC, void* context, QUIC_CONNECTION_EVENT* event)
    {
        auto self = static_cast<QuicClient*>(context);
        switch (event->Type) {
        case QUIC_CONNECTION_EVENT_DATAGRAM_STATE_CHANGED: {
            std::lock_guard lock(self->m_mutex);
            // An event that reports sending as disabled leaves the last known size in place.
            if (event->DATAGRAM_STATE_CHANGED.SendEnabled)
                self->m_maxLength = event->DATAGRAM_STATE_CHANGED.MaxSendLength;
            self->m_changed.notify_all();
            break;
        }
        case QUIC_CONNECTION_EVENT_DATAGRAM_RECEIVED: {
            {
                std::lock_guard lock(self->m_mutex);
                ++self->m_received;
            }
            // Notified unlocked: the woken waiter does not block again on the mutex.
            self->m_changed.notify_one();
            break;
        }
        case QUIC_CONNECTION_EVENT_DATAGRAM_SEND_STATE_CHANGED:
            // A datagram passes through several states, such as sent and then acknowledged.
            // Deleting at an earlier state than the final one would free the buffer while the
            // library still uses it, and then free it again.
            if (QUIC_DATAGRAM_SEND_STATE_IS_FINAL(event->DATAGRAM_SEND_STATE_CHANGED.State))
                delete static_cast<Buffer*>(event->DATAGRAM_SEND_STATE_CHANGED.ClientContext);
            break;
        case QUIC_CONNECTION_EVENT_SHUTDOWN_COMPLETE: {
            std::lock_guard lock(self->m_mutex);
            // Reached when the handshake fails as well as when an open connection ends, so the
            // constructor does not sit out its full 10 seconds on a refused connection.
            self->m_failed = true;
            self->m_changed.notify_all();
            break;
        }
        default:
            break;
        }
        return QUIC_STATUS_SUCCESS;
    }

    const QUIC_API_TABLE* m_api = nullptr;
    HQUIC m_registration = nullptr;
    HQUIC m_configuration = nullptr;
    HQUIC m_connection = nullptr;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    uint16_t m_maxLength = 0;
    bool m_failed = false;
    int64_t m_received = 0;
};

// The payload size of an arm: what was asked, or the largest one datagram carries.
size_t payloadSize(int64_t asked, size_t maxDatagram, size_t frameOverhead)
{
    // With a limit of 1150 and an overhead of 2, 1200 asked gives 1148 and 200 asked stays 200.
    // The subtraction is unsigned, so the limit must not be below the overhead.
    return std::min<size_t>(static_cast<size_t>(asked), maxDatagram - frameOverhead);
}

void QuicRoundTrip(benchmark::State& state)
{
    testsupport::QuicEchoServer server(authority().issue());
    QuicClient client(server.port());
    if (client.maxLength() == 0) {
        state.SkipWithError("no quic connection");
        return;
    }
    const std::vector<uint8_t> payload(payloadSize(state.range(0), client.maxLength(), 0), 'e');
    // Runs on over the iterations because the client's count is cumulative: the third iteration
    // waits for a total of 3.
    int64_t expected = 0;
    for (auto _ : state) {
        // The result is not checked here: a payload that was not sent brings no echo, and the wait
        // below reports it.
        client.send(payload);
        if (!client.awaitReceived(++expected, 1s)) {
            state.SkipWithError("quic echo lost");
            break;
        }
    }
    state.counters["payload"] = static_cast<double>(payload.size());
}

void QuicOneWay(benchmark::State& state)
{
    testsupport::QuicEchoServer::Options options;
    // The server then only counts what arrives, so no return traffic competes with the burst.
    options.echo = false;
    testsupport::QuicEchoServer server(authority().issue(), options);
    QuicClient client(server.port());
    if (client.maxLength() == 0) {
        state.SkipWithError("no quic connection");
        return;
    }
    const std::vector<uint8_t> payload(payloadSize(state.range(0), client.maxLength(), 0), 'c');
    int64_t received = 0;
    for (auto _ : state) {
        const int64_t start = server.datagramsReceived();
        for (int i = 0; i < kBurst; ++i)
            client.send(payload);
        received += awaitCount([&] { return int64_t { server.datagramsReceived() }; }, start + kBurst) - start;
    }
    state.SetItemsProcessed(received);
    state.counters["payload"] = static_cast<double>(payload.size());
}

// ---- (c) NetworkStream through the media server peer -------------------------------

struct StreamPair {
    // Mode and timing are static settings of NetworkStream and are set before the first stream is
    // made. The upstream has to be live first, because the downstream's URL is built from its
    // stream id. If either fails, live stays false and the arms skip.
    explicit StreamPair(NetworkStream::ConnectionMode mode = NetworkStream::Dynamic)
    {
        NetworkStream::setConnectionMode(mode);
        NetworkStreamTiming timing;
        timing.connectDelayMin = 1ms;
        timing.connectDelayMax = 2ms;
        // An hour is far longer than a measurement, so neither these timers nor the two below fire
        // during one.
        timing.ping = 3600s; // no pings in the measurements
        timing.watchdog = 3600s;
        timing.upstreamVerification = 3600s;
        NetworkStream::setTiming(timing);
        peer = std::make_unique<testsupport::MediaServerTestPeer>(authority().issue());
        testsupport::pinPublicKeyOf(peer->certificate());
        up = open(StreamDir::Upstream, peer->url());
        if (!waitLive(up))
            return;
        down = open(StreamDir::Downstream, peer->url(up->streamId()));
        if (!waitLive(down))
            return;
        // The downstream is also the context object, so the connection goes when it is deleted and
        // the lambda cannot touch a destroyed pair.
        QObject::connect(down, &NetworkStream::audioDataOut, down, [this](const QByteArray&) { ++received; });
        live = true;
    }
    ~StreamPair()
    {
        // Either pointer may be null after a failed start, which delete allows. The streams go
        // before the peer they are connected to.
        delete up;
        delete down;
        // Objects queued with deleteLater() are destroyed now, while the peer still exists,
        // instead of at some later event loop pass within the next arm.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        peer.reset();
        testsupport::clearTestPins();
        // The mode outlives this pair because it is static; without the reset, a QUIC-only or
        // TCP-only arm would pass its mode on to later code that sets none.
        NetworkStream::setConnectionMode(NetworkStream::Dynamic);
    }

    static NetworkStream* open(StreamDir::Type dir, const QUrl& url)
    {
        MediaStreamInfo info;
        info.url = url;
        info.content = StreamContent::Audio;
        info.dir = dir;
        return new NetworkStream(info, "join-token", "room", "lobby");
    }

    static bool waitLive(NetworkStream* stream)
    {
        QElapsedTimer clock;
        clock.start();
        // Up to 10 seconds. Events have to be processed meanwhile, since the status changes
        // through them.
        while (stream->status() != NetworkStream::Live && clock.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return stream->status() == NetworkStream::Live;
    }

    // Largest audio body one datagram carries: the datagram limit less the frame header.
    size_t fitting(int64_t asked) const { return payloadSize(asked, static_cast<size_t>(maxDatagram), 2); }

    std::unique_ptr<testsupport::MediaServerTestPeer> peer;
    NetworkStream* up = nullptr;
    NetworkStream* down = nullptr;
    bool live = false;
    int64_t received = 0;
    // A starting value; the round-trip and burst arms replace it with the measured limit before
    // they call fitting().
    int maxDatagram = 1200;
};

int quicDatagramLimit()
{
    // Measured once, on a short-lived connection to an echo server, and kept for the later arms.
    // The client is declared after the server and so is closed first.
    static int limit = [] {
        testsupport::QuicEchoServer server(authority().issue());
        QuicClient client(server.port());
        return int { client.maxLength() };
    }();
    return limit;
}

void pump() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void StreamRoundTrip(benchmark::State& state)
{
    StreamPair pair;
    if (!pair.live) {
        state.SkipWithError("streams not live");
        return;
    }
    // Has to come before the payload is built, as fitting() reads it.
    pair.maxDatagram = quicDatagramLimit();
    const QByteArray payload(static_cast<qsizetype>(pair.fitting(state.range(0))), 'a');
    // The thread sleeps in the event loop until the echo's socket wakes it, as
    // the other round trips sleep in recv or on their condition; the timer only
    // bounds the wait when an echo is lost.
    QTimer guard;
    // A repeating timer: it wakes the waiting processEvents() at least every 100 ms, so the
    // one-second clock below gets checked even when nothing arrives.
    guard.start(100);
    for (auto _ : state) {
        const int64_t target = pair.received + 1;
        pair.up->audioDataIn(payload);
        QElapsedTimer clock;
        clock.start();
        while (pair.received < target && clock.elapsed() < 1000)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        if (pair.received < target) {
            state.SkipWithError("stream echo lost");
            break;
        }
    }
    state.counters["payload"] = static_cast<double>(payload.size());
}

void StreamOneWay(benchmark::State& state)
{
    StreamPair pair;
    if (!pair.live) {
        state.SkipWithError("streams not live");
        return;
    }
    pair.maxDatagram = quicDatagramLimit();
    const QByteArray payload(static_cast<qsizetype>(pair.fitting(state.range(0))), 'a');
    int64_t received = 0;
    for (auto _ : state) {
        // Counted at the peer, before anything goes back down, so the figure covers one direction
        // like the other bursts.
        const int64_t start = pair.peer->payloadsReceived();
        for (int i = 0; i < kBurst; ++i)
            pair.up->audioDataIn(payload);
        // The pump runs this thread's event loop between two looks at the count; the streams live
        // on this thread and depend on it.
        received += awaitCount([&] { return int64_t { pair.peer->payloadsReceived() }; }, start + kBurst, pump) - start;
    }
    state.SetItemsProcessed(received);
    state.counters["payload"] = static_cast<double>(payload.size());
}

constexpr int kFrame = 20000;

// One 20 KB frame up and back down per iteration, the thread asleep until the
// downstream's frame is in.
void StreamFrameRoundTrip(benchmark::State& state, NetworkStream::ConnectionMode mode)
{
    StreamPair pair(mode);
    if (!pair.live) {
        state.SkipWithError("streams not live");
        return;
    }
    const QByteArray frame(kFrame, 'k');
    QEventLoop loop;
    // Slots run in the order of their connection. StreamPair connected its counter first, so
    // received is already raised when this ends the loop.
    QObject::connect(pair.down, &NetworkStream::audioDataOut, &loop, &QEventLoop::quit);
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    for (auto _ : state) {
        const int64_t target = pair.received + 1;
        pair.up->audioDataIn(frame);
        guard.start(1000);
        // The count is tested before the loop is entered, because a quit() that comes before
        // exec() has no effect and the thread would sleep until the guard fires. The single-shot
        // guard is inactive once it has fired, which ends the wait for a lost frame.
        while (pair.received < target && guard.isActive())
            loop.exec();
        if (pair.received < target) {
            state.SkipWithError("frame lost");
            break;
        }
    }
    // The upstream's totals over all iterations, to be read while the pair still exists.
    const NetworkStream::PayloadCounters& counters = pair.up->payloadCounters();
    state.counters["payload"] = kFrame;
    state.counters["aboveDatagramLimit"] = static_cast<double>(counters.aboveDatagramLimit);
}

void QuicFrameRoundTrip(benchmark::State& state) { StreamFrameRoundTrip(state, NetworkStream::QuicOnly); }

void TlsFrameRoundTrip(benchmark::State& state) { StreamFrameRoundTrip(state, NetworkStream::TcpOnly); }

// Each arm under its own name per size, so that the ratio table can pair them.
void registerArms()
{
    const std::pair<const char*, void (*)(benchmark::State&)> arms[] = { { "UdpRoundTrip", UdpRoundTrip },
        { "QuicRoundTrip", QuicRoundTrip }, { "StreamRoundTrip", StreamRoundTrip }, { "UdpOneWay", UdpOneWay },
        { "QuicOneWay", QuicOneWay }, { "StreamOneWay", StreamOneWay } };
    for (const auto& [name, function] : arms) {
        for (int size : { kSmall, kLarge }) {
            // The size appears twice: in the name, which the pairs in main() refer to, and as the
            // argument, which the arm reads through state.range(0).
            auto* arm = benchmark::RegisterBenchmark((std::string(name) + "/" + std::to_string(size)).c_str(), function)
                            ->Arg(size)
                            ->UseRealTime()
                            ->MinTime(0.2);
            // A round trip's work is spread over the client's, the peer's and
            // the library's threads: its CPU column counts all of them.
            if (std::string_view(name).ends_with("RoundTrip"))
                arm->MeasureProcessCPUTime();
        }
    }
    // These arms take no argument; their size is kFrame, and the number in the names has to be
    // kept equal to it.
    const std::pair<const char*, void (*)(benchmark::State&)> frameArms[] = {
        { "QuicFrameRoundTrip/20000", QuicFrameRoundTrip }, { "TlsFrameRoundTrip/20000", TlsFrameRoundTrip } };
    for (const auto& [name, function] : frameArms)
        benchmark::RegisterBenchmark(name, function)->UseRealTime()->MinTime(0.2);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    auto configuration = QSslConfiguration::defaultConfiguration();
    // Replaces the default roots instead of adding to them, so the test authority is the one root
    // for sockets made from this configuration. It has to be set before the first stream is
    // created.
    configuration.setCaCertificates(
        { QSslCertificate(QByteArray::fromStdString(authority().certificatePem()), QSsl::Pem) });
    QSslConfiguration::setDefaultConfiguration(configuration);
    flog::globalLogger.setLevel(flog::WARN);
    // Registration has to come before run(), and the names built below have to match the
    // registered ones exactly.
    registerArms();
    std::vector<benchratio::Pair> pairs;
    // Four pairs per size. The QUIC round trip is the numerator of the first and the denominator
    // of the second, so the two ratios multiplied give the stream's round trip against bare UDP.
    for (const char* size : { "200", "1200" }) {
        const std::string s = size;
        pairs.push_back({ "(b) QUIC layer round trip / (a) UDP round trip, " + s + " B (target <= 4)",
            "QuicRoundTrip/" + s, "UdpRoundTrip/" + s });
        pairs.push_back({ "(c) stream round trip / (b) QUIC layer round trip, " + s + " B (target <= 2)",
            "StreamRoundTrip/" + s, "QuicRoundTrip/" + s });
        pairs.push_back({ "(c) stream burst / (a) UDP burst, " + s + " B (target <= 4: >= 0.25x datagrams/s)",
            "StreamOneWay/" + s, "UdpOneWay/" + s });
        pairs.push_back({ "(b) QUIC layer burst / (a) UDP burst, " + s + " B", "QuicOneWay/" + s, "UdpOneWay/" + s });
    }
    pairs.push_back({ "(c) stream round trip of a 20 KB frame, QUIC / TLS", "QuicFrameRoundTrip/20000",
        "TlsFrameRoundTrip/20000" });
    return benchratio::run(argc, argv, std::move(pairs), 5);
}
