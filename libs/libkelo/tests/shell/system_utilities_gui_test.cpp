/*
 * Drives SystemUtilities through a fake platform session and checks what comes out as signals,
 * property values, log records and files. The fixture creates the fake, hands it to the utilities
 * and keeps a pointer to it, so a test can emit desktop events on one side and observe the other,
 * or call a setter and read which requests reached the fake. The tests without the fixture cover
 * file and key names, the autostart entry and two small helpers. Screenshots and the autostart
 * entry are really written to disk, so those tests depend on what the folders hold at the start.
 */
#include "buildinfo.h"
#include "shell/fake_platform_session.h"
#include "log_capture.h"
#include "qt_test_printers.h"
#include "shell/system_session_registration_helper.h"
#include "shell/system_utilities.h"
#include "shell/translator_helper.h"
#include "utils.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

// GoogleTest builds a new fixture for each test, so recorded calls and the locked, suspended and
// suppressed states start afresh.
class SystemUtilitiesTest : public ::testing::Test {
protected:
    SystemUtilitiesTest()
        : session(new FakePlatformSession)
        , utilities(session, nullptr)
    {
    }

    // Members are constructed in this order: the log exists before the utilities are built, and
    // the session before it is passed to them.
    LogCapture log;
    FakePlatformSession* session; // owned by utilities
    SystemUtilities utilities;
};

} // namespace

TEST_F(SystemUtilitiesTest, RepeatedLockReportsOnce)
{
    QSignalSpy changed(&utilities, &SystemUtilities::systemLockedChanged);
    // Drops the records of the construction, so the counts below belong to the emitted signals.
    log.clear();

    emit session->screenLockChanged(true);
    // The second signal carries the state already held and must neither signal nor log again.
    emit session->screenLockChanged(true);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_TRUE(changed.at(0).at(0).toBool());
    EXPECT_TRUE(utilities.systemLocked());
    const auto records = log.withMessage("lock screen");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].level, flog::DEBU);
    EXPECT_EQ(records[0].field("systemLocked"), "yes");

    emit session->screenLockChanged(false);
    // The spy keeps counting from the lock: entry 0 is the lock, entry 1 the unlock.
    ASSERT_EQ(changed.size(), 2);
    EXPECT_FALSE(changed.at(1).at(0).toBool());
    EXPECT_FALSE(utilities.property("systemLocked").toBool());
}

TEST_F(SystemUtilitiesTest, SleepAndWakeAreSuspendAndResume)
{
    // Both handlers append to one list, which shows the order across the two signals; two separate
    // spies would not.
    QStringList order;
    QObject::connect(&utilities, &SystemUtilities::aboutToBeSuspended, [&] { order << "suspend"; });
    QObject::connect(&utilities, &SystemUtilities::unsuspended, [&] { order << "resume"; });

    emit session->sleepChanged(true);
    emit session->sleepChanged(false);

    EXPECT_EQ(order, QStringList({ "suspend", "resume" }));
    EXPECT_EQ(log.withMessage("received sleep notification").size(), 1u);
    EXPECT_EQ(log.withMessage("received wake notification").size(), 1u);
    EXPECT_EQ(log.withMessage("received sleep notification")[0].level, flog::INFO);
}

TEST_F(SystemUtilitiesTest, ApplicationSuspensionIsReportedOnceEachWay)
{
    QStringList order;
    QObject::connect(&utilities, &SystemUtilities::aboutToBeSuspended, [&] { order << "suspend"; });
    QObject::connect(&utilities, &SystemUtilities::unsuspended, [&] { order << "resume"; });

    // Becoming active without an earlier suspension is no resume, so the list stays empty.
    utilities.onApplicationStateChanged(Qt::ApplicationActive);
    EXPECT_TRUE(order.isEmpty());
    utilities.onApplicationStateChanged(Qt::ApplicationSuspended);
    utilities.onApplicationStateChanged(Qt::ApplicationActive);
    // The suspension already ended with the active state, so this further state adds no second
    // resume. The logged state below is therefore ApplicationActive, not ApplicationInactive.
    utilities.onApplicationStateChanged(Qt::ApplicationInactive);

    EXPECT_EQ(order, QStringList({ "suspend", "resume" }));
    EXPECT_EQ(log.withMessage("app is about to be suspended").size(), 1u);
    const auto resumed = log.withMessage("app was unsuspended");
    ASSERT_EQ(resumed.size(), 1u);
    EXPECT_EQ(resumed[0].field("state"), "ApplicationActive");
}

