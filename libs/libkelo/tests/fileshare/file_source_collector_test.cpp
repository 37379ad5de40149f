// The collection of upload sources: paths and file URLs opened and measured on
// the thread pool, the byte quota, the refusals (missing, directory, FIFO,
// device) with nothing left open, cancellation and the collector's end.
#include "event_waits.h"
#include "fileshare/file_source_collector.h"
#include "pool_blocker.h"
#include "upload_fixtures.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Counts the entries of /proc/self/fd, so it works on Linux. QDir::System is needed for
// descriptors such as pipes and sockets, which are not regular files. The listing may count its
// own descriptor, but does so in each call, so only differences between two calls mean something.
int openDescriptors() { return static_cast<int>(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size()); }

// Most tests go through collect(), which runs a new collector to its end and turns whichever of
// its three signals arrives into one Outcome. Tests about leaks compare openDescriptors() before
// and after, and those about cancelling or destroying handle the collector themselves.
class FileSourceCollectorTest : public ::testing::Test {
protected:
    FileSourceCollectorTest()
    {
        // Qt must know these types to carry them in queued signals between threads and to record
        // them in a QSignalSpy. Registering them again for each test does no harm.
        qRegisterMetaType<FileSource>("FileSource");
        qRegisterMetaType<QList<FileSource>>("QList<FileSource>");
        qRegisterMetaType<UploadError::Enum>("UploadError::Enum");
        qRegisterMetaType<FileShareCategory::Enum>("FileShareCategory::Enum");
    }

    QString makeFile(const QString& name, qint64 size)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The data reaches the disk at the latest when the QFile is destroyed on return, so the
        // caller can rely on the size.
        file.write(QByteArray(size, 'x'));
        return path;
    }

    // The error starts as Generic, which is also a value the collector reports. It therefore says
    // something only together with message or reports.
    struct Outcome {
        QList<FileSource> sources;
        FileShareCategory::Enum category = FileShareCategory::ParticipantFiles;
        UploadError::Enum error = UploadError::Generic;
        QString message;
        bool cancelled = false;
        int reports = 0;
    };

    // Runs one collection and gathers the one report that follows it.
    Outcome collect(const QList<QString>& paths, qint64 maxBytes,
        FileShareCategory::Enum category = FileShareCategory::ParticipantFiles)
    {
        FileSourceCollector collector;
        Outcome outcome;
        QObject::connect(&collector, &FileSourceCollector::finished, [&](QList<FileSource> s, FileShareCategory::Enum c) {
            outcome.sources = s;
            outcome.category = c;
            ++outcome.reports;
        });
        QObject::connect(&collector, &FileSourceCollector::failed, [&](UploadError::Enum e, QString m) {
            outcome.error = e;
            outcome.message = m;
            ++outcome.reports;
        });
        QObject::connect(&collector, &FileSourceCollector::cancelled, [&] {
            outcome.cancelled = true;
            ++outcome.reports;
        });
        collector.collect(paths, category, maxBytes);
        EXPECT_TRUE(testsupport::waitUntil([&] { return outcome.reports > 0; }));
        // Waiting stops at the first report, so events run a little longer to let a wrong second
        // one show up in the count.
        testsupport::drainEvents(5);
        EXPECT_EQ(outcome.reports, 1);
        return outcome;
    }

    QTemporaryDir dir;
};

TEST_F(FileSourceCollectorTest, SourcesComeInPathOrderOpenAndMeasured)
{
    // The first path sorts after the second by name, so a collector that sorted its input would
    // fail the order checks.
    const QString first = makeFile(QStringLiteral("b.txt"), 3);
    // The bare percent sign shows that a plain path is not decoded as if it were a URL.
    const QString second = makeFile(QStringLiteral("a b ü%.txt"), 5);
    const Outcome outcome = collect({ first, second }, 100, FileShareCategory::ModeratorFiles);
    ASSERT_EQ(outcome.sources.size(), 2);
    EXPECT_EQ(outcome.category, FileShareCategory::ModeratorFiles);
    EXPECT_EQ(outcome.sources[0].fileName, QStringLiteral("b.txt"));
    EXPECT_EQ(outcome.sources[0].fileSizeBytes, 3);
    EXPECT_EQ(outcome.sources[0].filePath, first);
    EXPECT_EQ(outcome.sources[1].fileName, QStringLiteral("a b ü%.txt"));
    EXPECT_EQ(outcome.sources[1].fileSizeBytes, 5);
    for (const FileSource& source : outcome.sources) {
        ASSERT_TRUE(source.file);
        EXPECT_TRUE(source.file->isOpen());
        EXPECT_TRUE(source.file->isReadable());
        // Reading the full content also proves that the file is handed over positioned at its
        // start.
        EXPECT_EQ(source.file->readAll(), QByteArray(source.fileSizeBytes, 'x'));
    }
}

