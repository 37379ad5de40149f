// Posts one local file to an upload address as a single HTTP/1.1 request with
// a multipart/form-data body, written on a TLS connection of its own after the
// server's key passed the pin check. The file's bytes are fed under a
// bytes-per-second limit: each tick of a 10 ms timer allows its share, in
// chunks of at most 1 MiB, sent as the network takes the earlier ones (at most
// 4 MiB wait unwritten); of the reply only the status line is read. One error code and the end of the upload come through signals.
#pragma once

#include "fileshare/file_source.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QUrl>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

class QTimer;

namespace FileUploaderError {
Q_NAMESPACE

enum Enum : std::int32_t {
    NoError = 0,
    Aborted = 1,
    // The source has no file, or the file is not open.
    FileOpenFailed = 2,
    CertificateValidationFailed = 3,
    // The connection ended without a final status line, failed, stalled, or the file shrank.
    ConnectionInterrupted = 4,
    // The reply's status was not 2xx; httpStatus() tells which.
    HttpError = 5,
    NetworkError = 6,
    // A header or form-field name, or a header value, would break the request's framing.
    InvalidRequest = 7,
};
Q_ENUM_NS(Enum)

} // namespace FileUploaderError

// "----WebKitFormBoundary" followed by a number from |nextNumber| in lower-case
// hexadecimal; drawn again while it occurs in one of |texts|.
QByteArray drawMultipartBoundary(const QList<QByteArray>& texts, const std::function<quint32()>& nextNumber);

class FileUploader : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds defaultIdleTimeout { 60000 };

    // Prepares the request and starts connecting to |url|'s host (port 443
    // unless the address names one); never blocks. |rateLimit| is in bytes per
    // second. A source without an open file, or names and values that cannot be
    // framed, are reported right after construction returns.
    FileUploader(const QUrl& url, const FileSource& source, const QMap<QString, QString>& formFields,
        const QMap<QString, QString>& headers, qint64 rateLimit, QObject* parent = nullptr);
    // Closes the connection and emits nothing.
    ~FileUploader() override;

    // Takes effect with the next tick, a full interval after the change.
    void setRateLimit(qint64 bytesPerSecond);
    qint64 rateLimit() const;
    // Ends the upload; errorOccurred (Aborted, unless an error came first) and finished follow.
    void abort();
    FileUploaderError::Enum error() const;
    // The reply's status when it was not 2xx; 0 otherwise.
    int httpStatus() const;
    // The upload ends with ConnectionInterrupted after this long without a byte written or read.
    void setIdleTimeout(std::chrono::milliseconds timeout);
    // The timer that paces the file's bytes (for tests).
    QTimer* sendTimer() const;

signals:
    void uploadProgress(qlonglong bytesSent, qlonglong bytesTotal);
    void errorOccurred(FileUploaderError::Enum error);
    void finished();

private:
    class Impl;
    std::unique_ptr<Impl> d;
};
