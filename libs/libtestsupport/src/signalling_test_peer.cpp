/*
 * Plays the server side of a TLS connection that carries protobuf events, each behind a 4-byte
 * big-endian length. The nested Server owns the sockets and is used through
 * m_thread.runBlocking(), while the record of client events, the scripts, the responder and the
 * record limit are shared with callers under m_mutex. A client event is recorded first, then a
 * ping is answered, then the event goes to the responder. Without a responder, a user stream
 * request starts the script chosen for that connection.
 */
#include "signalling_test_peer.h"

#include <QPointer>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTimer>
#include <QtEndian>
#include <map>
#include <stdexcept>

namespace testsupport {

SignallingTestPeer::Action SignallingTestPeer::Action::send(const clientService::TCPServerEvent& event)
{
    Action action;
    action.kind = Kind::Send;
    action.event = event;
    return action;
}

SignallingTestPeer::Action SignallingTestPeer::Action::sendRaw(const QByteArray& bytes)
{
    Action action;
    action.kind = Kind::SendRaw;
    action.bytes = bytes;
    return action;
}

SignallingTestPeer::Action SignallingTestPeer::Action::close()
{
    Action action;
    action.kind = Kind::Close;
    return action;
}

SignallingTestPeer::Action SignallingTestPeer::Action::wait(std::chrono::milliseconds duration)
{
    Action action;
    action.kind = Kind::Pause;
    action.duration = duration;
    return action;
}

// The length counts the body alone: an event of 300 bytes gets the prefix 00 00 01 2C and makes
// 304 bytes in all.
QByteArray SignallingTestPeer::frame(const clientService::TCPServerEvent& event)
{
    const std::string body = event.SerializeAsString();
    QByteArray out(4, Qt::Uninitialized);
    qToBigEndian<quint32>(static_cast<quint32>(body.size()), out.data());
    out.append(body.data(), static_cast<qsizetype>(body.size()));
    return out;
}

clientService::TCPServerEvent SignallingTestPeer::status(int statusCode)
{
    clientService::TCPServerEvent event;
    event.mutable_replyinfo()->set_statuscode(static_cast<common::ReplyStatusCode>(statusCode));
    return event;
}

// The status and the hello travel in one event, so the client gets the capabilities together with
// the WELCOME code.
clientService::TCPServerEvent SignallingTestPeer::welcome(bool stageCapture, bool reactions, int version)
{
    clientService::TCPServerEvent event = status(common::WELCOME);
    auto* hello = event.mutable_hello();
    hello->set_version(version);
    hello->mutable_capabilities()->set_supportslocalstagecapture(stageCapture);
    hello->mutable_capabilities()->set_reactions(reactions);
    return event;
}

clientService::TCPServerEvent SignallingTestPeer::userUpdate(
    const clientService::UserStreamReply& reply, int statusCode)
{
    clientService::TCPServerEvent event = status(statusCode);
    *event.mutable_userstreamreply() = reply;
    return event;
}

clientService::TCPServerEvent SignallingTestPeer::mediaServerLists(
    const std::vector<std::pair<std::string, unsigned>>& audio,
    const std::vector<std::pair<std::string, unsigned>>& video)
{
    clientService::TCPServerEvent event;
    for (const auto& [uri, priority] : audio) {
        auto* server = event.mutable_mediaserverlist()->add_audioservers();
        server->set_uri(uri);
        server->set_priority(priority);
    }
    for (const auto& [uri, priority] : video) {
        auto* server = event.mutable_mediaserverlist()->add_videoservers();
        server->set_uri(uri);
        server->set_priority(priority);
    }
    // Marks the list as present even when both vectors are empty, so the client sees an empty list
    // rather than an event without one.
    event.mutable_mediaserverlist();
    return event;
}

// The maps and sockets here need no lock because the peer's methods reach them only through
// runBlocking(). Whatever other threads read directly lives in m_owner.
class SignallingTestPeer::Server : public QSslServer {
public:
    Server(SignallingTestPeer& owner, const IssuedCertificate& certificate)
        : m_owner(owner)
    {
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setLocalCertificate(owner.m_certificate);
        // The key has to be an EC key in PEM form; one of another kind would load as a null key.
        configuration.setPrivateKey(QSslKey(QByteArray::fromStdString(certificate.privateKeyPem), QSsl::Ec));
        configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
        setSslConfiguration(configuration);
        // Counted when the handshake begins, whereas m_handshakes rises in adopt() once it is
        // done. A client that refuses the certificate therefore raises only this counter.
        connect(this, &QSslServer::startedEncryptionHandshake, this, [this](QSslSocket*) { ++m_owner.m_connections; });
        connect(this, &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection())
                adopt(static_cast<QSslSocket*>(socket));
        });
    }

    // The sockets go with the server, after its members: they must not reach them.
    ~Server() override
    {
        for (QSslSocket* socket : findChildren<QSslSocket*>())
            socket->disconnect(this);
    }

    // The connection adopted last, even if older ones are still open; null once that socket has
    // been deleted.
    QSslSocket* current() const { return m_current; }

    // Null for a number not yet given out and for a connection that has ended; write() accepts
    // null and returns false.
    QSslSocket* connection(int index) const
    {
        const auto it = m_open.find(index);
        return it == m_open.end() ? nullptr : it->second.data();
    }

    std::vector<int> openIndices() const
    {
        std::vector<int> result;
        for (const auto& [index, socket] : m_open) {
            // A socket that is closing stays in m_open until it reports its disconnection, so the
            // state is checked too.
            if (socket && socket->state() == QAbstractSocket::ConnectedState)
                result.push_back(index);
        }
        return result;
    }

    // Writes unless what was written before has not moved for stalledWriteLimit.
    bool write(QSslSocket* socket, const QByteArray& bytes)
    {
        if (!socket || socket->state() != QAbstractSocket::ConnectedState)
            return false;
        const auto now = std::chrono::steady_clock::now();
        // Counts both the plain bytes waiting for encryption and the encrypted ones waiting for
        // the network.
        const qint64 pending = socket->bytesToWrite() + socket->encryptedBytesToWrite();
        auto& progress = m_progress[socket];
        // With nothing pending the clock restarts, so a long idle time is not mistaken for a
        // stall. Pending bytes alone do not stop a write either, only pending bytes that have not
        // moved for too long.
        if (pending == 0)
            progress = now;
        else if (now - progress > stalledWriteLimit) {
            ++m_owner.m_droppedWrites;
            return false;
        }
        socket->write(bytes);
        return true;
    }

