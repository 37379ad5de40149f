// The client's run from process start to exit code, through the entry
// driver (the client's run with a main document of the tests' own): the
// switches that shape the log, the launch records, the exit codes and their
// records, the environment the run sets up, and the Unix signals.
#include "client_process.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <csignal>
#include <cstring>
#include <map>

using namespace clientprocess;

namespace {

ClientRun runDriver(const QStringList& arguments, const std::map<QString, QString>& env = {})
{
    return clientprocess::run(ENTRY_DRIVER, arguments, env);
}

// Each of |expected| appears in |text|, each after the one before.
void expectInOrder(const QByteArray& text, const QList<const char*>& expected)
{
    qsizetype from = 0;
    for (const char* needle : expected) {
        const qsizetype found = text.indexOf(needle, from);
        EXPECT_GE(found, 0) << "missing, or out of order: " << needle << "\n" << text.toStdString();
        if (found >= 0)
            from = found + qsizetype(std::strlen(needle));
    }
}

// Waits until the driver's standard output (read as it comes) holds |needle|.
bool waitForOutput(QProcess& process, QByteArray& out, const char* needle, int timeoutMs = 60000)
{
    QElapsedTimer timer;
    timer.start();
    while (!out.contains(needle)) {
        if (timer.elapsed() > timeoutMs || process.state() == QProcess::NotRunning)
            return false;
        process.waitForReadyRead(100);
        out += process.readAllStandardOutput();
    }
    return true;
}

} // namespace

// Colour, terminal output and verbosity are decided from the raw arguments
// and the environment before anything is logged; standard output is a pipe here.
TEST(ClientRun, EarlySwitchesShapeTheLog)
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
        const ClientRun run = runDriver(row.arguments, row.env);
        EXPECT_EQ(run.exitCode, 0) << line;
        EXPECT_EQ(run.out.contains("launched application"), row.terminal) << line;
        EXPECT_EQ(run.out.contains("\x1b["), row.color) << line;
        EXPECT_EQ(run.out.contains("DEBU"), row.debug) << line;
    }
    // Without the terminal, the launch records still reach the log file.
    const auto before = allLogFiles();
    runDriver({ "--nostdout", "--noupdate" });
    const QByteArray added = logAddedSince(before);
    EXPECT_TRUE(added.contains("program arguments")) << added.toStdString();
}

TEST(ClientRun, OutputToAFileIsNotColoured)
{
    QTemporaryDir dir;
    QProcess client;
    client.setProcessEnvironment(clientEnvironment({}));
    client.setStandardOutputFile(dir.filePath("out.txt"));
    client.start(ENTRY_DRIVER, {});
    EXPECT_EQ(finish(client).exitCode, 0);
    QFile out(dir.filePath("out.txt"));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    const QByteArray text = out.readAll();
    EXPECT_TRUE(text.contains("launched application"));
    EXPECT_FALSE(text.contains("\x1b["));
}

TEST(ClientRun, LaunchRecordOfTheArgumentsShowsNoSecret)
{
    const ClientRun run = runDriver({ "--color=never", "--password", kSecret, "--username=" + kSecret,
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
    const ClientRun withoutPassword = runDriver({ "--color=never", "--username=" + kSecret });
    EXPECT_EQ(withoutPassword.exitCode, 0);
    EXPECT_FALSE(withoutPassword.out.contains("password given on the command line"));
}

// Every shape in which a secret can ride in a launch URL or argument is
// masked in all three outputs.
TEST(ClientRun, SecretsOfEveryShapeReachNoOutput)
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
        const ClientOutputs outputs = runWithSystemLog(ENTRY_DRIVER, SYSLOG_RECORDER, arguments);
        EXPECT_EQ(outputs.exitCode, 0);
        for (const QByteArray& output : { outputs.terminal, outputs.logFile, outputs.systemLog }) {
            EXPECT_TRUE(output.contains("program arguments")) << output.toStdString();
            EXPECT_TRUE(hidesSecret(output)) << output.toStdString();
        }
    }
}

// Control characters of an argument reach no output raw.
TEST(ClientRun, ControlCharactersOfArgumentsAreEscapedInEveryOutput)
{
    const ClientOutputs outputs = runWithSystemLog(ENTRY_DRIVER, SYSLOG_RECORDER, { "name\x1b[2J\x07\u2028end" });
    EXPECT_EQ(outputs.exitCode, 0);
    for (const QByteArray& output : { outputs.terminal, outputs.logFile, outputs.systemLog }) {
        EXPECT_TRUE(output.contains("name\\x1b[2J\\x07\\u2028end")) << output.toStdString();
        EXPECT_FALSE(output.contains('\x1b')) << output.toStdString();
        EXPECT_FALSE(output.contains('\x07')) << output.toStdString();
        EXPECT_FALSE(output.contains("\xe2\x80\xa8")) << output.toStdString();
    }
}

