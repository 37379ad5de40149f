// corvane-testplatform: the local test platform as a program.
//
//   corvane-testplatform --scenario FILE --trust-file FILE [--control SOCKET] [--port-base N] [--report FILE]
//
// Once every server listens it writes the trust file (mode 0600) and prints
// one line, "ready" followed by a JSON object with the trust file's path and
// the scenario's accounts. On SIGTERM or SIGINT it closes every connection,
// writes the report (the records, as JSON) and exits 0. A refused scenario
// ends it with exit code 2 and one line naming the file, the key path and the
// reason; other failures with exit code 1.
#include "control_server.h"
#include "scenario.h"
#include "test_platform.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace {

int signalPipe[2] = { -1, -1 };

void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(signalPipe[1], &byte, 1);
}

void writeReport(const QString& path, const QJsonObject& records)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "corvane-testplatform: cannot write the report %s: %s\n", qPrintable(path),
            qPrintable(file.errorString()));
        return;
    }
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(QJsonDocument(records).toJson());
    if (!file.commit())
        std::fprintf(stderr, "corvane-testplatform: cannot write the report %s\n", qPrintable(path));
}

} // namespace

int main(int argc, char* argv[])
{
    // The test pictures are drawn with fonts, which want a GUI application; no window is ever shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("corvane-testplatform"));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("The local test platform: every server of a scenario on 127.0.0.1."));
    parser.addHelpOption();
    const QCommandLineOption scenarioOption(
        QStringLiteral("scenario"), QStringLiteral("The scenario file."), QStringLiteral("FILE"));
    const QCommandLineOption trustOption(
        QStringLiteral("trust-file"), QStringLiteral("Where to write the trust file."), QStringLiteral("FILE"));
    const QCommandLineOption controlOption(QStringLiteral("control"),
        QStringLiteral("The control socket (a bare name goes in the runtime folder)."), QStringLiteral("SOCKET"));
    const QCommandLineOption portOption(QStringLiteral("port-base"),
        QStringLiteral("The first of the consecutive ports to listen on."), QStringLiteral("N"));
    const QCommandLineOption reportOption(
        QStringLiteral("report"), QStringLiteral("Where to write the report at the end."), QStringLiteral("FILE"));
    parser.addOptions({ scenarioOption, trustOption, controlOption, portOption, reportOption });
    parser.process(app);
    if (!parser.isSet(scenarioOption) || !parser.isSet(trustOption) || !parser.positionalArguments().isEmpty()) {
        std::fprintf(stderr, "%s", qPrintable(parser.helpText()));
        return 1;
    }

    testsupport::TestPlatform::Options options;
    if (parser.isSet(portOption)) {
        bool ok = false;
        const uint base = parser.value(portOption).toUInt(&ok);
        if (!ok || base < 1 || base > 65535) {
            std::fprintf(stderr, "corvane-testplatform: --port-base: a port outside 1-65535\n");
            return 2;
        }
        options.portBase = static_cast<quint16>(base);
    }

    // Signals wait for the event loop: the handler only writes a byte.
    if (pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        std::perror("corvane-testplatform: pipe");
        return 1;
    }
    struct sigaction action { };
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);

    std::unique_ptr<testsupport::TestPlatform> platform;
    std::unique_ptr<testsupport::ControlServer> control;
    try {
        platform = std::make_unique<testsupport::TestPlatform>(
            testsupport::Scenario::load(parser.value(scenarioOption)), options);
        if (parser.isSet(controlOption))
            control = std::make_unique<testsupport::ControlServer>(*platform, parser.value(controlOption));
        platform->writeTrustFile(parser.value(trustOption));
    } catch (const testsupport::ScenarioRefusal& refusal) {
        std::fprintf(stderr, "%s\n", refusal.what());
        return 2;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "corvane-testplatform: %s\n", error.what());
        return 1;
    }

    QJsonArray accounts;
    for (const auto& account : platform->scenario().accounts)
        accounts.append(account.email);
    QJsonObject ready { { "trustFile", parser.value(trustOption) }, { "accounts", accounts },
        { "grpcAddress", QString::fromStdString(platform->grpcAddress()) } };
    if (control)
        ready.insert("control", control->path());
    std::printf("ready %s\n", QJsonDocument(ready).toJson(QJsonDocument::Compact).constData());
    std::fflush(stdout);

    QSocketNotifier notifier(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, &app, [&] {
        char byte = 0;
        while (read(signalPipe[0], &byte, 1) > 0) { }
        QCoreApplication::quit();
    });
    QCoreApplication::exec();

    control.reset();
    platform->stop();
    if (parser.isSet(reportOption))
        writeReport(parser.value(reportOption), platform->records());
    platform.reset();
    return 0;
}
