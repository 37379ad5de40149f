/*
 * Answers HTTPS requests from scripts that a test sets per path, with one request per connection.
 * The setters and the Listener share a State: the setters change it under its mutex, and answer()
 * records the request and copies the path's Resource under the same mutex, then builds the
 * response without it. The response goes out through sendAsItDrains(), which closes the connection
 * after the last byte or leaves it open for a stall. A setter thus affects requests that are
 * answered after it, not a response already being sent.
 */
#include "https_test_server.h"

#include "loopback_listener_thread.h"

#include <QHash>
#include <QHostAddress>
#include <QMutex>
#include <QMutexLocker>
#include <QSslSocket>
#include <QTcpServer>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <stdexcept>

namespace testsupport {

namespace {

    // The script of one path. Several fields may be set at once, and answer() then picks by a
    // fixed order: no answer, POST reply, redirect, plain status, body status, body. A pending
    // failure comes before everything but noAnswer and the 404 for an unscripted POST.
    struct Resource {
        QByteArray body;
        int status = 200;
        QString location;
        // How many more GETs have their body cut to dropAfter bytes before the connection closes.
        int drops = 0;
        qint64 dropAfter = 0;
        // The request is recorded, but the connection stays open without a byte in reply.
        bool noAnswer = false;
        // The answer to a POST; 0 when none is scripted.
        int postStatus = 0;
        // The body of that answer.
        QByteArray postBody;
        // The status sent with the body instead of 200; 0 for none.
        int bodyStatus = 0;
        // Every GET sends at most this much of the body and then stays silent; -1 for no stall.
        qint64 stallAfter = -1;
        // The body goes without Content-Length and ends with the connection.
        bool closeDelimited = false;
        // Only announced in the header: the body must already be encoded by the test.
        QByteArray contentEncoding;
        // Sent as it stands under "Transfer-Encoding: chunked" instead of the body; null for none.
        QByteArray chunkedFraming;
        // The next this many GETs and HEADs are answered with |failStatus| and an empty body.
        int failures = 0;
        int failStatus = 0;
        // Every answer of a GET waits this long after the request before its first byte.
        int answerDelayMs = 0;
    };

    // The body of an answer goes out in chunks as the socket drains, not in one write.
    constexpr qsizetype sendChunk = 256 * 1024;

    // Writes |data| to |socket| as it drains; closes the connection after the
    // last byte when |close| is set, else leaves it open and silent.
    void sendAsItDrains(QSslSocket* socket, const QByteArray& data, bool close)
    {
        // Shared because the connection below stores its own copy of the lambda, and both copies
        // must advance the same position.
        auto offset = std::make_shared<qsizetype>(0);
        auto pump = [socket, data, offset, close] {
            // Counts plain and encrypted bytes still waiting, so a new chunk is added only when
            // less than one chunk is queued. A 600 KiB response is written as 256, 256 and 88 KiB.
            while (*offset < data.size() && socket->encryptedBytesToWrite() + socket->bytesToWrite() < sendChunk) {
                const qsizetype n = qMin(sendChunk, data.size() - *offset);
                socket->write(data.constData() + *offset, n);
                *offset += n;
            }
            // The socket's own flush is posted and may wait for the peer:
            // a stalled answer must still reach it.
            socket->flush();
            if (*offset < data.size())
                return;
            // Everything has been handed to the socket, so further encryptedBytesWritten signals
            // need not start the pump. disconnectFromHost() still sends what is pending before it
            // closes.
            QObject::disconnect(socket, &QSslSocket::encryptedBytesWritten, socket, nullptr);
            if (close)
                socket->disconnectFromHost();
        };
        // Queued: a pump inside the socket's own signal would write while
        // the socket holds back further signals, and the answer would stall.
        QObject::connect(socket, &QSslSocket::encryptedBytesWritten, socket, pump, Qt::QueuedConnection);
        pump();
    }

