// The QUIC layer against its own server side on loopback.
#include "quic_client_harness.h"
#include "quic_echo_server.h"
#include "test_certificate_authority.h"

#include <algorithm>
#include <arpa/inet.h>
#include <functional>
#include <cstring>
#include <future>
#include <gnutls/gnutls.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using testsupport::QuicEchoServer;
using testsupport::TestCertificateAuthority;

namespace {

// Checks the QUIC layer end to end, with a QuicClientHarness talking to a QuicEchoServer or to an
// address that gives no connection. Most tests connect, wait for an event or a counter, then
// compare what the harness recorded. Where the server must act, they also wait for its handshake,
// which ends after the client's. Recorded fields are shared with the event thread, so reads
// outside a waitFor condition generally take the client's mutex, and API calls are kept out of
// that lock. Servers are declared before clients, so the client is destroyed first.
class QuicLayerTest : public ::testing::Test {
protected:
    static TestCertificateAuthority& authority()
    {
        static TestCertificateAuthority ca;
        return ca;
    }
    QuicClientOptions clientOptions() const
    {
        QuicClientOptions options;
        options.caPem = authority().certificatePem();
        return options;
    }
};

// Decodes the PEM text to the raw DER bytes that the certificate event carries, so the two can be
// compared byte for byte. GnuTLS allocates the output, hence the gnutls_free after the copy.
std::string derOfPem(const std::string& pem)
{
    gnutls_datum_t in { reinterpret_cast<unsigned char*>(const_cast<char*>(pem.data())),
        static_cast<unsigned>(pem.size()) };
    gnutls_datum_t out {};
    gnutls_pem_base64_decode2("CERTIFICATE", &in, &out);
    std::string der(reinterpret_cast<const char*>(out.data), out.size);
    gnutls_free(out.data);
    return der;
}

} // namespace

TEST_F(QuicLayerTest, HandshakeNegotiatesAlpnAndReportsCertificateBeforeConnected)
{
    const auto certificate = authority().issue();
    QuicEchoServer server(certificate);
    QuicClientHarness client(clientOptions());
    ASSERT_EQ(client.loadStatus, QUIC_STATUS_SUCCESS);
    ASSERT_EQ(client.connect("127.0.0.1", server.port()), QUIC_STATUS_SUCCESS);
    ASSERT_TRUE(client.waitFor([&] { return client.has(QUIC_CONNECTION_EVENT_CONNECTED); }));

    // The client can be connected while its last handshake packet is still on the way, so the
    // server's ALPN is read after this wait.
    ASSERT_TRUE(server.waitForHandshakes(1, 5000));
    {
        // Not held across the calls below: they run on the event thread,
        // which takes the same lock to deliver events.
        std::lock_guard lock(client.mutex);
        EXPECT_EQ(client.certificateDer, derOfPem(certificate.certificatePem));
        // An absent event has index -1 and would pass this order check; the DER comparison above
        // shows that the certificate event came.
        EXPECT_LT(client.indexOf(QUIC_CONNECTION_EVENT_PEER_CERTIFICATE_RECEIVED),
            client.indexOf(QUIC_CONNECTION_EVENT_CONNECTED));
        EXPECT_LT(client.indexOf(QUIC_CONNECTION_EVENT_DATAGRAM_STATE_CHANGED),
            client.indexOf(QUIC_CONNECTION_EVENT_CONNECTED));
        EXPECT_TRUE(client.sendEnabled);
        EXPECT_GT(client.maxSendLength, 1000);
    }
    EXPECT_EQ(server.lastAlpn(), "corvane.media/1");
    char alpn[256];
    uint32_t length = sizeof alpn;
    ASSERT_EQ(
        client.api->GetParam(client.connection, QUIC_PARAM_TLS_NEGOTIATED_ALPN, &length, alpn), QUIC_STATUS_SUCCESS);
    // The parameter is returned with a length and no terminator, so the string is built from both.
    EXPECT_EQ(std::string(alpn, length), "corvane.media/1");
    QUIC_ADDR remote {};
    length = sizeof remote;
    ASSERT_EQ(
        client.api->GetParam(client.connection, QUIC_PARAM_CONN_REMOTE_ADDRESS, &length, &remote), QUIC_STATUS_SUCCESS);
    EXPECT_EQ(remote.Ip.sa_family, AF_INET);
    EXPECT_EQ(ntohs(remote.Ipv4.sin_port), server.port());
}

