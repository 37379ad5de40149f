// Shared pieces of the application object's tests: a small main document of
// the tests' own, the options of an App for it, running the event loop until
// the App's orderly shutdown has ended it, and cases that run in a child
// process of the test program (an App registers process-wide QML names, so
// each scenario gets a process of its own).
#pragma once

#include "app/app.h"
#include "log_capture.h"
#include "test_certificate_authority.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QQmlApplicationEngine>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>
#include <memory>

namespace app_test {

// A window that shows the view state and the language marker, with the
// operations a view would call.
inline const char* testDocument = R"(
import QtQuick
import ruzazu 1.0

Window {
    id: root
    width: 320
    height: 80
    visible: true
    property var counter: ({ markerEvaluations: 0 })
    property string shown: App.appState.viewState + App.languageChangeMarker
    property string marker: { counter.markerEvaluations++; return App.languageChangeMarker }
    Text { text: root.shown }
    function acceptWelcome() { App.welcomeAccepted = true }
    function signIn(user, password) { App.clientService.requestAuthentication(user, password) }
    function enterRoom() { App.appState.enterRoom() }
    function quit() { Qt.quit() }
    function markerEvaluations() { return counter.markerEvaluations }
}
)";

// Writes |text| as a document into the test's own folder.
inline QUrl writeDocument(const QString& name, const QByteArray& text)
{
    static QTemporaryDir folder;
    const QString path = folder.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        ADD_FAILURE() << "cannot write " << path.toStdString();
    file.write(text);
    return QUrl::fromLocalFile(path);
}

inline QUrl testDocumentUrl() { return writeDocument(QStringLiteral("Main.qml"), testDocument); }

// The client's command line for the tests: no keychain, the welcome
// accepted, no port check and no update check unless |arguments| say otherwise.
inline CommandLineOptions commandLine(QStringList arguments = { QStringLiteral("--autoacceptwelcome"),
                                          QStringLiteral("--skipportcheck"), QStringLiteral("--noupdate") })
{
    arguments.prepend(QStringLiteral("corvane"));
    arguments << QStringLiteral("--credentialspersistor") << QStringLiteral("none");
    return CommandLineOptions(arguments);
}

inline App::Options options(const QUrl& document = testDocumentUrl(), CommandLineOptions line = commandLine())
{
    App::Options options;
    options.mainDocument = document;
    options.core.commandLine = std::move(line);
    return options;
}

// The loaded main window.
inline QObject* root(App& app)
{
    const auto roots = app.engine()->rootObjects();
    return roots.isEmpty() ? nullptr : roots.first();
}

// Runs the event loop with |script| called at its first turn, until the
// App's orderly shutdown ends it; false when it has not ended within
// |timeoutMs| (the loop is then ended by force).
inline bool runUntilQuit(const std::function<void()>& script, int timeoutMs = 60000)
{
    bool timedOut = false;
    QTimer::singleShot(0, QCoreApplication::instance(), script);
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&timedOut] {
        timedOut = true;
        QCoreApplication::exit(1);
    });
    guard.start(timeoutMs);
    QCoreApplication::exec();
    return !timedOut;
}

// Destroys |app| as the entry point does: the App first, then the events it
// left behind (a worker thread's own deletion among them).
inline void destroy(std::unique_ptr<App>& app)
{
    app.reset();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Runs the orderly shutdown to its end, then destroys |app|.
inline void shutdownAndDestroy(std::unique_ptr<App>& app)
{
    bool completed = false;
    QObject::connect(app->shutdownHandler(), &ShutdownHandler::shutdownCompleted, [&completed] { completed = true; });
    app->shutdown();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return completed || app->shutdownHandler()->registry()->rootMonitor()->isShutdownCompleted(); }, 30000));
    destroy(app);
}

