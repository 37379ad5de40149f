#include "relay_test_peer.h"

#include <QDateTime>
#include <QPointer>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTimer>
#include <map>
#include <memory>
#include <stdexcept>

namespace testsupport {

namespace {

    // The relay's own framing: a base-128 varint of at most 3 bytes, then the message.
    constexpr int kMaxPrefixBytes = 3;
    // What may wait unsent for one receiver of injected frames.
    constexpr qint64 kMaxPendingBytes = 2 * 1024 * 1024;

    QByteArray varint(uint32_t value)
    {
        QByteArray out;
        while (value >= 0x80) {
            out.append(static_cast<char>((value & 0x7f) | 0x80));
            value >>= 7;
        }
        out.append(static_cast<char>(value));
        return out;
    }

    // The prefix at the start of |buffer|: its size and the length it announces;
    // 0 while incomplete, -1 when it runs past 3 bytes.
    int readPrefix(const QByteArray& buffer, uint32_t& length)
    {
        length = 0;
        for (int i = 0; i < buffer.size(); ++i) {
            if (i == kMaxPrefixBytes)
                return -1;
            const auto byte = static_cast<uint8_t>(buffer[i]);
            length |= static_cast<uint32_t>(byte & 0x7f) << (7 * i);
            if (!(byte & 0x80))
                return i + 1;
        }
        return 0;
    }

    int64_t nowMs() { return QDateTime::currentMSecsSinceEpoch(); }

} // namespace

QByteArray RelayTestPeer::frame(const skarn::SkarnMsgFromServer& msg)
{
    const std::string body = msg.SerializeAsString();
    QByteArray out = varint(static_cast<uint32_t>(body.size()));
    out.append(body.data(), static_cast<qsizetype>(body.size()));
    return out;
}

skarn::SkarnMsgFromServer RelayTestPeer::status(int statusCode, const std::string& streamId)
{
    skarn::SkarnMsgFromServer msg;
    msg.mutable_replyinfo()->set_statuscode(static_cast<common::ReplyStatusCode>(statusCode));
    msg.mutable_streamstatus()->set_streamid(streamId);
    return msg;
}

skarn::SkarnMsgFromServer RelayTestPeer::pong(int64_t clientTimestamp, int64_t skarnTimestamp)
{
    skarn::SkarnMsgFromServer msg;
    msg.mutable_ping()->set_type(skarn::PONG);
    msg.mutable_ping()->set_clienttimestamp(clientTimestamp);
    msg.mutable_ping()->set_skarntimestamp(skarnTimestamp);
    return msg;
}

class RelayTestPeer::Server : public QTcpServer {
public:
    Server(RelayTestPeer& owner, const IssuedCertificate& certificate)
        : m_owner(owner)
    {
        if (owner.m_options.tls) {
            m_configuration = QSslConfiguration::defaultConfiguration();
            m_configuration.setLocalCertificate(owner.m_certificate);
            m_configuration.setPrivateKey(QSslKey(QByteArray::fromStdString(certificate.privateKeyPem), QSsl::Ec));
            m_configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
        }
        if (owner.m_options.pingInterval.count() > 0) {
            connect(&m_pingTimer, &QTimer::timeout, this, [this] { pingAll(); });
            m_pingTimer.start(owner.m_options.pingInterval);
        }
    }

    void writeAll(const QByteArray& bytes)
    {
        for (const auto& [socket, connection] : m_open)
            write(socket, bytes);
    }

    ~Server() override
    {
        for (QSslSocket* socket : findChildren<QSslSocket*>())
            socket->disconnect(this);
    }

    int injectToStream(const std::string& streamId, const QByteArray& bytes)
    {
        int count = 0;
        for (const auto& [socket, connection] : m_open) {
            if (!connection->requested || connection->streamId != streamId)
                continue;
            // A receiver that takes nothing gets nothing more once this much waits for it.
            if (socket->bytesToWrite() + socket->encryptedBytesToWrite() > kMaxPendingBytes) {
                ++m_owner.m_droppedWrites;
                continue;
            }
            write(socket, bytes);
            ++count;
        }
        return count;
    }