// A start with another kind of URL than a join link, or none, is a client of its own.
TEST(ClientRun, AStartWithoutAJoinLinkIsAClientOfItsOwn)
{
    for (const QStringList& arguments : { QStringList { "https://svc.example/room?roomId=1" }, QStringList {} }) {
        const ClientRun own = runDriver(QStringList { "--color=never" } + arguments);
        EXPECT_EQ(own.exitCode, 0);
        EXPECT_FALSE(own.out.contains("handed launch url")) << own.out.toStdString();
        EXPECT_TRUE(own.out.contains("application exited event loop")) << own.out.toStdString();
    }
}

// --nostdout: nothing on the terminal, the records still reach the log file and the system log.
TEST(ClientRun, WithoutTheTerminalTheFileAndTheSystemLogStillGetTheRecords)
{
    const ClientOutputs outputs = runWithSystemLog(ENTRY_DRIVER, SYSLOG_RECORDER, { "--nostdout" });
    EXPECT_EQ(outputs.exitCode, 0);
    EXPECT_FALSE(outputs.terminal.contains("launched application"));
    for (const QByteArray& output : { outputs.logFile, outputs.systemLog }) {
        EXPECT_TRUE(output.contains("launched application")) << output.toStdString();
        EXPECT_TRUE(output.contains("about to leave main()")) << output.toStdString();
    }
}

// Each way the run ends: its exit code and its records, in order (the log
// file of the launch holds every record; standard error the critical ones).
TEST(ClientRun, ExitCodes)
{
    const struct {
        const char* what;
        QStringList arguments;
        int exitCode;
        QList<const char*> inOrder;
    } rows[] = {
        { "the document quits", { "--driver-quit-on-first-frame" }, 0,
            { "application exited event loop", "retVal=0", "about to leave main()", "retVal=0" } },
        { "the document cannot be created", { "--driver-uncreatable" }, -2,
            { "runtime error in main", "error=The application seems to be corrupted. Please try reinstalling",
                "\"Error\" - \"The application seems to be corrupted. Please reinstall or contact support if that does "
                "not help\"",
                "about to leave main()", "retVal=-2" } },
        { "a flog::exception", { "--driver-throw=flog" }, -1,
            { "driver failure", "reason=asked to", "location=",
                "\"Critical Failure\" - \"An unexpected critical failure occured. Please supply the logfiles to "
                "corvane support.",
                "Error description: driver failure", "about to leave main()", "retVal=-1" } },
        { "a std::exception", { "--driver-throw=std" }, -1,
            { "exception in main", "error=driver failure", "exception_type=std::exception", "\"Error\" - \"driver failure\"",
                "about to leave main()", "retVal=-1" } },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const auto before = allLogFiles();
        const ClientRun run = runDriver(QStringList { "--color=never" } + row.arguments);
        EXPECT_EQ(run.exitStatus, QProcess::NormalExit);
        EXPECT_EQ(run.exitCode, row.exitCode & 0xff);
        expectInOrder(logAddedSince(before), row.inOrder);
        if (row.exitCode != 0) {
            EXPECT_TRUE(run.err.contains("CRIT")) << run.err.toStdString();
        }
    }
}

// App goes first, then the Qt application object; only then does a handler run.
TEST(ClientRun, TheHandlerRunsAfterAppAndTheApplicationObjectAreGone)
{
    const ClientRun run = runDriver({ "--color=never", "--driver-report-destruction", "--driver-throw=std" });
    EXPECT_EQ(run.exitCode, 255);
    expectInOrder(run.err, { "driver: App destroyed", "driver: application object destroyed", "exception in main" });
}

// A relaunch scheduled before the failure still happens; the new instance
// (the driver without its switches) runs and ends by itself.
TEST(ClientRun, AScheduledRelaunchFollowsAFailedRun)
{
    const auto before = allLogFiles();
    const ClientRun run = runDriver({ "--color=never", "--driver-reset-before-app", "--driver-uncreatable" });
    EXPECT_EQ(run.exitCode, 254);
    expectInOrder(run.out + run.err, { "relaunching corvane" });
    EXPECT_TRUE(run.err.contains("runtime error in main"));
    // The second launch writes a log file of its own and ends normally.
    QElapsedTimer timer;
    timer.start();
    while (logAddedSince(before).count("about to leave main()") < 2 && timer.elapsed() < 60000)
        QTest::qWait(100);
    const QByteArray both = logAddedSince(before);
    EXPECT_EQ(both.count("about to leave main()"), 2) << both.toStdString();
    EXPECT_EQ(both.count("retVal=-2"), 1);
}

