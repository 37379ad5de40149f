/*
 * Receives HTTPS uploads on loopback and records what each one carried. Listener gives every
 * accepted socket a Connection, which collects the request head, feeds the body through a
 * streaming multipart parser and sends its reply when enough body has arrived. State is shared by
 * the receiver, the listener and the connections; its mutex guards the settings, the uploads and
 * the counters, while parser state belongs to one Connection and needs no lock. Reply, capture
 * limit and read rate are copied when a connection is accepted, so changing them affects later
 * connections only.
 */
#include "upload_receiver.h"

#include "loopback_listener_thread.h"

#include <QCryptographicHash>
#include <QHostAddress>
#include <QMutex>
#include <QMutexLocker>
#include <QSslSocket>
#include <QTcpServer>
#include <QThread>
#include <QTimer>
#include <functional>
#include <stdexcept>

namespace testsupport {

// Held by shared pointers, so it lasts until the receiver and the last connection have let go. The
// certificate and key are set before the listener exists and read without the lock; the members
// after the mutex are used under it.
struct UploadReceiver::State {
    QSslCertificate certificate;
    QSslKey key;
    mutable QMutex mutex;
    Reply reply = UploadReceiver::status(201);
    qint64 captureLimit = 1 << 20;
    qint64 readRate = 0;
    // Entries are appended and never removed, so the index a Connection keeps stays valid while
    // others add theirs.
    QList<Upload> uploads;
    int connections = 0;
    int closed = 0;
    std::function<std::optional<UploadReceiver::Reply>(const UploadReceiver::Upload&)> answered;
};

namespace {

    // Bounds the request head and the headers of each part, so that input without a blank line
    // cannot pile up.
    constexpr qsizetype maxHeadBytes = 64 * 1024;

    QByteArray reasonPhrase(int status)
    {
        switch (status) {
        case 100:
            return "Continue";
        case 200:
            return "OK";
        case 201:
            return "Created";
        case 302:
            return "Found";
        case 400:
            return "Bad Request";
        case 413:
            return "Payload Too Large";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
        }
    }

    // The value of |parameter| in a header value such as `multipart/form-data; boundary=x`
    // or `form-data; name="x"`; null without it.
    QByteArray headerParameter(const QByteArray& value, const QByteArray& parameter)
    {
        for (const QByteArray& piece : value.split(';')) {
            const QByteArray item = piece.trimmed();
            const qsizetype equals = item.indexOf('=');
            // Pieces without a name before an equals sign, such as `form-data`, are passed over.
            // Only the header's side is lowered, so |parameter| must be given in lower case.
            if (equals <= 0 || item.left(equals).trimmed().toLower() != parameter)
                continue;
            QByteArray result = item.mid(equals + 1).trimmed();
            if (result.size() >= 2 && result.startsWith('"') && result.endsWith('"'))
                result = result.mid(1, result.size() - 2);
            return result;
        }
        return QByteArray();
    }

    // One connection: the head, then the multipart body read as it streams in.
    class Connection : public QObject {
    public:
        // The socket is the parent, so the Connection goes away with it.
        Connection(QSslSocket* socket, std::shared_ptr<UploadReceiver::State> state)
            : QObject(socket)
            , m_socket(socket)
            , m_state(std::move(state))
        {
            {
                QMutexLocker lock(&m_state->mutex);
                m_reply = m_state->reply;
                m_captureLimit = m_state->captureLimit;
                m_readRate = m_state->readRate;
            }
            if (m_readRate <= 0) {
                connect(m_socket, &QSslSocket::readyRead, this, [this] { readAvailable(); });
                return;
            }
            // A slow reader: a small read buffer leaves the rest to the network,
            // and a timer takes a share of the rate every tick.
            m_socket->setReadBufferSize(qMax<qint64>(4096, m_readRate / 10));
            // The kernel's buffer is limited as well, otherwise it could take in much of an upload
            // at full speed whatever the rate.
            m_socket->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 64 * 1024);
            auto* timer = new QTimer(this);
            connect(timer, &QTimer::timeout, this, [this] { readAvailable(); });
            timer->start(readTick);
        }