TEST_F(QuicLayerTest, HandshakeFailuresEndInTransportShutdownThenCompletion)
{
    TestCertificateAuthority otherAuthority("Other Test CA");
    struct Case {
        const char* name;
        std::string serverAlpn;
        bool foreignCertificate;
        std::string address;
    };
    const Case cases[] = {
        { "alpn mismatch", "other/1", false, "127.0.0.1" },
        { "other authority", "corvane.media/1", true, "127.0.0.1" },
        { "wrong host", "corvane.media/1", false, "127.0.0.2" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::CertificateRequest request; // for 127.0.0.1 and localhost only
        const auto certificate = c.foreignCertificate ? otherAuthority.issue(request) : authority().issue(request);
        QuicEchoServer::Options options;
        options.alpn = c.serverAlpn;
        options.address = c.address;
        QuicEchoServer server(certificate, options);
        QuicClientHarness client(clientOptions());
        // Starting succeeds even for a handshake bound to fail; the failure is reported through
        // events.
        ASSERT_EQ(client.connect(c.address, server.port()), QUIC_STATUS_SUCCESS);
        ASSERT_TRUE(client.waitFor([&] { return client.has(QUIC_CONNECTION_EVENT_SHUTDOWN_COMPLETE); }));
        std::lock_guard lock(client.mutex);
        EXPECT_FALSE(client.has(QUIC_CONNECTION_EVENT_CONNECTED));
        // Comes before the order check below, since indexOf gives -1 for a missing event and the
        // comparison would then pass.
        ASSERT_TRUE(client.has(QUIC_CONNECTION_EVENT_SHUTDOWN_INITIATED_BY_TRANSPORT));
        EXPECT_NE(client.transportStatus, 0u) << QuicStatusName(client.transportStatus);
        EXPECT_LT(client.indexOf(QUIC_CONNECTION_EVENT_SHUTDOWN_INITIATED_BY_TRANSPORT),
            client.indexOf(QUIC_CONNECTION_EVENT_SHUTDOWN_COMPLETE));
    }
}

TEST_F(QuicLayerTest, StreamEchoOfEightMebibytesArrivesInOrder)
{
    QuicEchoServer server(authority().issue());
    QuicClientHarness client(clientOptions());
    ASSERT_EQ(client.connect("127.0.0.1", server.port()), QUIC_STATUS_SUCCESS);
    ASSERT_TRUE(client.waitFor([&] { return client.has(QUIC_CONNECTION_EVENT_CONNECTED); }));
    std::string expected;
    const size_t chunk = 64 * 1024;
    // 128 chunks of 64 KiB make the 8 MiB. Odd places hold the chunk number and even places a
    // counter that wraps at 251: in chunk 5, bytes 0 to 3 are 0, 5, 1, 5, and byte 502 is 0 again.
    for (size_t i = 0; i < 128; ++i) {
        std::string piece(chunk, '\0');
        // Every byte tells its chunk and place, so reordering shows.
        for (size_t j = 0; j < chunk; ++j)
            piece[j] = static_cast<char>((j % 2) ? i : (j >> 1) % 251);
        // The copy has to be made before the next line moves the piece away.
        expected += piece;
        ASSERT_EQ(client.send(std::move(piece)), QUIC_STATUS_SUCCESS);
    }
    ASSERT_TRUE(client.waitFor([&] { return client.received.size() >= expected.size(); }, 60000))
        << client.received.size();
    // A send completes when the server acknowledges it, which may come in a packet
    // after the last echoed bytes.
    EXPECT_TRUE(client.waitFor([&] { return client.sendsCompleted == 128; })) << client.sendsCompleted;
    std::lock_guard lock(client.mutex);
    // Compared inside EXPECT_TRUE, as EXPECT_EQ would print megabytes on a mismatch.
    EXPECT_TRUE(client.received == expected);
    EXPECT_EQ(client.sendsCompleted, 128);
}

// With deferred receives the client returns no credit by itself, so a 3 MiB echo has to stall
// until StreamReceiveComplete is called.
TEST_F(QuicLayerTest, UnreadStreamBytesStayWithinTheWindowUntilReceiveCompletes)
{
    QuicEchoServer server(authority().issue());
    auto options = clientOptions();
    options.deferReceive = true;
    QuicClientHarness client(options);
    ASSERT_EQ(client.connect("127.0.0.1", server.port()), QUIC_STATUS_SUCCESS);
    ASSERT_TRUE(client.waitFor([&] { return client.has(QUIC_CONNECTION_EVENT_CONNECTED); }));
    const size_t total = 3 * 1024 * 1024;
    ASSERT_EQ(client.send(std::string(total, 'x')), QUIC_STATUS_SUCCESS);
    // The echo stops at the window of the client's stream.
    client.waitFor([&] { return client.received.size() >= total; }, 1500);
    {
        // The wait above is expected to run out, so its result is not checked; it gives the echo
        // 1.5 seconds to overrun the window if it can.
        std::lock_guard lock(client.mutex);
        // The window is at most 1 MiB, so no more than a third of the echo may be here; the check
        // below rules out that nothing came.
        EXPECT_LE(client.received.size(), 1024u * 1024u);
        EXPECT_GT(client.received.size(), 0u);
    }
    // Reading gives the credit back, and the rest arrives.
    for (int round = 0; round < 200; ++round) {
        uint64_t pending;
        {
            std::lock_guard lock(client.mutex);
            // Taken and zeroed under one lock, so bytes that arrive meanwhile count for the next
            // round and no credit is returned twice.
            pending = client.pendingReceive;
            client.pendingReceive = 0;
            if (client.received.size() >= total)
                break;
        }
        // Called after the lock is released, as the event thread takes the same mutex to deliver
        // the bytes this credit allows.
        client.api->StreamReceiveComplete(client.stream, pending);
        // Wakes for new bytes to credit or for the end. At 200 ms a round, 200 rounds bound the
        // loop to about 40 seconds.
        client.waitFor([&] { return client.pendingReceive > 0 || client.received.size() >= total; }, 200);
    }
    std::lock_guard lock(client.mutex);
    EXPECT_EQ(client.received.size(), total);
}

TEST_F(QuicLayerTest, DatagramOfExactlyMaxSendLengthIsSentAndOneMoreIsRefused)
{
    QuicEchoServer server(authority().issue());
    QuicClientHarness client(clientOptions());
    ASSERT_EQ(client.connect("127.0.0.1", server.port()), QUIC_STATUS_SUCCESS);
    ASSERT_TRUE(client.waitFor([&] { return client.has(QUIC_CONNECTION_EVENT_CONNECTED); }));
    ASSERT_TRUE(server.waitForHandshakes(1, 5000));
    // Checked on the event thread, where path-MTU discovery cannot raise the limit in between.
    uint16_t max = 0;
    // Start as an error that neither check expects, so a hook that did not run fails the test.
    QUIC_STATUS exact = QUIC_STATUS_INTERNAL_ERROR;
    QUIC_STATUS above = QUIC_STATUS_INTERNAL_ERROR;
    client.afterDatagramReceived = [&] {
        {
            // The hook runs with the mutex released, so it locks for this read and lets go before
            // sending.
            std::lock_guard lock(client.mutex);
            max = client.maxSendLength;
        }
        exact = client.sendDatagram(std::string(max, 'd'));
        above = client.sendDatagram(std::string(max + 1, 'e'));
    };
    // One server datagram is what triggers the hook.
    ASSERT_EQ(server.sendDatagrams(1, 10), 1);
    // Waits for the acknowledgement, which the event thread can deliver only after the hook has
    // returned; the three results are then complete. The refused datagram gets no final state, so
    // the count stops at 1.
    ASSERT_TRUE(client.waitFor([&] { return client.acknowledged == 1; }));
    EXPECT_GT(max, 0);
    EXPECT_EQ(exact, QUIC_STATUS_SUCCESS);
    EXPECT_EQ(above, QUIC_STATUS_INVALID_PARAMETER);
}

TEST_F(QuicLayerTest, PathMtuDiscoveryRaisesTheDatagramLimitWithAnotherStateEvent)
{
    QuicEchoServer server(authority().issue());
    QuicClientHarness client(clientOptions());
    ASSERT_EQ(client.connect("127.0.0.1", server.port()), QUIC_STATUS_SUCCESS);
    // The first length comes with the handshake and the second from path-MTU discovery, so two
    // entries prove that the limit was reported again.
    ASSERT_TRUE(client.waitFor([&] { return client.maxSendLengths.size() >= 2; }));
    std::vector<uint16_t> lengths;
    {
        std::lock_guard lock(client.mutex);
        lengths = client.maxSendLengths;
    }
    // First what a packet of QUIC's 1200-byte floor carries, then only growth,
    // never beyond what a 1452-byte packet carries.
    EXPECT_LT(lengths.front(), 1200);
    EXPECT_GT(lengths.front(), 1100);
    // Looks for a neighbour pair where the first is not smaller, so finding none means strict
    // growth: 1150, 1350 passes, while 1150, 1150 fails.
    EXPECT_TRUE(std::adjacent_find(lengths.begin(), lengths.end(), std::greater_equal<>()) == lengths.end());
    // The overhead per packet is taken as constant, so the datagram limit may grow by at most 1452
    // - 1200 = 252: a first limit of 1160 allows up to 1412.
    EXPECT_LT(lengths.back(), 1452 - 1200 + lengths.front() + 1);
    // A datagram of the grown size goes out and the peer takes it.
    ASSERT_EQ(client.sendDatagram(std::string(lengths.back(), 'g')), QUIC_STATUS_SUCCESS);
    EXPECT_TRUE(client.waitFor([&] { return client.acknowledged == 1; }));
}

TEST_F(QuicLayerTest, DatagramSentFromAnotherThreadDoesNotWaitAndEndsCanceledWhenTheConnectionStops)
{
    QuicEchoServer server(authority().issue());
    QuicClientHarness client(clientOptions());
    ASSERT_EQ(client.connect("127.0.0.1", server.port()), QUIC_STATUS_SUCCESS);
    ASSERT_TRUE(client.waitFor([&] { return client.has(QUIC_CONNECTION_EVENT_CONNECTED); }));
    ASSERT_TRUE(server.waitForHandshakes(1, 5000));
    // While the event thread is busy in a callback, another thread sends; the
    // callback then ends the connection before the thread takes the datagram.
    std::promise<QUIC_STATUS> sent;
    // Fetched before the hook is set, because the hook waits on it while the sender thread fulfils
    // the promise.
    auto sendStatus = sent.get_future();
    std::thread sender;
    bool returnedAtOnce = false;
    client.afterDatagramReceived = [&] {
        sender = std::thread([&] { sent.set_value(client.sendDatagram("late")); });
        // The event thread is blocked here, so a send that needed it could not return and the wait
        // would run its full 5 seconds and give false.
        returnedAtOnce = sendStatus.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
        // Ends the connection while the datagram is still queued behind this callback, which
        // leaves cancellation as its outcome.
        client.api->ConnectionShutdown(client.connection, QUIC_CONNECTION_SHUTDOWN_FLAG_SILENT, 0);
    };
    ASSERT_EQ(server.sendDatagrams(1, 10), 1);
    // The cancellation comes after the hook has returned, so the sender thread has been started by
    // the time it is joined.
    EXPECT_TRUE(client.waitFor([&] { return client.canceled == 1; }));
    sender.join();
    EXPECT_TRUE(returnedAtOnce);
    // Accepting a datagram promises a final state, not delivery: the send succeeds although the
    // datagram is canceled later.
    EXPECT_EQ(sendStatus.get(), QUIC_STATUS_SUCCESS);
    std::lock_guard lock(client.mutex);
    EXPECT_EQ(client.acknowledged + client.lost, 0);
    EXPECT_TRUE(client.has(QUIC_CONNECTION_EVENT_SHUTDOWN_COMPLETE));
}

TEST_F(QuicLayerTest, DatagramsOffAtTheServerAreReportedOff)
{
    QuicEchoServer::Options options;
    options.datagrams = false;
    QuicEchoServer server(authority().issue(), options);
    QuicClientHarness client(clientOptions());
    ASSERT_EQ(client.connect("127.0.0.1", server.port()), QUIC_STATUS_SUCCESS);
    ASSERT_TRUE(client.waitFor([&] { return client.has(QUIC_CONNECTION_EVENT_CONNECTED); }));
    EXPECT_FALSE(client.sendEnabled);
    EXPECT_EQ(client.maxSendLength, 0);
    // With datagrams off, even one byte is refused, and with a different status from the one for a
    // datagram that is too long.
    EXPECT_EQ(client.sendDatagram("x"), QUIC_STATUS_INVALID_STATE);
}

// Each block provokes one way to fail and checks the status in the transport shutdown event. They
// wait for SHUTDOWN_COMPLETE, by which time that status has been recorded.
TEST_F(QuicLayerTest, TransportShutdownStatuses)
{
    // Idle: nothing sent for longer than the idle time-out. The time-out also
    // bounds the handshake, so it leaves a loaded machine time to connect; the
    // waits are long as the library stretches the idle time to three probe
    // time-outs, which grow with the round trips such a machine measures.
    {
        QuicEchoServer server(authority().issue());
        auto options = clientOptions();
        options.idleTimeoutMs = 3000;
        QuicClientHarness client(options);
        ASSERT_EQ(client.connect("127.0.0.1", server.port()), QUIC_STATUS_SUCCESS);
        ASSERT_TRUE(client.waitFor([&] { return client.has(QUIC_CONNECTION_EVENT_SHUTDOWN_COMPLETE); }, 30000));
        // Tells an idle end after a finished handshake from an attempt that did not get through at
        // all.
        EXPECT_TRUE(client.hasNow(QUIC_CONNECTION_EVENT_CONNECTED));
        EXPECT_EQ(client.transportStatus, QUIC_STATUS_CONNECTION_IDLE);
    }
    // Unreachable: nothing listens on the UDP port.
    {
        // Binding with port 0 lets the kernel pick a free port; closing the socket then leaves a
        // number on which loopback answers that the port is unreachable.
        const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        const uint16_t port = ntohs(address.sin_port);
        ::close(fd);
        QuicClientHarness client(clientOptions());
        ASSERT_EQ(client.connect("127.0.0.1", port), QUIC_STATUS_SUCCESS);
        ASSERT_TRUE(client.waitFor([&] { return client.has(QUIC_CONNECTION_EVENT_SHUTDOWN_COMPLETE); }, 30000));
        EXPECT_EQ(client.transportStatus, QUIC_STATUS_UNREACHABLE);
    }
    // Unknown host.
    {
        QuicClientHarness client(clientOptions());
        // The .invalid domain is reserved and does not resolve, so the port plays no part. The
        // lookup failure comes as an event and connect itself succeeds.
        ASSERT_EQ(client.connect("no-such-host.invalid", 4433), QUIC_STATUS_SUCCESS);
        ASSERT_TRUE(client.waitFor([&] { return client.has(QUIC_CONNECTION_EVENT_SHUTDOWN_COMPLETE); }, 30000));
        EXPECT_EQ(client.transportStatus, QUIC_STATUS_INVALID_ADDRESS);
    }
    // A server that never answers: the handshake times out.
    {
        QuicEchoServer server(authority().issue());
        // Stalled before the client starts, so that even the first packet goes unanswered.
        server.setStalled(true);
        auto options = clientOptions();
        // Far below the 10-second idle limit, so the handshake time-out fires first and its status
        // differs from the idle one.
        options.handshakeTimeoutMs = 800;
        QuicClientHarness client(options);
        ASSERT_EQ(client.connect("127.0.0.1", server.port()), QUIC_STATUS_SUCCESS);
        ASSERT_TRUE(client.waitFor([&] { return client.has(QUIC_CONNECTION_EVENT_SHUTDOWN_COMPLETE); }, 30000));
        EXPECT_EQ(client.transportStatus, QUIC_STATUS_CONNECTION_TIMEOUT);
    }
}

TEST_F(QuicLayerTest, PeerCloseCarriesApplicationErrorAndReason)
{
    QuicEchoServer server(authority().issue());
    QuicClientHarness client(clientOptions());
    ASSERT_EQ(client.connect("127.0.0.1", server.port()), QUIC_STATUS_SUCCESS);
    ASSERT_TRUE(client.waitFor([&] { return client.has(QUIC_CONNECTION_EVENT_CONNECTED); }));
    // QUIC carries an application's close code and reason only in packets of the established
    // connection, so the server must have finished its handshake before it closes.
    ASSERT_TRUE(server.waitForHandshakes(1, 5000));
    server.closeConnections(42, "server going away");
    ASSERT_TRUE(client.waitFor([&] { return client.has(QUIC_CONNECTION_EVENT_SHUTDOWN_COMPLETE); }));
    std::lock_guard lock(client.mutex);
    EXPECT_TRUE(client.has(QUIC_CONNECTION_EVENT_SHUTDOWN_INITIATED_BY_PEER));
    // A close by the peer must not be reported as a transport failure too.
    EXPECT_FALSE(client.has(QUIC_CONNECTION_EVENT_SHUTDOWN_INITIATED_BY_TRANSPORT));
    EXPECT_EQ(client.peerErrorCode, 42u);
    EXPECT_EQ(client.peerReason, "server going away");
}

TEST_F(QuicLayerTest, PeerOpenedStreamsArriveOnTheirOwnStreams)
{
    QuicEchoServer server(authority().issue());
    QuicClientHarness client(clientOptions());
    ASSERT_EQ(client.connect("127.0.0.1", server.port()), QUIC_STATUS_SUCCESS);
    ASSERT_TRUE(client.waitFor([&] { return client.has(QUIC_CONNECTION_EVENT_CONNECTED); }));
    ASSERT_TRUE(server.waitForHandshakes(1, 5000));
    server.sendOnNewStream("from the server", true);
    // Waits for the whole text, since the stream's entry exists before its bytes arrive and they
    // may come in parts.
    ASSERT_TRUE(client.waitFor(
        [&] { return client.peerStreams.size() == 1 && client.peerStreams.begin()->second == "from the server"; }));
    std::lock_guard lock(client.mutex);
    // The low two bits of a stream id tell its kind: 1 for server-initiated plus 2 for one-way, so
    // the server's first one-way stream is 3.
    EXPECT_EQ(client.peerStreamIds.begin()->second, 3u);
}

// Closes the connection with datagrams in flight both ways, then checks that the books balance and
// that the callbacks have stopped.
TEST_F(QuicLayerTest, EveryDatagramGetsOneFinalStateAndNoCallbackFollowsClose)
{
    QuicEchoServer server(authority().issue());
    QuicClientHarness client(clientOptions());
    ASSERT_EQ(client.connect("127.0.0.1", server.port()), QUIC_STATUS_SUCCESS);
    ASSERT_TRUE(client.waitFor([&] { return client.has(QUIC_CONNECTION_EVENT_CONNECTED); }));
    ASSERT_TRUE(server.waitForHandshakes(1, 5000));
    for (int i = 0; i < 300; ++i)
        client.sendDatagram(std::string(500, 'q'));
    // Atomic, as this thread clears it while the flood thread reads it.
    std::atomic<bool> flooding { true };
    std::thread flood([&] {
        while (flooding)
            server.sendDatagrams(20, 800);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Counts the accepted sends; refused ones get no final state and would upset the sum.
    const int sent = client.datagramsSent;
    client.closeConnection();
    {
        std::lock_guard lock(client.mutex);
        // Checked right after the close, which must have settled the datagrams still open: with
        // 300 accepted, 280 acknowledged and 5 lost, the other 15 have to be canceled.
        EXPECT_EQ(client.acknowledged + client.lost + client.canceled, sent);
    }
    // The server keeps sending during this pause, so a callback still attached to the closed
    // connection would have traffic to report.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    flooding = false;
    flood.join();
    EXPECT_EQ(client.callbacksAfterClose, 0);
}
