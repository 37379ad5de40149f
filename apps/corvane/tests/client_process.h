// Runs of a client program as a child process: its environment, its exit,
// its terminal output and what it added to the log files and the system log.
#pragma once

#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

namespace clientprocess {

inline const QString kSecret = QStringLiteral("Qx7Zv9Kp2Wm4");

struct ClientRun {
    // The exit code; -1 when the program did not exit normally.
    int exitCode = -1;
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
    QByteArray out;
    QByteArray err;
};

// The test's own environment without the variables that shape the client's
// logging, with Qt's debug messages switched on.
inline QProcessEnvironment clientEnvironment(const std::map<QString, QString>& env)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : { "NO_COLOR", "CLICOLOR_FORCE", "RUZAZU_VERBOSE", "RUZAZU_NO_STDOUT", "RUZAZU_CONSOLE",
             "RUZAZU_USERNAME", "RUZAZU_PASSWORD" }) {
        environment.remove(name);
    }
    // Qt's own debug messages reach the log as DEBU records.
    environment.insert("QT_LOGGING_RULES", "qt.qpa.*=true");
    // No sound device: the audio engine runs on its null backend.
    environment.insert("CORVANE_AUDIO_BACKEND", "null");
    for (const auto& [name, value] : env)
        environment.insert(name, value);
    return environment;
}

inline ClientRun finish(QProcess& client, int timeoutMs = 120000)
{
    ClientRun run;
    EXPECT_TRUE(client.waitForFinished(timeoutMs));
    run.exitStatus = client.exitStatus();
    run.exitCode = client.exitStatus() == QProcess::NormalExit ? client.exitCode() : -1;
    run.out = client.readAllStandardOutput();
    run.err = client.readAllStandardError();
    return run;
}

inline ClientRun run(const QString& program, const QStringList& arguments, const std::map<QString, QString>& env = {})
{
    QProcess client;
    client.setProcessEnvironment(clientEnvironment(env));
    client.start(program, arguments);
    return finish(client);
}

// The text of every log file of the client's launches, by path.
inline std::map<QString, QByteArray> allLogFiles()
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
inline QByteArray logAddedSince(const std::map<QString, QByteArray>& before)
{
    QByteArray added;
    for (const auto& [path, text] : allLogFiles()) {
        const auto old = before.find(path);
        added += old == before.end() ? text : text.mid(old->second.size());
    }
    return added;
}

inline bool hidesSecret(const QByteArray& text)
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

inline ClientOutputs runWithSystemLog(
    const QString& program, const QString& syslogRecorder, const QStringList& arguments)
{
    QTemporaryDir dir;
    const QString systemLog = dir.filePath("syslog.txt");
    QProcessEnvironment environment = clientEnvironment({});
    environment.insert("LD_PRELOAD", syslogRecorder);
    environment.insert("CORVANE_TEST_SYSLOG", systemLog);
    // The sanitizer runtime accepts a library preloaded before it.
    environment.insert("ASAN_OPTIONS", environment.value("ASAN_OPTIONS") + ":verify_asan_link_order=0");
    const auto before = allLogFiles();
    QProcess client;
    client.setProcessEnvironment(environment);
    client.start(program, QStringList { "--color=never" } + arguments);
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

} // namespace clientprocess
