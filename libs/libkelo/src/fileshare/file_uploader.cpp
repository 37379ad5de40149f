#include "fileshare/file_uploader.h"

#include "cert_pinning.h"
#include "fileshare/upload_reply_status.h"
#include "flog.h"

#include <QRandomGenerator>
#include <QSslSocket>
#include <QTimer>
#include <algorithm>
#include <limits>

namespace {

// The most of the file one read takes, and the most waiting unwritten.
constexpr qint64 largestChunk = 1 << 20;
constexpr qint64 largestBacklog = 4 << 20;

const QByteArray boundaryPrefix = QByteArrayLiteral("----WebKitFormBoundary");

bool hasLineBreak(const QString& text) { return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n')); }

// The address as a log field: scheme, host and path, never a query that may carry a signature.
QUrl loggableUrl(const QUrl& url)
{
    return url.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
}

} // namespace

QByteArray drawMultipartBoundary(const QList<QByteArray>& texts, const std::function<quint32()>& nextNumber)
{
    for (;;) {
        const QByteArray boundary = boundaryPrefix + QByteArray::number(nextNumber(), 16);
        const bool occurs
            = std::any_of(texts.begin(), texts.end(), [&](const QByteArray& text) { return text.contains(boundary); });
        if (!occurs)
            return boundary;
    }
}

class FileUploader::Impl {
public:
    explicit Impl(FileUploader* owner)
        : owner(owner)
    {
    }

    void buildMultipartPreamble(const QMap<QString, QString>& formFields, const QByteArray& encodedName);
    void onEncrypted();
    // A tick of the send timer: the tick's share of the rate, then a chunk.
    void onSendTick();
    // More of the file while the tick's share and the room allow it.
    void sendNextChunk();
    // One chunk of it (or the closing boundary); false when nothing more may go now.
    bool sendChunk();
    void onBytesWritten(qint64 bytes);
    void onReadyRead();
    void onSocketStateChanged(QAbstractSocket::SocketState state);
    void onIdleTimeout();
    // Stores |reason| unless an error came first and drops the connection,
    // whose closing reports.
    void fail(FileUploaderError::Enum reason);
    // errorOccurred when there is an error, then finished; once.
    void report();
    // The same, from the event queue once construction has returned.
    void postReport();

