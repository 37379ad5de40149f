/*
 * Accepts client connections on the proxy's own thread and gives each one a Session, which buffers
 * bytes until a request head is complete, answers it, and after a successful CONNECT relays bytes
 * between client and target. The Server is created and deleted inside runBlocking, and sessions
 * and sockets are its descendants, so they share its thread and go with it. Each answer passes
 * through finish(), which records the request in the owner's list. A mutex guards that list,
 * because requests() is called from other threads.
 */
#include "http_connect_proxy.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <stdexcept>

namespace testsupport {

namespace {

    // The address of a CONNECT target the proxy is willing to reach, or a null address.
    QHostAddress loopbackTarget(const QString& host)
    {
        // Mapped directly, without a name lookup, so the resolver cannot lead the proxy elsewhere.
        if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
            return QHostAddress(QHostAddress::LocalHost);
        QString literal = host;
        // QHostAddress does not parse the brackets of an IPv6 authority, so "[::1]" becomes "::1"
        // first.
        if (literal.startsWith(QLatin1Char('[')) && literal.endsWith(QLatin1Char(']')))
            literal = literal.mid(1, literal.size() - 2);
        const QHostAddress address(literal);
        return address.isLoopback() ? address : QHostAddress();
    }

    // The first Proxy-Authorization line decides. No such line gives nullopt, while another scheme
    // than Basic gives empty credentials, so the record still shows that the header was there.
    std::optional<HttpConnectProxy::Credentials> basicCredentials(const QList<QByteArray>& headerLines)
    {
        for (const QByteArray& line : headerLines) {
            const int colon = line.indexOf(':');
            if (colon < 0 || line.left(colon).trimmed().toLower() != "proxy-authorization")
                continue;
            const QByteArray value = line.mid(colon + 1).trimmed();
            if (!value.toLower().startsWith("basic "))
                return HttpConnectProxy::Credentials {};
            const QByteArray decoded = QByteArray::fromBase64(value.mid(6).trimmed());
            // The first colon separates the two, so a password may contain colons: "a:b:c" gives
            // user "a" and password "b:c".
            const int separator = decoded.indexOf(':');
            if (separator < 0)
                return HttpConnectProxy::Credentials { QString::fromUtf8(decoded), {} };
            return HttpConnectProxy::Credentials { QString::fromUtf8(decoded.left(separator)),
                QString::fromUtf8(decoded.mid(separator + 1)) };
        }
        return std::nullopt;
    }

} // namespace

// One client connection: reads CONNECT requests until one is tunnelled, then
// copies bytes both ways until either side closes.
class HttpConnectProxy::Session : public QObject {
public:
    Session(HttpConnectProxy& owner, QTcpSocket* client, Mode mode, const std::optional<Credentials>& required,
        QObject* parent)
        : QObject(parent)
        , m_owner(owner)
        , m_client(client)
        , m_mode(mode)
        , m_required(required)
    {
        // The session owns the client socket from here on, so deleting the session closes the
        // connection.
        m_client->setParent(this);
        connect(m_client, &QTcpSocket::readyRead, this, &Session::clientReadable);
        connect(m_client, &QTcpSocket::disconnected, this, &Session::end);
    }

private:
    void clientReadable()
    {
        // Once the tunnel stands, bytes pass through unparsed.
        if (m_upstream) {
            m_upstream->write(m_client->readAll());
            return;
        }
        m_buffer += m_client->readAll();
        if (m_mode == Mode::Silent)
            return;
        // A client may send its next request on the same connection after a 407.
        while (!m_connecting && !m_closing) {
            const int end = m_buffer.indexOf("\r\n\r\n");
            if (end < 0)
                return;
            const QByteArray head = m_buffer.left(end);
            // The head and its four-byte terminator leave the buffer before the request is
            // handled. What remains is the next request or, after an accepted CONNECT, early data
            // for the target.
            m_buffer.remove(0, end + 4);
            handleRequest(head.split('\n'));
        }
    }