private:
    // What one socket's reads share: the buffer keeps an incomplete frame until its remaining
    // bytes arrive.
    struct Connection {
        int index = 0;
        QByteArray buffer;
    };

    void adopt(QSslSocket* socket)
    {
        SignallingTestPeer& owner = m_owner;
        // The first connection gets 0, and a number is not given out again after its connection
        // ends, so it stays valid as a key into the recorded events.
        const int index = owner.m_handshakes++;
        socket->setParent(this);
        m_current = socket;
        m_open[index] = socket;
        m_progress[socket] = std::chrono::steady_clock::now();
        auto connection = std::make_shared<Connection>();
        connection->index = index;
        connect(socket, &QAbstractSocket::disconnected, this, [this, &owner, socket, index] {
            ++owner.m_disconnections;
            m_open.erase(index);
            m_progress.erase(socket);
            // Deletion is deferred because this can run inside read(), whose abort() reports the
            // disconnection before it returns.
            socket->deleteLater();
        });
        const auto moved = [this, socket] { m_progress[socket] = std::chrono::steady_clock::now(); };
        connect(socket, &QSslSocket::encryptedBytesWritten, this, moved);
        connect(socket, &QIODevice::readyRead, socket, [this, socket, connection] { read(socket, *connection); });
        // Bytes that arrived before readyRead was connected raise no further signal by themselves,
        // so they are read here.
        if (socket->bytesAvailable() > 0)
            read(socket, *connection);
    }

    // Takes as many whole frames as the buffer holds. If 10 bytes arrive and the first length is
    // 3, 7 bytes are consumed and the other 3, too few for a prefix, wait for the next call.
    void read(QSslSocket* socket, Connection& connection)
    {
        connection.buffer.append(socket->readAll());
        while (connection.buffer.size() >= 4) {
            const quint32 length = qFromBigEndian<quint32>(connection.buffer.constData());
            // Checked before waiting for the body, as the buffer would otherwise grow towards
            // whatever length the client announced.
            if (length > maxFrameSize) {
                socket->abort();
                return;
            }
            if (connection.buffer.size() < 4 + static_cast<qsizetype>(length))
                return;
            clientService::TCPClientEvent event;
            const bool parsed = event.ParseFromArray(connection.buffer.constData() + 4, static_cast<int>(length));
            connection.buffer.remove(0, 4 + static_cast<qsizetype>(length));
            if (!parsed) {
                socket->abort();
                return;
            }
            {
                // Recorded before anything is answered, so a test that has seen the answer also
                // finds the event in received().
                std::lock_guard lock(m_owner.m_mutex);
                m_owner.m_received.push_back({ connection.index, event, std::chrono::steady_clock::now() });
                if (m_owner.m_recordLimit > 0 && m_owner.m_received.size() > m_owner.m_recordLimit)
                    m_owner.m_received.erase(m_owner.m_received.begin());
            }
            // Pings are answered whether or not a responder is set; the responder gets the ping as
            // well, after the pong is written.
            if (event.has_pingrequest() && m_owner.m_answerPings)
                write(socket, frame(status(common::PONG)));
            Responder responder;
            {
                // The responder is copied under the lock and called without it, so it may use
                // methods that take m_mutex, such as received(), and may be replaced meanwhile.
                std::lock_guard lock(m_owner.m_mutex);
                responder = m_owner.m_responder;
            }
            if (responder) {
                // The socket may be deleted while the responder runs; the guard then turns null
                // and the loop must not touch it again.
                QPointer<QSslSocket> guard(socket);
                for (const auto& answer : responder(connection.index, event)) {
                    if (!guard)
                        return;
                    write(socket, frame(answer));
                }
                if (!guard)
                    return;
            } else if (event.has_userstreamrequest()) {
                play(socket, scriptFor(connection.index), 0);
            }
        }
    }

    // Connections beyond the last script repeat it: with two scripts, connection 0 plays the
    // first, and 1, 2 and later ones the second. With none set, the answer is a welcome with both
    // capabilities. Returning a copy lets play() run without the lock.
    Script scriptFor(int index) const
    {
        std::lock_guard lock(m_owner.m_mutex);
        if (m_owner.m_scripts.empty())
            return { Action::send(welcome(true, true)) };
        return m_owner.m_scripts.at(std::min<size_t>(static_cast<size_t>(index), m_owner.m_scripts.size() - 1));
    }

    // Plays the actions from index |from| on. For send, wait, close, the first call sends, arms a
    // timer at index 1 and returns; the timer calls play() with 2, which closes.
    void play(QSslSocket* socket, const Script& script, size_t from)
    {
        QPointer<QSslSocket> guard(socket);
        for (size_t i = from; i < script.size(); ++i) {
            if (!guard || guard->state() != QAbstractSocket::ConnectedState)
                return;
            const Action& action = script[i];
            switch (action.kind) {
            case Action::Kind::Send:
                write(socket, frame(action.event));
                break;
            case Action::Kind::SendRaw:
                write(socket, action.bytes);
                break;
            case Action::Kind::Close:
                // Bytes already queued are still written before the connection closes; actions
                // after a Close are not played.
                socket->disconnectFromHost();
                return;
            case Action::Kind::Pause:
                // The script is captured by value since the caller's copy is gone when the timer
                // fires. With the socket as context, the timer's call is dropped if the socket is
                // deleted first.
                QTimer::singleShot(action.duration, socket, [this, guard, script, i] {
                    if (guard)
                        play(guard, script, i + 1);
                });
                return;
            }
        }
    }

    SignallingTestPeer& m_owner;
    QPointer<QSslSocket> m_current;
    std::map<int, QPointer<QSslSocket>> m_open;
    // When the bytes pending on each connection last moved.
    std::map<QSslSocket*, std::chrono::steady_clock::time_point> m_progress;
};