    FileUploader* owner;
    std::shared_ptr<QFile> file;
    QSslSocket socket;
    QTimer sendTimer;
    QTimer idleTimer;
    QByteArray requestHead;
    QByteArray boundary;
    QByteArray preamble;
    QByteArray closingBoundary;
    qint64 rateLimit = 0;
    // What the current tick of the send timer may still add.
    qint64 tickBudget = 0;
    qint64 bytesSent = 0;
    qint64 bodyLength = 0;
    // The file's size when the request was built, and how much of it went out.
    qint64 fileSize = 0;
    qint64 fileBytesSent = 0;
    QByteArray replyBuffer;
    FileUploaderError::Enum error = FileUploaderError::NoError;
    int httpStatus = 0;
    bool statusLineRead = false;
    bool fileDone = false;
    bool closingWritten = false;
    bool aborted = false;
    bool constructing = true;
    bool reported = false;
};

void FileUploader::Impl::buildMultipartPreamble(const QMap<QString, QString>& formFields, const QByteArray& encodedName)
{
    preamble.clear();
    for (auto it = formFields.cbegin(); it != formFields.cend(); ++it) {
        preamble += "--" + boundary + "\r\n";
        preamble += "Content-Disposition: form-data; name=\"" + it.key().toUtf8();
        preamble += "\"\r\n\r\n";
        preamble += it.value().toUtf8() + "\r\n";
    }
    preamble += "--" + boundary + "\r\n";
    preamble += "Content-Disposition: form-data; name=\"file\"; filename*=utf-8''" + encodedName + "\r\n";
    preamble += "Content-Type: application/octet-stream\r\n\r\n";
}

void FileUploader::Impl::onEncrypted()
{
    idleTimer.start();
    if (!checkCertificatePinning(socket.peerCertificate())) {
        FLOG_ERROR << "certificate pin check failed" << flog::makeField("host", socket.peerName());
        fail(FileUploaderError::CertificateValidationFailed);
        return;
    }
    socket.write(requestHead);
    socket.write(preamble);
    sendTimer.start();
}

void FileUploader::Impl::sendNextChunk()
{
    // Between two events a fast link takes several chunks: the room is filled
    // now, not one chunk per event.
    while (sendChunk()) {
    }
}

bool FileUploader::Impl::sendChunk()
{
    if (fileDone) {
        if (!closingWritten) {
            socket.write(closingBoundary);
            closingWritten = true;
        }
        sendTimer.stop();
        return false;
    }
    // Content-Length promised the size measured at the start: no more is sent,
    // and less breaks the request.
    if (fileBytesSent >= fileSize) {
        fileDone = true;
        return true;
    }
    if (!file->isOpen()) {
        fail(FileUploaderError::ConnectionInterrupted);
        return false;
    }
    // What waits unwritten: the bytes not yet encrypted and the encrypted ones
    // the network has not taken (the socket counts the first as written). At
    // most two seconds' worth, and never more than a few chunks: a fast link
    // takes the next chunk when the network has taken the last.
    const qint64 backlog = rateLimit > largestBacklog / 2 ? largestBacklog : 2 * rateLimit;
    const qint64 room = backlog - socket.bytesToWrite() - socket.encryptedBytesToWrite();
    if (room <= 0)
        return false;
    const qint64 chunk = std::min({ tickBudget, room, largestChunk, fileSize - fileBytesSent });
    if (chunk <= 0)
        return false;
    const QByteArray data = file->read(chunk);
    if (data.isEmpty()) {
        FLOG_WARNING << "upload file ended early" << flog::makeField("obj", owner)
                     << flog::makeField("sent", fileBytesSent) << flog::makeField("expected", fileSize);
        fail(FileUploaderError::ConnectionInterrupted);
        return false;
    }
    fileBytesSent += data.size();
    tickBudget -= data.size();
    // A socket that takes nothing more (its connection is gone) ends the upload.
    if (socket.write(data) != data.size()) {
        fail(FileUploaderError::ConnectionInterrupted);
        return false;
    }
    return true;
}

void FileUploader::Impl::onSendTick()
{
    // The rate's share of one interval, without overflow for a limit set far
    // above any link.
    const qint64 interval = std::max<qint64>(1, sendTimer.interval());
    tickBudget = rateLimit > std::numeric_limits<qint64>::max() / interval ? std::numeric_limits<qint64>::max()
                                                                           : rateLimit * interval / 1000;
    sendNextChunk();
}

void FileUploader::Impl::onBytesWritten(qint64 bytes)
{
    idleTimer.start();
    bytesSent += bytes;
    emit owner->uploadProgress(bytesSent, bodyLength);
}

void FileUploader::Impl::onReadyRead()
{
    idleTimer.start();
    const QByteArray bytes = socket.readAll();
    if (statusLineRead)
        return;
    replyBuffer += bytes;
    const UploadReplyStatus reply = readUploadReplyStatus(replyBuffer);
    switch (reply.state) {
    case UploadReplyStatus::State::Incomplete:
        return;
    case UploadReplyStatus::State::Invalid:
        replyBuffer.clear();
        fail(FileUploaderError::ConnectionInterrupted);
        return;
    case UploadReplyStatus::State::Complete:
        break;
    }
    replyBuffer.clear();
    statusLineRead = true;
    if ((reply.status < 200 || reply.status > 299) && error == FileUploaderError::NoError) {
        error = FileUploaderError::HttpError;
        httpStatus = reply.status;
    }
}

void FileUploader::Impl::onSocketStateChanged(QAbstractSocket::SocketState state)
{
    FLOG_DEBUG << "socket state change" << flog::makeField("obj", owner) << flog::makeField("state", state);
    if (state != QAbstractSocket::UnconnectedState)
        return;
    if (constructing)
        postReport();
    else
        report();
}

void FileUploader::Impl::onIdleTimeout()
{
    FLOG_WARNING << "upload stalled" << flog::makeField("obj", owner)
                 << flog::makeField("idleMs", static_cast<qint64>(idleTimer.interval()));
    // A server that confirmed the upload and only keeps the connection open
    // has not lost anything.
    if (statusLineRead) {
        socket.abort();
        return;
    }
    fail(FileUploaderError::ConnectionInterrupted);
}

void FileUploader::Impl::fail(FileUploaderError::Enum reason)
{
    if (error == FileUploaderError::NoError)
        error = reason;
    sendTimer.stop();
    socket.abort();
}

void FileUploader::Impl::report()
{
    if (reported)
        return;
    reported = true;
    sendTimer.stop();
    idleTimer.stop();
    if (error == FileUploaderError::NoError) {
        if (aborted)
            error = FileUploaderError::Aborted;
        else if (!statusLineRead)
            error = FileUploaderError::ConnectionInterrupted;
    }
    if (error != FileUploaderError::NoError)
        emit owner->errorOccurred(error);
    emit owner->finished();
}

void FileUploader::Impl::postReport()
{
    QMetaObject::invokeMethod(
        owner, [this] { report(); }, Qt::QueuedConnection);
}

FileUploader::FileUploader(const QUrl& url, const FileSource& source, const QMap<QString, QString>& formFields,
    const QMap<QString, QString>& headers, qint64 rateLimit, QObject* parent)
    : QObject(parent)
    , d(std::make_unique<Impl>(this))
{
    d->rateLimit = rateLimit;
    d->file = source.file;
    d->constructing = false;
    if (!d->file || !d->file->isOpen()) {
        d->error = FileUploaderError::FileOpenFailed;
        d->postReport();
        return;
    }

    // Names and values go into the request as they stand: a line break would
    // end a header early, a quote would end a field's name.
    QString refused;
    for (auto it = headers.cbegin(); it != headers.cend() && refused.isEmpty(); ++it) {
        if (hasLineBreak(it.key()) || hasLineBreak(it.value()))
            refused = QStringLiteral("header");
    }
    for (auto it = formFields.cbegin(); it != formFields.cend() && refused.isEmpty(); ++it) {
        if (hasLineBreak(it.key()) || it.key().contains(QLatin1Char('"')))
            refused = QStringLiteral("field");
    }
    if (!refused.isEmpty()) {
        FLOG_ERROR << "upload request refused" << flog::makeField("obj", this) << flog::makeField("reason", refused);
        d->error = FileUploaderError::InvalidRequest;
        d->postReport();
        return;
    }

    const QByteArray fileName = source.fileName.toUtf8();
    const QByteArray encodedName = fileName.toPercentEncoding();
    QList<QByteArray> texts { fileName, encodedName };
    for (auto it = formFields.cbegin(); it != formFields.cend(); ++it)
        texts << it.key().toUtf8() << it.value().toUtf8();
    d->boundary = drawMultipartBoundary(texts, [] { return QRandomGenerator::global()->generate(); });
    d->buildMultipartPreamble(formFields, encodedName);
    d->closingBoundary = "\r\n--" + d->boundary + "--\r\n";
    d->fileSize = d->file->size();
    d->bodyLength = d->preamble.size() + d->fileSize + d->closingBoundary.size();

    QByteArray path = url.path(QUrl::FullyEncoded).toUtf8();
    if (path.isEmpty())
        path = "/";
    d->requestHead = "POST " + path + " HTTP/1.1\r\n";
    d->requestHead += "Host: " + url.host(QUrl::FullyDecoded).toUtf8() + "\r\n";
    for (auto it = headers.cbegin(); it != headers.cend(); ++it)
        d->requestHead += it.key().toUtf8() + ": " + it.value().toUtf8() + "\r\n";
    d->requestHead += "Content-Type: multipart/form-data; boundary=" + d->boundary + "\r\n";
    d->requestHead += "Content-Length: " + QByteArray::number(d->bodyLength) + "\r\n";
    d->requestHead += "Connection: close\r\n\r\n";

    d->sendTimer.setInterval(10);
    d->idleTimer.setSingleShot(true);
    d->idleTimer.setInterval(defaultIdleTimeout);
    connect(&d->socket, &QSslSocket::encrypted, this, [this] { d->onEncrypted(); });
    connect(&d->sendTimer, &QTimer::timeout, this, [this] { d->onSendTick(); });
    connect(&d->socket, &QSslSocket::bytesWritten, this, [this](qint64 bytes) { d->onBytesWritten(bytes); });
    // Bytes leaving for the network keep the upload alive, also while none are added.
    // Once the network took encrypted bytes, the tick's share may go on.
    connect(&d->socket, &QSslSocket::encryptedBytesWritten, this, [this] {
        d->idleTimer.start();
        if (d->sendTimer.isActive())
            d->sendNextChunk();
    });
    connect(&d->socket, &QSslSocket::stateChanged, this,
        [this](QAbstractSocket::SocketState state) { d->onSocketStateChanged(state); });
    connect(&d->socket, &QSslSocket::readyRead, this, [this] { d->onReadyRead(); });
    connect(&d->idleTimer, &QTimer::timeout, this, [this] { d->onIdleTimeout(); });

    FLOG_DEBUG << "connecting to url" << flog::makeField("obj", this) << flog::makeField("url", loggableUrl(url));
    d->constructing = true;
    d->idleTimer.start();
    d->socket.connectToHostEncrypted(url.host(QUrl::FullyDecoded), url.port() >= 1 ? url.port() : 443);
    d->constructing = false;
}

FileUploader::~FileUploader()
{
    // Nothing is reported any more: the handlers all run in this object's context.
    QObject::disconnect(&d->socket, nullptr, this, nullptr);
    QObject::disconnect(&d->sendTimer, nullptr, this, nullptr);
    QObject::disconnect(&d->idleTimer, nullptr, this, nullptr);
    d->socket.abort();
}

void FileUploader::setRateLimit(qint64 bytesPerSecond)
{
    if (bytesPerSecond == d->rateLimit)
        return;
    d->rateLimit = bytesPerSecond;
    if (d->sendTimer.isActive()) {
        d->sendTimer.stop();
        d->sendTimer.start();
    }
}

qint64 FileUploader::rateLimit() const { return d->rateLimit; }

void FileUploader::abort()
{
    d->sendTimer.stop();
    d->aborted = true;
    if (d->file && d->file->isOpen())
        d->file->close();
    if (d->socket.state() != QAbstractSocket::UnconnectedState) {
        d->socket.abort();
        return;
    }
    if (d->reported)
        return;
    d->error = FileUploaderError::Aborted;
    d->report();
}

FileUploaderError::Enum FileUploader::error() const { return d->error; }

int FileUploader::httpStatus() const { return d->httpStatus; }

void FileUploader::setIdleTimeout(std::chrono::milliseconds timeout)
{
    d->idleTimer.setInterval(timeout);
    if (d->idleTimer.isActive())
        d->idleTimer.start();
}

QTimer* FileUploader::sendTimer() const { return &d->sendTimer; }
