// A loopback HTTPS file server for tests of clients that fetch documents and
// downloads or post forms. It serves fixed resources by path for GET and HEAD,
// answers a byte range with 206 (or 416 past the end), unknown paths with 404,
// and can be told to redirect, to answer with an error status, to ignore
// ranges, to drop the connection part-way through a body or never to answer; a
// POST is answered with the status scripted for its path. It records every
// request with its headers and its body (read by Content-Length). Bodies go out
// in chunks as the socket drains; every answer closes its connection (unless
// told to stall). The server runs on its own thread; every member may be called
// from the test's thread at any time.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <QUrl>
#include <memory>

namespace testsupport {

class LoopbackListenerThread;

class HttpsTestServer {
public:
    struct Request {
        QByteArray method;
        QString path;
        QString query;
        // The value of the Range header, empty without one.
        QByteArray range;
        // Every header line as sent, in order.
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;
        // The number of its connection in the order they were accepted, from 1.
        int connection = 0;

        // The value of the first header named |name| (any case); null without one.
        QByteArray header(const QByteArray& name) const;
    };

    // Listens on 127.0.0.1 with |certificate| and |key| (the certificate must
    // name 127.0.0.1; clients have to trust its issuer).
    HttpsTestServer(const QSslCertificate& certificate, const QSslKey& key);
    ~HttpsTestServer();
    HttpsTestServer(const HttpsTestServer&) = delete;
    HttpsTestServer& operator=(const HttpsTestServer&) = delete;

    quint16 port() const;
    // "https://127.0.0.1:<port>" followed by |pathAndQuery|.
    QUrl url(const QString& pathAndQuery) const;

    // Serves |body| with 200 (206 for a range) at |path|.
    void setResource(const QString& path, const QByteArray& body);
    // Answers every request of |path| with |status| and an empty body.
    void setStatus(const QString& path, int status);
    // Answers the next |times| GETs and HEADs of |path| with |status| and an
    // empty body (replacing a count given before), then as scripted otherwise.
    void failNext(const QString& path, int times, int status);
    // Answers every POST to |path| with |status| and an empty body (404 for
    // paths without a script).
    void setPostStatus(const QString& path, int status);
    // Answers every POST to |path| with |status| and |body|.
    void setPostReply(const QString& path, int status, const QByteArray& body);
    // Answers every request of |path| with 302 to |location|.
    void setRedirect(const QString& path, const QString& location);
    // Whether Range headers are ignored (the whole body is sent with 200).
    void setIgnoreRange(bool ignore);
    // The next |times| GETs of |path| announce the full length, send at most
    // |bytes| bytes of the body and then close the connection.
    void dropConnections(const QString& path, int times, qint64 bytes);

    // Sends the body of |path| with |status| instead of 200 (a 206 that no
    // range asked for, say).
    void setBodyStatus(const QString& path, int status);
    // Every GET of |path| announces the full length, sends at most |bytes| of
    // the body and then stays silent with the connection open.
    void stallAfter(const QString& path, qint64 bytes);
    // The body of |path| goes without Content-Length, ended by the close.
    void setCloseDelimited(const QString& path, bool closeDelimited);
    // The answer of |path| names |encoding| ("gzip", say) as its Content-Encoding; the body is sent as set.
    void setContentEncoding(const QString& path, const QByteArray& encoding);
    // A 200 of |path| goes with "Transfer-Encoding: chunked" and |framing|,
    // sent as it stands, in place of its body (the test writes the chunks).
    void setChunkedFraming(const QString& path, const QByteArray& framing);

    // Every GET of |path| is answered |milliseconds| after it came (0: at once),
    // as a slow server answers: the transfer is under way meanwhile.
    void delayAnswers(const QString& path, int milliseconds);

    // Every request of |path| is read and left unanswered; the connection stays
    // open until the client closes it or the server goes.
    void setNoAnswer(const QString& path);

    QList<Request> requests() const;
    // How many connections were accepted (a client that drops the connection
    // after the handshake sends no request but is counted here).
    int connectionCount() const;
    // How many requests with |method| reached |path|.
    int requestCount(const QByteArray& method, const QString& path) const;

    struct State;

private:
    std::shared_ptr<State> m_state;
    std::unique_ptr<LoopbackListenerThread> m_thread;
};

} // namespace testsupport
