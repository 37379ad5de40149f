// Fetches one https address as a single HTTP/1.1 GET on a TLS connection of
// its own, the request written only after the server's key passed the pin
// check. The body is read on the caller's thread straight from the socket,
// which holds at most readBufferSize bytes of it: while the caller takes
// nothing, the rest waits in the network. readyRead hands the body on in
// pieces of up to 256 KiB (less waits at most 2 ms for more). Bodies framed by
// Content-Length, chunked or ended by the connection's close are read; no
// content coding is asked for (the caller refuses an encoded body). One error
// code and the end of the download come through signals, the end always from
// the event loop.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QSslCipher>
#include <QString>
#include <QUrl>
#include <chrono>
#include <cstdint>
#include <memory>

namespace FileDownloaderError {
Q_NAMESPACE

enum Enum : std::int32_t {
    NoError = 0,
    Aborted = 1,
    CertificateValidationFailed = 2,
    // The connection ended before the whole body arrived.
    ConnectionInterrupted = 3,
    // Nothing moved for the transfer time-out.
    TimedOut = 4,
    // The answer's head or its chunk framing could not be read, or the body is encoded.
    InvalidResponse = 5,
    // The connection could not be made (address, refusal, TLS handshake).
    NetworkError = 6,
};
Q_ENUM_NS(Enum)

} // namespace FileDownloaderError

class FileDownloader : public QObject {
    Q_OBJECT

public:
    static constexpr qint64 defaultReadBufferSize = 1024 * 1024;
    static constexpr qsizetype maxHeadBytes = 64 * 1024;

    // Starts connecting to |url|'s host (port 443 unless the address names
    // one); never blocks. The address must be an https one.
    explicit FileDownloader(const QUrl& url, std::chrono::milliseconds transferTimeout, QObject* parent = nullptr);
    // Closes the connection and emits nothing.
    ~FileDownloader() override;

    const QUrl& url() const;
    // How much of the body the socket holds for the caller at most.
    void setReadBufferSize(qint64 bytes);
    // Ends the download; errorOccurred (Aborted, unless an error came first) and finished follow.
    void abort();
    bool isRunning() const;
    FileDownloaderError::Enum error() const;
    // A description of the error for the log, without the address.
    QString errorString() const;

    // The answer's head, once headReceived came: its status, the Content-Length
    // (-1 when the head announced none) and the Content-Encoding.
    int httpStatus() const;
    qint64 contentLength() const;
    QByteArray contentEncoding() const;
    QSslCipher sessionCipher() const;

    // The body bytes that arrived and were not taken yet.
    QByteArray readAll();

signals:
    // The connection's key passed the pin check; the request goes out.
    void encrypted();
    void headReceived();
    void readyRead();
    // Body bytes taken so far and the announced total (-1 while unknown; the
    // bytes taken once the download completed).
    void downloadProgress(qlonglong bytesReceived, qlonglong bytesTotal);
    void errorOccurred(FileDownloaderError::Enum error);
    void finished();

private:
    class Impl;
    std::unique_ptr<Impl> d;
};
