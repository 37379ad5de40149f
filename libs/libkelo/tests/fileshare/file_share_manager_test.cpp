// The file share manager with its real workers: the effects of its wiring,
// the upload quota checks, the collection-cancel rule of the abort operations,
// new-file marking, the property rules, shutdown ending the workers and their
// thread, and an installation where policy switches file sharing off.
#include "core/shutdown_handler.h"
#include "event_waits.h"
#include "fake_file_service.h"
#include "file_fixtures.h"
#include "fileshare/file_share_entry.h"
#include "fileshare/file_share_manager.h"
#include "fileshare/file_share_service.h"
#include "fileshare/file_share_transfer_service.h"
#include "fileshare/file_source_collector.h"
#include "grpc_test_server.h"
#include "log_capture.h"
#include "netcheck/network_test_support.h"
#include "policy_manager.h"
#include "pool_blocker.h"
#include "test_pinning.h"
#include "upload_fixtures.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using namespace std::chrono_literals;
using testsupport::PoolBlocker;
using testsupport::UploadReceiver;

namespace {

// Qt names a thread for the system too (cut to 15 bytes).
bool serviceThreadRunning()
{
    // The kernel lists one directory per thread of the process here, and its "comm" file holds the
    // thread's name followed by a newline, hence the trimming.
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        // "FileShareServiceThread" is cut to "FileShareServic". A thread that ends between the
        // listing and the open has no file any more and is simply passed over.
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == "FileShareServic")
            return true;
    }
    return false;
}

// Waits while deferred deletions run too, as they do in the application's event loop.
template <class Predicate> bool waitWithDeletions(Predicate done)
{
    // Deletions are sent before the condition is checked, so a condition that depends on a deleted
    // object can hold in the same round.
    return testsupport::waitUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return done();
    });
}

// Gives each test an enabled manager with live workers, and takes it down through the shutdown
// handler as the application would. A test that shuts down by itself must reset the manager, or
// the destructor does it a second time.
class FileShareManagerTest : public ::testing::Test {
protected:
    FileShareManagerTest()
    {
        fixtures::registerFileShareMetaTypes();
        qRegisterMetaType<UploadError::Enum>("UploadError::Enum");
        qRegisterMetaType<FileShareBackendCreator>("FileShareBackendCreator");
        LogCapture::instance().clear();
    }

    ~FileShareManagerTest() override
    {
        if (manager)
            shutDown();
        testsupport::clearTestPins();
    }

    // Also initializes the manager member, so it may use only members declared before that one.
    std::unique_ptr<FileShareManager> make(bool disabled = false)
    {
        return std::make_unique<FileShareManager>(nullptr, handler.registry(), disabled);
    }

    // The application's shutdown: the workers go and the thread ends.
    void shutDown()
    {
        // The flag lives on this stack frame and the handler's connection refers to it, so the
        // wait for completion must stay in this function.
        bool completed = false;
        QObject::connect(&handler, &ShutdownHandler::shutdownCompleted, [&] { completed = true; });
        handler.shutdown();
        EXPECT_TRUE(waitWithDeletions([&] { return completed; }));
        // Waiting for the thread to leave the kernel's list keeps it from being mistaken for a new
        // one by the next test that looks for it.
        EXPECT_TRUE(testsupport::waitUntil([] { return !serviceThreadRunning(); }));
        // The manager goes last, as it has to exist while its workers are being taken down.
        manager.reset();
    }

    // Tests with a byte quota rely on the exact size: ten bytes unless given.
    QString makeFile(const QString& name, qint64 size = 10)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(size, 'f'));
        return path;
    }

    // Only the file quota has to be named. The byte quota defaults to 1073741824, large enough not
    // to interfere, and the upload address to none.
    static FileShareRoomSettings settings(std::int32_t remainingFiles, qint64 remainingBytes = 1 << 30,
        const QString& uploadUrl = QString())
    {
        FileShareRoomSettings s;
        s.enabled = true;
        s.uploadUrl = uploadUrl;
        s.remainingFiles = remainingFiles;
        s.remainingTotalBytes = remainingBytes;
        return s;
    }

    QTemporaryDir dir;
    // Must stand before the manager, whose initializer reads the registry, and is destroyed after
    // it.
    ShutdownHandler handler;
    std::unique_ptr<FileShareManager> manager = make();
};