    void handleRequest(QList<QByteArray> lines)
    {
        for (QByteArray& line : lines)
            line = line.trimmed();
        const QList<QByteArray> requestLine = lines.value(0).split(' ');
        Request request;
        request.target = QString::fromUtf8(requestLine.value(1));
        request.credentials = basicCredentials(lines.mid(1));
        // The checks run in a fixed order: request form, Refuse mode, credentials, target. A GET
        // is therefore answered with 405 even by a refusing proxy.
        if (requestLine.value(0) != "CONNECT" || requestLine.size() != 3) {
            finish(request, 405, "Method Not Allowed", true);
            return;
        }
        if (m_mode == Mode::Refuse) {
            finish(request, 403, "Forbidden", true);
            return;
        }
        if (m_required
            && (!request.credentials || request.credentials->user != m_required->user
                || request.credentials->password != m_required->password)) {
            finish(request, 407, "Proxy Authentication Required", false);
            return;
        }
        // The last colon is the port separator, so "[::1]:443" splits into "[::1]" and 443. With
        // no colon, or nothing before it, portOk stays false and the answer is 502, as for a port
        // above 65535.
        const int colon = request.target.lastIndexOf(QLatin1Char(':'));
        bool portOk = false;
        const quint16 port = colon > 0 ? request.target.mid(colon + 1).toUShort(&portOk) : 0;
        const QHostAddress address = colon > 0 ? loopbackTarget(request.target.left(colon)) : QHostAddress();
        if (!portOk || address.isNull()) {
            finish(request, 502, "Bad Gateway", true);
            return;
        }
        // Stops the loop in clientReadable(), so bytes that arrive during the connection attempt
        // stay in m_buffer instead of being parsed as a request.
        m_connecting = true;
        auto* upstream = new QTcpSocket(this);
        connect(upstream, &QTcpSocket::connected, this, [this, upstream, request] {
            // Set only once connected: until then clientReadable() must buffer, and the error
            // handler below must still answer with 502.
            m_upstream = upstream;
            connect(m_upstream, &QTcpSocket::readyRead, this, [this] { m_client->write(m_upstream->readAll()); });
            connect(m_upstream, &QTcpSocket::disconnected, this, &Session::end);
            finish(request, 200, "Connection established", false);
            // Data the client sent ahead of the reply is handed on now, before later reads are
            // written straight to the target.
            if (!m_buffer.isEmpty())
                m_upstream->write(std::exchange(m_buffer, {}));
        });
        connect(upstream, &QTcpSocket::errorOccurred, this, [this, upstream, request] {
            // After the tunnel is up, a lost target is handled by its disconnected signal, and an
            // HTTP reply would corrupt the tunnelled stream.
            if (m_upstream)
                return;
            upstream->deleteLater();
            finish(request, 502, "Bad Gateway", true);
        });
        upstream->connectToHost(address, port);
    }

    void finish(Request request, int status, const char* reason, bool close)
    {
        // Recorded before the reply is written, so a test that has seen the answer also finds the
        // request in requests().
        request.status = status;
        m_owner.record(request);
        QByteArray reply = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\n";
        if (status == 407)
            reply += "Proxy-Authenticate: Basic realm=\"corvane-test\"\r\n";
        // A 200 has no length header because tunnel data follows its blank line. The other replies
        // announce an empty body, which lets a client reuse the connection after a 407.
        if (status != 200)
            reply += close ? "Content-Length: 0\r\nConnection: close\r\n" : "Content-Length: 0\r\n";
        m_client->write(reply + "\r\n");
        if (close) {
            m_closing = true;
            m_client->disconnectFromHost();
        }
    }

    void end()
    {
        // Closing one socket can emit its disconnected signal and lead back here, so the flag lets
        // the teardown run once.
        if (m_ended)
            return;
        m_ended = true;
        if (m_upstream)
            m_upstream->disconnectFromHost();
        m_client->disconnectFromHost();
        // Deferred, because this runs inside a signal of a socket that the session owns.
        deleteLater();
    }

    HttpConnectProxy& m_owner;
    QTcpSocket* m_client;
    QTcpSocket* m_upstream = nullptr;
    Mode m_mode;
    std::optional<Credentials> m_required;
    QByteArray m_buffer;
    bool m_connecting = false;
    bool m_closing = false;
    bool m_ended = false;
};

class HttpConnectProxy::Server : public QTcpServer {
public:
    Server(HttpConnectProxy& owner, Mode mode, std::optional<Credentials> required)
        : m_owner(owner)
        , m_mode(mode)
        , m_required(std::move(required))
    {
    }

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto* client = new QTcpSocket;
        if (!client->setSocketDescriptor(descriptor)) {
            delete client;
            return;
        }
        // Parented to the server, which deletes any session still open when it is deleted itself.
        new Session(m_owner, client, m_mode, m_required, this);
    }

private:
    HttpConnectProxy& m_owner;
    Mode m_mode;
    std::optional<Credentials> m_required;
};

HttpConnectProxy::HttpConnectProxy(Mode mode, std::optional<Credentials> required)
    : m_thread(QStringLiteral("HttpConnectProxy"))
{
    bool listening = false;
    // The lambda captures locals by reference, which works because runBlocking returns only after
    // it has run. The port is chosen by the system and read back here.
    m_thread.runBlocking([&] {
        m_server = new Server(*this, mode, required);
        listening = m_server->listen(QHostAddress::LocalHost);
        m_port = m_server->serverPort();
    });
    if (!listening)
        throw std::runtime_error("http connect proxy: cannot listen on 127.0.0.1");
}

HttpConnectProxy::~HttpConnectProxy()
{
    // Deleted on the thread its sockets belong to, and before the mutex and the request list go,
    // since sessions write to both through record().
    m_thread.runBlocking([this] { delete m_server; });
}

std::vector<HttpConnectProxy::Request> HttpConnectProxy::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

void HttpConnectProxy::record(Request request)
{
    std::lock_guard lock(m_mutex);
    m_requests.push_back(std::move(request));
}

} // namespace testsupport
