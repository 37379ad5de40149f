/*
 * Passes launch URLs between two processes of one user over a local socket, with both ends in one
 * class. The serving end runs on the event loop: listen() claims the path, onNewConnection()
 * admits peers by user id and puts a deadline on them, and onReadyRead() takes one line, answers
 * it and emits urlReceived(). The sending end is static and blocking, so it needs no object and no
 * running loop: forwardToRunningClient() picks the URL out of the arguments and forward() delivers
 * it. isLaunchUrl() is applied at both ends.
 */
#include "launch_url_server.h"

#include "buildinfo.h"
#include "flog.h"
#include "peer_credentials.h"
#include "shell/command_line_options.h"
#include "shell/sensitive_url_query_keys.h"
#include "utils.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>
#include <unistd.h>

namespace {

// forward() compares the whole answer line with this text, newline included, so both ends must
// change together.
const QByteArray kAccepted = QByteArrayLiteral("ok\n");
const QByteArray kRefused = QByteArrayLiteral("refused\n");

std::string uidText(std::optional<uid_t> uid) { return uid ? std::to_string(*uid) : std::string("unknown"); }

QString maskedUrlText(const QString& text)
{
    return utils::maskSensitiveArguments({ text }, sensitiveUrlQueryKeys()).value(0);
}

// disconnectFromServer() closes once pending bytes are written, so the answer still goes out;
// abort() would drop it.
void refuse(QLocalSocket* socket)
{
    socket->write(kRefused);
    socket->flush();
    socket->disconnectFromServer();
}

} // namespace

LaunchUrlServer::LaunchUrlServer(QObject* parent)
    : QObject(parent)
    , m_server(new QLocalServer(this))
    , m_allowedUid(::getuid())
{
    // Has to be set before listen(), because the access rights are applied when the socket is
    // created.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &LaunchUrlServer::onNewConnection);
}

LaunchUrlServer::~LaunchUrlServer() = default;

QString LaunchUrlServer::defaultPath()
{
    const QString directory = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (directory.isEmpty())
        return QString();
    return directory + QLatin1Char('/') + buildinfo::applicationName() + QStringLiteral("-launch-url.socket");
}

bool LaunchUrlServer::isLaunchUrl(const QUrl& url)
{
    // A relative text such as "room/1" can be a valid QUrl, so the scheme is checked as well.
    return url.isValid() && !url.scheme().isEmpty()
        && buildinfo::urlSchemes().contains(url.scheme(), Qt::CaseInsensitive);
}

bool LaunchUrlServer::listen(const QString& path)
{
    if (path.isEmpty()) {
        FLOG_WARNING << "no runtime folder for the launch url socket" << flog::makeField("obj", this);
        return false;
    }
    // Listening would replace the socket file of a running client.
    const QFileInfo existing(path);
    // exists() follows links and is false for a dangling one; isSymLink() catches that case, which
    // would also occupy the path.
    if (existing.exists() || existing.isSymLink()) {
        QLocalSocket probe;
        probe.connectToServer(path);
        // Connecting tells a served socket from a leftover file. This blocks the calling thread
        // for at most timeoutMs.
        if (probe.waitForConnected(timeoutMs)) {
            FLOG_INFO << "another client receives launch urls" << flog::makeField("obj", this)
                      << flog::makeField("path", utils::scrubUserName(path));
            return false;
        }
        // Left behind by a client that ended without closing it.
        QLocalServer::removeServer(path);
    }
    const bool listening = m_server->listen(path);
    if (!listening) {
        FLOG_WARNING << "cannot listen for launch urls" << flog::makeField("obj", this)
                     << flog::makeField("path", utils::scrubUserName(path))
                     << flog::makeField("error", m_server->errorString());
        return false;
    }
    FLOG_INFO << "listening for launch urls" << flog::makeField("obj", this)
              << flog::makeField("path", utils::scrubUserName(path));
    return true;
}

bool LaunchUrlServer::isListening() const { return m_server->isListening(); }

void LaunchUrlServer::onNewConnection()
{
    // Several connections may be pending by the time this runs, so the queue is emptied; a refused
    // peer must not stop the loop.
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        const std::optional<uid_t> peer = socketPeerUid(socket->socketDescriptor());
        if (!isPeerAllowed(peer, m_allowedUid)) {
            FLOG_WARNING << "refused launch url connection of another user" << flog::makeField("obj", this)
                         << flog::makeField("peerUid", uidText(peer));
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // With this object as the context, the disconnect() calls in onReadyRead() can remove the
        // lambda by naming the receiver.
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        // The connection's deadline is its child, so that it goes with the
        // connection rather than waiting for its time after the connection ended.
        auto* deadline = new QTimer(socket);
        deadline->setSingleShot(true);
        // Also ends a connection that was answered but whose peer does not close its end in time.
        connect(deadline, &QTimer::timeout, socket, [socket] {
            socket->abort();
            socket->deleteLater();
        });
        deadline->start(timeoutMs);
        // Bytes that came in before readyRead was connected raise no new signal, so they are
        // handled here.
        if (socket->bytesAvailable() > 0)
            onReadyRead(socket);
    }
}