// A settings reset ends the run like a quit and starts the client again.
TEST(ClientRun, ASettingsResetRelaunches)
{
    const auto before = allLogFiles();
    const ClientRun run = runDriver({ "--color=never", "--driver-reset" });
    EXPECT_EQ(run.exitCode, 0);
    expectInOrder(run.out, { "app restart is scheduled after shutdown", "application exited event loop",
                               "relaunching corvane", "about to leave main()" });
    QElapsedTimer timer;
    timer.start();
    while (logAddedSince(before).count("about to leave main()") < 2 && timer.elapsed() < 60000)
        QTest::qWait(100);
    EXPECT_EQ(logAddedSince(before).count("about to leave main()"), 2);
}

// What the run sets up before Qt exists, whatever the user had set: the
// variables it removes, overwrites or keeps, and the working directory.
TEST(ClientRun, TheEnvironmentOfTheRun)
{
    const QString huge(100 * 1024, 'v');
    const struct {
        const char* what;
        std::map<QString, QString> env;
        QByteArray resolver;
    } rows[] = {
        { "nothing set", {}, "native" },
        { "empty resolver", { { "GRPC_DNS_RESOLVER", "" } }, "native" },
        { "ares kept, the rest overwritten",
            { { "GRPC_DNS_RESOLVER", "ares" }, { "TMPDIR", "/tmp/elsewhere" }, { "QV4_JS_MAX_STACK_SIZE", "1" },
                { "QSG_USE_SIMPLE_ANIMATION_DRIVER", "0" }, { "QT_QUICK_FLICKABLE_WHEEL_DECELERATION", "1" },
                { "QML_DISABLE_DISK_CACHE", "0" } },
            "ares" },
        { "100 KiB values", { { "GRPC_DNS_RESOLVER", huge }, { "TMPDIR", huge }, { "QV4_JS_MAX_STACK_SIZE", huge } },
            huge.toUtf8() },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        QProcessEnvironment environment = clientEnvironment(row.env);
        if (!row.env.count("GRPC_DNS_RESOLVER"))
            environment.remove("GRPC_DNS_RESOLVER");
        QProcess client;
        client.setProcessEnvironment(environment);
        // Started from elsewhere: the run moves to the driver's folder.
        client.setWorkingDirectory(QDir::rootPath());
        client.start(ENTRY_DRIVER, { "--color=never", "--driver-print-environment" });
        const ClientRun run = finish(client);
        EXPECT_EQ(run.exitCode, 0);
        const QByteArray& err = run.err;
        EXPECT_TRUE(err.contains("driver: env TMPDIR=(unset)\n"));
        EXPECT_TRUE(err.contains("driver: env GRPC_DNS_RESOLVER=" + row.resolver + "\n"));
        EXPECT_TRUE(err.contains("driver: env QV4_JS_MAX_STACK_SIZE=16777216\n"));
        EXPECT_TRUE(err.contains("driver: env QSG_USE_SIMPLE_ANIMATION_DRIVER=1\n"));
        EXPECT_TRUE(err.contains("driver: env QT_QUICK_FLICKABLE_WHEEL_DECELERATION=5000\n"));
        EXPECT_TRUE(err.contains("driver: env QML_DISABLE_DISK_CACHE=1\n"));
        EXPECT_TRUE(err.contains("driver: cwd " + QFileInfo(ENTRY_DRIVER).canonicalPath().toUtf8() + "\n"))
            << err.left(2000).toStdString();
    }
}

// The run registers the core library's built-in files before anything reads
// them: a static build of the library has them only through that call.
TEST(ClientRun, TheCoreLibrarysResourcesAreThereFromTheStart)
{
    const ClientRun run = runDriver({ "--color=never", "--driver-print-resources" });
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err.count(" present\n"), 3) << run.err.left(2000).toStdString();
    EXPECT_FALSE(run.err.contains(" missing\n")) << run.err.left(2000).toStdString();
}

