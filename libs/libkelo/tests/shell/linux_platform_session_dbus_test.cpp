// The desktop session over D-Bus, against fake screen-saver and logind
// services on the private session bus of the test.
#include "shell/linux_platform_session.h"
#include "log_capture.h"
#include "qt_test_printers.h"
#include "shell/system_utilities.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QString sessionPath = QStringLiteral("/org/freedesktop/login1/session/_31");

bool waitUntil(const std::function<bool()>& condition)
{
    for (int i = 0; i < 500 && !condition(); ++i)
        QTest::qWait(10);
    return condition();
}

class FakeScreenSaver : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

public slots:
    uint Inhibit(const QString& application, const QString& reason)
    {
        inhibits.append(application + "|" + reason);
        return nextCookie++;
    }
    void UnInhibit(uint cookie) { releases.append(cookie); }

public:
    QStringList inhibits;
    QList<uint> releases;
    uint nextCookie = 7;
};

class FakeLoginManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")

public slots:
    QDBusObjectPath GetSession(const QString& id)
    {
        requested.append(id);
        return QDBusObjectPath(sessionPath);
    }

public:
    QStringList requested;
};

// The fake services, on a bus connection of their own.
class FakeServices {
public:
    FakeServices()
        : bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake-services")))
    {
        EXPECT_TRUE(bus.registerService("org.freedesktop.ScreenSaver"));
        EXPECT_TRUE(bus.registerObject("/org/freedesktop/ScreenSaver", &screenSaver, QDBusConnection::ExportAllSlots));
        EXPECT_TRUE(bus.registerService("org.freedesktop.login1"));
        EXPECT_TRUE(bus.registerObject("/org/freedesktop/login1", &manager, QDBusConnection::ExportAllSlots));
    }

    ~FakeServices()
    {
        bus.unregisterObject("/org/freedesktop/ScreenSaver");
        bus.unregisterObject("/org/freedesktop/login1");
        bus.unregisterService("org.freedesktop.ScreenSaver");
        bus.unregisterService("org.freedesktop.login1");
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-services"));
    }

    void emitSessionSignal(const char* name)
    {
        bus.send(QDBusMessage::createSignal(sessionPath, "org.freedesktop.login1.Session", name));
    }

    void emitPrepareForSleep(bool start)
    {
        QDBusMessage message = QDBusMessage::createSignal(
            "/org/freedesktop/login1", "org.freedesktop.login1.Manager", "PrepareForSleep");
        message << start;
        bus.send(message);
    }

    QDBusConnection bus;
    FakeScreenSaver screenSaver;
    FakeLoginManager manager;
};

class LinuxPlatformSessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "no session bus";
        fakes = std::make_unique<FakeServices>();
        // Both services live on the test's session bus.
        session = new LinuxPlatformSession(QDBusConnection::sessionBus(), QDBusConnection::sessionBus());
        utilities = std::make_unique<SystemUtilities>(session, nullptr);
        ASSERT_TRUE(waitUntil([&] { return !session->sessionPath().isEmpty(); }));
        EXPECT_EQ(session->sessionPath(), sessionPath);
        EXPECT_EQ(fakes->manager.requested, QStringList({ "auto" }));
    }

    void TearDown() override
    {
        utilities.reset();
        fakes.reset();
    }

    LogCapture log;
    std::unique_ptr<FakeServices> fakes;
    LinuxPlatformSession* session = nullptr; // owned by utilities
    std::unique_ptr<SystemUtilities> utilities;
};

} // namespace

TEST_F(LinuxPlatformSessionTest, LockTwiceGivesOneSignal)
{
    QSignalSpy locked(utilities.get(), &SystemUtilities::systemLockedChanged);
    fakes->emitSessionSignal("Lock");
    fakes->emitSessionSignal("Lock");
    fakes->emitSessionSignal("Unlock");

    ASSERT_TRUE(waitUntil([&] { return locked.size() == 2; }));
    EXPECT_TRUE(locked.at(0).at(0).toBool());
    EXPECT_FALSE(locked.at(1).at(0).toBool());
    EXPECT_EQ(log.withMessage("lock screen").size(), 2u);
}

TEST_F(LinuxPlatformSessionTest, SleepAndWakeFromLogind)
{
    QStringList order;
    QObject::connect(utilities.get(), &SystemUtilities::aboutToBeSuspended, [&] { order << "sleep"; });
    QObject::connect(utilities.get(), &SystemUtilities::unsuspended, [&] { order << "wake"; });

    fakes->emitPrepareForSleep(true);
    fakes->emitPrepareForSleep(false);

    ASSERT_TRUE(waitUntil([&] { return order.size() == 2; }));
    EXPECT_EQ(order, QStringList({ "sleep", "wake" }));
}