// The upload dialog opens in the documents folder, or in the home folder
// while there is none; never in the program's working folder.
TEST(FileShareManagerFolders, TheUploadDialogOpensInTheDocumentsOrTheHomeFolder)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QByteArray previousHome = qgetenv("HOME");
    const QByteArray previousConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", home.path().toUtf8());
    // The desktop's folder settings are read from the configuration directory; the real one could
    // place the documents folder outside this private home.
    qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toUtf8());
    const QString working = QDir::currentPath();
    EXPECT_EQ(FileShareManager::uploadDialogFolder(), QUrl::fromLocalFile(home.path()));
    // The folder is created between two calls, so the second answer is right only if the function
    // looks again instead of keeping its first result.
    ASSERT_TRUE(QDir(home.path()).mkdir("Documents"));
    EXPECT_EQ(FileShareManager::uploadDialogFolder(), QUrl::fromLocalFile(home.path() + "/Documents"));
    EXPECT_NE(FileShareManager::uploadDialogFolder(), QUrl::fromLocalFile(working));
    qputenv("HOME", previousHome);
    // qgetenv() gives a null array for an unset variable and an empty one for a variable set to
    // nothing; restoring keeps the two apart.
    if (previousConfig.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", previousConfig);
}

TEST_F(FileShareManagerTest, WorkersExistAndTheServiceRunsOnItsThread)
{
    ASSERT_TRUE(manager->service());
    ASSERT_TRUE(manager->transferService());
    ASSERT_TRUE(manager->collector());
    // The service lives on a thread of its own, the transfers on the caller's. Calls to the
    // service from here therefore have to go through queued signals, while the transfer service
    // can be used directly.
    EXPECT_EQ(manager->service()->thread()->objectName(), QStringLiteral("FileShareServiceThread"));
    EXPECT_EQ(manager->transferService()->thread(), QThread::currentThread());
    EXPECT_EQ(manager->collector()->parent(), manager.get());
    // The thread names itself once it runs.
    EXPECT_TRUE(testsupport::waitUntil([] { return serviceThreadRunning(); }));
    // The default is 3 x 1048576.
    EXPECT_EQ(manager->uploadSpeedLimit(), 3145728);
}

TEST_F(FileShareManagerTest, ShutdownDeletesTheWorkersAndEndsTheThread)
{
    // A QPointer turns null when its object is destroyed. It shows that the workers are really
    // deleted, which the manager's null getters alone would not.
    QPointer<FileShareTransferService> transfers = manager->transferService();
    QPointer<FileSourceCollector> collector = manager->collector();
    bool completed = false;
    QObject::connect(&handler, &ShutdownHandler::shutdownCompleted, [&] { completed = true; });
    handler.shutdown();
    ASSERT_TRUE(waitWithDeletions([&] { return completed; }));
    EXPECT_FALSE(transfers);
    EXPECT_FALSE(collector);
    EXPECT_EQ(manager->service(), nullptr);
    EXPECT_EQ(manager->transferService(), nullptr);
    EXPECT_EQ(manager->collector(), nullptr);
    EXPECT_TRUE(testsupport::waitUntil([] { return !serviceThreadRunning(); }));

    // From here on the manager acts as a disabled one.
    QSignalSpy limit(manager.get(), &FileShareManager::uploadSpeedLimitChanged);
    QSignalSpy failed(manager.get(), &FileShareManager::uploadRequestFailed);
    QSignalSpy creators(manager.get(), &FileShareManager::backendCreatorChanged);
    // Without a transfer service the write is dropped: no signal is sent and the limit reads 0.
    manager->setUploadSpeedLimit(1048576);
    // The request ends silently. A disabled manager does not report a refused upload either, which
    // the failure count of zero below checks.
    manager->startUploads({ makeFile(QStringLiteral("a")) }, FileShareCategory::ParticipantFiles);
    manager->setRoomId(QStringLiteral("room"));
    manager->abortOrClearTransfers({});
    EXPECT_EQ(manager->uploadSpeedLimit(), 0);
    EXPECT_EQ(limit.count(), 0);
    EXPECT_EQ(failed.count(), 0);
    EXPECT_EQ(creators.count(), 0);
    EXPECT_EQ(manager->preparingFileCount(), 0);
    // Leaves the fixture's destructor nothing to shut down.
    manager.reset();
}