// Runs again for each arrival until a full line is there. The data is peeked at, not read, so a
// partial line stays in the socket's buffer and the next call sees it from its start.
void LaunchUrlServer::onReadyRead(QLocalSocket* socket)
{
    // A line over the limit is refused whole, whether or not its newline has
    // arrived; a carriage return before the newline does not count.
    const QByteArray buffered = socket->peek(maxUrlLength + 2);
    const qsizetype newline = buffered.indexOf('\n');
    qsizetype length = newline < 0 ? buffered.size() : newline;
    if (newline > 0 && buffered[newline - 1] == '\r')
        --length;
    // Without a newline one extra byte is tolerated, as it may be the carriage return. With the
    // limit of 32768, a URL of that size plus "\r" (32769 bytes) keeps waiting, while 32770 bytes
    // without a newline are refused. Peeking two bytes past the limit is just enough to see "\r\n"
    // after the longest URL.
    if (length > maxUrlLength + (newline < 0 ? 1 : 0)) {
        FLOG_WARNING << "refused launch url longer than allowed" << flog::makeField("obj", this)
                     << flog::makeField("bytes", socket->bytesAvailable());
        disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
        refuse(socket);
        return;
    }
    if (newline < 0)
        return;
    disconnect(socket, &QLocalSocket::readyRead, this, nullptr); // one URL per connection
    const QByteArray line = socket->read(newline + 1).trimmed();
    const QUrl url = QUrl::fromEncoded(line, QUrl::TolerantMode);
    // The sender's own check is not relied upon: any process of this user can connect and write a
    // line.
    if (!isLaunchUrl(url)) {
        FLOG_WARNING << "refused launch url of another start" << flog::makeField("obj", this)
                     << flog::makeField("urlString", maskedUrlText(QString::fromUtf8(line)));
        refuse(socket);
        return;
    }
    FLOG_INFO << "got launch url from another start" << flog::makeField("obj", this)
              << flog::makeField("url", utils::sanitizeUrl(url, sensitiveUrlQueryKeys()));
    socket->write(kAccepted);
    socket->flush();
    socket->disconnectFromServer();
    // Emitted last, so that the other start has its answer on the way before the receivers begin
    // their work.
    emit urlReceived(url);
}

// Blocks through up to three waits: connecting and sending have timeoutMs each, the answer has
// answerMs. The result turns on whether the whole line was sent, since from then on the running
// client may still act on it.
LaunchUrlServer::Handover LaunchUrlServer::forward(const QUrl& url, const QString& path, int answerMs)
{
    if (path.isEmpty())
        return Handover::NoClient;
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(timeoutMs))
        return Handover::NoClient;
    // The URL may carry tokens: it goes to a client of this user only.
    if (!isPeerAllowed(socketPeerUid(socket.socketDescriptor()), ::getuid())) {
        FLOG_WARNING << "launch url socket belongs to another user"
                     << flog::makeField("path", utils::scrubUserName(path));
        return Handover::NoClient;
    }
    // The kernel takes the line whether or not the running client's loop is
    // free to read it; it waits there until the client reads it.
    socket.write(url.toEncoded() + '\n');
    // One deadline spans all partial writes: if the first wait uses 2000 of the 5000 ms, the next
    // gets at most 3000.
    QDeadlineTimer sending(timeoutMs);
    while (socket.bytesToWrite() > 0) {
        if (sending.hasExpired() || !socket.waitForBytesWritten(int(sending.remainingTime())))
            return Handover::NoClient;
    }
    QDeadlineTimer answering(answerMs);
    // The buffer is checked before the state, so an answer followed at once by the server's
    // disconnect still counts.
    while (!socket.canReadLine()) {
        if (socket.state() != QLocalSocket::ConnectedState)
            return Handover::NoClient;
        // A wait can fail because time ran out or because the peer hung up; the state tells the
        // two apart. Just the first leaves the URL waiting to be read.
        if (answering.hasExpired() || !socket.waitForReadyRead(int(answering.remainingTime())))
            return socket.state() == QLocalSocket::ConnectedState ? Handover::Unanswered : Handover::NoClient;
    }
    // Any line other than the accepting one counts as a refusal.
    return socket.readLine() == kAccepted ? Handover::Taken : Handover::Refused;
}

bool LaunchUrlServer::forwardToRunningClient(const QStringList& arguments, const QString& path, int answerMs)
{
    const QString text = CommandLineOptions::launchUrlArgument(arguments);
    if (text.isEmpty())
        return false;
    const QUrl url(text, QUrl::TolerantMode);
    if (!isLaunchUrl(url))
        return false;
    switch (forward(url, path, answerMs)) {
    case Handover::Taken:
        FLOG_INFO << "handed launch url to the running client"
                  << flog::makeField("url", utils::sanitizeUrl(url, sensitiveUrlQueryKeys()));
        return true;
    case Handover::Unanswered:
        FLOG_WARNING << "the running client has not answered for the launch url yet; it reads it once it can"
                     << flog::makeField("url", utils::sanitizeUrl(url, sensitiveUrlQueryKeys()))
                     << flog::makeField("waitedMs", answerMs);
        return true;
    // The caller goes on as a normal start in both cases and can handle the URL itself.
    case Handover::NoClient:
    case Handover::Refused:
        break;
    }
    return false;
}