TEST_F(LinuxPlatformSessionTest, SignalsFromAnotherSenderAreIgnored)
{
    QSignalSpy locked(utilities.get(), &SystemUtilities::systemLockedChanged);
    QSignalSpy sleeping(utilities.get(), &SystemUtilities::aboutToBeSuspended);
    QDBusConnection impostor = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "impostor");
    impostor.send(QDBusMessage::createSignal(sessionPath, "org.freedesktop.login1.Session", "Lock"));
    // A round trip through the bus: the impostor's signal has been routed.
    impostor.call(QDBusMessage::createMethodCall(
        "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "GetId"));

    fakes->emitPrepareForSleep(true);
    ASSERT_TRUE(waitUntil([&] { return sleeping.size() == 1; }));
    EXPECT_TRUE(locked.isEmpty());
    EXPECT_FALSE(utilities->systemLocked());
    QDBusConnection::disconnectFromBus("impostor");
}

TEST_F(LinuxPlatformSessionTest, InhibitTwiceIsOneCallAndOffOneRelease)
{
    utilities->setScreensaverSuppressed(true);
    utilities->setScreensaverSuppressed(true);
    ASSERT_TRUE(waitUntil([&] { return fakes->screenSaver.inhibits.size() == 1; }));
    EXPECT_EQ(fakes->screenSaver.inhibits, QStringList({ "corvane|corvane Running" }));

    // The cookie has usually arrived by now; a release follows either way.
    QTest::qWait(50);
    utilities->setScreensaverSuppressed(false);
    ASSERT_TRUE(waitUntil([&] { return fakes->screenSaver.releases.size() == 1; }));
    EXPECT_EQ(fakes->screenSaver.releases, QList<uint>({ 7 }));
    EXPECT_EQ(fakes->screenSaver.inhibits.size(), 1);
}

TEST_F(LinuxPlatformSessionTest, OffBeforeTheInhibitReplyStillReleases)
{
    session->setKeepDisplayAwake(true);
    session->setKeepDisplayAwake(false);
    session->setKeepDisplayAwake(true);
    session->setKeepDisplayAwake(false);
    ASSERT_TRUE(waitUntil([&] { return fakes->screenSaver.releases.size() == 1; }));
    EXPECT_EQ(fakes->screenSaver.inhibits.size(), 1);
    EXPECT_EQ(fakes->screenSaver.releases, QList<uint>({ 7 }));
}

TEST_F(LinuxPlatformSessionTest, DestroyingTheSessionReleasesTheDisplay)
{
    utilities->setScreensaverSuppressed(true);
    ASSERT_TRUE(waitUntil([&] { return fakes->screenSaver.inhibits.size() == 1; }));
    QTest::qWait(50);
    utilities.reset();
    ASSERT_TRUE(waitUntil([&] { return fakes->screenSaver.releases.size() == 1; }));
    EXPECT_EQ(fakes->screenSaver.releases, QList<uint>({ 7 }));
}

TEST(LinuxPlatformSessionWithoutServicesTest, MissingServicesAreReportedNotFatal)
{
    LogCapture log;
    LinuxPlatformSession session(QDBusConnection::sessionBus(), QDBusConnection::sessionBus());
    session.setKeepDisplayAwake(true);
    ASSERT_TRUE(waitUntil([&] { return !log.withMessage("failed to keep the display awake").empty(); }));
    ASSERT_TRUE(waitUntil(
        [&] { return !log.withMessage("cannot find the login session; screen lock is not followed").empty(); }));
    EXPECT_EQ(log.withMessage("failed to keep the display awake")[0].level, flog::WARN);
    EXPECT_TRUE(session.sessionPath().isEmpty());
    // Switching off without an inhibition sends nothing and logs nothing more.
    session.setKeepDisplayAwake(false);
    EXPECT_TRUE(log.withMessage("failed to let the display sleep again").empty());
}

// Buses that are not connected (no session bus, no system bus): their calls
// would never finish, so the failures are said at once.
TEST(LinuxPlatformSessionWithoutServicesTest, BusesNotConnectedAreReportedAtOnce)
{
    LogCapture log;
    const QDBusConnection none(QStringLiteral("no-such-connection"));
    ASSERT_FALSE(none.isConnected());
    LinuxPlatformSession session(none, none);
    EXPECT_EQ(log.count("cannot find the login session; screen lock is not followed"), 1u);
    session.setKeepDisplayAwake(true);
    EXPECT_EQ(log.count("failed to keep the display awake"), 1u);
    // Off and on again tries again.
    session.setKeepDisplayAwake(false);
    session.setKeepDisplayAwake(true);
    EXPECT_EQ(log.count("failed to keep the display awake"), 2u);
    EXPECT_TRUE(log.withMessage("failed to let the display sleep again").empty());
}

TEST(LinuxPlatformSessionCameraTest, CameraAccessFollowsTheDeviceNodes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    LinuxPlatformSession session(QDBusConnection::sessionBus(), QDBusConnection::sessionBus());
    session.setDeviceDirectory(dir.path());
    EXPECT_EQ(session.microphoneAccess(), PlatformSession::Access::Authorized);

    // No camera at all: nothing is withheld.
    EXPECT_EQ(session.cameraAccess(), PlatformSession::Access::Authorized);

    // A node that cannot be read (a dangling link cannot be read by anyone).
    ASSERT_TRUE(QFile::link(dir.filePath("gone"), dir.filePath("video0")));
    QFile other(dir.filePath("audio0"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    EXPECT_EQ(session.cameraAccess(), PlatformSession::Access::Denied);

    QFile readable(dir.filePath("video1"));
    ASSERT_TRUE(readable.open(QIODevice::WriteOnly));
    EXPECT_EQ(session.cameraAccess(), PlatformSession::Access::Authorized);
}

#include "linux_platform_session_dbus_test.moc"