TEST_F(FileShareManagerTest, RoomIdChangePublishesACreatorAndEndsAllTransfers)
{
    FileShareTransferModel* rows = manager->fileShareTransferModel();
    // The rows are put straight into the model without a transfer behind them, one unfinished and
    // one finished, to see which of them gets an abort.
    rows->addUploadEntry(100001, QStringLiteral("queued.txt"), 1, FileShareCategory::ParticipantFiles);
    rows->addUploadEntry(100002, QStringLiteral("done.txt"), 1, FileShareCategory::ParticipantFiles);
    rows->updateStatus(100002, FileShareTransferStatus::Finished);

    // The creator goes out before the transfer service learns the new id.
    QStringList order;
    QObject::connect(manager.get(), &FileShareManager::backendCreatorChanged,
        [&] { order << QStringLiteral("creator:") + manager->transferService()->roomId(); });
    QObject::connect(manager.get(), &FileShareManager::abortTransfer, [&](int id) { order << QString::number(id); });
    manager->setRoomId(QStringLiteral("room-1"));
    // The empty id after "creator:" is the old one. Only the unfinished row 100001 is aborted; the
    // finished one needs no abort but leaves the list too.
    EXPECT_EQ(order, (QStringList { "creator:", "100001" }));
    EXPECT_EQ(manager->transferService()->roomId(), QStringLiteral("room-1"));
    EXPECT_EQ(rows->rowCount(), 0);

    order.clear();
    // Setting the same id again is not a change, so it must neither publish a creator nor touch
    // transfers.
    manager->setRoomId(QStringLiteral("room-1"));
    EXPECT_TRUE(order.isEmpty());
    // Leaving the room is a change too.
    manager->setRoomId(QString());
    // The old id is still visible while the creator goes out, and with the list already empty no
    // abort follows.
    EXPECT_EQ(order, (QStringList { "creator:room-1" }));
}

TEST_F(FileShareManagerTest, CreatorYieldsABackendOnlyWithChannelTokenAndRoom)
{
    // The service outlives the server that calls into it.
    testsupport::FakeFileService files;
    testsupport::GrpcTestServer server;
    server.addService(&files);
    server.start();
    QList<FileShareBackendCreator> creators;
    QObject::connect(manager.get(), &FileShareManager::backendCreatorChanged,
        [&](FileShareBackendCreator creator) { creators << creator; });
    manager->setToken("join-token");
    manager->setRoomId(QStringLiteral("room-1"));
    manager->setChannel(server.createChannel());
    manager->setChannel(nullptr);
    manager->setBackendRoomAdmin(true);
    manager->setBackendRoomAdmin(true);
    // Six calls give five creators, because repeating the admin flag changes nothing. In order
    // they see the token alone, token and room, all three, no channel, and again no channel with
    // the admin flag set.
    ASSERT_EQ(creators.size(), 5);
    EXPECT_FALSE(creators[0]());
    EXPECT_FALSE(creators[1]());
    // The creators are run only now, after the channel was taken away, and the third still yields
    // a backend. Each creator thus keeps the values from the time it was published.
    EXPECT_TRUE(creators[2]());
    EXPECT_FALSE(creators[3]());
    EXPECT_FALSE(creators[4]());

    // The service polls the room through the last creator that yields one.
    manager->setChannel(server.createChannel());
    EXPECT_TRUE(testsupport::waitUntil([&] { return !server.calls("/file.v1.FileService/List").empty(); }));
}