TEST_F(SystemUtilitiesTest, SuppressingTheScreenSaverKeepsTheDisplayAwakeOnce)
{
    QSignalSpy changed(&utilities, &SystemUtilities::screensaverSuppressionChanged);
    // Construction applies the initial state: awake not requested.
    EXPECT_EQ(session->keepAwakeCalls, QList<bool>({ false }));

    // The first write goes through the property system, the second through the setter with the
    // same value. Together they give one signal and one call to the session.
    utilities.setProperty("screensaverSuppressed", true);
    utilities.setScreensaverSuppressed(true);
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(session->keepAwakeCalls, QList<bool>({ false, true }));

    utilities.setScreensaverSuppressed(false);
    EXPECT_EQ(changed.size(), 2);
    // The fake keeps the whole history of calls: false from construction, true from the first
    // write, false from this one.
    EXPECT_EQ(session->keepAwakeCalls, QList<bool>({ false, true, false }));
    const auto records = log.withMessage("suppressing screen saver");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].field("screensaverSuppressed"), "yes");
    EXPECT_EQ(records[1].field("screensaverSuppressed"), "no");
}

TEST_F(SystemUtilitiesTest, DeviceAccessAndPermissionsOfTheDesktop)
{
    EXPECT_EQ(utilities.getCameraAccess(), SystemUtilities::DeviceAccessAuthorized);
    // Changing the fake's answer between two calls shows that the access is asked for anew and not
    // remembered. The microphone has its own answer and stays authorized.
    session->camera = PlatformSession::Access::Denied;
    EXPECT_EQ(utilities.getCameraAccess(), SystemUtilities::DeviceAccessDenied);
    EXPECT_EQ(utilities.getMicrophoneAccess(), SystemUtilities::DeviceAccessAuthorized);
    EXPECT_TRUE(utilities.isProcessTrusted());

    // No settings panes here: each request is logged and does nothing else.
    log.clear();
    utilities.requestCameraAccess();
    utilities.requestMicrophoneAccess();
    utilities.openOSPrivacySettingsScreenshare();
    utilities.openSystemAccessibilityList();
    EXPECT_EQ(log.withMessage("no system settings pane on this system").size(), 4u);

    EXPECT_FALSE(utilities.raiseWindow(42));
    // No OpenGL context is current on this thread.
    EXPECT_TRUE(utilities.isHighPerformanceGraphics());
}

TEST_F(SystemUtilitiesTest, ScreenshotsLandInTheScreenshotsFolder)
{
    EXPECT_EQ(utilities.takeScreenshot(nullptr), QString());
    EXPECT_EQ(log.withMessage("cannot capture a null window!").size(), 1u);

    // Qt wants the graphics API chosen before the first QQuickWindow is created. The software
    // renderer lets the window be captured without a GPU.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QQuickWindow window;
    window.resize(64, 48);
    window.setColor(Qt::red);

    // Slashes in a custom name become underscores, so "../../x" gives ".._.._x" and the file stays
    // in the screenshots folder. The three prefixes differ, so the files cannot overwrite one
    // another even when taken at the same moment.
    const struct {
        QString customName;
        QString prefix;
    } cases[] = {
        { QString(), QStringLiteral("corvane-") },
        { QStringLiteral("QML_WARNING"), QStringLiteral("QML_WARNING-corvane-") },
        { QStringLiteral("../../x"), QStringLiteral(".._.._x-corvane-") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.customName.toStdString());
        const QString name = utilities.takeScreenshot(&window, c.customName);
        ASSERT_FALSE(name.isEmpty());
        EXPECT_TRUE(name.startsWith(c.prefix)) << name.toStdString();
        EXPECT_TRUE(name.endsWith("-" + QString::fromStdString(utils::launchId()) + ".png"));
        // The returned name has no folder, so it is joined with the screenshots folder before
        // loading.
        const QImage saved(utils::filePath(utils::screenshotsDir(), name));
        ASSERT_FALSE(saved.isNull());
        EXPECT_EQ(saved.pixelColor(10, 10), QColor(Qt::red));
    }
    // The name beginning with ".." counts as hidden on Unix, so without QDir::Hidden this would
    // find two files. The count covers the whole folder, which must hold no other files; it also
    // shows that the null window left none.
    EXPECT_EQ(QDir(utils::screenshotsDir()).entryList(QDir::Files | QDir::Hidden).size(), 3);
    EXPECT_EQ(log.withMessage("screenshot taken").size(), 3u);
}

