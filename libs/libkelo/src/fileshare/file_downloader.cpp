/*
 * Downloads one address with an HTTP/1.1 GET over a TLS socket and reads the answer's framing
 * itself. The path is handshake, pin check, request, head, then body pieces announced by
 * readyRead. Body bytes leave the socket when the caller calls readAll or the connection ends, so
 * a slow reader lets the socket's limited buffer fill and holds the server back. Good and bad
 * endings alike pass through postReport, which sets reportPosted; onReadyRead and deliver test
 * that flag again after emitting, since a slot may have aborted the download.
 */
#include "fileshare/file_downloader.h"

#include "cert_pinning.h"
#include "flog.h"

#include <QSslSocket>
#include <QTimer>
#include <algorithm>
#include <utility>

namespace {

// The address as a log field: scheme, host and path, never a query that may carry a signature.
QUrl loggableUrl(const QUrl& url) { return url.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment); }

// The longest chunk-size or trailer line taken.
constexpr qsizetype maxChunkLineBytes = 1024;

// The body is handed on in pieces of about this size (each is written and
// hashed on its own: a piece per TLS record would cost a write and a hand-over
// per 16 KiB), and what is less waits at most a moment for more.
constexpr qint64 deliveryBytes = 256 * 1024;
constexpr std::chrono::milliseconds deliveryDelay { 2 };

} // namespace

class FileDownloader::Impl {
public:
    // What decodeChunks expects next: Size is the line with the hex length, DataEnd the CRLF
    // behind the data, Trailer the lines after the zero chunk up to an empty one.
    enum class Chunk { Size, Data, DataEnd, Trailer, Done };

    explicit Impl(FileDownloader* owner)
        : owner(owner)
    {
    }

    void onEncrypted();
    void onReadyRead();
    // Hands what waits on to the caller.
    void deliver();
    void onSocketError(QAbstractSocket::SocketError socketError);
    void onSocketStateChanged(QAbstractSocket::SocketState state);
    // Reads the answer's head from the socket; false while it is incomplete or once it failed.
    bool readHead();
    bool parseHead(const QByteArray& text);
    // Moves what the socket holds of the body into |body|.
    void pull();
    void take(QByteArray data);
    // Decodes the chunk framing of |raw| into |body|; false on a framing error.
    bool decodeChunks();
    bool bodyComplete() const;
    // Ends a complete download: the connection is dropped, its bytes are all taken.
    void checkComplete();
    // Stores |reason| unless an error came first and drops the connection.
    void fail(FileDownloaderError::Enum reason, const QString& text);
    // errorOccurred when there is an error, then finished; once, from the event loop.
    void postReport();
    void report();

    FileDownloader* owner;
    QUrl url;
    QSslSocket socket;
    QTimer idleTimer;
    QTimer deliveryTimer;
    // Mirrors the socket's limit; onReadyRead derives its piece size from it.
    qint64 readBufferSize = defaultReadBufferSize;
    // The head while it arrives, then the bytes after it not yet decoded.
    QByteArray head;
    // For a chunked answer this keeps framing that is still incomplete between calls, such as half
    // a size line.
    QByteArray raw;
    // Decoded bytes that readAll has not handed out yet.
    QByteArray body;
    bool headDone = false;
    bool chunked = false;
    int status = 0;
    // -1 when the head gives no length or the body is chunked.
    qint64 contentLength = -1;
    QByteArray contentEncoding;
    Chunk chunk = Chunk::Size;
    qint64 chunkLeft = 0;
    // Body bytes moved out of the socket so far.
    qint64 received = 0;
    bool complete = false;
    FileDownloaderError::Enum error = FileDownloaderError::NoError;
    QString errorText;
    // Set when the report is queued, while |reported| is set when it runs. In between, isRunning()
    // is already false but finished is still to come.
    bool reportPosted = false;
    bool reported = false;
};