    QByteArray reasonPhrase(int status)
    {
        switch (status) {
        case 200:
            return "OK";
        case 206:
            return "Partial Content";
        case 302:
            return "Found";
        case 204:
            return "No Content";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 416:
            return "Range Not Satisfiable";
        case 500:
            return "Internal Server Error";
        // Any other code still gets a well-formed status line.
        default:
            return "Status";
        }
    }

    // "bytes=<first>-[<last>]"; false for anything else.
    bool parseRange(const QByteArray& value, qint64& first, qint64& last)
    {
        // "bytes=100-" gives first 100 and last -1, meaning up to the end. A suffix range such as
        // "bytes=-500" has no first number and is rejected, and so is "bytes=0-1,5-6", which
        // splits into three parts. The caller then sends the whole body.
        if (!value.startsWith("bytes="))
            return false;
        const QList<QByteArray> parts = value.mid(6).split('-');
        if (parts.size() != 2)
            return false;
        bool ok = false;
        first = parts[0].trimmed().toLongLong(&ok);
        if (!ok || first < 0)
            return false;
        last = -1;
        if (!parts[1].trimmed().isEmpty()) {
            last = parts[1].trimmed().toLongLong(&ok);
            if (!ok || last < first)
                return false;
        }
        return true;
    }

} // namespace

// Held jointly by the server object and its Listener. The mutex guards the resources, requests,
// connection count and ignoreRange. The certificate and key are set before the listener starts and
// only read afterwards, so they are used without it.
struct HttpsTestServer::State {
    QSslCertificate certificate;
    QSslKey key;
    mutable QMutex mutex;
    QHash<QString, Resource> resources;
    QList<Request> requests;
    int connections = 0;
    bool ignoreRange = false;
};

namespace {

    class Listener : public QTcpServer {
    public:
        explicit Listener(std::shared_ptr<HttpsTestServer::State> state)
            : m_state(std::move(state))
        {
        }

    protected:
        void incomingConnection(qintptr descriptor) override
        {
            auto* socket = new QSslSocket(this);
            if (!socket->setSocketDescriptor(descriptor)) {
                delete socket;
                return;
            }
            int number = 0;
            {
                // Counted before the TLS handshake, so a connection that fails it counts too. The
                // first connection has number 1.
                QMutexLocker lock(&m_state->mutex);
                number = ++m_state->connections;
            }
            socket->setLocalCertificate(m_state->certificate);
            socket->setPrivateKey(m_state->key);
            // The client is not asked for a certificate.
            socket->setPeerVerifyMode(QSslSocket::VerifyNone);
            // Kept alive by the handler, so a request may arrive in any number of pieces.
            auto buffer = std::make_shared<QByteArray>();
            connect(socket, &QSslSocket::readyRead, socket, [this, socket, buffer, number] {
                buffer->append(socket->readAll());
                const qsizetype end = buffer->indexOf("\r\n\r\n");
                if (end < 0)
                    return;
                const QByteArray head = buffer->left(end);
                // The body follows the head; it is complete once Content-Length bytes are there.
                const qint64 length = contentLength(head);
                // With a head of 50 bytes and a Content-Length of 10, the request is complete at
                // 64 bytes: head, four-byte terminator and body.
                if (buffer->size() - (end + 4) < length)
                    return;
                const QByteArray body = buffer->mid(end + 4, length);
                buffer->clear();
                // One request per connection: later bytes from the client are not read, in line
                // with the "Connection: close" that answers carry.
                disconnect(socket, &QSslSocket::readyRead, socket, nullptr);
                answer(socket, head, body, number);
            });
            connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
            // A client that refuses the handshake or aborts leaves with an error.
            connect(socket, &QSslSocket::errorOccurred, socket, [socket] {
                // A connection that is already down may send no further disconnected signal, so
                // the socket is released here. A second deleteLater() does no harm.
                if (socket->state() == QAbstractSocket::UnconnectedState)
                    socket->deleteLater();
            });
            // Started last, when all the handlers are in place.
            socket->startServerEncryption();
        }

