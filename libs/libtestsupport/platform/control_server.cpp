/*
 * Takes JSON commands over a local socket, one per line, and writes back JSON answers. The server,
 * its sockets and the commands all run on one thread owned by Impl; the constructor and destructor
 * hand their work to it with runBlocking. A new connection passes through adopt, which checks the
 * peer's user; read then cuts the incoming bytes into lines, and run gives each one to the
 * platform. Impl holds the platform by reference, so the platform must outlive the server.
 */
#include "control_server.h"

#include "peer_thread.h"
#include "test_platform.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <atomic>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

Q_LOGGING_CATEGORY(controlLog, "corvane.testplatform.control")

namespace {

    // The user id of the process at the other end of a Unix socket, or -1.
    long peerUser(qintptr descriptor)
    {
        // The kernel fills these in for the connection, so the peer does not supply its own user
        // id.
        ucred credentials {};
        socklen_t length = sizeof credentials;
        if (getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0)
            return -1;
        return static_cast<long>(credentials.uid);
    }

    QByteArray answerLine(const QJsonObject& answer)
    {
        // Compact JSON holds no raw line break, so the appended one is the only one and ends the
        // answer.
        return QJsonDocument(answer).toJson(QJsonDocument::Compact) + '\n';
    }

    QJsonObject error(const QString& text) { return QJsonObject { { "ok", false }, { "error", text } }; }

} // namespace

struct ControlServer::Impl {
    TestPlatform& platform;
    PeerThread thread { QStringLiteral("TestPlatformControl") };
    QLocalServer* server = nullptr;
    QString path;
    // Counted on the control thread and read from the caller's thread by refusedPeers.
    std::atomic<int> refused { 0 };

    explicit Impl(TestPlatform& platform)
        : platform(platform)
    {
    }

    void adopt(QLocalSocket* socket)
    {
        const long uid = peerUser(socket->socketDescriptor());
        // A failed lookup gives -1, which matches no real user, so that peer is refused too.
        if (uid != static_cast<long>(getuid())) {
            ++refused;
            qCWarning(controlLog) << "control connection of another user refused, uid" << uid;
            socket->abort();
            socket->deleteLater();
            return;
        }
        QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QIODevice::readyRead, socket, [this, socket] { read(socket); });
        // Bytes that came before readyRead was connected may raise no further signal, so they are
        // read here.
        read(socket);
    }

    // One call may find part of a line or several lines. The skipping state is kept as a property
    // of the socket, so it lasts between calls and each connection has its own.
    void read(QLocalSocket* socket)
    {
        // A line too long is answered once and skipped up to its end.
        bool skipping = socket->property("skipping").toBool();
        for (;;) {
            if (!socket->canReadLine()) {
                // 65536 bytes without a line end are left to wait for more; 65537 are thrown away,
                // and the next round leaves the loop with an empty buffer.
                if (socket->bytesAvailable() <= maxLineSize)
                    break;
                socket->read(socket->bytesAvailable());
                if (!skipping)
                    tooLong(socket);
                skipping = true;
                continue;
            }
            // At most maxLineSize bytes and the line's end.
            const QByteArray line = socket->readLine(maxLineSize + 2);
            const bool complete = line.endsWith('\n');
            if (skipping) {
                // The piece that holds the line end finishes the skipping; the line after it is
                // run again.
                skipping = !complete;
                continue;
            }
            // The whole line was buffered, but readLine stopped at its limit before reaching the
            // end.
            if (!complete) {
                tooLong(socket);
                skipping = true;
                continue;
            }
            socket->write(answerLine(run(line.trimmed())));
        }
        socket->setProperty("skipping", skipping);
    }

    static void tooLong(QLocalSocket* socket)
    {
        qCWarning(controlLog) << "control line over 64 KiB refused";
        socket->write(answerLine(error(QStringLiteral("line longer than 64 KiB"))));
    }

    QJsonObject run(const QByteArray& line)
    {
        QJsonParseError parseError;
        const QJsonDocument document = QJsonDocument::fromJson(line, &parseError);
        if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
            qCWarning(controlLog) << "control line that is not a JSON object refused";
            return error(QStringLiteral("not a JSON object"));
        }
        const QJsonObject answer = platform.command(document.object());
        // An answer without "ok" reads as false and is logged as a refusal.
        if (!answer.value("ok").toBool())
            qCWarning(controlLog).noquote() << "control command refused:" << answer.value("error").toString();
        return answer;
    }
};

QString ControlServer::resolve(const QString& path)
{
    if (path.contains(QLatin1Char('/')))
        return path;
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        throw std::runtime_error("no runtime folder for the control socket");
    return folder + QLatin1Char('/') + path;
}

ControlServer::ControlServer(TestPlatform& platform, const QString& path)
    : d(std::make_unique<Impl>(platform))
{
    d->path = resolve(path);
    QString failure;
    d->thread.runBlocking([&] {
        // Created on the control thread so that its signals are handled there.
        d->server = new QLocalServer;
        // The socket file itself is open to the user alone; the peer's user is checked as well.
        d->server->setSocketOptions(QLocalServer::UserAccessOption);
        QObject::connect(d->server, &QLocalServer::newConnection, d->server, [this] {
            while (QLocalSocket* socket = d->server->nextPendingConnection())
                d->adopt(socket);
        });
        if (!d->server->listen(d->path)) {
            // The text is carried out of the thread, and the exception is thrown to the
            // constructor's caller.
            failure = d->server->errorString();
            delete d->server;
            d->server = nullptr;
        }
    });
    if (!failure.isEmpty())
        throw std::runtime_error(
            "cannot listen on the control socket " + d->path.toStdString() + ": " + failure.toStdString());
}

ControlServer::~ControlServer()
{
    d->thread.runBlocking([this] {
        // Accepted sockets are children of the server and go with it, before the Impl that their
        // handlers use.
        delete d->server;
        d->server = nullptr;
    });
}

QString ControlServer::path() const { return d->path; }

int ControlServer::refusedPeers() const { return d->refused; }

} // namespace testsupport