void FileDownloader::Impl::onEncrypted()
{
    idleTimer.start();
    // Checked before the request is written, so a server whose key is not pinned learns neither
    // path nor query.
    if (!checkCertificatePinning(socket.peerCertificate())) {
        FLOG_ERROR << "certificate pin check failed" << flog::makeField("serverName", url.host(QUrl::FullyDecoded));
        fail(FileDownloaderError::CertificateValidationFailed, QStringLiteral("the server's key is not pinned"));
        return;
    }
    emit owner->encrypted();
    QByteArray target = url.path(QUrl::FullyEncoded).toUtf8();
    if (target.isEmpty())
        target = "/";
    if (url.hasQuery())
        target += '?' + url.query(QUrl::FullyEncoded).toUtf8();
    QByteArray host = url.host(QUrl::FullyEncoded).toUtf8();
    // QUrl gives an IPv6 host without the brackets that the Host field needs.
    if (host.contains(':'))
        host = '[' + host + ']';
    // The default port is left out; port 8443 appends ":8443".
    if (url.port() >= 1 && url.port() != 443)
        host += ':' + QByteArray::number(url.port());
    // "identity" asks for the bytes without compression. "Connection: close" makes the end of the
    // connection mark the end of a body that has no length.
    socket.write("GET " + target + " HTTP/1.1\r\nHost: " + host
        + "\r\nAccept-Encoding: identity\r\nConnection: close\r\n\r\n");
}

bool FileDownloader::Impl::parseHead(const QByteArray& text)
{
    // Splitting at the line feed leaves a carriage return on the lines, which trimmed() takes off.
    const QList<QByteArray> lines = text.split('\n');
    const QByteArray statusLine = lines.value(0).trimmed();
    // "HTTP/1.1 200 OK"
    if (!statusLine.startsWith("HTTP/1.") || statusLine.size() < 12 || statusLine[8] != ' ')
        return false;
    bool ok = false;
    // In "HTTP/1.1 200" index 8 is the space and 9 to 11 hold the status, hence the minimum of 12
    // characters.
    status = statusLine.mid(9, 3).toInt(&ok);
    if (!ok || status < 100 || status > 999)
        return false;
    // Reset, because an interim answer parsed earlier may have filled these.
    contentLength = -1;
    chunked = false;
    contentEncoding.clear();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        if (line.isEmpty())
            continue;
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            return false;
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "content-length") {
            // toLongLong would accept a sign, so the digits are checked separately. A number too
            // large for qint64 clears |ok|.
            const bool digits = !value.isEmpty()
                && std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
            const qint64 length = value.toLongLong(&ok);
            // A repeated length is accepted if it is the same; 10 followed by 20 is refused, as
            // the end of the body would be ambiguous.
            if (!digits || !ok || (contentLength >= 0 && contentLength != length))
                return false;
            contentLength = length;
        } else if (name == "transfer-encoding") {
            // Only chunked framing is read; any other coding would need decoding.
            if (value.toLower() != "chunked")
                return false;
            chunked = true;
        } else if (name == "content-encoding") {
            contentEncoding = value.toLower();
        }
    }
    // A chunked body's length is its framing's.
    if (chunked)
        contentLength = -1;
    return true;
}

bool FileDownloader::Impl::readHead()
{
    // Capped so that a head of maxHeadBytes and its closing blank line fit; what is not read stays
    // in the socket.
    head += socket.read(maxHeadBytes + 4 - head.size());
    for (;;) {
        const qsizetype end = head.indexOf("\r\n\r\n");
        if (end < 0) {
            if (head.size() > maxHeadBytes) {
                fail(FileDownloaderError::InvalidResponse, QStringLiteral("the answer's head is too long"));
                return false;
            }
            // More of the head than the read above took may wait in the socket.
            if (socket.bytesAvailable() > 0 && head.size() <= maxHeadBytes) {
                head += socket.read(maxHeadBytes + 4 - head.size());
                continue;
            }
            // Still incomplete: |head| keeps what came, and the next readyRead goes on from there.
            return false;
        }
        if (!parseHead(head.left(end))) {
            fail(FileDownloaderError::InvalidResponse, QStringLiteral("the answer's head cannot be read"));
            return false;
        }
        raw = head.mid(end + 4);
        head.clear();
        // An interim answer (100 Continue and the like) precedes the real one.
        if (status >= 100 && status < 200) {
            // What follows the interim answer is the start of the next head. It is examined at
            // once, as no further readyRead need come for bytes already read.
            head = std::exchange(raw, QByteArray());
            continue;
        }
        headDone = true;
        return true;
    }
}