// The background filter and OpenCV are opened only when a camera picture is first filtered:
// a start to the first frame and exit loads neither (the loader's trace of the run says).
TEST(ClientRun, AStartLoadsNeitherTheBackgroundFilterNorOpenCV)
{
    QTemporaryDir traces;
    ASSERT_TRUE(traces.isValid());
    const ClientRun run = runDriver({ "--color=never", "--driver-quit-on-first-frame" },
        { { "LD_DEBUG", "files" }, { "LD_DEBUG_OUTPUT", traces.filePath("loader") } });
    EXPECT_EQ(run.exitCode, 0) << run.err.left(2000).toStdString();
    QByteArray trace;
    for (const QFileInfo& file : QDir(traces.path()).entryInfoList(QDir::Files)) {
        QFile in(file.filePath());
        if (in.open(QIODevice::ReadOnly))
            trace += in.readAll();
    }
    // The trace names what was loaded: Qt itself, to show that it was read at all.
    ASSERT_TRUE(trace.contains("libQt6Core.so")) << trace.left(2000).toStdString();
    EXPECT_FALSE(trace.contains("libopencv_")) << "OpenCV was loaded at start";
    EXPECT_FALSE(trace.contains("libkelo_mlfilter.so")) << "the filter library was loaded at start";
}

// SIGTERM while the client runs: the orderly shutdown, every record, exit 0;
// a burst of them is one shutdown.
TEST(ClientRun, TerminationSignalsEndTheRunInOrder)
{
    for (const int burst : { 1, 20 }) {
        SCOPED_TRACE(burst);
        QProcess client;
        client.setProcessEnvironment(clientEnvironment({}));
        client.start(ENTRY_DRIVER, { "--color=never", "--driver-stay" });
        QByteArray out;
        ASSERT_TRUE(waitForOutput(client, out, "viewState changed"));
        for (int i = 0; i < burst; ++i)
            ::kill(pid_t(client.processId()), SIGTERM);
        const ClientRun run = finish(client);
        out += run.out;
        EXPECT_EQ(run.exitStatus, QProcess::NormalExit);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(out.count("client shutdown initiated"), 1) << out.toStdString();
        expectInOrder(out, { "shutdown requested by a signal", "signal=SIGTERM", "client shutdown initiated",
                               "application exited event loop", "retVal=0", "about to leave main()" });
    }
}

// Whoever started the client stops reading its terminal output: the client
// goes on, the log file gets every record, and a signal still ends the run in order.
TEST(ClientRun, AClosedTerminalOutputEndsNothing)
{
    const auto before = allLogFiles();
    // The reader ends at the first evaluation's record, closing its end of the pipe.
    QProcess client;
    QProcess reader;
    client.setProcessEnvironment(clientEnvironment({}));
    client.setStandardOutputProcess(&reader);
    reader.start("grep", { "-q", "-m", "1", "viewState changed" });
    client.start(ENTRY_DRIVER, { "--color=never", "--driver-stay" });
    ASSERT_TRUE(reader.waitForFinished(60000));
    ASSERT_EQ(reader.exitCode(), 0);
    ::kill(pid_t(client.processId()), SIGTERM);
    ASSERT_TRUE(client.waitForFinished(60000));
    EXPECT_EQ(client.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(client.exitCode(), 0);
    expectInOrder(logAddedSince(before), { "shutdown requested by a signal", "about to leave main()", "retVal=0" });
}

// A signal that comes while App is built is acted on in the first turn of
// the loop: right after the state machine's first evaluation.
TEST(ClientRun, ASignalDuringConstructionShutsDownAfterTheFirstEvaluation)
{
    const ClientRun run = runDriver({ "--color=never", "--driver-signal-before-app" });
    EXPECT_EQ(run.exitStatus, QProcess::NormalExit);
    EXPECT_EQ(run.exitCode, 0);
    expectInOrder(run.out,
        { "viewState changed", "shutdown requested by a signal", "client shutdown initiated",
            "about to leave main()" });
}

// With a shutdown that never completes, the second Ctrl+C ends the process by the signal.
TEST(ClientRun, ASecondInterruptEndsAStuckShutdown)
{
    QProcess client;
    client.setProcessEnvironment(clientEnvironment({}));
    client.start(ENTRY_DRIVER, { "--color=never", "--driver-stuck-monitor" });
    QByteArray out;
    ASSERT_TRUE(waitForOutput(client, out, "viewState changed"));
    ::kill(pid_t(client.processId()), SIGINT);
    ASSERT_TRUE(waitForOutput(client, out, "client shutdown initiated"));
    // Still running: the monitor holds the shutdown.
    EXPECT_FALSE(client.waitForFinished(300));
    ::kill(pid_t(client.processId()), SIGINT);
    ASSERT_TRUE(client.waitForFinished(30000));
    EXPECT_EQ(client.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(client.exitCode(), SIGINT);
    EXPECT_FALSE(out.contains("about to leave main()"));
}
