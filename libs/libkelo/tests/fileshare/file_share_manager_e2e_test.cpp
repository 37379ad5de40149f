// The file sharing manager end to end over loopback TLS: the file service
// (a fake over gRPC), the live events that push a change, the upload receiver
// and an HTTPS download server. A file is uploaded, appears in the file list
// after the pushed change, and is downloaded, verified and saved under a
// name of its own.
#include "backend/live_events_manager.h"
#include "core/shutdown_handler.h"
#include "event_waits.h"
#include "fake_file_service.h"
#include "fake_live_event_service.h"
#include "file_fixtures.h"
#include "fileshare/file_share_entry.h"
#include "fileshare/file_share_manager.h"
#include "fileshare/file_share_transfer_service.h"
#include "grpc_test_server.h"
#include "https_test_server.h"
#include "netcheck/network_test_support.h"
#include "scoped_home.h"
#include "test_pinning.h"
#include "upload_fixtures.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSslKey>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testsupport::FakeLiveEventService;

namespace {

// Drives one upload and one download through a real manager, with each remote side played by a
// local server. The helper issues a certificate from the test authority, starts the download
// server with it and hands the certificate back so that the test can pin its key. The test joins
// the live events manager to the file share manager by signals and gives both the same channel,
// token and room. Replies are set on the fake file service before the step that fetches them, and
// the recorded status and path signals show how each transfer went.
std::unique_ptr<testsupport::HttpsTestServer> downloadServer(QSslCertificate* certificate)
{
    const testsupport::IssuedCertificate issued = trustedAuthority().issue();
    *certificate = QSslCertificate(QByteArray::fromStdString(issued.certificatePem), QSsl::Pem);
    // QSslKey must be told the key's algorithm: read as anything but an elliptic curve key, this
    // PEM would give a null key and no TLS handshake could succeed.
    return std::make_unique<testsupport::HttpsTestServer>(
        *certificate, QSslKey(QByteArray::fromStdString(issued.privateKeyPem), QSsl::Ec, QSsl::Pem));
}

TEST(FileShareEndToEnd, UploadAppearsThroughAPushedChangeAndDownloadsVerified)
{
    // Signals that cross to the service's thread are queued, and Qt can only queue argument types
    // it knows, so registration comes before the manager is built.
    fixtures::registerFileShareMetaTypes();
    qRegisterMetaType<FileShareBackendCreator>("FileShareBackendCreator");
    // Downloads land in the user's download folder: a private one here.
    const testsupport::ScopedHome home;
    ASSERT_TRUE(home.isValid());
    // The services outlive the server that calls into them.
    testsupport::FakeFileService files;
    FakeLiveEventService live;
    testsupport::GrpcTestServer server;
    server.addService(&files);
    server.addService(&live);
    server.start();
    FakeLiveEventService::Script script;
    // The stream stays open after the script has run, because the change notice is pushed through
    // it much later. releaseStreams() ends it during shutdown.
    script.holdOpen = true;
    live.setScript(script);

    QSslCertificate uploadCertificate;
    const auto receiver = fixtures::receiverSignedBy(trustedAuthority(), &uploadCertificate);
    QSslCertificate downloadCertificate;
    const auto downloads = downloadServer(&downloadCertificate);
    testsupport::pinPublicKeyOf(uploadCertificate);
    testsupport::pinPublicKeyOf(downloadCertificate);

    // The buffer starts uninitialized and every one of its 204800 bytes is then written. Random
    // content makes a lost, repeated or swapped block change the digest.
    QByteArray content(200 * 1024, Qt::Uninitialized);
    for (qsizetype i = 0; i < content.size(); ++i)
        content[i] = char(QRandomGenerator::global()->bounded(256));
    const QByteArray digest = QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex();
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("report.pdf"));
    {
        // Leaving the inner scope closes the file and flushes its buffer, so the upload reads the
        // complete content.
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    file::v1::GetRoomInfoResponse room;
    room.mutable_settings()->set_enabled(true);
    room.mutable_settings()->set_active(true);
    room.mutable_settings()->set_http_upload_url(receiver->url(QStringLiteral("/upload")).toString().toStdString());
    room.mutable_settings()->set_participants_can_upload(true);
    // Room for 1073741824 bytes and ten files. With the quotas left at zero the manager would
    // refuse the upload before sending anything.
    room.mutable_limits()->set_remaining_total_bytes(1 << 30);
    room.mutable_limits()->set_remaining_files(10);
    files.setReply("GetRoomInfo", room);
    files.setReply("List", file::v1::ListResponse());

    ShutdownHandler handler;
    FileShareManager manager(nullptr, handler.registry(), false);
    LiveEventsManager liveEvents(handler.registry(), nullptr);
    // A pushed notice carries no file list; it makes the manager ask for the list again.
    QObject::connect(&liveEvents, &LiveEventsManager::fileShareChanged, &manager, &FileShareManager::forceRefresh);
    QObject::connect(&liveEvents, &LiveEventsManager::serviceConnectedChanged, &manager,
        &FileShareManager::liveServiceConnectedChanged);
    const auto channel = server.createChannel();
    liveEvents.setEnabled(true);
    liveEvents.setChannel(channel);
    liveEvents.setToken("join-token");
    liveEvents.setRoomId(QStringLiteral("room-1"));
    manager.setChannel(channel);
    manager.setToken("join-token");
    manager.setRoomId(QStringLiteral("room-1"));
    // An upload needs the address and quotas from the first room reply, so nothing starts before
    // they have arrived.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !manager.roomSettings().uploadUrl.isEmpty(); }));
    // A notice pushed before the stream is open might reach no one.
    ASSERT_TRUE(live.waitForOpenStreams(1));

    // Upload.
    QList<std::pair<int, FileShareTransferStatus::Enum>> statuses;
    QList<std::pair<int, QString>> paths;
    QStringList order;
    FileShareTransferService* transfers = manager.transferService();
    // Both handlers append to the same list, which keeps the relative order of status and path
    // signals; the separate lists could not show it.
    QObject::connect(transfers, &FileShareTransferService::updateStatus,
        [&](int id, FileShareTransferStatus::Enum status) {
            statuses << std::pair { id, status };
            order << QStringLiteral("status:%1").arg(int(status));
        });
    QObject::connect(transfers, &FileShareTransferService::updateFilepath, [&](int id, QString path) {
        paths << std::pair { id, path };
        order << QStringLiteral("path");
    });
    manager.startUploads({ QUrl::fromLocalFile(source).toString() }, FileShareCategory::ParticipantFiles);
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return !statuses.isEmpty() && statuses.last().second == FileShareTransferStatus::Finished; }));
    ASSERT_EQ(receiver->uploads().size(), 1);
    const testsupport::UploadReceiver::Upload upload = receiver->uploads()[0];
    EXPECT_EQ(upload.fileSha256, digest);
    EXPECT_EQ(upload.header("authorization"), QByteArray("join-token").toBase64());
    EXPECT_EQ(upload.fields.value(0).first, "category");
    // Form fields are checked by position: the category comes first and the room id fourth.
    // value() yields an empty pair for a short list, so a missing field fails the check instead of
    // reading out of range.
    EXPECT_EQ(upload.fields.value(3), (QPair<QByteArray, QByteArray>("roomId", "room-1")));

    // The pushed change brings the stored file into the list.
    file::v1::ListResponse list;
    *list.add_files() = fixtures::wireFile("f-1", "report.pdf");
    list.mutable_files(0)->set_filesize_bytes(content.size());
    // toHex() gives lower case and the list reports upper case, so the download can only verify if
    // letter case is ignored.
    list.mutable_files(0)->set_sha256_checksum(digest.toUpper().toStdString());
    // The new reply must be in place before the push: the refresh that follows the notice would
    // otherwise fetch the empty list again.
    files.setReply("List", list);
    live.push(FakeLiveEventService::notice(liveService::ROOM_FILES_CHANGE));
    ASSERT_TRUE(testsupport::waitUntil([&] { return manager.fileShareModel()->getEntryById(QStringLiteral("f-1")); }));

    // Download it next to a file of the same name.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    ASSERT_TRUE(QDir().mkpath(folder));
    {
        // The name is already taken, which forces the download to pick another one.
        QFile existing(QDir(folder).filePath(QStringLiteral("report.pdf")));
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write("mine");
    }
    downloads->setResource(QStringLiteral("/f/report.pdf"), content);
    file::v1::GenerateDownloadURLResponse address;
    address.set_http_download_url(downloads->url(QStringLiteral("/f/report.pdf?sig=1")).toString().toStdString());
    files.setReply("GenerateDownloadURL", address);
    // The path list is deliberately not cleared: its size of one at the end also shows that the
    // upload reported no path.
    order.clear();
    statuses.clear();
    manager.startDownloadByIds({ QStringLiteral("f-1") });
    // Statuses from Aborted upwards are end states, so a failed download ends the wait as well and
    // the next check names the status it got.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        return !statuses.isEmpty() && statuses.last().second >= FileShareTransferStatus::Aborted;
    }));
    EXPECT_EQ(statuses.last().second, FileShareTransferStatus::Finished);
    // The path is reported before the final status, so a listener that reacts to Finished already
    // knows where the file is.
    EXPECT_EQ(order, (QStringList { "status:1", "path", "status:5" }));
    ASSERT_EQ(paths.size(), 1);
    EXPECT_EQ(QFileInfo(paths[0].second).fileName(), QStringLiteral("report(1).pdf"));
    QFile saved(paths[0].second);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), content);
    QFile existing(QDir(folder).filePath(QStringLiteral("report.pdf")));
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), "mine");

    bool completed = false;
    // Connected before shutdown() is called, so that a completion signalled within the call is not
    // missed.
    QObject::connect(&handler, &ShutdownHandler::shutdownCompleted, [&] { completed = true; });
    handler.shutdown();
    live.releaseStreams();
    EXPECT_TRUE(testsupport::waitUntil([&] {
        // Plain event processing does not run deleteLater() requests, so they are sent by hand in
        // each round of the wait.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return completed;
    }));
    // Pins outlive the servers and would otherwise still hold for later tests in the process.
    testsupport::clearTestPins();
}

} // namespace