TEST_F(FileShareManagerTest, OwnRecordReachesTheTransfersBeforeTheRefresh)
{
    UserInfo info;
    info.id = QStringLiteral("me");
    info.subroomId = QStringLiteral("s-1");
    QSignalSpy creators(manager.get(), &FileShareManager::backendCreatorChanged);
    QSignalSpy changed(manager.get(), &FileShareManager::selfUserInfoChanged);
    // The first record carries no admin flag, so the transfers and listeners learn of it but no
    // new backend is needed.
    manager->setSelfUserInfo(info);
    EXPECT_EQ(manager->transferService()->selfUserInfo().subroomId, QStringLiteral("s-1"));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(creators.count(), 0);
    // An equal record is not announced again.
    manager->setSelfUserInfo(info);
    EXPECT_EQ(changed.count(), 1);
    // Only a change of the admin flag publishes a creator.
    info.admin = true;
    manager->setSelfUserInfo(info);
    EXPECT_EQ(creators.count(), 1);
}

TEST_F(FileShareManagerTest, RoomSettingsAndProperties)
{
    QSignalSpy canChange(manager.get(), &FileShareManager::canChangeEnabledChanged);
    QSignalSpy enabled(manager.get(), &FileShareManager::enabledChanged);
    QSignalSpy upload(manager.get(), &FileShareManager::participantsCanUploadChanged);
    QSignalSpy forwarded(manager.get(), &FileShareManager::roomSettingsChanged);
    FileShareRoomSettings s = settings(4, 500, QStringLiteral("https://up.example/files"));
    s.canChangeEnabled = true;
    manager->onRoomSettingsChanged(s);
    // The same settings arrive twice. Property signals fire on the first arrival only, while the
    // settings themselves are passed on both times.
    manager->onRoomSettingsChanged(s);
    EXPECT_EQ(canChange.count(), 1);
    EXPECT_EQ(enabled.count(), 1);
    // The upload permission keeps its default in these settings, so it has nothing to announce.
    EXPECT_EQ(upload.count(), 0);
    EXPECT_EQ(forwarded.count(), 2);
    EXPECT_EQ(manager->transferService()->roomSettings(), s);

    // Writing enabled only asks the service.
    QSignalSpy request(manager.get(), &FileShareManager::requestSetEnabled);
    // The value is written through the Qt property, as the user interface would do. It stays true
    // until new room settings say otherwise; the write only produces a request.
    manager->setProperty("enabled", false);
    EXPECT_TRUE(manager->enabled());
    ASSERT_EQ(request.count(), 1);
    EXPECT_FALSE(request[0][0].toBool());

    // The speed limit notifies on every write.
    QSignalSpy limit(manager.get(), &FileShareManager::uploadSpeedLimitChanged);
    // This equals the default and still notifies, so two writes give two signals.
    manager->setUploadSpeedLimit(3145728);
    manager->setUploadSpeedLimit(0);
    EXPECT_EQ(limit.count(), 2);
    EXPECT_EQ(manager->uploadSpeedLimit(), 0);

    QSignalSpy dialog(manager.get(), &FileShareManager::openFileDialog);
    manager->requestFilePicker(FileShareCategory::ModeratorFiles);
    ASSERT_EQ(dialog.count(), 1);
    EXPECT_EQ(dialog[0][0].value<FileShareCategory::Enum>(), FileShareCategory::ModeratorFiles);
}

TEST_F(FileShareManagerTest, UploadRequestsBeforeTheFirstSettingsAreRefused)
{
    QSignalSpy failed(manager.get(), &FileShareManager::uploadRequestFailed);
    QSignalSpy preparing(manager.get(), &FileShareManager::preparingFileCountChanged);
    // An empty list is dropped before the quota is looked at, so it is no failure even with
    // nothing remaining.
    manager->startUploads({}, FileShareCategory::ParticipantFiles);
    EXPECT_EQ(failed.count(), 0);
    // Before the first settings the remaining count is 0, and one file already exceeds it.
    manager->startUploads({ makeFile(QStringLiteral("a")) }, FileShareCategory::ParticipantFiles);
    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(failed[0][0].value<UploadError::Enum>(), UploadError::FileLimitExceeded);
    // The refusal comes before any file is opened, so the preparing count never moves.
    EXPECT_EQ(preparing.count(), 0);
    const auto refused = LogCapture::instance().withMessage("upload aborted: total files would exceed quota");
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].field("remaining"), "0");
}

