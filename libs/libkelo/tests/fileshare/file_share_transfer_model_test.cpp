/*
 * Drives the transfer list model and its sorting, filtering proxy through their public calls, then
 * checks rows, signals and log entries. Tests add entries and change them by id, and read them
 * back through numeric roles. The proxy fixture extends the model fixture and puts a proxy on top
 * of the same model, so a change made on the model is observed through both. Item model testers
 * watch both layers during each test. Proxy totals lag behind source changes, so tests either ask
 * for a recount or run the event loop before reading them.
 */
#include "file_fixtures.h"
#include "fileshare/file_share_transfer_model.h"
#include "fileshare/file_share_transfer_proxy_model.h"
#include "log_capture.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QSignalSpy>
#include <QStringListModel>
#include <QThread>
#include <gtest/gtest.h>
#include <limits>

using namespace fixtures;
using Status = FileShareTransferStatus::Enum;

namespace {

// Returns the ids in row order, so one comparison checks both which rows exist and how they are
// sorted. It needs only the generic model interface and therefore also works on a proxy stacked on
// another proxy.
QList<int> idsOf(const QAbstractItemModel& model)
{
    QList<int> ids;
    for (int row = 0; row < model.rowCount(); ++row)
        ids << model.data(model.index(row, 0), 1256).toInt();
    return ids;
}

class TransferModelTest : public ::testing::Test {
protected:
    // gtest constructs the fixture first, so the model and its tester already exist when the types
    // are registered.
    void SetUp() override { registerFileShareMetaTypes(); }

    // The name goes in twice, once inside the share info and once as the entry's own name. The
    // share id follows the transfer id: 7 gives "f-7".
    void download(int id, qint64 size, const QString& name = "report.pdf")
    {
        FileShareInfo i = info(QString("f-%1").arg(id), name, "Anna");
        i.fileSizeBytes = size;
        model.addDownloadEntry(id, i, name);
    }

    // Turns each rowsRemoved signal into "first-last", in emission order. Argument 0 is the parent
    // index and is skipped; removing only row 5 reads "5-5".
    QStringList removals(const QSignalSpy& spy) const
    {
        QStringList result;
        for (const auto& args : spy)
            result << QString("%1-%2").arg(args.at(1).toInt()).arg(args.at(2).toInt());
        return result;
    }

    // Declared before the model so that capturing starts before the model is constructed and ends
    // after it is destroyed.
    LogCapture log;
    FileShareTransferModel model;
    // Must follow the model, whose address it takes. In Fatal mode an inconsistent signal or index
    // aborts the run instead of merely logging.
    QAbstractItemModelTester tester { &model, QAbstractItemModelTester::FailureReportingMode::Fatal };
};

class TransferProxyTest : public TransferModelTest {
protected:
    void SetUp() override
    {
        // The override hides the base version, so the type registration has to be called
        // explicitly.
        TransferModelTest::SetUp();
        proxy.setSourceModel(&model);
    }

    // Fixes the order of the seven numbers in the expected lists: active downloads, active
    // uploads, downloads, uploads, errors, aborted, percentage. All are cached results of the last
    // recount.
    QList<int> counts() const
    {
        return { proxy.activeDownloadCount(), proxy.activeUploadCount(), proxy.downloadCount(), proxy.uploadCount(),
            proxy.errorCount(), proxy.abortedCount(), proxy.allTransferProgress() };
    }

    FileShareTransferProxyModel proxy;
    // Attached while the proxy still has no source, so the switch to the model in SetUp is checked
    // as well.
    QAbstractItemModelTester proxyTester { &proxy, QAbstractItemModelTester::FailureReportingMode::Fatal };
};

} // namespace

