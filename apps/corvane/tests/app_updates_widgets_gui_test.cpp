// The application object's update checks against a loopback HTTPS update
// server whose key the test pins: the check the state machine starts (which
// downloads at once) and later ones (which only report), the status as QML
// reads it, and the updater's thread. Each case runs in a process of its own.
#include "app_fixture.h"

#include "buildinfo.h"
#include "https_test_server.h"
#include "test_pinning.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

using namespace app_test;

namespace {

const QString kManifestPath = QStringLiteral("/assets/stable/linux/version.info");
const QString kBetaManifestPath = QStringLiteral("/assets/beta/linux/version.info");
const QString kImagePath = QStringLiteral("/assets/stable/linux/corvane_2.0.deb");

QByteArray manifestFor(const QByteArray& image)
{
    const QString sha256 = QString::fromLatin1(QCryptographicHash::hash(image, QCryptographicHash::Sha256).toHex());
    const QJsonObject item { { "os", "linux" }, { "env", buildinfo::environment() },
        { "build", QString::number(buildinfo::buildNumber() + 1) }, { "sha256", sha256 },
        { "download_url", "corvane_2.0.deb" }, { "version", "2.0" } };
    return QJsonDocument(QJsonObject { { "versions", QJsonArray { item } } }).toJson(QJsonDocument::Compact);
}

class UpdatesTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        if (!setUpChild())
            return;
        const auto issued = authority()->issue();
        const QSslCertificate certificate(QByteArray::fromStdString(issued.certificatePem), QSsl::Pem);
        testsupport::pinPublicKeyOf(certificate);
        server = std::make_unique<testsupport::HttpsTestServer>(
            certificate, QSslKey(QByteArray::fromStdString(issued.privateKeyPem), QSsl::Ec, QSsl::Pem));
        image = QByteArray(256 * 1024, 'x');
    }

    void serveUpdate()
    {
        server->setResource(kImagePath, image);
        server->setResource(kManifestPath, manifestFor(image));
    }

    // An App whose state machine runs the update check at start.
    std::unique_ptr<App> makeApp(QStringList arguments
        = { QStringLiteral("--autoacceptwelcome"), QStringLiteral("--skipportcheck") })
    {
        App::Options o = options(testDocumentUrl(), commandLine(std::move(arguments)));
        o.manifestUrlTemplate = server->url(QStringLiteral("/%1/%2/%3/version.info")).toString();
        o.updaterSettings.installerOpener = QStringLiteral("/bin/true");
        o.updaterSettings.downloadDirectory = downloads.path();
        return std::make_unique<App>(*qApp, std::move(o));
    }

    // The status at every updateStatusChanged, from now on.
    void follow(App& app)
    {
        QObject::connect(&app, &App::updateStatusChanged, [this, &app] { statuses.push_back(app.updateStatus()); });
    }

    std::unique_ptr<testsupport::HttpsTestServer> server;
    QTemporaryDir downloads;
    QByteArray image;
    std::vector<Updater::Status> statuses;
};

// The state machine's check downloads at once; the view follows the status.
// A second check while one runs makes no second updater.
TEST_F(UpdatesTest, TheStartCheckDownloadsAtOnceOnTheUpdaterThread)
{
    IN_OWN_PROCESS();
    serveUpdate();
    auto app = makeApp();
    ASSERT_TRUE(waitFor([&] { return app->updateStatus() == Updater::UpdateReady; })) << describe(log.records());
    EXPECT_EQ(app->appState()->state(), AppState::StateUpdateCheck);
    ASSERT_TRUE(waitFor([&] { return app->appState()->viewState() == AppState::UpdateAvailable; }));
    EXPECT_TRUE(inOrder(steps(log), { "view:UpdateAvailable:update available" })) << joined(steps(log));
    EXPECT_EQ(server->requestCount("GET", kImagePath), 1);
    ASSERT_TRUE(app->updater());
    EXPECT_EQ(app->updater()->thread(), app->updaterThread());
    EXPECT_EQ(app->updaterThread()->objectName(), QStringLiteral("UpdaterThread"));
    EXPECT_EQ(app->updaterThread()->priority(), QThread::LowestPriority);

    Updater* first = app->updater();
    app->checkUpdates();
    EXPECT_EQ(app->updater(), first);
    EXPECT_EQ(log.count("checkUpdates called but we already have an updater"), 1u);
    EXPECT_EQ(server->requestCount("GET", kManifestPath), 1);
    shutdownAndDestroy(app);
}

// A later check, outside the update-check state, only reports the update.
TEST_F(UpdatesTest, ALaterCheckOnlyReports)
{
    IN_OWN_PROCESS();
    auto app = makeApp();
    // No manifest at first: the start check finds nothing and the login follows.
    ASSERT_TRUE(waitFor([&] { return app->appState()->viewState() == AppState::Login; })) << joined(steps(log));
    EXPECT_TRUE(inOrder(steps(log), { "state:StateLogin:update check finished" }));
    EXPECT_FALSE(app->updater());

    serveUpdate();
    follow(*app);
    app->checkUpdates();
    ASSERT_TRUE(waitFor([&] { return app->updateStatus() == Updater::UpdateAvailable; })) << describe(log.records());
    QTest::qWait(300);
    EXPECT_EQ(server->requestCount("GET", kImagePath), 0);
    EXPECT_EQ(statuses, (std::vector<Updater::Status> { Updater::Checking, Updater::UpdateAvailable }));
    // The state machine stays where it was.
    EXPECT_EQ(app->appState()->state(), AppState::StateLogin);
    shutdownAndDestroy(app);
}