TEST_F(FileSourceCollectorTest, FileUrlsGiveTheSameSourceAsPlainPaths)
{
    const QString path = makeFile(QStringLiteral("a b ü%.txt"), 7);
    const QString url = QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
    // These two checks make sure the URL really is percent-encoded; otherwise the test would pass
    // without any decoding.
    ASSERT_TRUE(url.contains(QStringLiteral("%20")));
    ASSERT_TRUE(url.contains(QStringLiteral("%C3%BC")));
    // The same file is given twice, once in each form, and is expected to yield two sources.
    const Outcome outcome = collect({ url, path }, 100);
    ASSERT_EQ(outcome.sources.size(), 2);
    for (const FileSource& source : outcome.sources) {
        EXPECT_EQ(source.fileName, QStringLiteral("a b ü%.txt"));
        EXPECT_EQ(source.filePath, path);
        EXPECT_EQ(source.fileSizeBytes, 7);
    }
}

TEST_F(FileSourceCollectorTest, ByteQuota)
{
    const QString ten = makeFile(QStringLiteral("ten"), 10);
    const QString five = makeFile(QStringLiteral("five"), 5);
    const QString empty = makeFile(QStringLiteral("empty"), 0);
    struct Case {
        QList<QString> paths;
        qint64 maxBytes;
        bool passes;
    };
    // The limit is inclusive: 10 + 5 fits into 15 but not into 14. A negative limit refuses even a
    // total of 0, with an empty file or with no paths at all, while a limit of 0 accepts both.
    const Case cases[] = {
        { { ten, five }, 15, true },
        { { ten, five }, 14, false },
        { { empty }, 0, true },
        { { empty }, -1, false },
        { {}, -1, false },
        { {}, 0, true },
    };
    for (const Case& c : cases) {
        const int before = openDescriptors();
        const Outcome outcome = collect(c.paths, c.maxBytes);
        if (c.passes) {
            EXPECT_EQ(outcome.sources.size(), c.paths.size()) << c.maxBytes;
            EXPECT_TRUE(outcome.message.isEmpty());
        } else {
            EXPECT_TRUE(outcome.sources.isEmpty());
            EXPECT_EQ(outcome.error, UploadError::StorageQuotaExceeded) << c.maxBytes;
            EXPECT_EQ(outcome.message, QStringLiteral("Total size exceeds limit"));
            // Files opened before the quota was exceeded must be closed again. That may happen
            // shortly after the report, hence the wait.
            EXPECT_TRUE(testsupport::waitUntil([&] { return openDescriptors() <= before; }));
        }
    }
}

TEST_F(FileSourceCollectorTest, SizesBeyondFourGibibytes)
{
    const QString path = dir.filePath(QStringLiteral("big.bin"));
    // Such a size does not fit into 32 bits. Five GiB cut to 32 bits would read as one GiB, which
    // would fail the size check and wrongly pass the quota of size - 1. The sparse file takes up
    // hardly any disk space.
    const qint64 size = fixtures::fiveGibibytes;
    ASSERT_TRUE(fixtures::makeSparseFile(path, size));
    const Outcome fits = collect({ path }, size);
    ASSERT_EQ(fits.sources.size(), 1);
    EXPECT_EQ(fits.sources[0].fileSizeBytes, size);
    const Outcome tooBig = collect({ path }, size - 1);
    EXPECT_EQ(tooBig.error, UploadError::StorageQuotaExceeded);
}