TEST_F(FileShareManagerTest, CollectionOutcomes)
{
    manager->onRoomSettingsChanged(settings(10, 15));
    QSignalSpy failed(manager.get(), &FileShareManager::uploadRequestFailed);
    QSignalSpy preparing(manager.get(), &FileShareManager::preparingFileCountChanged);
    // Over the byte quota: the collector's refusal is forwarded.
    manager->startUploads(
        { makeFile(QStringLiteral("a"), 10), makeFile(QStringLiteral("b"), 10) }, FileShareCategory::ParticipantFiles);
    EXPECT_EQ(manager->preparingFileCount(), 2);
    // A second request while the first is being opened is ignored.
    manager->startUploads({ makeFile(QStringLiteral("c")) }, FileShareCategory::ParticipantFiles);
    EXPECT_EQ(manager->preparingFileCount(), 2);
    EXPECT_EQ(LogCapture::instance().withMessage("file preparation already in progress, ignoring new upload request").size(), 1u);
    ASSERT_TRUE(testsupport::waitUntil([&] { return failed.count() == 1; }));
    EXPECT_EQ(failed[0][0].value<UploadError::Enum>(), UploadError::StorageQuotaExceeded);
    EXPECT_EQ(manager->preparingFileCount(), 0);
    // The count changes from 0 to 2 and back to 0. The ignored request for the third file adds no
    // change of its own.
    EXPECT_EQ(preparing.count(), 2);
    const auto logged = LogCapture::instance().withMessage("Total size exceeds limit");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].level, flog::ERRO);

    // A missing file fails with the generic error.
    manager->startUploads({ dir.filePath(QStringLiteral("missing")) }, FileShareCategory::ParticipantFiles);
    // The second failure also shows that a refused batch does not block the next one.
    ASSERT_TRUE(testsupport::waitUntil([&] { return failed.count() == 2; }));
    EXPECT_EQ(failed[1][0].value<UploadError::Enum>(), UploadError::Generic);
}

TEST_F(FileShareManagerTest, AbortOrClearCancelsACollectionOnlyWhenItAborts)
{
    // No server of the test listens at this address. The collected files need not arrive anywhere;
    // only the collection is of interest.
    manager->onRoomSettingsChanged(settings(10, 1000, QStringLiteral("https://127.0.0.1:1/upload")));
    FileShareTransferModel* rows = manager->fileShareTransferModel();
    rows->addUploadEntry(200001, QStringLiteral("done.txt"), 1, FileShareCategory::ParticipantFiles);
    rows->updateStatus(200001, FileShareTransferStatus::Finished);
    rows->addUploadEntry(200002, QStringLiteral("running.txt"), 1, FileShareCategory::ParticipantFiles);
    rows->updateStatus(200002, FileShareTransferStatus::Started);
    QSignalSpy aborts(manager.get(), &FileShareManager::abortTransfer);

    {
        // Clearing a finished row leaves the batch being opened alone.
        PoolBlocker pool;
        // While the pool is blocked no file can be opened, so the call below is certain to meet a
        // batch still in preparation.
        QSignalSpy cancelled(manager->collector(), &FileSourceCollector::cancelled);
        QSignalSpy finished(manager->collector(), &FileSourceCollector::finished);
        manager->startUploads({ makeFile(QStringLiteral("a")) }, FileShareCategory::ParticipantFiles);
        manager->abortOrClearTransfers({ 200001 });
        // The finished row is removed and the running one remains. As nothing was aborted, the
        // collection goes on once the pool is free.
        EXPECT_EQ(rows->rowCount(), 1);
        pool.release();
        ASSERT_TRUE(testsupport::waitUntil([&] { return finished.count() == 1; }));
        EXPECT_EQ(cancelled.count(), 0);
    }
    {
        // An empty call cancels the batch and removes nothing.
        PoolBlocker pool;
        QSignalSpy cancelled(manager->collector(), &FileSourceCollector::cancelled);
        manager->startUploads({ makeFile(QStringLiteral("b")) }, FileShareCategory::ParticipantFiles);
        // The batch from the first block has been collected and may have added a row, so the count
        // is taken here and not assumed.
        const int before = rows->rowCount();
        manager->abortOrClearTransfers({});
        EXPECT_EQ(rows->rowCount(), before);
        pool.release();
        // The cancellation is reported only after the pool has been released, hence the wait.
        ASSERT_TRUE(testsupport::waitUntil([&] { return cancelled.count() == 1; }));
        EXPECT_EQ(manager->preparingFileCount(), 0);
    }
    // Neither call named the running row 200002: an empty list stops the collection but leaves the
    // transfers alone.
    EXPECT_EQ(aborts.count(), 0);
}