void FileDownloader::Impl::take(QByteArray data)
{
    // Cuts what exceeds the announced length: with a length of 100 and 90 received, 30 more bytes
    // give 10.
    if (contentLength >= 0)
        data.truncate(qsizetype(std::min<qint64>(data.size(), contentLength - received)));
    if (data.isEmpty())
        return;
    received += data.size();
    if (body.isEmpty())
        body = std::move(data);
    else
        body += data;
}

// Goes on where the last call stopped: |chunk| and |chunkLeft| carry the state, |raw| the bytes
// not yet used. A chunk of 5 bytes "hello" and the closing zero chunk pass through Size, Data,
// DataEnd, Size, Trailer and Done, and |body| gains "hello".
bool FileDownloader::Impl::decodeChunks()
{
    qsizetype at = 0;
    bool valid = true;
    while (valid && chunk != Chunk::Done) {
        if (chunk == Chunk::Size || chunk == Chunk::Trailer) {
            const qsizetype end = raw.indexOf("\r\n", at);
            if (end < 0) {
                // No line end yet: wait for more, unless the unfinished line is already over the
                // limit.
                valid = raw.size() - at <= maxChunkLineBytes;
                break;
            }
            QByteArray line = raw.mid(at, end - at);
            at = end + 2;
            if (chunk == Chunk::Trailer) {
                // Trailer fields are skipped; the empty line ends the body.
                if (line.isEmpty())
                    chunk = Chunk::Done;
                continue;
            }
            const qsizetype extension = line.indexOf(';');
            if (extension >= 0)
                line.truncate(extension);
            line = line.trimmed();
            bool ok = false;
            // Fifteen hex digits are 60 bits and fit a qint64; a longer text is refused. "1a;x"
            // was cut to "1a" above and gives 26.
            const qint64 size = line.size() <= 15 ? line.toLongLong(&ok, 16) : -1;
            // toLongLong takes signs, which a chunk size cannot have: "-0" would otherwise pass as
            // the final chunk.
            if (!ok || size < 0 || line.startsWith('-') || line.startsWith('+')) {
                valid = false;
                break;
            }
            chunkLeft = size;
            chunk = size == 0 ? Chunk::Trailer : Chunk::Data;
        } else if (chunk == Chunk::Data) {
            // A chunk may arrive in parts: with 1000 bytes left and 400 here, 400 are taken and
            // 600 stay due.
            const qint64 n = std::min<qint64>(chunkLeft, raw.size() - at);
            if (n <= 0)
                break;
            take(raw.mid(at, qsizetype(n)));
            at += qsizetype(n);
            chunkLeft -= n;
            if (chunkLeft == 0)
                chunk = Chunk::DataEnd;
        } else {
            // Both bytes of the CRLF must be there before it can be judged.
            if (raw.size() - at < 2)
                break;
            valid = raw[at] == '\r' && raw[at + 1] == '\n';
            at += 2;
            chunk = Chunk::Size;
        }
    }
    // Drops what was used up; an unfinished line or CRLF stays for the next call.
    raw.remove(0, at);
    return valid;
}

void FileDownloader::Impl::pull()
{
    if (!headDone)
        return;
    if (chunked) {
        raw += socket.readAll();
        // Bytes decoded before the error remain in |body| and can still be read.
        if (!decodeChunks())
            fail(FileDownloaderError::InvalidResponse, QStringLiteral("the answer's chunks cannot be read"));
        return;
    }
    if (!raw.isEmpty())
        take(std::exchange(raw, QByteArray()));
    qint64 wanted = socket.bytesAvailable();
    if (contentLength >= 0)
        wanted = std::min(wanted, contentLength - received);
    if (wanted > 0)
        take(socket.read(wanted));
}

bool FileDownloader::Impl::bodyComplete() const
{
    if (!headDone)
        return false;
    if (chunked)
        return chunk == Chunk::Done;
    // A body without a length is never complete by this test; it ends with the connection, in
    // onSocketStateChanged.
    return contentLength >= 0 && received >= contentLength;
}

