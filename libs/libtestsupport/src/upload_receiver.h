// A loopback HTTPS receiver of multipart/form-data uploads for tests of upload
// clients. It reads each request as it streams in: the head with its headers,
// then the multipart body, recording the form fields in order and, for the
// file part, its size and SHA-256 (the file's bytes are not kept beyond the
// first captured bytes of the body). Its answer is scripted: any bytes (a
// status line, a garbled or endless line, interim replies), sent once the body
// has ended or once a number of body bytes has arrived, then a close or not; an
// empty answer with a close drops the connection before any status line, an
// empty answer without one leaves the client waiting. It can read slowly.
// The receiver runs on its own thread; every member may be called from the
// test's thread at any time.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

namespace testsupport {

class LoopbackListenerThread;

class UploadReceiver {
public:
    struct Upload {
        // The request's head as received, the empty line included.
        QByteArray head;
        QByteArray method;
        // The request target as sent.
        QByteArray target;
        // Every header line in order, names and values trimmed.
        QList<QPair<QByteArray, QByteArray>> headers;
        // The boundary named by Content-Type; empty without one.
        QByteArray boundary;
        // The body bytes received so far, and the first of them (up to captureLimit).
        qint64 bodyBytes = 0;
        QByteArray capturedBody;
        // The form fields before the file part: name and value, in order.
        QList<QPair<QByteArray, QByteArray>> fields;
        // The header block of the file part (the part with a file name), as sent.
        QByteArray fileHeaders;
        qint64 fileSize = 0;
        // Lower-case hexadecimal SHA-256 of the file part; empty until that part ended.
        QByteArray fileSha256;
        // The closing boundary has arrived.
        bool complete = false;
        // The body broke the multipart framing.
        bool malformed = false;
        // The answer went out.
        bool answered = false;

        // The value of the first header named |name| (any case); null without one.
        QByteArray header(const QByteArray& name) const;
    };

    struct Reply {
        // Written as they stand; empty sends nothing.
        QByteArray bytes;
        // -1: once the body has ended (Content-Length bytes); otherwise once
        // this many body bytes have arrived.
        qint64 afterBodyBytes = -1;
        // Close the connection after writing.
        bool close = true;
        // An answer given before the body ended closes only once the body has
        // arrived, as a server does that answered early; otherwise at once.
        bool drainBeforeClose = false;
    };

    // "HTTP/1.1 <status> <reason>" with an empty body, then a close.
    static Reply status(int status);

    // Listens on 127.0.0.1 with |certificate| and |key| (the certificate must
    // name 127.0.0.1; clients have to trust its issuer).
    UploadReceiver(const QSslCertificate& certificate, const QSslKey& key);
    ~UploadReceiver();
    UploadReceiver(const UploadReceiver&) = delete;
    UploadReceiver& operator=(const UploadReceiver&) = delete;

    quint16 port() const;
    // "https://127.0.0.1:<port>" followed by |pathAndQuery|.
    QUrl url(const QString& pathAndQuery) const;

    // The answer to every later request (201 Created by default).
    void setReply(const Reply& reply);
    // How many body bytes each upload keeps (1 MiB by default).
    void setCaptureLimit(qint64 bytes);
    // Later connections read at most this many bytes a second, taking little
    // from the network at a time; 0 (the default) reads all that arrives.
    void setReadRate(qint64 bytesPerSecond);

    // Called on the receiver's thread for each upload as its answer is due,
    // before the answer goes out, with the upload as recorded then; an answer
    // it returns replaces the scripted one for that upload.
    void setAnsweredCallback(std::function<std::optional<Reply>(const Upload&)> callback);

    QList<Upload> uploads() const;
    // How many connections completed the TLS handshake or were accepted.
    int connectionCount() const;
    // How many connections have closed (by either side).
    int closedCount() const;

    struct State;

private:
    std::shared_ptr<State> m_state;
    std::unique_ptr<LoopbackListenerThread> m_thread;
};

} // namespace testsupport
