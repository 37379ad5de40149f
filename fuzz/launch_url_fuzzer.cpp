// Launch URLs: the one of the command line as the launch-URL handler takes
// it, and the bytes a later start sends over the single-instance socket,
// arriving in pieces of any size. Each connection carries at most one URL;
// the sender is told "ok" exactly when a URL of the client's schemes was
// taken, and that URL is the line it sent.
//
// Input: a command-line URL text, NUL, a piece size, a repeat count, then the
// bytes sent, repeated so that short inputs can pass the length limit.
#include "fuzz_support.h"
#include "launch_url_handler.h"
#include "launch_url_server.h"
#include "shell/command_line_options.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

void spin(int rounds)
{
    for (int i = 0; i < rounds; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// The sending start, on a plain socket: what the server answered stays
// readable even when it closed before taking everything sent.
class Sender {
public:
    explicit Sender(const QString& path)
        : m_fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0))
    {
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        const QByteArray native = QFile::encodeName(path);
        fuzz::check(m_fd >= 0 && size_t(native.size()) < sizeof address.sun_path, "no socket to send from");
        std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
        if (::connect(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            const QString error = QString::fromLocal8Bit(std::strerror(errno));
            fuzz::fail("cannot reach the launch url server",
                error + QStringLiteral(" path=") + path + QStringLiteral(" folder exists=")
                    + QString::number(QFileInfo(QFileInfo(path).path()).isDir()));
        }
    }
    ~Sender() { ::close(m_fd); }

    // False once the server closed its end.
    bool send(const QByteArray& bytes)
    {
        for (qsizetype at = 0; at < bytes.size();) {
            const ssize_t n = ::send(m_fd, bytes.constData() + at, size_t(bytes.size() - at), MSG_NOSIGNAL);
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                spin(1);
                continue;
            }
            if (n <= 0)
                return false;
            at += n;
        }
        return true;
    }

    // What arrived so far; |closed| is set once the server ended the connection.
    QByteArray receive(bool& closed)
    {
        QByteArray out;
        char buffer[256];
        for (;;) {
            const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
            if (n > 0) {
                out.append(buffer, n);
                continue;
            }
            closed = n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
            return out;
        }
    }

private:
    int m_fd;
};

} // namespace

FUZZ_INITIALIZE_QT()

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input input(data, size);
    const QString commandLineUrl = input.text();
    const qsizetype pieceSize = 1 + input.byte() * 64;
    const int repeats = 1 + input.byte();
    const QByteArray body = input.rest();
    const QByteArray sent = body.repeated(body.isEmpty() ? 0 : repeats);

    const CommandLineOptions options({ QStringLiteral("corvane"), QStringLiteral("--url"), commandLineUrl });
    LaunchUrlHandler handler(options, nullptr);
    const QUrl given(options.url, QUrl::TolerantMode);
    fuzz::check(
        handler.url() == (given.isValid() ? given : QUrl()), "the command-line url changed on its way", commandLineUrl);

    QList<QUrl> received;
    QObject::connect(&handler, &LaunchUrlHandler::urlChanged, [&received](const QUrl& url) { received << url; });

    // At most 256 pieces: the server gives a connection five seconds.
    const qsizetype piece = std::max(pieceSize, sent.size() / 256 + 1);
    Sender sender(LaunchUrlServer::defaultPath());
    spin(2);
    for (qsizetype at = 0; at < sent.size(); at += piece) {
        if (!sender.send(sent.mid(at, piece)))
            break;
        spin(2);
    }

    // An answer comes once a newline or more than the longest URL arrived.
    const qsizetype newline = sent.indexOf('\n');
    const bool answerDue = newline >= 0 || sent.size() > LaunchUrlServer::maxUrlLength + 1;
    QByteArray answer;
    bool closed = false;
    const QDeadlineTimer deadline(answerDue ? 4000 : 20);
    while (!deadline.hasExpired() && !answer.endsWith('\n') && !closed) {
        spin(1);
        answer += sender.receive(closed);
    }

    fuzz::check(received.size() <= 1, "more than one url taken from one connection");
    if (!answerDue) {
        fuzz::check(answer.isEmpty() && received.isEmpty(), "an answer before the line was complete",
            QString::fromUtf8(answer));
        return 0;
    }
    if (answer == "ok\n") {
        fuzz::check(received.size() == 1, "ok without a url");
        const QUrl& url = received.first();
        fuzz::check(LaunchUrlServer::isLaunchUrl(url), "a url of another scheme was taken", url.toString());
        const QByteArray line = sent.left(newline + 1).trimmed();
        fuzz::check(
            url == QUrl::fromEncoded(line, QUrl::TolerantMode), "the url taken is not the line sent", url.toString());
        fuzz::check(line.size() <= LaunchUrlServer::maxUrlLength, "a line over the limit was taken");
    } else {
        fuzz::check(answer == "refused\n", "an answer other than ok or refused", QString::fromUtf8(answer));
        fuzz::check(received.isEmpty(), "a refused url was taken");
    }
    return 0;
}