SignallingTestPeer::SignallingTestPeer(const IssuedCertificate& certificate, quint16 port)
    : m_thread(QStringLiteral("SignallingTestPeer"))
    , m_certificate(QByteArray::fromStdString(certificate.certificatePem), QSsl::Pem)
{
    bool listening = false;
    m_thread.runBlocking([&] {
        // Created inside runBlocking() because a QObject belongs to the thread that creates it,
        // and the server's sockets and signals must be handled there.
        m_server = new Server(*this, certificate);
        listening = m_server->listen(QHostAddress::LocalHost, port);
        // Asks the server rather than keeping |port|, which may be 0 for a port picked by the
        // system.
        m_port = m_server->serverPort();
        if (!listening) {
            delete m_server;
            m_server = nullptr;
        }
    });
    if (!listening || m_certificate.isNull())
        throw std::runtime_error("signalling test peer: cannot listen on 127.0.0.1");
}

SignallingTestPeer::~SignallingTestPeer()
{
    // The server and its child sockets have to be deleted on their own thread, while that thread
    // still runs.
    m_thread.runBlocking([this] { delete m_server; });
}

// Removes nothing by itself; the limit is applied when the next client event is recorded.
void SignallingTestPeer::setRecordLimit(size_t limit)
{
    std::lock_guard lock(m_mutex);
    m_recordLimit = limit;
}