TEST_F(TransferModelTest, DownloadRowsTakeTheNameAsGiven)
{
    QSignalSpy size(&model, &FileShareTransferModel::sizeChanged);
    // Lower bound for the start time in role 259; the upper bound is read after the insertion, so
    // the test doesn't depend on the clock's resolution.
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    FileShareInfo i = info("f-1", "report#1.pdf", "Anna");
    i.fileType = FileShareFileType::Pdf;
    i.fileSizeBytes = 4096;
    i.category = FileShareCategory::ModeratorFiles;
    model.addDownloadEntry(7, i, "report#1.pdf");
    // Characters that are special in a URL must survive: no percent decoding, and nothing cut at
    // "?" or "#".
    model.addDownloadEntry(8, info("f-2"), "a%20b?.txt");
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(size.count(), 2);

    const QModelIndex row = model.index(0, 0);
    EXPECT_EQ(model.data(row, Qt::DisplayRole).toString(), "report#1.pdf");
    EXPECT_EQ(model.data(model.index(1, 0), Qt::DisplayRole).toString(), "a%20b?.txt");
    EXPECT_EQ(model.data(row, 256).toInt(), 7);
    EXPECT_EQ(model.data(row, 1256).toInt(), 7);
    EXPECT_EQ(model.data(row, 257).value<FileShareTransferModel::TransferType>(), FileShareTransferModel::Download);
    EXPECT_EQ(model.data(row, 257).toString(), "Download");
    // Until a saved path is known, the path role answers with the plain name.
    EXPECT_EQ(model.data(row, 258).toString(), "report#1.pdf");
    EXPECT_GE(model.data(row, 259).toLongLong(), before);
    EXPECT_LE(model.data(row, 259).toLongLong(), QDateTime::currentMSecsSinceEpoch());
    EXPECT_EQ(model.data(row, 260).value<FileShareFileType::Enum>(), FileShareFileType::Pdf);
    EXPECT_EQ(model.data(row, 261).value<Status>(), FileShareTransferStatus::Queued);
    EXPECT_EQ(model.data(row, 262).toInt(), 0);
    EXPECT_EQ(model.data(row, 263).toLongLong(), 4096);
    EXPECT_EQ(model.data(row, 264).value<FileShareCategory::Enum>(), FileShareCategory::ModeratorFiles);
    EXPECT_TRUE(model.data(row, 265).toBool());
    EXPECT_EQ(model.data(row, 266).toString(), "Anna");
    // A role the model doesn't know yields the file name, not an invalid value. Only an invalid
    // index, as on the next line, gives an invalid QVariant.
    EXPECT_EQ(model.data(row, 999).toString(), "report#1.pdf");
    EXPECT_FALSE(model.data(model.index(2, 0), 0).isValid());
    EXPECT_EQ(model.roleNames().value(256), "id");
    EXPECT_EQ(model.roleNames().value(1256), "id");
    EXPECT_EQ(model.roleNames().value(0), "fileName");
    EXPECT_EQ(model.roleNames().value(266), "createdByUserName");

    // The saved path brings the name on disk.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.updateFilepath(7, "/home/u/Downloads/report#1 (2).pdf");
    ASSERT_EQ(changed.count(), 1);
    // An empty role list means that any role may have changed, which fits here because the path
    // and the display name change together.
    EXPECT_TRUE(changed.at(0).at(2).value<QList<int>>().isEmpty());
    EXPECT_EQ(model.data(row, 258).toString(), "/home/u/Downloads/report#1 (2).pdf");
    EXPECT_EQ(model.data(row, 0).toString(), "report#1 (2).pdf");
    // Neither an unchanged path nor an unknown id may emit dataChanged, so the count stays at 1.
    model.updateFilepath(7, "/home/u/Downloads/report#1 (2).pdf");
    model.updateFilepath(99, "/x");
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(TransferModelTest, UploadRowsAreClassifiedBySuffix)
{
    struct Case {
        const char* name;
        FileShareFileType::Enum type;
    };
    // Covers a double suffix, upper case, no suffix, a bare trailing dot and an unknown suffix;
    // the last three must fall back to Unknown.
    const Case cases[] = {
        { "archive.tar.gz", FileShareFileType::Archive },
        { "slides.PDF", FileShareFileType::Pdf },
        { "photo.png", FileShareFileType::Image },
        { "main.cpp", FileShareFileType::SourceCode },
        { "Makefile", FileShareFileType::Unknown },
        { "notes.", FileShareFileType::Unknown },
        { "data.nosuchsuffixknown", FileShareFileType::Unknown },
    };
    // Doubles as the row number, because entries are appended in order. It also shows that 0 is an
    // accepted id.
    int id = 0;
    for (const Case& c : cases) {
        model.addUploadEntry(id, c.name, 10, FileShareCategory::ParticipantFiles);
        const QModelIndex row = model.index(id, 0);
        EXPECT_EQ(model.data(row, 260).value<FileShareFileType::Enum>(), c.type) << c.name;
        EXPECT_EQ(model.data(row, 257).toString(), "Upload");
        EXPECT_EQ(model.data(row, 258).toString(), QString());
        EXPECT_EQ(model.data(row, 266).toString(), QString());
        EXPECT_EQ(model.data(row, 0).toString(), c.name);
        ++id;
    }
    const auto added = log.withMessage("adding new upload entry");
    ASSERT_FALSE(added.empty());
    EXPECT_EQ(added.at(0).field("category"), "ParticipantFiles");
}

TEST_F(TransferModelTest, DuplicatesAndUnknownIdsAreIgnored)
{
    download(7, 100, "first.pdf");
    QSignalSpy size(&model, &FileShareTransferModel::sizeChanged);
    download(7, 200, "second.pdf");
    // Uploads and downloads share one id space, so this upload collides with the download. The
    // category value 5 must be logged as "invalid" even though the entry is refused.
    model.addUploadEntry(7, "third.pdf", 300, static_cast<FileShareCategory::Enum>(5));
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.data(model.index(0, 0), 0).toString(), "first.pdf");
    EXPECT_EQ(size.count(), 0);
    EXPECT_EQ(log.count("download entry already exists, ignoring"), 1u);
    const auto upload = log.withMessage("upload entry already exists, ignoring");
    ASSERT_EQ(upload.size(), 1u);
    EXPECT_EQ(upload.at(0).field("category"), "invalid");

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // A new row is already Queued at 0 percent, so these two calls change nothing and must stay
    // silent.
    model.updateProgress(7, 0);
    model.updateStatus(7, FileShareTransferStatus::Queued);
    model.updateProgress(8, 50);
    model.updateStatus(8, FileShareTransferStatus::Started);
    model.removeEntries({ 8, 9 });
    EXPECT_EQ(changed.count(), 0);
    model.updateProgress(7, 50);
    model.updateStatus(7, FileShareTransferStatus::Started);
    EXPECT_EQ(changed.count(), 2);
    // Starts with a value other than the expected one, so the check passes only if the call really
    // writes its output parameter.
    FileShareTransferStatus::Enum status = FileShareTransferStatus::Error;
    EXPECT_TRUE(model.transferStatus(7, status));
    EXPECT_EQ(status, FileShareTransferStatus::Started);
    EXPECT_FALSE(model.transferStatus(8, status));
}

