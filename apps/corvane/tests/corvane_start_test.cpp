// Starts of the client program itself: the switches that shape its logging,
// the launch record of its arguments, and a later start handing its launch
// URL to the running client.
#include "shell/command_line_options.h"
#include "launch_url_handler.h"

#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

namespace {

const QString kSecret = QStringLiteral("Qx7Zv9Kp2Wm4");

struct ClientRun {
    int exitCode = -1;
    QByteArray out;
};

QProcessEnvironment clientEnvironment(const std::map<QString, QString>& env)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : { "NO_COLOR", "CLICOLOR_FORCE", "RUZAZU_VERBOSE", "RUZAZU_NO_STDOUT", "RUZAZU_CONSOLE",
             "RUZAZU_USERNAME", "RUZAZU_PASSWORD" }) {
        environment.remove(name);
    }
    // Qt's own debug messages reach the log as DEBU records.
    environment.insert("QT_LOGGING_RULES", "qt.qpa.*=true");
    for (const auto& [name, value] : env)
        environment.insert(name, value);
    return environment;
}

ClientRun finish(QProcess& client)
{
    ClientRun run;
    EXPECT_TRUE(client.waitForFinished(60000));
    run.exitCode = client.exitStatus() == QProcess::NormalExit ? client.exitCode() : -1;
    run.out = client.readAllStandardOutput();
    return run;
}

ClientRun runClient(const QStringList& arguments, const std::map<QString, QString>& env = {})
{
    QProcess client;
    client.setProcessEnvironment(clientEnvironment(env));
    client.start(CORVANE_BINARY, arguments);
    return finish(client);
}

// The text of every log file of the client's launches, by path.
std::map<QString, QByteArray> allLogFiles()
{
    std::map<QString, QByteArray> files;
    QDirIterator it(qEnvironmentVariable("XDG_DATA_HOME"), { "*.log" }, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly))
            files[file.fileName()] = file.readAll();
    }
    return files;
}

// What the launches since |before| added to the log files.
QByteArray logAddedSince(const std::map<QString, QByteArray>& before)
{
    QByteArray added;
    for (const auto& [path, text] : allLogFiles()) {
        const auto old = before.find(path);
        added += old == before.end() ? text : text.mid(old->second.size());
    }
    return added;
}

bool hidesSecret(const QByteArray& text)
{
    for (qsizetype i = 0; i + 3 <= kSecret.size(); ++i) {
        if (text.contains(kSecret.mid(i, 3).toUtf8()))
            return false;
    }
    return true;
}

// The three outputs of one start: terminal, log file and system log (a
// stand-in preloaded into the client).
struct ClientOutputs {
    int exitCode = -1;
    QByteArray terminal;
    QByteArray logFile;
    QByteArray systemLog;
};

ClientOutputs runClientWithSystemLog(const QStringList& arguments)
{
    QTemporaryDir dir;
    const QString systemLog = dir.filePath("syslog.txt");
    QProcessEnvironment environment = clientEnvironment({});
    environment.insert("LD_PRELOAD", SYSLOG_RECORDER);
    environment.insert("CORVANE_TEST_SYSLOG", systemLog);
    // The sanitizer runtime accepts a library preloaded before it.
    environment.insert("ASAN_OPTIONS", environment.value("ASAN_OPTIONS") + ":verify_asan_link_order=0");
    const auto before = allLogFiles();
    QProcess client;
    client.setProcessEnvironment(environment);
    client.start(CORVANE_BINARY, QStringList { "--color=never" } + arguments);
    const ClientRun run = finish(client);
    ClientOutputs outputs;
    outputs.exitCode = run.exitCode;
    outputs.terminal = run.out;
    outputs.logFile = logAddedSince(before);
    QFile file(systemLog);
    if (file.open(QIODevice::ReadOnly))
        outputs.systemLog = file.readAll();
    return outputs;
}

} // namespace

// Colour, terminal output and verbosity are decided from the raw arguments
// and the environment before anything is logged; standard output is a pipe here.
TEST(ClientStart, EarlySwitchesShapeTheLog)
{
    const struct {
        QStringList arguments;
        std::map<QString, QString> env;
        bool color;
        bool terminal;
        bool debug;
    } rows[] = {
        { {}, {}, true, true, false },
        { {}, { { "NO_COLOR", "1" } }, false, true, false },
        { { "--color=always" }, { { "NO_COLOR", "1" } }, true, true, false },
        { { "--color=auto" }, { { "NO_COLOR", "1" } }, true, true, false },
        { { "--nocolor" }, { { "CLICOLOR_FORCE", "1" } }, false, true, false },
        { { "--verbose" }, {}, true, true, true },
        { {}, { { "RUZAZU_VERBOSE", "on" } }, true, true, true },
        { { "--nostdout", "--verbose" }, {}, false, false, false },
        { {}, { { "RUZAZU_NO_STDOUT", "1" } }, false, false, false },
    };
    for (const auto& row : rows) {
        const std::string line = row.arguments.join(' ').toStdString() + " env=" + std::to_string(row.env.size());
        const ClientRun run = runClient(row.arguments, row.env);
        EXPECT_EQ(run.exitCode, 0) << line;
        EXPECT_EQ(run.out.contains("launched application"), row.terminal) << line;
        EXPECT_EQ(run.out.contains("\x1b["), row.color) << line;
        EXPECT_EQ(run.out.contains("DEBU"), row.debug) << line;
    }
    // Without the terminal, the launch records still reach the log file.
    const auto before = allLogFiles();
    runClient({ "--nostdout", "--noupdate" });
    const QByteArray added = logAddedSince(before);
    EXPECT_TRUE(added.contains("program arguments")) << added.toStdString();
}