    private:
        enum class Phase { Head, Body };
        enum class Part { Preamble, Headers, Content, AfterDelimiter, Done };

        static constexpr int readTick = 20;

        void readAvailable()
        {
            // At 100000 bytes per second a 20 ms tick takes 2000 bytes. The minimum of 1 keeps low
            // rates moving: at 30 the share would round down to 0.
            const QByteArray bytes
                = m_readRate > 0 ? m_socket->read(qMax<qint64>(1, m_readRate * readTick / 1000)) : m_socket->readAll();
            if (bytes.isEmpty())
                return;
            if (m_phase == Phase::Head) {
                m_head += bytes;
                // The search covers everything gathered so far, because the blank line may arrive
                // split over two reads.
                const qsizetype end = m_head.indexOf("\r\n\r\n");
                if (end < 0) {
                    if (m_head.size() > maxHeadBytes)
                        m_socket->abort();
                    return;
                }
                // Bytes after the blank line already belong to the body and are saved before the
                // head is cut.
                const QByteArray body = m_head.mid(end + 4);
                m_head.truncate(end + 4);
                // Has to run before consumeBody, which uses the index, the delimiter and the
                // content length set here. consumeBody is called even with no bytes at hand, so a
                // request without a body still gets its answer.
                startUpload();
                m_phase = Phase::Body;
                consumeBody(body);
            } else {
                consumeBody(bytes);
            }
        }

        void startUpload()
        {
            UploadReceiver::Upload upload;
            upload.head = m_head;
            // The closing blank line is cut off first; splitting at the line feed leaves a
            // carriage return that trimmed() removes.
            const QList<QByteArray> lines = m_head.left(m_head.size() - 4).split('\n');
            const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
            upload.method = requestLine.value(0);
            upload.target = requestLine.value(1);
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const QByteArray line = lines[i].trimmed();
                const qsizetype colon = line.indexOf(':');
                if (colon > 0)
                    upload.headers.append({ line.left(colon).trimmed(), line.mid(colon + 1).trimmed() });
            }
            upload.boundary = headerParameter(upload.header("content-type"), "boundary");
            // A missing or unreadable length becomes 0, so the body counts as ended at once.
            m_contentLength = upload.header("content-length").toLongLong();
            m_delimiter = "\r\n--" + upload.boundary;
            // The first boundary has no line break before it; one is put in front
            // so that every delimiter looks the same.
            m_pending = "\r\n";
            // Index and entry are taken under one lock, so that they belong together.
            QMutexLocker lock(&m_state->mutex);
            m_index = m_state->uploads.size();
            m_state->uploads.append(upload);
        }

        // Runs for each piece of body: the parser goes first, working on this connection's members
        // alone, then the results are published under the lock, and last comes the decision to
        // answer or close.
        void consumeBody(const QByteArray& bytes)
        {
            m_bodyBytes += bytes.size();
            m_pending += bytes;
            parseParts();
            {
                QMutexLocker lock(&m_state->mutex);
                UploadReceiver::Upload& upload = m_state->uploads[m_index];
                upload.bodyBytes = m_bodyBytes;
                // With a limit of 10 and 8 bytes captured, a piece of 5 adds only 2, while
                // bodyBytes still counts all 13.
                const qint64 room = m_captureLimit - upload.capturedBody.size();
                if (room > 0)
                    upload.capturedBody += bytes.left(room);
                upload.fields = m_fields;
                upload.fileHeaders = m_fileHeaders;
                upload.fileSize = m_fileSize;
                upload.fileSha256 = m_fileSha256;
                // Complete means that the closing delimiter was seen, not that the content length
                // was reached.
                upload.complete = m_part == Part::Done;
                upload.malformed = m_malformed;
            }
            const bool ended = m_bodyBytes >= m_contentLength;
            // A negative afterBodyBytes waits for the whole body; 0 answers right after the head;
            // 1000 answers with the piece that brings the count to 1000 or more, even if the rest
            // is still on its way.
            const bool due = m_reply.afterBodyBytes < 0 ? ended : m_bodyBytes >= m_reply.afterBodyBytes;
            if (due && !m_answered)
                answer();
            // Set by answer() when the reply asked to drain the body first; this is where that
            // delayed close takes place.
            if (ended && m_closeWhenEnded) {
                m_closeWhenEnded = false;
                m_socket->disconnectFromHost();
            }
        }