    private:
        // A missing, negative or unreadable length counts as 0, so the request is taken as
        // complete at the end of its head.
        static qint64 contentLength(const QByteArray& head)
        {
            for (const QByteArray& line : head.split('\n')) {
                const qsizetype colon = line.indexOf(':');
                if (colon > 0 && line.left(colon).trimmed().toLower() == "content-length")
                    return qMax<qint64>(0, line.mid(colon + 1).trimmed().toLongLong());
            }
            return 0;
        }

        void answer(QSslSocket* socket, const QByteArray& head, const QByteArray& requestBody, int connection)
        {
            const QList<QByteArray> lines = head.split('\n');
            const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
            HttpsTestServer::Request request;
            request.connection = connection;
            request.method = requestLine.value(0);
            // The query is split off and the path stays percent-encoded: "/a%20b?x=1" looks up
            // "/a%20b". Scripts must use that encoded form as their key.
            const QUrl target(QString::fromLatin1(requestLine.value(1)));
            request.path = target.path(QUrl::FullyEncoded);
            request.query = target.query(QUrl::FullyEncoded);
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const QByteArray line = lines[i].trimmed();
                const qsizetype colon = line.indexOf(':');
                if (colon <= 0)
                    continue;
                const QByteArray name = line.left(colon).trimmed();
                const QByteArray value = line.mid(colon + 1).trimmed();
                request.headers.append({ name, value });
                // If the header is repeated, the last one counts.
                if (name.toLower() == "range")
                    request.range = value;
            }
            request.body = requestBody;

            Resource resource;
            bool found = false;
            bool ignoreRange = false;
            bool drop = false;
            int failed = 0;
            {
                // Recording the request and using up a counter happen under one lock, so
                // concurrent setters and readers see both or neither. Requests for unknown paths
                // are recorded as well.
                QMutexLocker lock(&m_state->mutex);
                m_state->requests << request;
                ignoreRange = m_state->ignoreRange;
                auto it = m_state->resources.find(request.path);
                if (it != m_state->resources.end()) {
                    found = true;
                    // A GET that meets both counters uses up one of each. The failure then decides
                    // the status and leaves no body to cut.
                    if (request.method == "GET" && it->drops > 0) {
                        --it->drops;
                        drop = true;
                    }
                    // A copy, so that the response can be built after the lock is released.
                    resource = *it;
                    if ((request.method == "GET" || request.method == "HEAD") && it->failures > 0) {
                        --it->failures;
                        failed = it->failStatus;
                    }
                }
            }
            // The socket stays open until the client gives up or the server goes.
            if (found && resource.noAnswer)
                return;

            QByteArray headers;
            QByteArray body;
            int status = 200;
            qint64 announcedLength = 0;
            // The first matching branch wins. A POST needs its own script: a path that only has a
            // body answers it with 404.
            if (!found || (request.method == "POST" && resource.postStatus == 0)) {
                status = 404;
                body = "not found";
            } else if (failed != 0) {
                status = failed;
            } else if (request.method == "POST") {
                status = resource.postStatus;
                body = resource.postBody;
            } else if (!resource.location.isEmpty()) {
                // Checked before the plain status, so a redirect hides a status set earlier, while
                // setStatus() removes the redirect.
                status = 302;
                headers += "Location: " + resource.location.toUtf8() + "\r\n";
            } else if (resource.status != 200) {
                status = resource.status;
            } else if (resource.bodyStatus != 0) {
                status = resource.bodyStatus;
                body = resource.body;
            } else {
                body = resource.body;
                qint64 first = 0;
                qint64 last = -1;
                // Ranges apply only to the plain body answer. With ignoreRange set, or a header
                // that does not parse, the whole body goes out with 200.
                if (!ignoreRange && parseRange(request.range, first, last)) {
                    const qint64 size = body.size();
                    if (first >= size) {
                        status = 416;
                        headers += "Content-Range: bytes */" + QByteArray::number(size) + "\r\n";
                        body.clear();
                    } else {
                        // An open or too large end is clamped to the last byte: "bytes=4-99" of 10
                        // bytes becomes "bytes 4-9/10" with 6 bytes.
                        if (last < 0 || last >= size)
                            last = size - 1;
                        status = 206;
                        headers += "Content-Range: bytes " + QByteArray::number(first) + "-" + QByteArray::number(last)
                            + "/" + QByteArray::number(size) + "\r\n";
                        body = body.mid(first, last - first + 1);
                    }
                }
            }
            // Taken before the body is cut or cleared. With 1000 bytes and a drop after 100, the
            // header says 1000 and the client can tell that 900 are missing. A HEAD likewise
            // reports the length a GET would have.
            announcedLength = body.size();
            if (drop)
                body.truncate(qMax<qint64>(0, resource.dropAfter));
            // A stalled answer keeps its connection open even when the body is shorter than the
            // limit and goes out whole.
            const bool stall = request.method == "GET" && resource.stallAfter >= 0;
            if (stall)
                body.truncate(resource.stallAfter);
            // Null means not scripted, while empty is a valid script. The framing replaces the
            // body after the cuts above, so a drop or stall limit does not shorten it.
            const bool chunked = !resource.chunkedFraming.isNull() && status == 200;
            if (chunked)
                body = resource.chunkedFraming;
            if (request.method == "HEAD")
                body.clear();

