/*
 * Drives LaunchUrlServer over a real local socket with both ends in one process, and tests the
 * user check for peers on its own. The server answers from the test thread's event loop, so a
 * client that waits for an answer either runs on another thread or lets that loop turn while it
 * polls; the last test holds the loop up on purpose. A URL that is taken shows up as urlReceived,
 * a refused one as an answer line or a log record. The fixture's tests share one socket path and
 * one LogCapture, both reset in SetUp, so they cannot run at the same time in the same runtime
 * folder.
 */
#include "launch_url_server.h"
#include "log_capture.h"
#include "peer_credentials.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTest>
#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// The name differs from the one in defaultPath(), so a server on the default path is not
// disturbed.
QString socketPath() { return QDir(qEnvironmentVariable("XDG_RUNTIME_DIR")).filePath("launch-test.socket"); }

// Runs |forward| on another thread (a later start of the client) while this
// thread's event loop serves the connection; true when the server took the URL.
bool forwardFromAnotherStart(const QUrl& url, const QString& path)
{
    auto result = std::async(std::launch::async, [url, path] { return LaunchUrlServer::forward(url, path); });
    // EXPECT is used because ASSERT needs a function that returns void. After a timeout, get()
    // still blocks until the forwarding thread ends.
    EXPECT_TRUE(QTest::qWaitFor([&] { return result.wait_for(0s) == std::future_status::ready; }, 15000));
    // NoClient and Unanswered both come out as false, so callers that care about the reason look
    // at the log or call forward() directly.
    return result.get() == LaunchUrlServer::Handover::Taken;
}

// Sends |bytes| as a raw peer and returns the server's answer.
QByteArray exchange(const QString& path, const QByteArray& bytes)
{
    QLocalSocket socket;
    socket.connectToServer(path);
    // This blocks without turning the event loop, which works because the kernel completes a
    // connection to a listening local socket before the server accepts it.
    EXPECT_TRUE(socket.waitForConnected(5000));
    socket.write(bytes);
    QByteArray answer;
    (void)QTest::qWaitFor(
        [&] {
            // The answer may come in pieces, so it is collected until its newline. A server that
            // closes without answering ends the wait too, and since reading comes before the state
            // check, bytes already received are not lost.
            answer += socket.readAll();
            return answer.endsWith('\n') || socket.state() == QLocalSocket::UnconnectedState;
        },
        10000);
    return answer;
}

// A launch URL of exactly |length| bytes.
QByteArray padded(qsizetype length)
{
    // The prefix is 27 bytes long, so padded(100) appends 73 letters and a length below 27 cannot
    // be met. Plain letters need no escaping, so the URL encodes back to the same bytes, which the
    // check of the longest lines relies on.
    QByteArray url = "corvane://cmd/joinRoom?pad=";
    url.append(QByteArray(length - url.size(), 'a'));
    return url;
}

class LaunchUrlServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A socket file left by an earlier test would otherwise be met by the next one.
        QFile::remove(socketPath());
        LogCapture::instance().clear();
    }
};

} // namespace

TEST(PeerCredentials, OnlyTheSameUserIsAllowed)
{
    // An empty peer means that the user could not be determined. It must be refused even when the
    // own user is 0, so it may not be turned into a default uid before the comparison.
    const struct {
        std::optional<uid_t> peer;
        uid_t own;
        bool allowed;
    } rows[] = {
        { 1000, 1000, true },
        { 1001, 1000, false },
        { 0, 1000, false }, // root too
        { 1000, 0, false },
        { 0, 0, true },
        { std::nullopt, 1000, false },
        { std::nullopt, 0, false },
    };
    // The -1 is only for the failure message; uid_t is unsigned, so a missing peer prints as a
    // very large number.
    for (const auto& row : rows)
        EXPECT_EQ(isPeerAllowed(row.peer, row.own), row.allowed) << row.peer.value_or(-1) << " " << row.own;
}