TEST_F(TransferModelTest, RemovalsGoInRunsFromTheHighest)
{
    for (int id : { 10, 3, 11, 4, 12, 5 })
        download(id, 1);
    // Sorted by id, while the rows keep insertion order: 10, 3, 11, 4, 12, 5.
    EXPECT_EQ(model.sortedIds(), (QList<int> { 3, 4, 5, 10, 11, 12 }));
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy size(&model, &FileShareTransferModel::sizeChanged);
    // Rows 1, 2 and 5.
    model.removeEntries({ 3, 11, 5, 99 });
    // Adjacent rows leave in one run. Row 5 goes first because removing rows 1 and 2 before it
    // would shift it to row 3. The unknown id 99 is skipped, and both runs together emit one
    // sizeChanged.
    EXPECT_EQ(removals(removed), (QStringList { "5-5", "1-2" }));
    EXPECT_EQ(idsOf(model), (QList<int> { 10, 4, 12 }));
    EXPECT_EQ(size.count(), 1);

    removed.clear();
    model.removeEntries({ 10, 4, 12 });
    EXPECT_EQ(removals(removed), QStringList { "0-2" });
    // Clearing an empty model emits no removal.
    model.removeAll();
    EXPECT_EQ(removed.count(), 1);
    for (int id : { 1, 2 })
        download(id, 1);
    model.removeAll();
    EXPECT_EQ(removals(removed), (QStringList { "0-2", "0-1" }));
    EXPECT_TRUE(model.sortedIds().isEmpty());
}