void FileDownloader::Impl::checkComplete()
{
    if (complete || reportPosted || !bodyComplete())
        return;
    complete = true;
    idleTimer.stop();
    deliveryTimer.stop();
    // Disconnected before abort(), whose state change would otherwise run onSocketStateChanged in
    // the middle of this.
    QObject::disconnect(&socket, nullptr, owner, nullptr);
    socket.abort();
    postReport();
}

void FileDownloader::Impl::onReadyRead()
{
    idleTimer.start();
    if (reportPosted)
        return;
    if (!headDone) {
        if (!readHead())
            return;
        emit owner->headReceived();
        if (reportPosted)
            return;
        // A head announcing an empty body ends the download.
        if (!chunked && contentLength == 0) {
            // No readyRead is emitted for it, as there is nothing to read.
            checkComplete();
            return;
        }
    }
    const qint64 waiting = socket.bytesAvailable() + raw.size();
    const bool allThere = !chunked && contentLength >= 0 && received + waiting >= contentLength;
    // At most half the buffer, since a piece larger than the buffer could never gather: a buffer
    // of 64 KiB gives pieces of 32 KiB.
    const qint64 piece = readBufferSize > 0 ? std::min(deliveryBytes, readBufferSize / 2) : deliveryBytes;
    if (waiting < piece && !allThere) {
        // A running timer is left alone; restarting it at each arrival would put the delivery off
        // again and again.
        if (!deliveryTimer.isActive())
            deliveryTimer.start();
        return;
    }
    deliver();
}

void FileDownloader::Impl::deliver()
{
    deliveryTimer.stop();
    if (reportPosted || !headDone)
        return;
    // A slot is expected to call readAll here, which moves the bytes and raises |received|. If
    // none does, the progress below stands still and checkComplete finds the body unfinished.
    emit owner->readyRead();
    if (reportPosted)
        return;
    emit owner->downloadProgress(received, contentLength);
    checkComplete();
}

void FileDownloader::Impl::onSocketError(QAbstractSocket::SocketError socketError)
{
    // The server's close ends a body that runs to it; the state change judges.
    if (socketError == QAbstractSocket::RemoteHostClosedError)
        return;
    // Merely recorded, and the first error wins; the report is posted by the state change.
    if (error == FileDownloaderError::NoError) {
        error = FileDownloaderError::NetworkError;
        errorText = socket.errorString();
    }
}

void FileDownloader::Impl::onSocketStateChanged(QAbstractSocket::SocketState state)
{
    if (state != QAbstractSocket::UnconnectedState || reportPosted)
        return;
    // What the socket still holds is the body's end.
    pull();
    // Bad chunks may have made pull() fail, and then that error stands. What it took is announced
    // by no readyRead: the caller gets it from readAll when finished arrives.
    if (error == FileDownloaderError::NoError) {
        // With neither length nor chunks the close is the regular end; with a length of 100 and 60
        // received it is an interruption.
        const bool closeDelimited = headDone && !chunked && contentLength < 0;
        if (closeDelimited || bodyComplete()) {
            complete = true;
        } else {
            error = FileDownloaderError::ConnectionInterrupted;
            errorText = headDone ? QStringLiteral("the connection ended before the whole body arrived")
                                 : QStringLiteral("the connection ended before an answer arrived");
        }
    }
    postReport();
}

void FileDownloader::Impl::fail(FileDownloaderError::Enum reason, const QString& text)
{
    // Stored before abort(), which can enter onSocketStateChanged at once: finding no error, that
    // would record ConnectionInterrupted instead of |reason|.
    if (error == FileDownloaderError::NoError) {
        error = reason;
        errorText = text;
    }
    idleTimer.stop();
    deliveryTimer.stop();
    socket.abort();
    postReport();
}

void FileDownloader::Impl::postReport()
{
    if (reportPosted)
        return;
    reportPosted = true;
    idleTimer.stop();
    deliveryTimer.stop();
    // Queued, so the caller gets no final signals from inside its own abort() or readAll(). The
    // call is dropped if |owner| is destroyed first.
    QMetaObject::invokeMethod(
        owner, [this] { report(); }, Qt::QueuedConnection);
}