TEST_F(FileShareManagerTest, AbortOrClearAbortsRunningAndClearsFinishedLater)
{
    FileShareTransferModel* rows = manager->fileShareTransferModel();
    rows->addUploadEntry(300001, QStringLiteral("done.txt"), 1, FileShareCategory::ParticipantFiles);
    rows->updateStatus(300001, FileShareTransferStatus::Finished);
    rows->addUploadEntry(300002, QStringLiteral("running.txt"), 1, FileShareCategory::ParticipantFiles);
    rows->updateStatus(300002, FileShareTransferStatus::Started);
    QSignalSpy aborts(manager.get(), &FileShareManager::abortTransfer);
    // One finished, one running and one unknown id in a single call.
    manager->abortOrClearTransfers({ 300001, 300002, 999999 });
    ASSERT_EQ(aborts.count(), 1);
    EXPECT_EQ(aborts[0][0].toInt(), 300002);
    // As soon as one of the named transfers has to be aborted, the call only aborts. The finished
    // row stays until a later call names nothing that is still running.
    EXPECT_EQ(rows->rowCount(), 2);
    EXPECT_EQ(LogCapture::instance().withMessage("invalid transfer id").size(), 1u);
    // Now only a finished row is named, so it is cleared and no further abort is sent.
    manager->abortOrClearTransfers({ 300001 });
    EXPECT_EQ(rows->rowCount(), 1);
    EXPECT_EQ(aborts.count(), 1);
}

TEST_F(FileShareManagerTest, FreshFilesOfOthersAreNew)
{
    UserInfo self;
    // The own record has "user-me" while the files name "me" as uploader; the two still have to be
    // recognized as the same person.
    self.id = QStringLiteral("user-me");
    manager->setSelfUserInfo(self);
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    struct Case {
        const char* id;
        QString uploader;
        qint64 age;
        bool isNew;
    };
    // A file is new while its age is at least 0 and below 60 seconds. An age of -30 puts its
    // creation half a minute into the future and does not count, nor does a file of one's own.
    const Case cases[] = {
        { "f-0", QStringLiteral("other"), 0, true },
        { "f-59", QStringLiteral("other"), 59, true },
        { "f-60", QStringLiteral("other"), 60, false },
        { "f-future", QStringLiteral("other"), -30, false },
        { "f-own", QStringLiteral("me"), 0, false },
    };
    QList<FileShareInfo> infos;
    for (const Case& c : cases)
        infos << fixtures::info(QString::fromLatin1(c.id), QStringLiteral("x.pdf"), c.uploader, now - c.age);
    manager->fileShareModel()->updateFiles(infos);
    // The age is taken when the entry is added: where the clock's second turned
    // meanwhile, the last new second may have become the first old one.
    const bool sameSecond = QDateTime::currentSecsSinceEpoch() == now;
    for (const Case& c : cases) {
        const FileShareEntry* entry = manager->fileShareModel()->getEntryById(QString::fromLatin1(c.id));
        ASSERT_TRUE(entry) << c.id;
        // If the second turned, this file may already have been 60 seconds old when it was added,
        // and either answer would be right. The other cases are far enough from the limit.
        if (c.age == 59 && !sameSecond)
            continue;
        EXPECT_EQ(entry->isNew(), c.isNew) << c.id;
    }
}