    void closeAll()
    {
        // A socket may leave the map while it closes.
        std::vector<QPointer<QSslSocket>> sockets;
        for (const auto& entry : m_open)
            sockets.emplace_back(entry.first);
        for (const auto& socket : sockets) {
            if (socket)
                socket->disconnectFromHost();
        }
    }

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto* socket = new QSslSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        ++m_owner.m_connections;
        auto connection = std::make_shared<Connection>();
        connection->index = m_nextIndex++;
        RelayTestPeer& owner = m_owner;
        connect(socket, &QAbstractSocket::disconnected, this, [this, &owner, socket] {
            ++owner.m_disconnections;
            m_open.erase(socket);
            socket->deleteLater();
        });
        connect(socket, &QIODevice::readyRead, this, [this, socket, connection] { read(socket, *connection); });
        if (!owner.m_options.tls) {
            ready(socket, connection);
            return;
        }
        connect(socket, &QSslSocket::encrypted, this, [this, socket, connection] { ready(socket, connection); });
        socket->setSslConfiguration(m_configuration);
        socket->startServerEncryption();
    }

private:
    struct Connection {
        int index = 0;
        QByteArray buffer;
        bool requested = false;
        bool deaf = false;
        std::string streamId;
    };

    void ready(QSslSocket* socket, const std::shared_ptr<Connection>& connection)
    {
        ++m_owner.m_handshakes;
        m_open[socket] = connection;
    }

    static void write(QSslSocket* socket, const QByteArray& bytes)
    {
        if (socket->state() == QAbstractSocket::ConnectedState)
            socket->write(bytes);
    }

    void pingAll()
    {
        skarn::SkarnMsgFromServer msg;
        msg.mutable_ping()->set_type(skarn::PING);
        msg.mutable_ping()->set_skarntimestamp(nowMs());
        writeAll(frame(msg));
    }

    void read(QSslSocket* socket, Connection& connection)
    {
        if (connection.deaf)
            return;
        connection.buffer.append(socket->readAll());
        for (;;) {
            uint32_t length = 0;
            const int prefix = readPrefix(connection.buffer, length);
            if (prefix < 0) {
                socket->abort();
                return;
            }
            if (prefix == 0 || connection.buffer.size() < prefix + static_cast<qsizetype>(length))
                return;
            skarn::SkarnMsgFromClient msg;
            const bool parsed = msg.ParseFromArray(connection.buffer.constData() + prefix, static_cast<int>(length));
            connection.buffer.remove(0, prefix + static_cast<qsizetype>(length));
            if (!parsed) {
                socket->abort();
                return;
            }
            {
                std::lock_guard lock(m_owner.m_mutex);
                m_owner.m_received.push_back({ connection.index, msg });
                if (m_owner.m_recordLimit > 0 && m_owner.m_received.size() > m_owner.m_recordLimit)
                    m_owner.m_received.erase(m_owner.m_received.begin());
                if (msg.has_videoframe())
                    ++m_owner.m_videoFrames[connection.streamId];
            }
            handle(socket, connection, msg);
        }
    }

    void handle(QSslSocket* socket, Connection& connection, const skarn::SkarnMsgFromClient& msg)
    {
        if (msg.has_streamrequest() && !connection.requested) {
            connection.requested = true;
            connection.streamId = msg.streamrequest().streamid();
            play(socket, connection);
            KeyframeCallback callback;
            {
                std::lock_guard lock(m_owner.m_mutex);
                callback = m_owner.m_keyframeCallback;
            }
            if (callback)
                callback(connection.streamId);
            if (!m_owner.m_options.readAfterRequest)
                stopReading(socket, connection);
        } else if (msg.has_ping() && msg.ping().type() == skarn::PING && m_owner.m_options.answerPings) {
            skarn::SkarnMsgFromServer pong;
            *pong.mutable_ping() = msg.ping();
            pong.mutable_ping()->set_type(skarn::PONG);
            pong.mutable_ping()->set_skarntimestamp(nowMs());
            write(socket, frame(pong));
        } else if (msg.has_videoframe() || (msg.has_custompayload() && msg.custompayload().has_mousestate())) {
            skarn::SkarnMsgFromServer forward;
            if (msg.has_videoframe())
                *forward.mutable_videoframe() = msg.videoframe();
            else
                *forward.mutable_custompayload() = msg.custompayload();
            forwardToStream(socket, connection.streamId, frame(forward));
        }
    }