        // A state machine over m_pending: Preamble, AfterDelimiter, then Headers, Content and
        // AfterDelimiter for each part, until Done. Returning means that more bytes are needed;
        // what is left in m_pending is looked at again with the next piece, so a delimiter or
        // header may be split anywhere.
        void parseParts()
        {
            while (!m_malformed && m_part != Part::Done) {
                if (m_part == Part::Preamble || m_part == Part::Content) {
                    const qsizetype at = m_pending.indexOf(m_delimiter);
                    if (at < 0) {
                        // Keep what could be the start of a delimiter.
                        const qsizetype safe = m_pending.size() - (m_delimiter.size() - 1);
                        // For the boundary "x" the delimiter has 5 bytes: of 12 pending bytes 8
                        // are passed on and 4 stay, as they may be the beginning of a delimiter.
                        if (safe > 0) {
                            takeContent(m_pending.left(safe));
                            m_pending.remove(0, safe);
                        }
                        return;
                    }
                    takeContent(m_pending.left(at));
                    m_pending.remove(0, at + m_delimiter.size());
                    // Must come before the phase changes, because endPart acts only while m_part
                    // is still Content.
                    endPart();
                    m_part = Part::AfterDelimiter;
                } else if (m_part == Part::AfterDelimiter) {
                    // The two bytes after a delimiter decide: "--" ends the body, a line break
                    // starts the next part's headers, and anything else marks the upload malformed
                    // and stops the parser.
                    if (m_pending.size() < 2)
                        return;
                    const QByteArray next = m_pending.left(2);
                    m_pending.remove(0, 2);
                    if (next == "--")
                        m_part = Part::Done;
                    else if (next == "\r\n")
                        m_part = Part::Headers;
                    else
                        m_malformed = true;
                } else {
                    const qsizetype end = m_pending.indexOf("\r\n\r\n");
                    if (end < 0) {
                        if (m_pending.size() > maxHeadBytes)
                            m_malformed = true;
                        return;
                    }
                    startPart(m_pending.left(end));
                    m_pending.remove(0, end + 4);
                    m_part = Part::Content;
                }
            }
        }

        void startPart(const QByteArray& headers)
        {
            m_partIsFile = false;
            m_fieldName.clear();
            m_fieldValue.clear();
            for (const QByteArray& line : headers.split('\n')) {
                const qsizetype colon = line.indexOf(':');
                if (colon <= 0 || line.left(colon).trimmed().toLower() != "content-disposition")
                    continue;
                const QByteArray value = line.mid(colon + 1).trimmed();
                m_fieldName = headerParameter(value, "name");
                // Either form of the file name, plain or extended, makes the part a file; its
                // content is then hashed instead of stored.
                m_partIsFile
                    = !headerParameter(value, "filename").isNull() || !headerParameter(value, "filename*").isNull();
            }
            if (m_partIsFile) {
                // Starting afresh here means that with several files in one upload the recorded
                // headers, size and digest are those of the last.
                m_fileHeaders = headers;
                m_fileSize = 0;
                m_fileHash.reset();
            }
        }