TEST_F(FileShareManagerTest, DownloadsOfUnknownIdsAreSkipped)
{
    QSignalSpy requests(manager->transferService(), &FileShareTransferService::requestDownloadUrl);
    manager->fileShareModel()->updateFiles({ fixtures::info(QStringLiteral("f-1")) });
    // The unknown id comes first, to show that it is logged and skipped without ending the loop
    // over the rest.
    manager->startDownloadByIds({ QStringLiteral("nope"), QStringLiteral("f-1") });
    EXPECT_EQ(LogCapture::instance().withMessage("file not found in model for download").size(), 1u);
    ASSERT_EQ(requests.count(), 1);
    EXPECT_EQ(requests[0][0].value<FileShareInfo>().id, QStringLiteral("f-1"));

    QSignalSpy removal(manager.get(), &FileShareManager::fileRemovalFailed);
    // Two ids in one failed batch give a single signal and a single log entry, which carries their
    // number.
    manager->onFilesRemovalFailed({ QStringLiteral("a"), QStringLiteral("b") });
    EXPECT_EQ(removal.count(), 1);
    const auto warned = LogCapture::instance().withMessage("file removal failed");
    ASSERT_EQ(warned.size(), 1u);
    EXPECT_EQ(warned[0].field("count"), "2");
}

// Adds a receiver that accepts uploads but never completes them, so the number of running and
// queued transfers stays fixed while a test examines the quota.
class FileShareManagerUploadTest : public FileShareManagerTest {
protected:
    FileShareManagerUploadTest()
    {
        // The certificate is already filled in here, since the member initializers run before the
        // constructor's body.
        testsupport::pinPublicKeyOf(certificate);
        // The receiver keeps every upload waiting, so uploads stay running and queued.
        receiver->setReply({ QByteArray(), -1, false });
        manager->setToken("join-token");
        // The room is set before any upload starts; a later change of the id would abort the
        // uploads.
        manager->setRoomId(QStringLiteral("room-1"));
    }

    // Declared before the receiver, whose initializer writes the certificate into it.
    QSslCertificate certificate;
    std::unique_ptr<UploadReceiver> receiver = fixtures::receiverSignedBy(trustedAuthority(), &certificate);
};

TEST_F(FileShareManagerUploadTest, FileCountQuotaCountsRunningAndQueuedUploads)
{
    manager->onRoomSettingsChanged(settings(10, 1 << 20, receiver->url(QStringLiteral("/upload")).toString()));
    QSignalSpy failed(manager.get(), &FileShareManager::uploadRequestFailed);
    manager->startUploads(
        { makeFile(QStringLiteral("a")), makeFile(QStringLiteral("b")) }, FileShareCategory::ParticipantFiles);
    ASSERT_TRUE(testsupport::waitUntil([&] { return manager->fileShareTransferModel()->rowCount() == 2; }));
    // Uploads run one at a time: the first is held by the receiver and the second waits in the
    // queue.
    EXPECT_EQ(manager->transferService()->activeUploads(), 1);
    EXPECT_EQ(manager->transferService()->uploadQueue().size(), 1);

    // One running, one queued, three remaining: one more fits, two do not.
    manager->onRoomSettingsChanged(settings(3, 1 << 20, receiver->url(QStringLiteral("/upload")).toString()));
    manager->startUploads(
        { makeFile(QStringLiteral("c")), makeFile(QStringLiteral("d")) }, FileShareCategory::ParticipantFiles);
    // One running, one queued and two new make 4, more than the 3 allowed. The count is checked
    // within the call, so no wait is needed.
    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(failed[0][0].value<UploadError::Enum>(), UploadError::FileLimitExceeded);
    // One running, one queued and one new make exactly 3, which is still allowed.
    manager->startUploads({ makeFile(QStringLiteral("e")) }, FileShareCategory::ParticipantFiles);
    EXPECT_EQ(manager->preparingFileCount(), 1);
    ASSERT_TRUE(testsupport::waitUntil([&] { return manager->fileShareTransferModel()->rowCount() == 3; }));
    // Once its row is in the transfer list, the file no longer counts as being prepared.
    EXPECT_EQ(manager->preparingFileCount(), 0);
    EXPECT_EQ(failed.count(), 1);

    // Leaving the room aborts them all and empties the list.
    manager->setRoomId(QString());
    // The rows vanish at once, but the running upload winds down through the event loop and is
    // waited for below.
    EXPECT_EQ(manager->fileShareTransferModel()->rowCount(), 0);
    EXPECT_TRUE(testsupport::waitUntil([&] { return manager->transferService()->activeUploads() == 0; }));
    EXPECT_TRUE(manager->transferService()->uploadQueue().isEmpty());
}

