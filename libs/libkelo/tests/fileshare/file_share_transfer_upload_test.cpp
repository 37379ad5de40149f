// Uploads of the transfer service against the loopback upload receiver, whose
// authority is made at test time and whose key the test pins (an unpinned
// receiver stands for a server that must get nothing).
#include "backend/subroom.h"
#include "event_waits.h"
#include "fileshare/file_share_transfer_service.h"
#include "log_capture.h"
#include "test_certificate_authority.h"
#include "test_pinning.h"
#include "upload_fixtures.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

using namespace std::chrono_literals;
using testsupport::UploadReceiver;
using Status = FileShareTransferStatus::Enum;

namespace {

const QString kRoom = QStringLiteral("room-7");
// The token ends in two bytes outside printable ASCII, so a check on it shows that the raw bytes
// are encoded. The length is given explicitly: ten characters plus two bytes make 12.
const QByteArray kToken = QByteArray("join-token\xff\x01", 12);

// Each test gets a fresh receiver and a fresh service. The service's signals are recorded in
// queued, statuses and progress, and the tests look up ids in queued, then wait on statuses while
// the event loop runs. What the service sent is read back from the receiver.
class TransferUploadTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // One authority serves the whole suite. It has to be in the default TLS configuration
        // before a service connects, or the receivers' certificates would fail the chain check
        // before the pin check matters.
        authority = new testsupport::TestCertificateAuthority;
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.addCaCertificate(
            QSslCertificate(QByteArray::fromStdString(authority->certificatePem()), QSsl::Pem));
        QSslConfiguration::setDefaultConfiguration(configuration);
    }

    static void TearDownTestSuite()
    {
        testsupport::clearTestPins();
        delete authority;
    }

    void SetUp() override
    {
        // The log is shared by the whole process, so it is emptied here to keep a line logged by
        // an earlier test from satisfying a later check.
        LogCapture::instance().clear();
        ASSERT_TRUE(folder.isValid());
        QSslCertificate certificate;
        receiver = fixtures::receiverSignedBy(*authority, &certificate);
        // The certificate is new for each receiver, so its key has to be pinned before the first
        // upload. Being signed by the trusted authority is not enough, as the unpinned server in
        // FailedUploadsEndInError shows.
        testsupport::pinPublicKeyOf(certificate);
        service = std::make_unique<FileShareTransferService>();
        service->setToken(kToken);
        service->setRoomId(kRoom);
        // Wide enough (100 files, 1 TiB) that tests about other things are not refused. It comes
        // after the receiver and the service are made because it uses both.
        setQuota(100, 1LL << 40);
        // Connected before any upload starts, since the tests read queued directly after
        // startUploads returns, without running the event loop.
        QObject::connect(service.get(), &FileShareTransferService::uploadQueued, service.get(),
            [this](int id, const QString& name, qlonglong size, FileShareCategory::Enum) {
                queued.push_back({ id, name, size });
            });
        QObject::connect(
            service.get(), &FileShareTransferService::updateStatus, service.get(), [this](int id, Status status) {
                statuses.push_back({ id, status });
            });
        QObject::connect(service.get(), &FileShareTransferService::updateProgress, service.get(),
            [this](int id, int percent) { progress[id] = percent; });
    }

    void TearDown() override
    {
        // The service goes first, so an upload still held by the receiver ends on the client side
        // while its server exists. The reset is also needed for the recorders: they are declared
        // after service and would be destroyed before it, while its signal handlers still write to
        // them.
        service.reset();
        receiver.reset();
        testsupport::drainEvents();
    }

    // Replaces the whole settings object. A call without a URL therefore also points the service
    // back to the pinned receiver.
    void setQuota(qint32 files, qint64 bytes, const QUrl& url = {})
    {
        FileShareRoomSettings settings;
        settings.enabled = true;
        settings.uploadUrl = (url.isEmpty() ? receiver->url("/upload?room=7") : url).toString();
        settings.remainingFiles = files;
        settings.remainingTotalBytes = bytes;
        service->setRoomSettings(settings);
    }

    // An opened source of |size| bytes named |name|.
    FileSource source(const QString& name, qint64 size)
    {
        // The counter keeps paths apart when a name repeats: a third file called q.txt is stored
        // as 3-q.txt. It also makes the path differ from fileName, so a test can tell which of the
        // two was sent.
        const QString path = folder.filePath(QStringLiteral("%1-%2").arg(++made).arg(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        QByteArray bytes(size, Qt::Uninitialized);
        // Fills the uninitialised buffer with a to z over and over; byte 26 is an a again. A size
        // of 0 leaves an empty file.
        for (qint64 i = 0; i < size; ++i)
            bytes[i] = char('a' + i % 26);
        file.write(bytes);
        // Closing flushes the data, so the reader opened below sees the full size.
        file.close();
        FileSource s;
        s.fileName = name;
        s.fileSizeBytes = size;
        s.filePath = path;
        s.file = std::make_shared<QFile>(path);
        EXPECT_TRUE(s.file->open(QIODevice::ReadOnly));
        return s;
    }

    // Gives the first recorded status that is neither Queued nor Started, or nothing while the
    // upload is waiting or running.
    std::optional<Status> finalStatus(int id) const
    {
        for (const auto& [which, status] : statuses) {
            if (which == id && status != Status::Started && status != Status::Queued)
                return status;
        }
        return std::nullopt;
    }

    Status waitForEnd(int id)
    {
        // A timeout is recorded as a failure but does not stop the test. The Queued returned then
        // is never a final status, so the caller's comparison with an expected end fails too.
        EXPECT_TRUE(testsupport::waitUntil([&] { return finalStatus(id).has_value(); }, 20s)) << "upload " << id;
        return finalStatus(id).value_or(Status::Queued);
    }

    // Searches the whole history, so it stays true after the upload has ended. This lets a test
    // show that an aborted upload never ran.
    bool started(int id) const
    {
        return std::find(statuses.begin(), statuses.end(), std::pair { id, Status::Started }) != statuses.end();
    }

    // A receiver that takes the body and keeps the client waiting: the upload stays running.
    void holdUploads() { receiver->setReply({ QByteArray(), -1, false }); }

    struct Queued {
        int id;
        QString name;
        qlonglong size;
    };

    static testsupport::TestCertificateAuthority* authority;

    QTemporaryDir folder;
    int made = 0;
    std::unique_ptr<UploadReceiver> receiver;
    std::unique_ptr<FileShareTransferService> service;
    std::vector<Queued> queued;
    // Keeps every status in order of arrival, whereas progress keeps just the latest percentage of
    // each id.
    std::vector<std::pair<int, Status>> statuses;
    std::map<int, int> progress;
};

testsupport::TestCertificateAuthority* TransferUploadTest::authority = nullptr;

TEST_F(TransferUploadTest, AnUploadPostsTheFileWithTheRoomsFields)
{
    UserInfo self;
    self.subroomId = QStringLiteral("sub-3");
    service->setSelfUserInfo(self);
    service->startUploads({ source(QStringLiteral("a b ü.txt"), 200 * 1024) }, FileShareCategory::ParticipantFiles);
    ASSERT_EQ(queued.size(), 1u);
    const int id = queued[0].id;
    EXPECT_EQ(queued[0].name, QStringLiteral("a b ü.txt"));
    EXPECT_EQ(queued[0].size, 200 * 1024);
    // No events have run since startUploads, so this expects the first upload to start within that
    // call.
    EXPECT_TRUE(started(id));
    EXPECT_EQ(service->activeUploads(), 1);

    ASSERT_EQ(waitForEnd(id), Status::Finished);
    EXPECT_EQ(progress[id], 100);
    const QList<UploadReceiver::Upload> uploads = receiver->uploads();
    ASSERT_EQ(uploads.size(), 1);
    const UploadReceiver::Upload& upload = uploads[0];
    // The configured URL ends in ?room=7, and the target is expected without that query.
    EXPECT_EQ(upload.target, "/upload");
    // The header value is the bare base64 text, with no scheme word before it.
    EXPECT_EQ(upload.header("Authorization"), kToken.toBase64());
    // The list comparison checks order as well as content, and an additional field would fail it.
    // The size travels as decimal text: 200 * 1024 is 204800.
    const QList<QPair<QByteArray, QByteArray>> fields {
        { "category", "CATEGORY_PARTICIPANT" },
        { "fileSizeBytes", "204800" },
        { "filename", QStringLiteral("a b ü.txt").toUtf8() },
        { "roomId", kRoom.toUtf8() },
        { "subroomId", "sub-3" },
    };
    EXPECT_EQ(upload.fields, fields);
    EXPECT_EQ(upload.fileSize, 200 * 1024);
    // Pending events run first, because the uploader may still be a child of the service at the
    // moment Finished is reported.
    testsupport::drainEvents();
    EXPECT_EQ(service->activeUploads(), 0);
    EXPECT_EQ(service->findChildren<FileUploader*>().size(), 0);
}

TEST_F(TransferUploadTest, TheSubroomFieldGoesOnlyWithParticipantFilesOutsideTheLobby)
{
    struct Case {
        const char* name;
        QString subroomId;
        FileShareCategory::Enum category;
        std::optional<QByteArray> field;
    };
    const std::vector<Case> cases {
        { "participant file in a subroom", "sub-1", FileShareCategory::ParticipantFiles, "sub-1" },
        { "participant file in the lobby", Subroom::lobbyId(), FileShareCategory::ParticipantFiles, std::nullopt },
        { "moderator file in a subroom", "sub-1", FileShareCategory::ModeratorFiles, std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserInfo self;
        self.subroomId = c.subroomId;
        service->setSelfUserInfo(self);
        // Uploads from earlier rows stay in queued and in the receiver's list, so each row checks
        // for growth by one and then reads the last entry.
        const size_t before = queued.size();
        service->startUploads({ source("s.txt", 10) }, c.category);
        ASSERT_EQ(queued.size(), before + 1);
        ASSERT_EQ(waitForEnd(queued.back().id), Status::Finished);
        const UploadReceiver::Upload upload = receiver->uploads().constLast();
        // An optional tells a field that was not sent from one sent with an empty value.
        std::optional<QByteArray> field;
        for (const auto& [key, value] : upload.fields) {
            if (key == "subroomId")
                field = value;
        }
        EXPECT_EQ(field, c.field);
        const QByteArray category
            = c.category == FileShareCategory::ModeratorFiles ? "CATEGORY_MODERATOR" : "CATEGORY_PARTICIPANT";
        EXPECT_TRUE(upload.fields.contains(QPair<QByteArray, QByteArray>("category", category)));
    }
}

TEST_F(TransferUploadTest, QuotasRefuseWholeBatches)
{
    // The first upload never gets an answer, so one running and one queued upload stay in place
    // while the table is worked through.
    holdUploads();
    setQuota(5, 1000);
    service->startUploads({ source("run.txt", 10), source("wait.txt", 10) }, FileShareCategory::ParticipantFiles);
    ASSERT_EQ(service->activeUploads(), 1);
    ASSERT_EQ(service->uploadQueue().size(), 1);

    QSignalSpy refused(service.get(), &FileShareTransferService::uploadRequestFailed);
    struct Case {
        const char* name;
        qint32 files;
        qint64 bytes;
        QList<qint64> sizes;
        std::optional<UploadError::Enum> error;
    };
    // Pending uploads count as files: 1 + 1 + 4 is 6 and exceeds 5, while 1 + 1 + 3 fits. Their 20
    // bytes do not count, since 500 + 500 still fits into 1000. The accepted rows come last
    // because they lengthen the queue, which would change the file count for rows after them.
    const std::vector<Case> cases {
        // One running and one queued count against the files left.
        { "four more than five left", 5, 1000, { 1, 1, 1, 1 }, UploadError::FileLimitExceeded },
        { "both quotas exceeded: the file count first", 5, 10, { 6, 6, 6, 6 }, UploadError::FileLimitExceeded },
        { "one byte over", 100, 1000, { 500, 501 }, UploadError::StorageQuotaExceeded },
        { "negative bytes left refuse even nothing", 100, -1, {}, UploadError::StorageQuotaExceeded },
        { "before the first room settings", 0, 0, { 1 }, UploadError::FileLimitExceeded },
        { "three more than five left", 5, 1LL << 40, { 1, 1, 1 }, std::nullopt },
        { "exactly the bytes left", 100, 1000, { 500, 500 }, std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        refused.clear();
        setQuota(c.files, c.bytes);
        const qsizetype queueBefore = service->uploadQueue().size();
        QList<FileSource> files;
        for (qint64 size : c.sizes)
            files << source("q.txt", size);
        service->startUploads(files, FileShareCategory::ParticipantFiles);
        if (c.error) {
            ASSERT_EQ(refused.size(), 1);
            EXPECT_EQ(refused[0][0].value<UploadError::Enum>(), *c.error);
            // Nothing of a refused batch is kept: with 500 and 501 bytes against 1000, the first
            // file alone would fit but is not queued either.
            EXPECT_EQ(service->uploadQueue().size(), queueBefore);
        } else {
            EXPECT_EQ(refused.size(), 0);
            EXPECT_EQ(service->uploadQueue().size(), queueBefore + c.sizes.size());
        }
        EXPECT_EQ(service->activeUploads(), 1);
    }
}

TEST_F(TransferUploadTest, UploadsRunOneAtATimeAndAbortsFreeTheirPlace)
{
    holdUploads();
    service->startUploads(
        { source("1.txt", 10), source("2.txt", 10), source("3.txt", 10) }, FileShareCategory::ParticipantFiles);
    // A second call adds to the end of the line, so queued[3] waits behind the whole first batch.
    service->startUploads({ source("4.txt", 10) }, FileShareCategory::ParticipantFiles);
    ASSERT_EQ(queued.size(), 4u);
    EXPECT_TRUE(started(queued[0].id));
    for (size_t i = 1; i < 4; ++i)
        EXPECT_FALSE(started(queued[i].id));
    // Waits until the receiver has the first upload, so that the later abort hits a request in
    // progress.
    ASSERT_TRUE(testsupport::waitUntil([&] { return receiver->uploads().size() == 1; }));

    // A queued upload leaves the queue; the running one keeps going.
    emit service->abortTransfer(queued[2].id);
    // Checked without running events: a queued upload is expected to end within the abort call,
    // while the running one below is waited for.
    EXPECT_EQ(finalStatus(queued[2].id), Status::Aborted);
    EXPECT_EQ(service->uploadQueue().size(), 2);
    EXPECT_FALSE(finalStatus(queued[0].id).has_value());

    // Aborting the running one starts the next in line.
    emit service->abortTransfer(queued[0].id);
    EXPECT_EQ(waitForEnd(queued[0].id), Status::Aborted);
    ASSERT_TRUE(testsupport::waitUntil([&] { return started(queued[1].id); }));
    EXPECT_FALSE(started(queued[3].id));
    EXPECT_EQ(service->activeUploads(), 1);

    // Unknown and ended ids change nothing.
    const size_t count = statuses.size();
    emit service->abortTransfer(424242);
    emit service->abortTransfer(queued[0].id);
    // Gives a wrongly sent late status the chance to arrive before the count is compared.
    testsupport::drainEvents(5);
    EXPECT_EQ(statuses.size(), count);

    // Set before the abort, because the abort makes room for 4.txt, which must already meet the
    // 201 reply to finish.
    receiver->setReply(UploadReceiver::status(201));
    emit service->abortTransfer(queued[1].id);
    EXPECT_EQ(waitForEnd(queued[1].id), Status::Aborted);
    EXPECT_EQ(waitForEnd(queued[3].id), Status::Finished);
    // By now the queue has run empty, so 3.txt was really removed and not merely postponed.
    EXPECT_FALSE(started(queued[2].id));
}

TEST_F(TransferUploadTest, FailedUploadsEndInError)
{
    struct Case {
        const char* name;
        std::function<void()> prepare;
        bool requestSent;
    };
    QSslCertificate otherCertificate;
    // Signed by the same authority as the pinned receiver, so the chain check passes and only the
    // missing pin can stop the upload.
    std::unique_ptr<UploadReceiver> unpinned = fixtures::receiverSignedBy(*authority, &otherCertificate);
    // The rows build on each other's state: a reply, the idle timeout and the URL stay set until
    // changed. The unpinned row stands last because its URL would otherwise apply to the rows
    // after it.
    const std::vector<Case> cases {
        { "413", [&] { receiver->setReply(UploadReceiver::status(413)); }, true },
        { "a redirect stores nothing", [&] { receiver->setReply(UploadReceiver::status(302)); }, true },
        { "close before the status line",
            [&] {
                receiver->setReply({ QByteArray(), -1, true });
            },
            true },
        { "silent server",
            [&] {
                receiver->setReply({ QByteArray(), -1, false });
                // Short enough for the upload to fail well within the 20 seconds that waitForEnd
                // allows.
                service->setUploadIdleTimeout(300ms);
            },
            true },
        // The token goes only to a server whose key passed the pin check.
        { "unpinned server", [&] { setQuota(100, 1LL << 40, unpinned->url("/upload")); }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        const int before = receiver->uploads().size() + unpinned->uploads().size();
        service->startUploads({ source("f.txt", 1000) }, FileShareCategory::ParticipantFiles);
        EXPECT_EQ(waitForEnd(queued.back().id), Status::Error);
        // Counts both receivers together, so for the unpinned row neither of them may have
        // recorded an upload.
        EXPECT_EQ(receiver->uploads().size() + unpinned->uploads().size() > before, c.requestSent);
        testsupport::drainEvents();
        EXPECT_EQ(service->activeUploads(), 0);
    }
    // Shows that the service did reach this server, so the error did not come from an address that
    // could not be connected to.
    EXPECT_GE(unpinned->connectionCount(), 1);
    for (const UploadReceiver::Upload& upload : unpinned->uploads())
        EXPECT_TRUE(upload.header("Authorization").isNull());
}

TEST_F(TransferUploadTest, AnEmptyTokenSendsAnEmptyAuthorization)
{
    service->setToken(QByteArray());
    service->startUploads({ source("t.txt", 5) }, FileShareCategory::ModeratorFiles);
    ASSERT_EQ(waitForEnd(queued.back().id), Status::Finished);
    const UploadReceiver::Upload upload = receiver->uploads().constLast();
    // QByteArray treats null and empty as equal, so the comparison below would also pass for a
    // missing header. This check is what proves the header was sent.
    EXPECT_FALSE(upload.header("Authorization").isNull());
    EXPECT_EQ(upload.header("Authorization"), QByteArray(""));
}

TEST_F(TransferUploadTest, TheRateRuleAndItsChanges)
{
    struct Case {
        qint64 limit;
        qint64 uploader;
    };
    // A limit of 0 gives the uploader 104857600, the low 100000 is raised to 262144, and 3145728
    // passes unchanged.
    for (const Case& c : std::vector<Case> { { 0, 104857600 }, { 100000, 262144 }, { 3145728, 3145728 } }) {
        service->setUploadRateLimit(c.limit);
        EXPECT_EQ(service->uploaderRateLimit(), c.uploader) << c.limit;
    }

    QSignalSpy changed(service.get(), &FileShareTransferService::updateUploadRateLimit);
    // Repeats the limit of the table's last row, which must give no signal. If that row changes,
    // this value has to follow it.
    service->setUploadRateLimit(3145728);
    EXPECT_EQ(changed.size(), 0);

    // The running uploader gets a new limit with its next progress report.
    service->setUploadRateLimit(300000);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].toLongLong(), 300000);
    EXPECT_TRUE(LogCapture::instance().contains(flog::INFO, "upload rate limit changed"));
    holdUploads();
    // The file is about seven times as large as the limit of 300000, so progress reports are still
    // to come when the limit changes below.
    service->startUploads({ source("paced.txt", 2 * 1024 * 1024) }, FileShareCategory::ParticipantFiles);
    auto* uploader = service->findChild<FileUploader*>();
    ASSERT_NE(uploader, nullptr);
    EXPECT_EQ(uploader->rateLimit(), 300000);
    service->setUploadRateLimit(0);
    // The setter alone does not touch the running uploader; the wait below runs the events that
    // bring the next progress report and with it the new value.
    EXPECT_EQ(uploader->rateLimit(), 300000);
    ASSERT_TRUE(testsupport::waitUntil([&] { return uploader->rateLimit() == 104857600; }));
}

} // namespace