TEST(PeerCredentials, ReadFromTheKernel)
{
    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    // This process made both ends of the pair, so the peer's user is its own.
    EXPECT_EQ(socketPeerUid(pair[0]), std::optional<uid_t>(::getuid()));
    ::close(pair[0]);
    ::close(pair[1]);

    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    // A pipe is a valid descriptor but no socket, and -1 is no descriptor at all; both must give
    // "unknown" rather than some uid.
    EXPECT_EQ(socketPeerUid(pipeEnds[0]), std::nullopt);
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    EXPECT_EQ(socketPeerUid(-1), std::nullopt);
}

TEST_F(LaunchUrlServerTest, SocketIsInTheUsersRuntimeFolderAndOnlyTheUserCanReachIt)
{
    EXPECT_EQ(LaunchUrlServer::defaultPath(),
        QDir(qEnvironmentVariable("XDG_RUNTIME_DIR")).filePath("corvane-launch-url.socket"));
    LaunchUrlServer server;
    ASSERT_TRUE(server.listen(socketPath()));
    const QFileInfo info(socketPath());
    EXPECT_EQ(info.ownerId(), ::getuid());
    // Connecting to a local socket on Linux needs write permission on its file, so these bits
    // decide who gets through.
    EXPECT_EQ(info.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther), 0);
}

TEST_F(LaunchUrlServerTest, PeerOfAnotherUserIsRefused)
{
    LaunchUrlServer server;
    ASSERT_TRUE(server.listen(socketPath()));
    // This process's peers now count as another user's.
    server.setAllowedUid(::getuid() + 1);
    QSignalSpy spy(&server, &LaunchUrlServer::urlReceived);

    // False alone does not tell why the handover failed; the record checked below does.
    EXPECT_FALSE(forwardFromAnotherStart(QUrl("corvane://cmd/joinRoom?roomId=1"), socketPath()));
    EXPECT_EQ(spy.size(), 0);
    const auto refused = LogCapture::instance().withMessage("refused launch url connection of another user");
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused.front().level, flog::WARN);
    EXPECT_EQ(fieldOf(refused.front(), "peerUid"), std::to_string(::getuid()));

    // The same server then takes the same URL, which shows that the uid was the only obstacle and
    // that a refusal does not stop the server.
    server.setAllowedUid(::getuid());
    EXPECT_TRUE(forwardFromAnotherStart(QUrl("corvane://cmd/joinRoom?roomId=1"), socketPath()));
    EXPECT_EQ(spy.size(), 1);
}

TEST_F(LaunchUrlServerTest, OnlyLaunchUrlsOfTheClientsSchemesAreTaken)
{
    LaunchUrlServer server;
    ASSERT_TRUE(server.listen(socketPath()));
    QSignalSpy spy(&server, &LaunchUrlServer::urlReceived);

    // The scheme is matched without regard to case. The row of bare letters has no newline: a line
    // that outgrows the limit must be refused without waiting for its end. The limit counts
    // neither "\n" nor "\r\n", so maxUrlLength bytes pass with either ending and one byte more
    // fails with either.
    const struct {
        QByteArray sent;
        QByteArray answer;
    } rows[] = {
        { "corvane://cmd/joinRoom?roomId=1\n", "ok\n" },
        { "TESSARO://svc.example/room\n", "ok\n" },
        { "https://svc.example/room?token=abc\n", "refused\n" },
        { "file:///etc/passwd\n", "refused\n" },
        { "corvane\n", "refused\n" },
        { "\n", "refused\n" },
        { QByteArray(LaunchUrlServer::maxUrlLength + 10, 'a'), "refused\n" },
        // Lines over the limit are refused whole even when their newline came with them.
        { padded(40 * 1024) + "\n", "refused\n" },
        { padded(LaunchUrlServer::maxUrlLength + 1) + "\n", "refused\n" },
        { padded(LaunchUrlServer::maxUrlLength + 1) + "\r\n", "refused\n" },
        { padded(LaunchUrlServer::maxUrlLength) + "\n", "ok\n" },
        { padded(LaunchUrlServer::maxUrlLength) + "\r\n", "ok\n" },
    };
    for (const auto& row : rows)
        EXPECT_EQ(exchange(socketPath(), row.sent), row.answer) << row.sent.left(40).toStdString();
    // Four rows are answered "ok": the first two and the last two, which makes entries 2 and 3 the
    // longest lines.
    ASSERT_EQ(spy.size(), 4);
    EXPECT_EQ(spy.at(0).at(0).toUrl(), QUrl("corvane://cmd/joinRoom?roomId=1"));
    EXPECT_EQ(spy.at(1).at(0).toUrl().scheme(), "tessaro");
    // The longest lines arrive whole.
    for (int i : { 2, 3 })
        EXPECT_EQ(spy.at(i).at(0).toUrl().toEncoded(), padded(LaunchUrlServer::maxUrlLength));
    // The refused text is logged masked.
    const auto refused = LogCapture::instance().withMessage("refused launch url of another start");
    ASSERT_GE(refused.size(), 1u);
    // The https row is the first one refused, so its record is at the front.
    EXPECT_EQ(fieldOf(refused.front(), "urlString"), "https://svc.example/room?token=...");
}