TEST_F(TransferProxyTest, OrderFiltersAndCollapsing)
{
    // Equal start times are likely within one millisecond; the id then decides.
    download(1, 10);
    model.addUploadEntry(2, "a.txt", 10, FileShareCategory::ParticipantFiles);
    model.addUploadEntry(3, "b.txt", 10, FileShareCategory::ModeratorFiles);
    model.addUploadEntry(4, "c.txt", 10, FileShareCategory::ParticipantFiles);
    download(5, 10);
    // Downloads first, newest first, then the smaller id.
    const auto expectedOrder = [&](QList<int> downloads, QList<int> uploads) {
        const auto byStart = [&](int l, int r) {
            const auto start = [&](int id) {
                for (int row = 0; row < model.rowCount(); ++row) {
                    if (model.data(model.index(row, 0), 256).toInt() == id)
                        return model.data(model.index(row, 0), 259).toLongLong();
                }
                return qint64(0);
            };
            return start(l) != start(r) ? start(l) > start(r) : l < r;
        };
        std::sort(downloads.begin(), downloads.end(), byStart);
        std::sort(uploads.begin(), uploads.end(), byStart);
        return downloads + uploads;
    };
    EXPECT_EQ(idsOf(proxy), expectedOrder({ 1, 5 }, { 2, 3, 4 }));

    proxy.setTransferTypeFilter({ FileShareTransferModel::Upload });
    EXPECT_EQ(idsOf(proxy), expectedOrder({}, { 2, 3, 4 }));
    proxy.setCategoryFilter({ FileShareCategory::ModeratorFiles });
    // Both filters must match: id 3 is the only upload in the moderator category. The totals below
    // follow the filters without an explicit recount.
    EXPECT_EQ(idsOf(proxy), QList<int> { 3 });
    EXPECT_EQ(counts(), (QList<int> { 0, 1, 0, 1, 0, 0, 0 }));
    proxy.setCategoryFilter({});
    proxy.setTransferTypeFilter({});

    // A collapsed direction keeps its first row; the counts keep every row.
    QSignalSpy collapsed(&proxy, &FileShareTransferProxyModel::collapsedSectionsChanged);
    proxy.setCollapsedSections({ "Upload" });
    // Setting the same sections again must not signal a second time.
    proxy.setCollapsedSections({ "Upload" });
    EXPECT_EQ(collapsed.count(), 1);
    EXPECT_EQ(idsOf(proxy), expectedOrder({ 1, 5 }, {}) + QList<int> { expectedOrder({}, { 2, 3, 4 }).first() });
    EXPECT_EQ(proxy.uploadCount(), 3);
    proxy.setCollapsedSections({ "Upload", "Download" });
    EXPECT_EQ(proxy.rowCount(), 2);
    proxy.setCollapsedSections({});
    EXPECT_EQ(proxy.rowCount(), 5);
}

