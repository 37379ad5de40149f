// Shared pieces of the application core tests: a core that records the URLs
// it is asked to open, a command line builder, the core settings file, and
// cases that run in a child process of the test program (for process-wide
// state such as the system locale, the graphics API or the network backend).
#pragma once

#include "app_core.h"
#include "core/dyn_settings.h"
#include "log_capture.h"
#include "shell/core_settings.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <memory>

class TestCore : public AppCore {
public:
    using AppCore::AppCore;
    void openExternalUrl(const QUrl& url) override { openedUrls.append(url); }
    QList<QUrl> openedUrls;
};

// The command line "corvane <arguments>"; without a credentialspersistor
// argument the tests use none, so no keychain is reached.
inline CommandLineOptions commandLine(QStringList arguments = {})
{
    if (!arguments.contains(QStringLiteral("--credentialspersistor")))
        arguments << QStringLiteral("--credentialspersistor") << QStringLiteral("none");
    return CommandLineOptions(QStringList { QStringLiteral("corvane") } + arguments);
}

inline AppCore::Options coreOptions(const QStringList& arguments = {})
{
    AppCore::Options options;
    options.commandLine = commandLine(arguments);
    return options;
}

// Ends a core the way the application does: the orderly shutdown first (the
// services on worker threads end there), then the destruction.
struct CoreShutdown {
    void operator()(TestCore* core) const
    {
        if (!core)
            return;
        QEventLoop loop;
        QObject::connect(core->shutdownHandler(), &ShutdownHandler::shutdownCompleted, &loop, &QEventLoop::quit);
        QTimer::singleShot(15000, &loop, &QEventLoop::quit);
        core->shutdown();
        if (!core->shutdownHandler()->registry()->rootMonitor()->isShutdownCompleted())
            loop.exec();
        delete core;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};
using CorePtr = std::unique_ptr<TestCore, CoreShutdown>;

inline CorePtr makeCore(AppCore::Options options = coreOptions(), AppCore::Config config = AppCore::Config())
{
    return CorePtr(new TestCore(*QCoreApplication::instance(), config, std::move(options)));
}

inline QString coreSettingsPath()
{
    DynSettings probe;
    probe.setFilename(coreSettingsFileName);
    return probe.filePath();
}

// Replaces the core settings file with |values| (an empty map removes it).
inline void writeCoreSettings(const QVariantMap& values)
{
    const QString path = coreSettingsPath();
    QFile::remove(path);
    if (values.isEmpty())
        return;
    QSettings file(path, QSettings::IniFormat);
    for (auto it = values.begin(); it != values.end(); ++it)
        file.setValue(it.key(), it.value());
    file.sync();
}

inline QVariant storedCoreSetting(const QString& key)
{
    QSettings file(coreSettingsPath(), QSettings::IniFormat);
    return file.value(key);
}

inline QVariant coreValue(AppCore& core, QLatin1String key) { return core.coreSettings()->setting(key)->value(); }

inline std::vector<CapturedRecord> recordsWith(const LogCapture& log, const std::string& message)
{
    return log.withMessage(message);
}

// Every case starts and ends without a core settings file, with the Null
// audio backend and an empty log capture.
class AppCoreFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("CORVANE_AUDIO_BACKEND", "null");
        writeCoreSettings({});
        log.clear();
    }
    void TearDown() override { writeCoreSettings({}); }

    LogCapture& log = LogCapture::instance();
};

// A case that only runs inside a child process started by runChild.
inline bool isChildRun() { return qEnvironmentVariableIsSet("CORVANE_APPCORE_CHILD"); }

#define CHILD_ONLY()                                                                                                   \
    do {                                                                                                               \
        if (!isChildRun())                                                                                             \
            GTEST_SKIP() << "runs in a child process";                                                                 \
    } while (0)

// Runs the test |name| of this program in a child process with |environment|
// added; returns the child's output after checking that it passed.
inline QString runChild(const QString& name, const QMap<QString, QString>& environment = {})
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CORVANE_APPCORE_CHILD"), QStringLiteral("1"));
    for (auto it = environment.begin(); it != environment.end(); ++it)
        env.insert(it.key(), it.value());
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), { QStringLiteral("--gtest_filter=") + name });
    EXPECT_TRUE(child.waitForFinished(120000)) << name.toStdString();
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
    return output;
}