void SignallingTestPeer::setResponder(Responder responder)
{
    std::lock_guard lock(m_mutex);
    m_responder = std::move(responder);
}

bool SignallingTestPeer::sendTo(int connection, const clientService::TCPServerEvent& event)
{
    return sendRawTo(connection, frame(event));
}

// True means that the bytes were queued, not that the client has them. False means that the
// connection is unknown, no longer connected or stalled.
bool SignallingTestPeer::sendRawTo(int connection, const QByteArray& bytes)
{
    bool sent = false;
    m_thread.runBlocking([&] { sent = m_server->write(m_server->connection(connection), bytes); });
    return sent;
}

// True says that the connection was still listed; it may finish closing only after this returns.
bool SignallingTestPeer::close(int connection)
{
    bool found = false;
    m_thread.runBlocking([&] {
        if (QSslSocket* socket = m_server->connection(connection)) {
            found = true;
            socket->disconnectFromHost();
        }
    });
    return found;
}

std::vector<int> SignallingTestPeer::openConnections() const
{
    std::vector<int> result;
    m_thread.runBlocking([&] { result = m_server->openIndices(); });
    return result;
}

// Scripts are looked up when a user stream request arrives, so the new ones also hold for open
// connections that have yet to ask. One already playing goes on with its own copy.
void SignallingTestPeer::setScripts(std::vector<Script> scripts)
{
    std::lock_guard lock(m_mutex);
    m_scripts = std::move(scripts);
}

void SignallingTestPeer::setAnswerPings(bool answer) { m_answerPings = answer; }

void SignallingTestPeer::sendToClient(const clientService::TCPServerEvent& event) { sendRawToClient(frame(event)); }

// Goes to the newest connection only. Unlike sendRawTo() it does not report whether anything was
// written.
void SignallingTestPeer::sendRawToClient(const QByteArray& bytes)
{
    m_thread.runBlocking([&] { m_server->write(m_server->current(), bytes); });
}

void SignallingTestPeer::closeClient()
{
    m_thread.runBlocking([&] {
        if (QSslSocket* socket = m_server->current())
            socket->disconnectFromHost();
    });
}

std::vector<SignallingTestPeer::Received> SignallingTestPeer::received() const
{
    std::lock_guard lock(m_mutex);
    return m_received;
}

// |has| runs with m_mutex held, so it must not call back into methods that lock it, such as
// clearReceived().
std::vector<SignallingTestPeer::Received> SignallingTestPeer::received(
    const std::function<bool(const clientService::TCPClientEvent&)>& has) const
{
    std::vector<Received> result;
    std::lock_guard lock(m_mutex);
    for (const auto& received : m_received) {
        if (has(received.event))
            result.push_back(received);
    }
    return result;
}

// Forgets the events only: the counters stay, and connection numbers continue where they were.
void SignallingTestPeer::clearReceived()
{
    std::lock_guard lock(m_mutex);
    m_received.clear();
}

} // namespace testsupport