        // Bytes before the first delimiter are dropped. File content is only counted and hashed,
        // so large files take no memory here, whereas a field's value is kept whole.
        void takeContent(const QByteArray& bytes)
        {
            if (m_part != Part::Content)
                return;
            if (m_partIsFile) {
                m_fileSize += bytes.size();
                m_fileHash.addData(bytes);
            } else {
                m_fieldValue += bytes;
            }
        }

        void endPart()
        {
            if (m_part != Part::Content)
                return;
            // The digest and a field are recorded only once the delimiter behind them has been
            // seen, so a part that was cut off adds neither.
            if (m_partIsFile)
                m_fileSha256 = m_fileHash.result().toHex();
            else
                m_fields.append({ m_fieldName, m_fieldValue });
        }

        // Called once per connection, guarded by m_answered. It marks the upload answered, lets
        // the callback replace the reply, writes it and settles how the connection ends.
        void answer()
        {
            m_answered = true;
            std::function<std::optional<UploadReceiver::Reply>(const UploadReceiver::Upload&)> callback;
            UploadReceiver::Upload copy;
            {
                QMutexLocker lock(&m_state->mutex);
                UploadReceiver::Upload& upload = m_state->uploads[m_index];
                upload.answered = true;
                callback = m_state->answered;
                // The callback is copied out and called after the lock is released, so it may
                // itself call the receiver's methods, which take the same mutex.
                if (callback) {
                    copy = upload;
                    // A deep copy, because the stored body may still grow while the callback's
                    // copy is in use.
                    copy.capturedBody = QByteArray(upload.capturedBody.constData(), upload.capturedBody.size());
                }
            }
            // Before the answer goes out: what the callback does is there once the client hears of it.
            if (callback) {
                // Without a value the reply taken when the connection was accepted stays in force.
                if (const auto replaced = callback(copy))
                    m_reply = *replaced;
            }
            // A reply without bytes sends nothing: the client sees silence, or just a close.
            if (!m_reply.bytes.isEmpty())
                m_socket->write(m_reply.bytes);
            if (!m_reply.close)
                return;
            // Closing with body bytes still unread can make TCP reset the connection, and the
            // client may then lose the answer. Draining puts the close off until the content
            // length is reached.
            if (m_reply.drainBeforeClose && m_bodyBytes < m_contentLength)
                m_closeWhenEnded = true;
            else
                m_socket->disconnectFromHost();
        }

        QSslSocket* m_socket;
        std::shared_ptr<UploadReceiver::State> m_state;
        UploadReceiver::Reply m_reply;
        qint64 m_captureLimit = 0;
        qint64 m_readRate = 0;

        Phase m_phase = Phase::Head;
        QByteArray m_head;
        // Stays -1 until startUpload has added the entry; consumeBody runs only after that.
        qsizetype m_index = -1;
        qint64 m_contentLength = 0;
        qint64 m_bodyBytes = 0;
        bool m_answered = false;
        bool m_closeWhenEnded = false;

        Part m_part = Part::Preamble;
        QByteArray m_delimiter;
        QByteArray m_pending;
        bool m_malformed = false;
        bool m_partIsFile = false;
        QByteArray m_fieldName;
        QByteArray m_fieldValue;
        QList<QPair<QByteArray, QByteArray>> m_fields;
        QByteArray m_fileHeaders;
        qint64 m_fileSize = 0;
        QCryptographicHash m_fileHash { QCryptographicHash::Sha256 };
        QByteArray m_fileSha256;
    };

    class Listener : public QTcpServer {
    public:
        explicit Listener(std::shared_ptr<UploadReceiver::State> state)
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
            {
                QMutexLocker lock(&m_state->mutex);
                ++m_state->connections;
            }
            socket->setLocalCertificate(m_state->certificate);
            socket->setPrivateKey(m_state->key);
            socket->setPeerVerifyMode(QSslSocket::VerifyNone);
            // Created before encryption starts, so that its reading is set up when the first bytes
            // arrive. The socket owns it.
            new Connection(socket, m_state);
            // Both signals below may report the same ending, each with its own copy of the lambda,
            // so the flag is shared between them and the close is counted once. An error that
            // leaves the socket connected is not counted.
            auto closed = std::make_shared<bool>(false);
            auto finish = [this, socket, closed] {
                if (*closed || socket->state() != QAbstractSocket::UnconnectedState)
                    return;
                *closed = true;
                {
                    QMutexLocker lock(&m_state->mutex);
                    ++m_state->closed;
                }
                socket->deleteLater();
            };
            connect(socket, &QSslSocket::disconnected, socket, finish);
            // A client that refuses the handshake or aborts leaves with an error.
            connect(socket, &QSslSocket::errorOccurred, socket, finish);
            socket->startServerEncryption();
        }

    private:
        std::shared_ptr<UploadReceiver::State> m_state;
    };

} // namespace