            QByteArray response = "HTTP/1.1 " + QByteArray::number(status) + " " + reasonPhrase(status) + "\r\n";
            response += headers;
            response += "Content-Type: application/octet-stream\r\n";
            if (!resource.contentEncoding.isEmpty())
                response += "Content-Encoding: " + resource.contentEncoding + "\r\n";
            // The end of the body is marked by chunks, by a length or, when close-delimited, by
            // the closing connection alone.
            if (chunked)
                response += "Transfer-Encoding: chunked\r\n";
            else if (!resource.closeDelimited)
                response += "Content-Length: " + QByteArray::number(announcedLength) + "\r\n";
            response += "Connection: close\r\n\r\n";
            response += body;
            // Closing after the last byte leaves a shortened body incomplete, which
            // the client sees as a dropped connection.
            if (request.method == "GET" && resource.answerDelayMs > 0) {
                // The socket is the timer's context, so the delayed answer is discarded if the
                // client has gone and the socket is deleted.
                QTimer::singleShot(resource.answerDelayMs, socket,
                    [socket, response, stall] { sendAsItDrains(socket, response, !stall); });
                return;
            }
            sendAsItDrains(socket, response, !stall);
        }

        std::shared_ptr<HttpsTestServer::State> m_state;
    };

} // namespace

HttpsTestServer::HttpsTestServer(const QSslCertificate& certificate, const QSslKey& key)
    : m_state(std::make_shared<State>())
{
    // Stored before the listener starts, because its thread reads both without the lock.
    m_state->certificate = certificate;
    m_state->key = key;
    m_thread = std::make_unique<LoopbackListenerThread>(
        QStringLiteral("HttpsTestServer"), new Listener(m_state), "test server cannot listen");
}

HttpsTestServer::~HttpsTestServer() = default;

QByteArray HttpsTestServer::Request::header(const QByteArray& name) const
{
    return testsupport::headerValue(headers, name);
}

quint16 HttpsTestServer::port() const { return m_thread->port(); }

QUrl HttpsTestServer::url(const QString& pathAndQuery) const
{
    return testsupport::loopbackHttpsUrl(port(), pathAndQuery);
}

// Resets only the status and the redirect. Other scripts of the path, such as drops, stalls or
// failures, stay in force.
void HttpsTestServer::setResource(const QString& path, const QByteArray& body)
{
    QMutexLocker lock(&m_state->mutex);
    Resource& resource = m_state->resources[path];
    resource.body = body;
    resource.status = 200;
    resource.location.clear();
}

// Any status but 200 is sent with an empty body. The stored body is kept, and setting 200 serves
// it again. Like the other setters here, this creates the entry for an unknown path.
void HttpsTestServer::setStatus(const QString& path, int status)
{
    QMutexLocker lock(&m_state->mutex);
    Resource& resource = m_state->resources[path];
    resource.status = status;
    resource.location.clear();
}

