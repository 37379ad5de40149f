// corvane-e2e-proxy: the end-to-end harness's HTTP CONNECT proxy. Listens on
// 127.0.0.1, demands the Basic credentials given (407 until they match),
// tunnels to loopback targets only, prints one line
//   proxy {"port": PORT}
// and runs until SIGTERM or SIGINT. Every CONNECT request it answered goes to
// standard output as
//   request {"target": "HOST:PORT", "user": "NAME", "status": CODE}
// when it ends (the password is never printed).
//
//   corvane-e2e-proxy --user NAME --password SECRET
#include "http_connect_proxy.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: corvane-e2e-proxy --user NAME --password SECRET\n");
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    QString user;
    QString password;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (i + 1 >= argc)
            return usage();
        const QString value = QString::fromLocal8Bit(argv[++i]);
        if (option == "--user")
            user = value;
        else if (option == "--password")
            password = value;
        else
            return usage();
    }
    if (user.isEmpty() || password.isEmpty())
        return usage();

    // The harness ends this program; should the harness itself die, so does it.
    const pid_t parent = getppid();
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent)
        return 1;
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    // Blocked before the proxy's thread starts, so that only sigwait takes them.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    QCoreApplication application(argc, argv);
    int received = 0;
    {
        testsupport::HttpConnectProxy proxy(
            testsupport::HttpConnectProxy::Mode::Tunnel, testsupport::HttpConnectProxy::Credentials { user, password });
        std::printf("proxy {\"port\": %d}\n", int(proxy.port()));
        std::fflush(stdout);
        sigwait(&stopSignals, &received);
        for (const testsupport::HttpConnectProxy::Request& request : proxy.requests()) {
            QJsonObject record { { QStringLiteral("target"), request.target },
                { QStringLiteral("user"), request.credentials ? request.credentials->user : QString() },
                { QStringLiteral("status"), request.status } };
            std::printf("request %s\n", QJsonDocument(record).toJson(QJsonDocument::Compact).constData());
        }
        std::fflush(stdout);
    }
    return 0;
}