TEST_F(FileSourceCollectorTest, RefusedPathsCloseWhatWasOpened)
{
    const QString good = makeFile(QStringLiteral("good"), 4);
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString subdir = dir.filePath(QStringLiteral("folder"));
    ASSERT_TRUE(QDir().mkdir(subdir));
    const QString unreadable = makeFile(QStringLiteral("secret"), 4);
    // Takes away all permissions, so the file exists and is a regular one but cannot be opened by
    // an ordinary user.
    ASSERT_TRUE(QFile::setPermissions(unreadable, QFileDevice::Permissions()));
    struct Case {
        QString path;
        QString message;
    };
    // The message depends on the kind of refusal: a missing or unreadable file gives "cannot read
    // file", while something that exists but is not a regular file gives "cannot open file".
    QList<Case> cases = {
        { dir.filePath(QStringLiteral("missing")), QStringLiteral("cannot read file") },
        { subdir, QStringLiteral("cannot open file") },
        // Opening a FIFO without a writer would block; a device would never end.
        { fifo, QStringLiteral("cannot open file") },
        { QStringLiteral("/dev/zero"), QStringLiteral("cannot open file") },
        { QStringLiteral("file://") + subdir, QStringLiteral("cannot open file") },
    };
    // The superuser reads every file.
    if (::geteuid() != 0)
        cases.append({ unreadable, QStringLiteral("cannot read file") });
    for (const Case& c : cases) {
        const int before = openDescriptors();
        // The bad path stands between two good ones, so one file is already open when the run
        // fails and must be closed, and the good path after it must not rescue the result.
        const Outcome outcome = collect({ good, c.path, good }, 1000);
        EXPECT_EQ(outcome.error, UploadError::Generic) << c.path.toStdString();
        EXPECT_EQ(outcome.message, c.message) << c.path.toStdString();
        EXPECT_TRUE(outcome.sources.isEmpty());
        // The pool's task lets go of the result a moment after the report.
        EXPECT_TRUE(testsupport::waitUntil([&] { return openDescriptors() <= before; })) << c.path.toStdString();
    }
}

TEST_F(FileSourceCollectorTest, CancelBeforeTheFirstPathOpensNothing)
{
    // Every pool thread is held, so the run waits until the cancel is in.
    testsupport::PoolBlocker pool;
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    FileSourceCollector collector;
    QSignalSpy cancelled(&collector, &FileSourceCollector::cancelled);
    QSignalSpy failed(&collector, &FileSourceCollector::failed);
    QSignalSpy finished(&collector, &FileSourceCollector::finished);
    // A FIFO as first path: opened, it would fail the run instead.
    collector.collect({ fifo }, FileShareCategory::ParticipantFiles, 100);
    // The cancel has to come before the release. The other way round, the run could reach the FIFO
    // first and end in failed.
    collector.cancel();
    pool.release();
    ASSERT_TRUE(testsupport::waitUntil([&] { return cancelled.count() == 1; }));
    testsupport::drainEvents(5);
    EXPECT_EQ(failed.count(), 0);
    EXPECT_EQ(finished.count(), 0);

    // The same collector runs again once the flag is reset by the next collect.
    const QString good = makeFile(QStringLiteral("good"), 2);
    collector.collect({ good }, FileShareCategory::ParticipantFiles, 100);
    ASSERT_TRUE(testsupport::waitUntil([&] { return finished.count() == 1; }));
    // Still the one from the first run, so the earlier cancel did not carry over into the second.
    EXPECT_EQ(cancelled.count(), 1);
}

TEST_F(FileSourceCollectorTest, CancelledRunKeepsNothingOpen)
{
    std::atomic<bool> cancel { true };
    // Calls the collecting function directly on this thread with the flag already set, so no pool
    // or timing is involved.
    const FileSourceCollector::CollectionResult result = FileSourceCollector::collectSources(
        { makeFile(QStringLiteral("a"), 1) }, FileShareCategory::ModeratorFiles, 100, cancel);
    EXPECT_TRUE(result.cancelled);
    EXPECT_TRUE(result.sources.isEmpty());
    // A cancelled run is not an error and carries no message, but the category is still passed
    // through.
    EXPECT_TRUE(result.message.isEmpty());
    EXPECT_EQ(result.category, FileShareCategory::ModeratorFiles);
}

TEST_F(FileSourceCollectorTest, DestroyedDuringARunReportsNothing)
{
    QList<QString> paths;
    // Many files make it likely that the run is still going when the collector is deleted. Their
    // 400 bytes stay below the limit of 1000, so the quota cannot end the run early.
    for (int i = 0; i < 400; ++i)
        paths << makeFile(QStringLiteral("f%1").arg(i), 1);
    const int before = openDescriptors();
    int reports = 0;
    // The receiver of the connections outlives the collector, so a missing report cannot be
    // explained by the receiver being gone.
    QObject context;
    auto* collector = new FileSourceCollector;
    QObject::connect(collector, &FileSourceCollector::finished, &context, [&] { ++reports; });
    QObject::connect(collector, &FileSourceCollector::failed, &context, [&] { ++reports; });
    QObject::connect(collector, &FileSourceCollector::cancelled, &context, [&] { ++reports; });
    collector->collect(paths, FileShareCategory::ParticipantFiles, 1000);
    delete collector;
    // A report that was already on its way when the collector was deleted would be delivered here
    // and counted.
    testsupport::drainEvents(20);
    EXPECT_EQ(reports, 0);
    // The run ended with the collector: the files it opened close once the pool lets go of the result.
    EXPECT_TRUE(testsupport::waitUntil([&] { return openDescriptors() <= before; }));
}

} // namespace