// Secrets of refused and of taken launch URLs reach no log record, whatever
// their shape; the refused text is written masked and escaped.
TEST_F(LaunchUrlServerTest, LoggedLaunchUrlsShowNoSecret)
{
    LaunchUrlServer server;
    ASSERT_TRUE(server.listen(socketPath()));
    const QByteArray secret = "Qx7Zv9Kp2Wm4";
    // The secret sits in the user info, the query and the fragment, under keys in varying case, in
    // three refused and three accepted URLs; the counts below follow from that split.
    const struct {
        QByteArray sent;
        QByteArray answer;
    } rows[] = {
        { "https://alice:" + secret + "@evil.example/\n", "refused\n" },
        { "https://evil.example/?TOKEN=" + secret + "\n", "refused\n" },
        { "https://evil.example/#password=" + secret + "\n", "refused\n" },
        { "corvane://cmd/joinRoom?roomId=1&TOKEN=" + secret + "\n", "ok\n" },
        { "corvane://alice:" + secret + "@join/?Password=" + secret + "\n", "ok\n" },
        { "corvane://join#/room?roomId=1&magictoken=" + secret + "\n", "ok\n" },
    };
    for (const auto& row : rows)
        EXPECT_EQ(exchange(socketPath(), row.sent), row.answer) << row.sent.toStdString();
    const auto records = LogCapture::instance().records();
    EXPECT_EQ(LogCapture::instance().count("refused launch url of another start"), 3u);
    EXPECT_EQ(LogCapture::instance().count("got launch url from another start"), 3u);
    for (const auto& record : records) {
        // Each run of three characters is searched for, ten runs for a secret of twelve, so a
        // record that shows only part of it fails too. A replacement secret needs runs that do not
        // occur in ordinary log text.
        for (qsizetype i = 0; i + 3 <= secret.size(); ++i)
            EXPECT_EQ(record.text.find(secret.mid(i, 3).toStdString()), std::string::npos) << record.text;
    }
    // The whole user info is masked, the user name included.
    EXPECT_EQ(fieldOf(LogCapture::instance().withMessage("refused launch url of another start").front(), "urlString"),
        "https://...@evil.example/");

    EXPECT_EQ(exchange(socketPath(), "https://evil.example/\x1b[2J\n"), "refused\n");
    const auto escaped = LogCapture::instance().withMessage("refused launch url of another start");
    // The capture was not cleared in between: three earlier refusals and this one make four, and
    // the newest is at the back.
    ASSERT_EQ(escaped.size(), 4u);
    EXPECT_EQ(escaped.back().text.find('\x1b'), std::string::npos) << escaped.back().text;
}