UploadReceiver::Reply UploadReceiver::status(int status)
{
    Reply reply;
    // For 201 the first line reads "HTTP/1.1 201 Created". The zero length tells the client that
    // no body follows.
    reply.bytes = "HTTP/1.1 " + QByteArray::number(status) + " " + reasonPhrase(status)
        + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    return reply;
}

UploadReceiver::UploadReceiver(const QSslCertificate& certificate, const QSslKey& key)
    : m_state(std::make_shared<State>())
{
    m_state->certificate = certificate;
    m_state->key = key;
    // Comes after the certificate and key are stored, since connections read them without the
    // lock.
    m_thread = std::make_unique<LoopbackListenerThread>(
        QStringLiteral("UploadReceiver"), new Listener(m_state), "upload receiver cannot listen");
}

UploadReceiver::~UploadReceiver() = default;

QByteArray UploadReceiver::Upload::header(const QByteArray& name) const
{
    return testsupport::headerValue(headers, name);
}

quint16 UploadReceiver::port() const { return m_thread->port(); }

QUrl UploadReceiver::url(const QString& pathAndQuery) const
{
    return testsupport::loopbackHttpsUrl(port(), pathAndQuery);
}

void UploadReceiver::setReply(const Reply& reply)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->reply = reply;
}

void UploadReceiver::setCaptureLimit(qint64 bytes)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->captureLimit = bytes;
}

// Looked up when a connection answers, so unlike the reply it also reaches open connections that
// have not answered yet. It runs within the connection's own handling, which goes on only when it
// returns.
void UploadReceiver::setAnsweredCallback(std::function<std::optional<Reply>(const Upload&)> callback)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->answered = std::move(callback);
}

// Zero or less means no limit.
void UploadReceiver::setReadRate(qint64 bytesPerSecond)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->readRate = bytesPerSecond;
}

// Uploads still under way are included with what has been parsed so far; the lock keeps the fields
// of each one consistent.
QList<UploadReceiver::Upload> UploadReceiver::uploads() const
{
    QMutexLocker lock(&m_state->mutex);
    // Copies that share nothing the receiving thread changes in place (the
    // list's entries, the captured body): Qt finds a value no longer shared by
    // a relaxed count, which orders nothing after the caller's last read of
    // its copy, so a shared copy would race with the next change.
    QList<Upload> copies;
    copies.reserve(m_state->uploads.size());
    for (const Upload& upload : std::as_const(m_state->uploads)) {
        Upload copy = upload;
        copy.capturedBody = QByteArray(upload.capturedBody.constData(), upload.capturedBody.size());
        copies.append(copy);
    }
    return copies;
}

// Counts accepted connections before their TLS handshake, so a client that refuses the certificate
// is included.
int UploadReceiver::connectionCount() const
{
    QMutexLocker lock(&m_state->mutex);
    return m_state->connections;
}

// Reaches connectionCount() once every accepted connection has ended, by a normal close or by an
// error.
int UploadReceiver::closedCount() const
{
    QMutexLocker lock(&m_state->mutex);
    return m_state->closed;
}

} // namespace testsupport