TEST(FileShareManagerPolicyTest, PolicyMarkerCreatesNothingAndSendsNothing)
{
    fixtures::registerFileShareMetaTypes();
    QTemporaryDir policies;
    {
        // The marker is an empty file: its presence alone switches file sharing off.
        QFile marker(QDir(policies.path()).filePath(PolicyManager::fileShareDisableMarker()));
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    }
    const PolicyManager policy(policies.path());
    ASSERT_TRUE(policy.fileShareDisabled());

    // The service outlives the server that calls into it.
    testsupport::FakeFileService files;
    testsupport::GrpcTestServer server;
    server.addService(&files);
    server.start();
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("a")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    ShutdownHandler handler;
    // With the flag set no worker is created, so the getters return null and the calls below must
    // cope without them.
    FileShareManager manager(nullptr, handler.registry(), policy.fileShareDisabled());
    EXPECT_EQ(manager.service(), nullptr);
    EXPECT_EQ(manager.transferService(), nullptr);
    EXPECT_EQ(manager.collector(), nullptr);
    // This holds only because earlier tests wait for their service thread to disappear before they
    // end.
    EXPECT_FALSE(serviceThreadRunning());

    QSignalSpy creators(&manager, &FileShareManager::backendCreatorChanged);
    QSignalSpy failed(&manager, &FileShareManager::uploadRequestFailed);
    QSignalSpy limit(&manager, &FileShareManager::uploadSpeedLimitChanged);
    QSignalSpy dialog(&manager, &FileShareManager::openFileDialog);
    QSignalSpy roomIds(&manager, &FileShareManager::roomIdChanged);
    // These calls supply channel, token and room, everything an enabled manager needs to publish a
    // working creator and start polling.
    manager.setChannel(server.createChannel());
    manager.setToken("join-token");
    manager.setRoomId(QStringLiteral("room-1"));
    manager.setBackendRoomAdmin(true);
    manager.startUploads({ file.fileName() }, FileShareCategory::ParticipantFiles);
    manager.startDownloadByIds({ QStringLiteral("f-1") });
    manager.abortOrClearTransfers({ 1 });
    manager.abortAndClearAllTransfers();
    manager.setUploadSpeedLimit(1048576);
    manager.requestFilePicker(FileShareCategory::ParticipantFiles);
    // The room id is still stored and announced like any property, but no creator follows from it.
    EXPECT_EQ(roomIds.count(), 1);
    EXPECT_EQ(creators.count(), 0);
    EXPECT_EQ(failed.count(), 0);
    EXPECT_EQ(limit.count(), 0);
    // The picker request only sends a signal and needs no worker, so it works here too.
    EXPECT_EQ(dialog.count(), 1);
    EXPECT_EQ(manager.uploadSpeedLimit(), 0);
    EXPECT_EQ(manager.preparingFileCount(), 0);
    EXPECT_EQ(manager.fileShareModel()->rowCount(), 0);
    EXPECT_EQ(manager.fileShareTransferModel()->rowCount(), 0);
    // Longer than the service's first poll would take.
    testsupport::waitUntil([] { return false; }, 1500ms);
    // No method of any service was called, not just none of the file service's known ones.
    EXPECT_TRUE(server.calls().empty());
    // Checked again at the end, as one of the calls could have started the thread late.
    EXPECT_FALSE(serviceThreadRunning());
}

} // namespace