TEST(SystemUtilitiesNameTest, ScreenshotNameAndKeyNames)
{
    // 120 milliseconds appear as hundredths, "_12", after the time 093005.
    const QDateTime time(QDate(2025, 1, 14), QTime(9, 30, 5, 120));
    EXPECT_EQ(SystemUtilities::screenshotFileName("QML_WARNING", time),
        "QML_WARNING-corvane-20250114-093005_12-" + QString::fromStdString(utils::launchId()) + ".png");
    // Without a custom name the dash that would follow it goes too.
    EXPECT_EQ(SystemUtilities::screenshotFileName(QString(), time),
        "corvane-20250114-093005_12-" + QString::fromStdString(utils::launchId()) + ".png");

    SystemUtilities utilities(new FakePlatformSession, nullptr);
    EXPECT_EQ(utilities.keyName(Qt::Key_F12), "F12");
    // Key and modifiers travel in one int: the modifiers occupy high bits that the key code leaves
    // free.
    EXPECT_EQ(utilities.keyName(int(Qt::ControlModifier | Qt::ShiftModifier) | Qt::Key_A), "Ctrl+Shift+A");
}

TEST(SystemUtilitiesAutostartTest, LaunchAtLoginWritesAndRemovesTheAutostartEntry)
{
    SystemUtilities utilities(new FakePlatformSession, nullptr);
    QSignalSpy changed(&utilities, &SystemUtilities::launchOnSystemStartupChanged);
    const QString path = SystemUtilities::autostartEntryPath();
    EXPECT_TRUE(path.endsWith("/autostart/corvane.desktop"));
    // Needs a start without an autostart entry, since the state is expected to be off before
    // anything is written.
    EXPECT_FALSE(utilities.launchOnSystemStartup());

    utilities.setProperty("launchOnSystemStartup", true);
    utilities.setLaunchOnSystemStartup(true);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_TRUE(changed.at(0).at(0).toBool());
    QFile entry(path);
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(entry.readAll());
    EXPECT_TRUE(text.startsWith("[Desktop Entry]\n"));
    // The line breaks on both sides pin the complete Exec line, so extra text after the value
    // would fail.
    EXPECT_TRUE(
        text.contains("\nExec=" + SystemUtilities::autostartExecValue(QCoreApplication::applicationFilePath()) + "\n"));

    utilities.setLaunchOnSystemStartup(false);
    EXPECT_EQ(changed.size(), 2);
    // Switching off deletes the entry instead of leaving a disabled one.
    EXPECT_FALSE(QFile::exists(path));
}

TEST(SystemUtilitiesAutostartTest, ExecValueQuotesOneArgument)
{
    // Two layers of escaping apply. Quoting puts a backslash before a quote, dollar, backtick or
    // backslash; the string rules of desktop files then double each backslash. So a quote ends up
    // behind two backslashes, and one backslash in the path becomes four. A newline is touched by
    // the second layer alone and becomes a single backslash and n. A percent sign is doubled so
    // that it does not start a field code.
    const struct {
        const char* program;
        const char* exec;
    } cases[] = {
        { "/usr/bin/corvane", R"("/usr/bin/corvane")" },
        { "/opt/my apps/corvane", R"("/opt/my apps/corvane")" },
        { "/opt/a\"b$c`d/corvane", R"("/opt/a\\"b\\$c\\`d/corvane")" },
        { "/opt/back\\slash/corvane", R"("/opt/back\\\\slash/corvane")" },
        { "/opt/100%/corvane", R"("/opt/100%%/corvane")" },
        { "/opt/new\nline", R"("/opt/new\nline")" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(SystemUtilities::autostartExecValue(QString::fromUtf8(c.program)), QString::fromUtf8(c.exec))
            << c.program;
}

TEST(SystemSessionRegistrationHelperTest, AcceptsAWindowAndKeepsNone)
{
    SystemSessionRegistrationHelper helper;
    QSignalSpy changed(&helper, &SystemSessionRegistrationHelper::windowChanged);
    QWindow window;
    // The write goes through the property system as a QWindow pointer; afterwards the helper still
    // reports no window and has signalled nothing.
    helper.setProperty("window", QVariant::fromValue(&window));
    EXPECT_EQ(helper.window(), nullptr);
    EXPECT_TRUE(changed.isEmpty());
}

TEST(TranslatorHelperTest, InstallsTheTranslatorThenAnnouncesTheLanguage)
{
    QTranslator translator;
    bool installedBeforeSignal = false;
    QObject::connect(TranslatorHelper::instance(), &TranslatorHelper::languageChanged,
        [&] { installedBeforeSignal = QCoreApplication::removeTranslator(&translator); });
    QSignalSpy changed(TranslatorHelper::instance(), &TranslatorHelper::languageChanged);

    TranslatorHelper::installTranslator(&translator);

    EXPECT_EQ(changed.size(), 1);
    EXPECT_TRUE(installedBeforeSignal);
    EXPECT_EQ(TranslatorHelper::instance(), TranslatorHelper::instance());
}
