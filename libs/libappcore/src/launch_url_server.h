// Launch URLs handed from a later start of the client to the one that runs.
//
// The desktop opens a link of one of the client's URL schemes by starting the
// client with the URL. When a client already runs, that start sends the URL
// over a local socket in the user's runtime folder and ends; the running
// client takes it as a URL opened by the operating system.
//
// Wire: the client sends the URL in its encoded form and a newline; the
// server answers "ok" and a newline once it has taken the URL, "refused" and
// a newline otherwise. Each side talks only to a peer of its own user.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <sys/types.h>

class QLocalServer;
class QLocalSocket;

class LaunchUrlServer : public QObject {
    Q_OBJECT

public:
    // The longest URL accepted, in bytes.
    static constexpr qsizetype maxUrlLength = 32 * 1024;
    // How long a connection may take to send its URL, and a start to be answered.
    static constexpr int timeoutMs = 5000;

    explicit LaunchUrlServer(QObject* parent = nullptr);
    ~LaunchUrlServer() override;

    // The socket path in the user's runtime folder; empty when there is none.
    static QString defaultPath();
    // Whether |url| is valid and has one of the client's URL schemes.
    static bool isLaunchUrl(const QUrl& url);

    // Listens on |path|. A socket file that nobody serves any more is
    // replaced; while another client serves it, this one does not listen.
    bool listen(const QString& path);
    bool isListening() const;
    // Peers of this user are accepted; the default is the user of this process.
    void setAllowedUid(uid_t uid) { m_allowedUid = uid; }

    // What became of a URL sent to the client serving a socket.
    enum class Handover {
        // Nobody of this user serves the socket, or the URL could not be sent whole.
        NoClient,
        // The running client answered that it took the URL.
        Taken,
        // The running client answered that it refused the URL.
        Refused,
        // Sent whole, but not answered in time: the running client's loop is held
        // up, and it reads the URL once it turns again.
        Unanswered,
    };
    // Sends |url| to the client serving |path| and waits up to |answerMs| for its answer.
    static Handover forward(const QUrl& url, const QString& path, int answerMs = timeoutMs);
    // For a later start: hands the launch URL of |arguments| (if it has one of
    // the client's schemes) to the running client. True when this start should
    // end because the URL reached the running client (taken, or sent whole and
    // not yet answered: a second client beside the one serving the socket could
    // not receive launch URLs, and the URL would be opened twice).
    static bool forwardToRunningClient(
        const QStringList& arguments, const QString& path = defaultPath(), int answerMs = timeoutMs);

signals:
    void urlReceived(QUrl url);

private:
    void onNewConnection();
    void onReadyRead(QLocalSocket* socket);

    QLocalServer* m_server;
    uid_t m_allowedUid;
};