// The noupdate option: no check ever creates an updater.
TEST_F(UpdatesTest, TheNoUpdateOptionCreatesNoUpdater)
{
    IN_OWN_PROCESS();
    auto app = makeApp({ QStringLiteral("--autoacceptwelcome"), QStringLiteral("--skipportcheck"),
        QStringLiteral("--noupdate") });
    ASSERT_TRUE(waitFor([&] { return app->appState()->viewState() == AppState::Login; }));
    // The command line forbids checks: nothing is created.
    app->checkUpdates();
    EXPECT_FALSE(app->updater());
    EXPECT_EQ(log.count("checkUpdates but updates are disabled"), 2u) << "the start check and this one";
    EXPECT_EQ(log.count("skip update check: auto updates disabled from cmd line"), 2u);
    shutdownAndDestroy(app);
}

// A failure is reported, then the updater is dropped (a second emission) and
// its thread ends.
TEST_F(UpdatesTest, AFailedCheckGivesFailedThenNoUpdateAvailable)
{
    IN_OWN_PROCESS();
    auto app = makeApp();
    ASSERT_TRUE(waitFor([&] { return app->appState()->viewState() == AppState::Login; }));
    // The start check's thread has ended, and its end has been reported.
    ASSERT_TRUE(waitFor(
        [&] { return !app->updaterThread()->isRunning() && log.count("auto update checks are disabled") == 1; }));
    server->setStatus(kManifestPath, 500);
    follow(*app);
    log.clear();
    app->checkUpdates();
    ASSERT_TRUE(waitFor([&] { return statuses.size() >= 3; })) << describe(log.records());
    EXPECT_EQ(statuses,
        (std::vector<Updater::Status> { Updater::Checking, Updater::Failed, Updater::NoUpdateAvailable }));
    EXPECT_FALSE(app->updater());
    ASSERT_TRUE(waitFor([&] { return !app->updaterThread()->isRunning(); }));
    ASSERT_TRUE(waitFor([&] { return log.count("auto update checks are disabled") == 1; }));
    shutdownAndDestroy(app);
}

// Skipping keeps a running download; destroying App during it joins the
// thread after the updater was deleted there.
TEST_F(UpdatesTest, SkippingKeepsTheDownloadAndDestroyingAppJoinsTheThread)
{
    IN_OWN_PROCESS();
    serveUpdate();
    server->stallAfter(kImagePath, 64 * 1024);
    auto app = makeApp();
    ASSERT_TRUE(waitFor([&] { return app->updateStatus() == Updater::Downloading; })) << describe(log.records());
    Updater* updater = app->updater();
    app->skipUpdate();
    EXPECT_EQ(app->updateStatus(), Updater::UpdateSkipped);
    QTest::qWait(300);
    EXPECT_EQ(app->updater(), updater);
    EXPECT_TRUE(app->updaterThread()->isRunning());
    EXPECT_EQ(app->updateStatus(), Updater::UpdateSkipped);

    QString deletedOn;
    QObject::connect(
        updater, &QObject::destroyed, updater, [&deletedOn] { deletedOn = QThread::currentThread()->objectName(); },
        Qt::DirectConnection);
    QThread* thread = app->updaterThread();
    bool threadFinished = false;
    QObject::connect(thread, &QThread::finished, thread, [&threadFinished] { threadFinished = true; }, Qt::DirectConnection);
    shutdownAndDestroy(app);
    EXPECT_EQ(deletedOn, QStringLiteral("UpdaterThread"));
    EXPECT_TRUE(threadFinished);
}

// The installer started: the shutdown reason, the record, the shutdown;
// reports out of order or repeated are stored as given.
TEST_F(UpdatesTest, StartedShutsTheClientDownOnce)
{
    IN_OWN_PROCESS();
    auto app = makeApp({ QStringLiteral("--autoacceptwelcome"), QStringLiteral("--skipportcheck"),
        QStringLiteral("--noupdate") });
    follow(*app);
    app->setUpdateInfo(Updater::Started, QStringLiteral("2.0"));
    app->setUpdateInfo(Updater::UpdateReady, QStringLiteral("2.0"));
    app->setUpdateInfo(Updater::Started, QStringLiteral("2.0"));
    EXPECT_EQ(statuses, (std::vector<Updater::Status> { Updater::Started, Updater::UpdateReady, Updater::Started }));
    const auto started = log.withMessage("Application shutting down due to update starting");
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[0].field("version"), "2.0");
    EXPECT_EQ(log.count("setting shutdown reason"), 1u);
    const auto shutdowns = log.withMessage("client shutdown initiated");
    ASSERT_EQ(shutdowns.size(), 2u);
    EXPECT_EQ(shutdowns[1].field("already_quitting"), "yes");
    ASSERT_TRUE(waitFor([&] { return app->appState()->state() == AppState::StateQuitting; }));
    shutdownAndDestroy(app);
}

// A change of the deploy channel abandons the running check.
TEST_F(UpdatesTest, AChannelChangeStopsTheUpdater)
{
    IN_OWN_PROCESS();
    server->setNoAnswer(kManifestPath);
    auto app = makeApp();
    ASSERT_TRUE(waitFor([&] { return app->appState()->viewState() == AppState::VersionCheck; }))
        << joined(steps(log));
    ASSERT_TRUE(app->updater());
    app->setDeployChannel(DeployChannel::Beta);
    EXPECT_FALSE(app->updater());
    EXPECT_EQ(app->updateStatus(), Updater::NoUpdateAvailable);
    ASSERT_TRUE(waitFor([&] { return app->appState()->viewState() == AppState::Login; })) << joined(steps(log));

    // No updater: asking to install only logs.
    app->startUpdateProcess();
    EXPECT_EQ(log.count("startUpdateProcess called but we have no Updater"), 1u);
    shutdownAndDestroy(app);
}

} // namespace