// Applies to the next GETs and HEADs only, after which the normal answer returns: with 2 and 500,
// two requests get 500 and the third gets the body. A negative count is taken as 0.
void HttpsTestServer::failNext(const QString& path, int times, int status)
{
    QMutexLocker lock(&m_state->mutex);
    Resource& resource = m_state->resources[path];
    resource.failures = qMax(0, times);
    resource.failStatus = status;
}

void HttpsTestServer::setPostStatus(const QString& path, int status)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->resources[path].postStatus = status;
    // Cleared so that the body of an earlier setPostReply() is not sent with the new status. A
    // status of 0 makes POSTs get 404 again.
    m_state->resources[path].postBody.clear();
}

void HttpsTestServer::setPostReply(const QString& path, int status, const QByteArray& body)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->resources[path].postStatus = status;
    m_state->resources[path].postBody = body;
}

// An empty location ends the redirect, and the path's status and body apply again.
void HttpsTestServer::setRedirect(const QString& path, const QString& location)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->resources[path].location = location;
}

// Holds for all paths, unlike the scripts kept per resource.
void HttpsTestServer::setIgnoreRange(bool ignore)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->ignoreRange = ignore;
}

// The next GETs announce the full length but close after this many bytes of the body. Header bytes
// are not counted.
void HttpsTestServer::dropConnections(const QString& path, int times, qint64 bytes)
{
    QMutexLocker lock(&m_state->mutex);
    Resource& resource = m_state->resources[path];
    resource.drops = times;
    resource.dropAfter = bytes;
}

// Unlike setStatus(), this sends the body along with the status, always whole: a Range header has
// no effect on it.
void HttpsTestServer::setBodyStatus(const QString& path, int status)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->resources[path].bodyStatus = status;
}

// With 0 a GET gets the headers and then silence. A negative value ends the stall.
void HttpsTestServer::stallAfter(const QString& path, qint64 bytes)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->resources[path].stallAfter = bytes;
}

void HttpsTestServer::setCloseDelimited(const QString& path, bool closeDelimited)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->resources[path].closeDelimited = closeDelimited;
}

void HttpsTestServer::setContentEncoding(const QString& path, const QByteArray& encoding)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->resources[path].contentEncoding = encoding;
}

void HttpsTestServer::setChunkedFraming(const QString& path, const QByteArray& framing)
{
    QMutexLocker lock(&m_state->mutex);
    // answer() treats null as not scripted, so a null argument becomes an empty array: the
    // response then announces chunks and sends none.
    m_state->resources[path].chunkedFraming = framing.isNull() ? QByteArray("") : framing;
}

void HttpsTestServer::delayAnswers(const QString& path, int milliseconds)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->resources[path].answerDelayMs = std::max(0, milliseconds);
}

// Stays in force for the path: setResource() and setStatus() do not lift it.
void HttpsTestServer::setNoAnswer(const QString& path)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->resources[path].noAnswer = true;
}

QList<HttpsTestServer::Request> HttpsTestServer::requests() const
{
    // A list of the caller's own, filled under the lock: one that shared the
    // server's would be let go on the caller's thread while the server's thread,
    // once it holds the only reference, appends to it in place (Qt's implicit
    // sharing checks that with a relaxed load, which orders nothing).
    QMutexLocker lock(&m_state->mutex);
    QList<Request> copy;
    copy.reserve(m_state->requests.size());
    for (const Request& request : std::as_const(m_state->requests))
        copy.append(request);
    return copy;
}

// Includes connections that never delivered a complete request, so it can exceed the number of
// recorded requests.
int HttpsTestServer::connectionCount() const
{
    QMutexLocker lock(&m_state->mutex);
    return m_state->connections;
}

// Both must match exactly, including case. The path is compared in its encoded form and without
// the query.
int HttpsTestServer::requestCount(const QByteArray& method, const QString& path) const
{
    QMutexLocker lock(&m_state->mutex);
    int count = 0;
    for (const Request& request : m_state->requests) {
        if (request.method == method && request.path == path)
            ++count;
    }
    return count;
}

} // namespace testsupport