TEST_F(TransferProxyTest, CountsAndTheBatchProgress)
{
    EXPECT_EQ(counts(), (QList<int> { 0, 0, 0, 0, 0, 0, 100 }));

    download(1, 100);
    download(2, 300);
    proxy.recalculateCounts();
    // Queued transfers already count as active.
    EXPECT_EQ(counts(), (QList<int> { 2, 0, 2, 0, 0, 0, 0 }));
    model.updateStatus(1, FileShareTransferStatus::Started);
    model.updateStatus(2, FileShareTransferStatus::Started);
    model.updateStatus(1, FileShareTransferStatus::Finished);
    model.updateProgress(2, 50);
    proxy.recalculateCounts();
    // (100 + 150) * 100 / 400
    EXPECT_EQ(counts(), (QList<int> { 1, 0, 2, 0, 0, 0, 62 }));

    // The batch ends with a failure at 40 %: the percentage stays until the next recount.
    model.updateProgress(2, 40);
    model.updateStatus(2, FileShareTransferStatus::Error);
    proxy.recalculateCounts();
    // The failed transfer still contributes its 40 percent: (100 + 120) * 100 / 400 = 55. With
    // nothing active, the following recount drops the batch and reports 100.
    EXPECT_EQ(counts(), (QList<int> { 0, 0, 2, 0, 1, 0, 55 }));
    proxy.recalculateCounts();
    EXPECT_EQ(counts(), (QList<int> { 0, 0, 2, 0, 1, 0, 100 }));

    // An aborted transfer leaves the batch; storage errors count as errors.
    model.addUploadEntry(3, "a.txt", 1000, FileShareCategory::ParticipantFiles);
    download(4, 1000);
    model.updateProgress(3, 10);
    proxy.recalculateCounts();
    // The new batch holds just the two new transfers: 100 of 2000 bytes gives 5. Including the
    // older rows would give 320 of 2400, or 13.
    EXPECT_EQ(counts(), (QList<int> { 1, 1, 3, 1, 1, 0, 5 }));
    model.updateStatus(3, FileShareTransferStatus::Aborted);
    model.updateStatus(4, FileShareTransferStatus::ErrorInsufficientStorage);
    proxy.recalculateCounts();
    // Without the aborted upload, 0 of 1000 bytes remain; keeping it would still show 5. The row
    // itself stays in the upload total.
    EXPECT_EQ(counts(), (QList<int> { 0, 0, 3, 1, 2, 1, 0 }));

    // Absurd sizes are counted without overflow.
    model.removeAll();
    // Two sizes of this magnitude don't fit into a qint64 when added. One complete and one
    // untouched transfer must still come out at 50.
    download(5, std::numeric_limits<qint64>::max());
    download(6, std::numeric_limits<qint64>::max());
    model.updateProgress(5, 100);
    proxy.resetSessionAndRecalculate();
    EXPECT_EQ(proxy.allTransferProgress(), 50);
}

TEST_F(TransferProxyTest, SourceChangesRecountOnceAfterAPause)
{
    QSignalSpy downloads(&proxy, &FileShareTransferProxyModel::downloadCountChanged);
    download(1, 10);
    download(2, 10);
    model.updateProgress(1, 5);
    // Still the old value, because the recount needs the event loop to run.
    EXPECT_EQ(proxy.downloadCount(), 0);
    // Bounds the wait, so a missing signal fails the checks below instead of hanging the test.
    const QDeadlineTimer deadline(5000);
    while (downloads.count() == 0 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Two insertions and a progress update collapse into one recount, so the intermediate total of
    // 1 is never announced.
    EXPECT_EQ(downloads.count(), 1);
    EXPECT_EQ(proxy.downloadCount(), 2);

    // A filter change recounts at once, with a new batch.
    QSignalSpy progress(&proxy, &FileShareTransferProxyModel::allTransferProgressChanged);
    proxy.setTransferTypeFilter({ FileShareTransferModel::Upload });
    EXPECT_EQ(proxy.downloadCount(), 0);
    // No row passes the filter, and an empty batch reports 100.
    EXPECT_EQ(proxy.allTransferProgress(), 100);
    EXPECT_EQ(progress.count(), 1);
}

TEST_F(TransferProxyTest, SourcesOfOtherKindsAreRefused)
{
    QStringListModel other;
    proxy.setSourceModel(&other);
    // A refused source leaves the previous one in place.
    EXPECT_EQ(proxy.sourceModel(), &model);
    EXPECT_EQ(log.count("FileShareTransferProxyModel only accepts FileShareTransfer*Model as source"), 1u);

    // A proxy over a proxy reads the inner one's rows.
    download(1, 10);
    model.addUploadEntry(2, "a.txt", 10, FileShareCategory::ParticipantFiles);
    FileShareTransferProxyModel outer;
    outer.setSourceModel(&proxy);
    // Set after the outer proxy is connected, so the outer one has to follow rows that disappear
    // from the inner one.
    proxy.setTransferTypeFilter({ FileShareTransferModel::Upload });
    EXPECT_EQ(idsOf(outer), QList<int> { 2 });
    outer.recalculateCounts();
    EXPECT_EQ(outer.uploadCount(), 1);
    EXPECT_EQ(outer.downloadCount(), 0);
}