TEST(ClientStart, OutputToAFileIsNotColoured)
{
    QTemporaryDir dir;
    QProcess client;
    client.setProcessEnvironment(clientEnvironment({}));
    client.setStandardOutputFile(dir.filePath("out.txt"));
    client.start(CORVANE_BINARY, {});
    EXPECT_EQ(finish(client).exitCode, 0);
    QFile out(dir.filePath("out.txt"));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    const QByteArray text = out.readAll();
    EXPECT_TRUE(text.contains("launched application"));
    EXPECT_FALSE(text.contains("\x1b["));
}

TEST(ClientStart, LaunchRecordOfTheArgumentsShowsNoSecret)
{
    const ClientRun run = runClient({ "--color=never", "--password", kSecret, "--username=" + kSecret,
        "--url=corvane://cmd/joinRoom?roomId=1&token=" + kSecret });
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.contains("program arguments")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("--password,...,--username=...,--url=corvane://cmd/joinRoom?roomId=1&token=..."))
        << run.out.toStdString();
    EXPECT_TRUE(hidesSecret(run.out)) << run.out.toStdString();
    EXPECT_TRUE(hidesSecret(logAddedSince({})));
    // A password on the command line is warned of, in the terminal and the log file.
    EXPECT_TRUE(run.out.contains("WARN")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("password given on the command line is visible to other users"));
    EXPECT_TRUE(logAddedSince({}).contains("password given on the command line is visible to other users"));
    const ClientRun withoutPassword = runClient({ "--color=never", "--username=" + kSecret });
    EXPECT_EQ(withoutPassword.exitCode, 0);
    EXPECT_FALSE(withoutPassword.out.contains("password given on the command line"));
}

// Every shape in which a secret can ride in a launch URL or argument is
// masked in all three outputs.
TEST(ClientStart, SecretsOfEveryShapeReachNoOutput)
{
    const QList<QStringList> rows = {
        { "https://alice:" + kSecret + "@svc.example/p" },
        { "corvane://alice:" + kSecret + "@join/" },
        { "corvane://join?roomId=1&Token=" + kSecret },
        { "corvane://join?TOKEN=" + kSecret },
        { "corvane://join?PASSWORD=" + kSecret },
        { "corvane://join?exiturl=" + kSecret },
        { "corvane://join#password=" + kSecret },
        { "--url=corvane://join?%74oken=" + kSecret },
        { "--url", "https://alice:" + kSecret + "@svc.example/p?roomId=1" },
    };
    for (const QStringList& arguments : rows) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const ClientOutputs outputs = runClientWithSystemLog(arguments);
        EXPECT_EQ(outputs.exitCode, 0);
        for (const QByteArray& output : { outputs.terminal, outputs.logFile, outputs.systemLog }) {
            EXPECT_TRUE(output.contains("program arguments")) << output.toStdString();
            EXPECT_TRUE(hidesSecret(output)) << output.toStdString();
        }
    }
}

// Control characters of an argument reach no output raw.
TEST(ClientStart, ControlCharactersOfArgumentsAreEscapedInEveryOutput)
{
    const ClientOutputs outputs = runClientWithSystemLog({ "name\x1b[2J\x07\u2028end" });
    EXPECT_EQ(outputs.exitCode, 0);
    for (const QByteArray& output : { outputs.terminal, outputs.logFile, outputs.systemLog }) {
        EXPECT_TRUE(output.contains("name\\x1b[2J\\x07\\u2028end")) << output.toStdString();
        EXPECT_FALSE(output.contains('\x1b')) << output.toStdString();
        EXPECT_FALSE(output.contains('\x07')) << output.toStdString();
        EXPECT_FALSE(output.contains("\xe2\x80\xa8")) << output.toStdString();
    }
}

// The desktop starts the client again with the link; that start hands it to
// the running client and ends.
TEST(ClientStart, LaterStartHandsItsLaunchUrlToTheRunningClient)
{
    LaunchUrlHandler running(CommandLineOptions({ "corvane" }), nullptr);
    QSignalSpy spy(&running, &LaunchUrlHandler::urlChanged);
    const QString url = "corvane://cmd/joinRoom?companyId=2&roomId=1&token=" + kSecret;

    QProcess later;
    later.setProcessEnvironment(clientEnvironment({}));
    later.start(CORVANE_BINARY, { "--color=never", url });
    ASSERT_TRUE(spy.wait(60000));
    const ClientRun run = finish(later);
    EXPECT_EQ(run.exitCode, 0);
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(spy.at(0).at(0).toUrl(), QUrl(url));
    EXPECT_TRUE(run.out.contains("handed launch url to the running client")) << run.out.toStdString();
    EXPECT_TRUE(hidesSecret(run.out)) << run.out.toStdString();

    // A start with another kind of URL, or none, is a client of its own.
    for (const QStringList& arguments : { QStringList { "https://svc.example/room?roomId=1" }, QStringList {} }) {
        const ClientRun own = runClient(QStringList { "--color=never" } + arguments);
        EXPECT_EQ(own.exitCode, 0);
        EXPECT_FALSE(own.out.contains("handed launch url")) << own.out.toStdString();
    }
    EXPECT_EQ(spy.size(), 1);
}