// Asks the window to quit, as the document would, and waits for the end of
// the orderly shutdown.
inline void quitAndDestroy(std::unique_ptr<App>& app)
{
    QObject* window = root(*app);
    if (window) {
        EXPECT_TRUE(runUntilQuit([window] { QMetaObject::invokeMethod(window, "quit"); }));
    } else {
        EXPECT_TRUE(runUntilQuit([&app] { app->shutdown(); }));
    }
    destroy(app);
}

// A case that only runs inside a child process started by runChild.
inline bool isChildRun() { return qEnvironmentVariableIsSet("CORVANE_APP_TEST_CHILD"); }

inline QString currentTestName()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return QString::fromLatin1(info->test_suite_name()) + QLatin1Char('.') + QString::fromLatin1(info->name());
}

// Runs the test |name| of this program in a child process with |environment|
// added, and checks that it passed within |timeLimitMs|; returns its output.
inline QString runChild(
    const QString& name, const QMap<QString, QString>& environment = {}, int timeLimitMs = 180000)
{
    // A home of its own: settings, data and crash reports of one case are
    // never seen by another.
    QTemporaryDir home;
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CORVANE_APP_TEST_CHILD"), QStringLiteral("1"));
    env.insert(QStringLiteral("HOME"), home.path());
    for (const char* folder : { "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME" }) {
        const QString path = home.filePath(QString::fromLatin1(folder));
        QDir().mkpath(path);
        env.insert(QString::fromLatin1(folder), path);
    }
    for (auto it = environment.begin(); it != environment.end(); ++it)
        env.insert(it.key(), it.value());
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), { QStringLiteral("--gtest_filter=") + name });
    EXPECT_TRUE(child.waitForFinished(timeLimitMs)) << name.toStdString();
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
    return output;
}

// The case runs in a child process of its own: in the test program's own
// run it starts that process and checks that the case passed there.
#define IN_OWN_PROCESS()                                                                                               \
    do {                                                                                                               \
        if (!::app_test::isChildRun()) {                                                                               \
            ::app_test::runChild(::app_test::currentTestName());                                                       \
            return;                                                                                                    \
        }                                                                                                              \
    } while (0)

// Waits, running the event loop, until |condition| holds.
inline bool waitFor(const std::function<bool()>& condition, int timeoutMs = 30000)
{
    return QTest::qWaitFor(condition, timeoutMs);
}

// The state machine's steps as the log has them: "state:<new>:<reason>" and
// "view:<new>:<reason>", in order.
inline std::vector<std::string> steps(const LogCapture& log)
{
    std::vector<std::string> found;
    for (const auto& record : log.records()) {
        if (record.message == "state changed")
            found.push_back("state:" + record.field("new") + ":" + record.field("reason"));
        else if (record.message == "viewState changed")
            found.push_back("view:" + record.field("new") + ":" + record.field("reason"));
    }
    return found;
}

// |expected| appear among |all| in this order (others may lie between).
inline bool inOrder(const std::vector<std::string>& all, const std::vector<std::string>& expected)
{
    auto it = all.begin();
    for (const auto& entry : expected) {
        it = std::find(it, all.end(), entry);
        if (it == all.end())
            return false;
        ++it;
    }
    return true;
}

inline std::string joined(const std::vector<std::string>& entries)
{
    std::string text;
    for (const auto& entry : entries)
        text += "\n  " + entry;
    return text;
}

// The test program's one certificate authority, for the loopback servers.
inline std::shared_ptr<testsupport::TestCertificateAuthority> authority()
{
    static auto ca = std::make_shared<testsupport::TestCertificateAuthority>("corvane app test CA");
    return ca;
}

// Every case starts with the Null audio backend and an empty log capture.
class AppFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("CORVANE_AUDIO_BACKEND", "null");
        log.clear();
    }

    // In the child process of a case: Qt's default TLS configuration trusts
    // the test authority and nothing else. False in the test program's own run.
    bool setUpChild()
    {
        if (!isChildRun())
            return false;
        testsupport::trustOnlyInQtDefaults(*authority());
        return true;
    }

    LogCapture& log = LogCapture::instance();
};

} // namespace app_test