    // What the client sends from now on stays in its own buffers.
    void stopReading(QSslSocket* socket, Connection& connection)
    {
        connection.deaf = true;
        socket->setReadBufferSize(1);
        socket->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 4096);
        skarn::SkarnMsgFromServer ping;
        ping.mutable_ping()->set_type(skarn::PING);
        ping.mutable_ping()->set_skarntimestamp(nowMs());
        QByteArray batch;
        for (int i = 0; i < 200; ++i)
            batch += frame(ping);
        // What the peer writes stays small: a batch whenever the client has taken the last.
        auto* flood = new QTimer(socket);
        connect(flood, &QTimer::timeout, socket, [socket, batch] {
            if (socket->bytesToWrite() + socket->encryptedBytesToWrite() < 64 * 1024)
                write(socket, batch);
        });
        flood->start(1);
    }

    void forwardToStream(QSslSocket* from, const std::string& streamId, const QByteArray& bytes)
    {
        for (const auto& [socket, connection] : m_open) {
            if (socket != from && connection->requested && connection->streamId == streamId) {
                write(socket, bytes);
                ++m_owner.m_forwarded;
            }
        }
    }

    void play(QSslSocket* socket, const Connection& connection)
    {
        const Options& options = m_owner.m_options;
        switch (options.script) {
        case Script::Created: {
            write(socket, frame(status(common::SKARN_STREAM_CREATED, connection.streamId)));
            skarn::SkarnMsgFromServer welcome;
            welcome.mutable_welcome()->set_version(options.version);
            welcome.mutable_welcome()->set_env(options.environment);
            welcome.mutable_welcome()->set_name(options.name);
            write(socket, frame(welcome));
            break;
        }
        case Script::Closed:
            write(socket, frame(status(common::SKARN_STREAM_CLOSED, connection.streamId)));
            break;
        case Script::Error:
            write(socket, frame(status(common::SKARN_STREAM_ERROR, connection.streamId)));
            break;
        case Script::Silence:
            break;
        case Script::CorruptPrefix:
            write(socket, QByteArray("\xff\xff\xff\xff", 4));
            break;
        }
    }

    RelayTestPeer& m_owner;
    QSslConfiguration m_configuration;
    QTimer m_pingTimer { this };
    int m_nextIndex = 0;
    std::map<QSslSocket*, std::shared_ptr<Connection>> m_open;
};

RelayTestPeer::RelayTestPeer(const IssuedCertificate& certificate, Options options)
    : m_options(std::move(options))
    , m_thread(QStringLiteral("RelayTestPeer"))
    , m_certificate(QByteArray::fromStdString(certificate.certificatePem), QSsl::Pem)
{
    bool listening = false;
    m_thread.runBlocking([&] {
        m_server = new Server(*this, certificate);
        listening = m_server->listen(QHostAddress::LocalHost, m_options.port);
        m_port = m_server->serverPort();
    });
    if (!listening || (m_options.tls && m_certificate.isNull()))
        throw std::runtime_error("relay test peer: cannot listen on 127.0.0.1");
}

RelayTestPeer::~RelayTestPeer()
{
    m_thread.runBlocking([this] { delete m_server; });
}

QUrl RelayTestPeer::url(const QString& streamId, const QString& query) const
{
    QUrl url(QStringLiteral("skarn://127.0.0.1:%1/%2").arg(m_port).arg(streamId));
    if (!query.isEmpty())
        url.setQuery(query);
    return url;
}

void RelayTestPeer::sendToAll(const skarn::SkarnMsgFromServer& msg) { sendRawToAll(frame(msg)); }

void RelayTestPeer::sendRawToAll(const QByteArray& bytes)
{
    m_thread.runBlocking([&] { m_server->writeAll(bytes); });
}

int RelayTestPeer::inject(const std::string& streamId, const skarn::VideoFrame& frame)
{
    skarn::SkarnMsgFromServer msg;
    *msg.mutable_videoframe() = frame;
    const QByteArray bytes = RelayTestPeer::frame(msg);
    int count = 0;
    m_thread.runBlocking([&] { count = m_server->injectToStream(streamId, bytes); });
    return count;
}

void RelayTestPeer::setRecordLimit(size_t limit)
{
    std::lock_guard lock(m_mutex);
    m_recordLimit = limit;
}

std::map<std::string, int> RelayTestPeer::videoFramesReceived() const
{
    std::lock_guard lock(m_mutex);
    return m_videoFrames;
}

void RelayTestPeer::setKeyframeCallback(KeyframeCallback callback)
{
    std::lock_guard lock(m_mutex);
    m_keyframeCallback = std::move(callback);
}

void RelayTestPeer::closeAll()
{
    m_thread.runBlocking([&] { m_server->closeAll(); });
}

std::vector<RelayTestPeer::Received> RelayTestPeer::received() const
{
    std::lock_guard lock(m_mutex);
    return m_received;
}

std::vector<RelayTestPeer::Received> RelayTestPeer::received(
    const std::function<bool(const skarn::SkarnMsgFromClient&)>& has) const
{
    std::vector<Received> result;
    std::lock_guard lock(m_mutex);
    for (const auto& received : m_received) {
        if (has(received.msg))
            result.push_back(received);
    }
    return result;
}

} // namespace testsupport