TEST_F(LaunchUrlServerTest, SocketLeftBehindIsReplacedButARunningClientKeepsItsOwn)
{
    {
        // A client that ended without closing its socket leaves the file behind.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        // Zero-filled, so the path copied in below stays terminated; the length check leaves room
        // for at least one zero byte.
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(socketPath());
        ASSERT_LT(size_t(path.size()), sizeof(address.sun_path));
        memcpy(address.sun_path, path.constData(), path.size());
        // Bound with bare system calls, because closing such a descriptor does not remove the
        // file.
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        ::close(fd);
        ASSERT_TRUE(QFileInfo::exists(socketPath()));
    }
    LaunchUrlServer running;
    ASSERT_TRUE(running.listen(socketPath()));

    LaunchUrlServer second;
    // The first server is still alive here, so its socket must not be mistaken for one left
    // behind.
    EXPECT_FALSE(second.listen(socketPath()));
    EXPECT_EQ(LogCapture::instance().withMessage("another client receives launch urls").size(), 1u);

    QSignalSpy spy(&running, &LaunchUrlServer::urlReceived);
    // Arrival at the first server proves that the failed listen() did not remove or replace its
    // socket.
    EXPECT_TRUE(forwardFromAnotherStart(QUrl("corvane://cmd/x"), socketPath()));
    EXPECT_EQ(spy.size(), 1);
}

TEST_F(LaunchUrlServerTest, NobodyListening)
{
    // With no server to answer, the call can run on this thread.
    EXPECT_EQ(LaunchUrlServer::forward(QUrl("corvane://cmd/x"), socketPath()), LaunchUrlServer::Handover::NoClient);
    EXPECT_EQ(LaunchUrlServer::forward(QUrl("corvane://cmd/x"), QString()), LaunchUrlServer::Handover::NoClient);
    EXPECT_FALSE(LaunchUrlServer::forwardToRunningClient({ "corvane", "--url=corvane://cmd/x" }, socketPath()));
}

// The running client's loop is held up (here: this thread, which serves the
// socket, is the one that forwards): the later start gets no answer in time,
// yet it ends rather than becoming a second client, and the running client
// takes the URL once its loop turns, after the start has gone.
TEST_F(LaunchUrlServerTest, ARunningClientHeldUpTakesTheUrlLaterAndTheStartStillEnds)
{
    LaunchUrlServer running;
    ASSERT_TRUE(running.listen(socketPath()));
    QSignalSpy spy(&running, &LaunchUrlServer::urlReceived);
    const QString url = "corvane://cmd/joinRoom?roomId=1&token=secret-value";

    // This thread cannot serve the socket while it waits here, so the call runs into its limit of
    // 100. The connection and the bytes stay queued in the kernel meanwhile.
    EXPECT_EQ(LaunchUrlServer::forward(QUrl(url), socketPath(), 100), LaunchUrlServer::Handover::Unanswered);
    // True although no answer came: only the lack of a running client may let this start go on as
    // the client.
    EXPECT_TRUE(LaunchUrlServer::forwardToRunningClient({ "corvane", "--url=" + url }, socketPath(), 100));
    const auto waited = LogCapture::instance().withMessage(
        "the running client has not answered for the launch url yet; it reads it once it can");
    // One record for two unanswered calls: forwardToRunningClient() writes it, a bare forward()
    // does not.
    ASSERT_EQ(waited.size(), 1u);
    EXPECT_EQ(waited.front().text.find("secret-value"), std::string::npos) << waited.front().text;
    EXPECT_TRUE(LogCapture::instance().withMessage("handed launch url to the running client").empty());

    // Both senders have gone by now, so the server must still read what a closed connection left
    // behind; each of the two calls delivers its URL once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return spy.size() == 2; }, 5000));
    EXPECT_EQ(spy.at(0).at(0).toUrl(), QUrl(url));
    EXPECT_EQ(spy.at(1).at(0).toUrl(), QUrl(url));
}