void FileDownloader::Impl::report()
{
    if (reported)
        return;
    reported = true;
    if (error != FileDownloaderError::NoError) {
        emit owner->errorOccurred(error);
    } else if (complete) {
        // With no known length the total becomes what arrived: 5000 of 5000, after earlier reports
        // with a total of -1.
        const qint64 total = contentLength >= 0 ? contentLength : received;
        emit owner->downloadProgress(received, total);
    }
    emit owner->finished();
}

FileDownloader::FileDownloader(const QUrl& url, std::chrono::milliseconds transferTimeout, QObject* parent)
    : QObject(parent)
    , d(std::make_unique<Impl>(this))
{
    d->url = url;
    d->socket.setReadBufferSize(defaultReadBufferSize);
    d->idleTimer.setSingleShot(true);
    d->idleTimer.setInterval(transferTimeout);
    d->deliveryTimer.setSingleShot(true);
    d->deliveryTimer.setInterval(deliveryDelay);
    connect(&d->deliveryTimer, &QTimer::timeout, this, [this] { d->deliver(); });
    connect(&d->socket, &QSslSocket::encrypted, this, [this] { d->onEncrypted(); });
    connect(&d->socket, &QSslSocket::readyRead, this, [this] { d->onReadyRead(); });
    connect(&d->socket, &QSslSocket::errorOccurred, this,
        [this](QAbstractSocket::SocketError socketError) { d->onSocketError(socketError); });
    connect(&d->socket, &QSslSocket::stateChanged, this,
        [this](QAbstractSocket::SocketState state) { d->onSocketStateChanged(state); });
    // Bytes written keep a slow start alive as much as bytes read.
    connect(&d->socket, &QSslSocket::encryptedBytesWritten, this, [this] {
        // Once the report is posted the timer has to stay stopped.
        if (!d->reportPosted)
            d->idleTimer.start();
    });
    connect(&d->idleTimer, &QTimer::timeout, this, [this] {
        FLOG_WARNING << "download stalled" << flog::makeField("obj", this)
                     << flog::makeField("idleMs", static_cast<qint64>(d->idleTimer.interval()));
        d->fail(FileDownloaderError::TimedOut, QStringLiteral("nothing moved for the transfer time-out"));
    });

    FLOG_DEBUG << "connecting to url" << flog::makeField("obj", this) << flog::makeField("url", loggableUrl(url));
    // Started before connecting, so the name lookup and the handshake count towards the time-out
    // too.
    d->idleTimer.start();
    d->socket.connectToHostEncrypted(url.host(QUrl::FullyDecoded), quint16(url.port() >= 1 ? url.port() : 443));
}

FileDownloader::~FileDownloader()
{
    // Nothing is reported any more: the handlers all run in this object's context.
    QObject::disconnect(&d->socket, nullptr, this, nullptr);
    QObject::disconnect(&d->idleTimer, nullptr, this, nullptr);
    QObject::disconnect(&d->deliveryTimer, nullptr, this, nullptr);
    d->socket.abort();
}

const QUrl& FileDownloader::url() const { return d->url; }

void FileDownloader::setReadBufferSize(qint64 bytes)
{
    // Zero means no limit, as in QAbstractSocket; the pieces are then deliveryBytes.
    d->readBufferSize = bytes;
    d->socket.setReadBufferSize(bytes);
}

void FileDownloader::abort() { d->fail(FileDownloaderError::Aborted, QStringLiteral("the download was aborted")); }

bool FileDownloader::isRunning() const { return !d->reportPosted; }

FileDownloaderError::Enum FileDownloader::error() const { return d->error; }

QString FileDownloader::errorString() const { return d->errorText; }

// The status is not judged by this class: a 404 is delivered and finishes like a 200, without an
// error, so the caller has to look at it. It is 0 until a status line is parsed.
int FileDownloader::httpStatus() const { return d->status; }

qint64 FileDownloader::contentLength() const { return d->contentLength; }

// In lower case, and empty when the head names none. The body is handed on as it came, without
// undoing this encoding.
QByteArray FileDownloader::contentEncoding() const { return d->contentEncoding; }

QSslCipher FileDownloader::sessionCipher() const { return d->socket.sessionCipher(); }

QByteArray FileDownloader::readAll()
{
    // After the end nothing more is pulled, but bytes left in |body| can still be fetched, once.
    if (!d->reportPosted)
        d->pull();
    return std::exchange(d->body, QByteArray());
}
