/*
 * Exercises a model that lists the files of one folder below the data root, and a proxy that
 * filters and sorts its names. Setting a name filter and then a path fills the model, and a file
 * system watcher keeps it current, so tests that change files behind its back wait in the event
 * loop. Paths are resolved before use, and one that leads outside the root leaves the model empty
 * and unable to delete or copy. Resource folders can be listed but not changed.
 */
#include "core/file_list_model.h"
#include "log_capture.h"
#include "utils.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QFileSystemWatcher>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Missing parent folders are created too, so a test can build its whole tree from file paths. A
// failed open ends only this helper, not the calling test.
void touch(const QString& path, const QByteArray& content = "x")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Keeps the row order of the model. Tests on the source model sort the result where several files
// are listed, while those on the proxy compare it directly because the order is what they check.
QStringList names(const QAbstractItemModel& model)
{
    QStringList result;
    for (int row = 0; row < model.rowCount(); ++row)
        result.append(model.index(row, 0).data(FileListModel::FileNameRole).toString());
    return result;
}

class FileListModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = QDir::cleanPath(utils::dataPath());
        QDir(root).removeRecursively();
        QDir().mkpath(root);
        // The tester checks the model's signals and indexes against the Qt model contract after
        // each change. In Fatal mode a violation aborts the program instead of failing one
        // expectation.
        tester
            = std::make_unique<QAbstractItemModelTester>(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    }
    // The model is a fixture member and still alive here, so a watched folder disappears while the
    // watcher exists.
    void TearDown() override { QDir(root).removeRecursively(); }

    QString root;
    LogCapture log;
    FileListModel model;
    // Declared after the model and therefore destroyed before it, so the tester does not outlive
    // what it observes.
    std::unique_ptr<QAbstractItemModelTester> tester;
};

} // namespace

TEST_F(FileListModelTest, ListsMatchingFilesOfTheFolderOnly)
{
    touch(root + "/logs/b.log");
    touch(root + "/logs/A.LOG");
    touch(root + "/logs/notes.txt");
    touch(root + "/logs/.hidden.log");
    touch(root + "/logs/old/c.log");
    model.setNameFilter("*.log");
    model.setPath("logs");

    QStringList listed = names(model);
    listed.sort();
    // "A.LOG" passes because the filter ignores case. The other files drop out for their suffix,
    // for being hidden, and for lying in a subfolder.
    EXPECT_EQ(listed, QStringList({ "A.LOG", "b.log" }));
    const QModelIndex first = model.index(0, 0);
    const QString full = first.data(FileListModel::FilePathRole).toString();
    EXPECT_TRUE(full.startsWith(root + "/logs/"));
    EXPECT_EQ(first.data(FileListModel::PrefixedFullPathRole).toString(), "file://" + full);
    // An unknown role and a row beyond the end both give an invalid value.
    EXPECT_FALSE(model.data(first, Qt::UserRole + 50).isValid());
    EXPECT_FALSE(model.data(model.index(5, 0), FileListModel::FilePathRole).isValid());
}

TEST_F(FileListModelTest, FollowsAdditionsAndRemovalsInTheWatchedFolder)
{
    QDir().mkpath(root + "/backgrounds");
    model.setNameFilter("*.png;*.jpg");
    model.setPath("backgrounds");
    ASSERT_EQ(model.rowCount(), 0);
    QSignalSpy size(&model, &ItemModelBase::sizeChanged);

    touch(root + "/backgrounds/one.png");
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.rowCount() == 1; }, 5000));
    touch(root + "/backgrounds/two.jpg");
    touch(root + "/backgrounds/skip.txt");
    // The text file appears in the same folder but does not match the filter, so the count must
    // settle at two.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.rowCount() == 2; }, 5000));

    QFile::remove(root + "/backgrounds/one.png");
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.rowCount() == 1; }, 5000));
    EXPECT_EQ(names(model), QStringList({ "two.jpg" }));
    // A lower bound, since the watcher may report one change more than once.
    EXPECT_GE(size.count(), 3);

    // Deleting through the model removes exactly one row at once.
    size.clear();
    ASSERT_TRUE(model.deleteFile("two.jpg"));
    // No event loop runs between the call and this check, so the row is removed by deleteFile()
    // itself and not by the watcher.
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(size.count(), 1);
    EXPECT_FALSE(QFile::exists(root + "/backgrounds/two.jpg"));
}

TEST_F(FileListModelTest, CreatesTheFolderOnlyWhenAsked)
{
    model.setNameFilter("*.png");
    model.setPath("missing");
    EXPECT_TRUE(log.contains(flog::DEBU, "dir does not exist"));
    EXPECT_FALSE(QDir(root + "/missing").exists());

    // Turning the option on acts on the path set earlier, so setPath() need not be called again.
    model.setCreatePath(true);
    EXPECT_TRUE(QDir(root + "/missing").exists());
    // Watched once created: new files appear.
    touch(root + "/missing/new.png");
    EXPECT_TRUE(QTest::qWaitFor([&] { return model.rowCount() == 1; }, 5000));
}

// Paths are confined to the data root: the root itself or a folder below it.
TEST_F(FileListModelTest, RefusesPathsOutsideTheDataRoot)
{
    // A sibling whose name merely starts like the root, and folders reached through "..".
    const QString sibling = root + "-evil";
    touch(sibling + "/x.png");
    touch(QFileInfo(root).absolutePath() + "/outside/y.png");
    struct Row {
        QString path;
        bool accepted;
    };
    // Paths are judged after ".." is resolved. "a/../backgrounds" ends inside the root, whereas in
    // "backgrounds/../../outside" the first step up returns to the root and the second leaves it.
    const std::vector<Row> rows = {
        { "backgrounds", true },
        { ".", true },
        { root + "/backgrounds", true },
        { "a/../backgrounds", true },
        { sibling, false },
        { "../" + QFileInfo(sibling).fileName(), false },
        { "../outside", false },
        { "backgrounds/../../outside", false },
        { "/etc", false },
    };
    for (const Row& row : rows) {
        // Each row gets a new model, so an accepted path cannot leave rows behind that would
        // disturb the check of a refused one.
        FileListModel candidate;
        candidate.setNameFilter("*.png");
        candidate.setCreatePath(true);
        log.clear();
        candidate.setPath(row.path);
        // Acceptance is read from the log: the message about an empty safe path appears just for
        // refused paths, which is why the log is cleared for each row.
        EXPECT_EQ(!log.contains(flog::DEBU, "safePath is empty"), row.accepted) << row.path.toStdString();
        if (!row.accepted) {
            EXPECT_EQ(candidate.rowCount(), 0) << row.path.toStdString();
            EXPECT_FALSE(candidate.deleteFile("x.png"));
            EXPECT_TRUE(log.contains(flog::WARN, "cannot delete file: invalid path")) << row.path.toStdString();
            EXPECT_FALSE(candidate.copyFileToPath(root + "/whatever.png", false, false, false, false));
        }
    }
    EXPECT_TRUE(QFile::exists(sibling + "/x.png"));
    // These folders lie beside the root, so TearDown() does not reach them and the test removes
    // them itself.
    QDir(sibling).removeRecursively();
    QDir(QFileInfo(root).absolutePath() + "/outside").removeRecursively();
}

// A link inside the root that leads out of it is outside.
TEST_F(FileListModelTest, RefusesLinksLeadingOutOfTheDataRoot)
{
    const QString outside = QFileInfo(root).absolutePath() + "/outside-linked";
    touch(outside + "/y.png");
    touch(root + "/inner/z.png");
    ASSERT_TRUE(QFile::link(outside, root + "/escape"));
    ASSERT_TRUE(QFile::link(root + "/inner", root + "/alias"));
    struct Row {
        QString path;
        bool accepted;
    };
    // "escape/deeper" and "alias/new" do not exist, so the decision rests on where the existing
    // link in front leads: out of the root for the first, to the inner folder for the second.
    const std::vector<Row> rows = {
        { "escape", false },
        { "escape/deeper", false },
        { root + "/escape", false },
        { "alias", true },
        { "alias/new", true },
    };
    for (const Row& row : rows) {
        FileListModel candidate;
        candidate.setNameFilter("*.png");
        log.clear();
        candidate.setPath(row.path);
        EXPECT_EQ(!log.contains(flog::DEBU, "safePath is empty"), row.accepted) << row.path.toStdString();
        if (!row.accepted) {
            EXPECT_EQ(candidate.rowCount(), 0) << row.path.toStdString();
            EXPECT_FALSE(candidate.deleteFile("y.png"));
        }
    }
    EXPECT_TRUE(QFile::exists(outside + "/y.png"));
    QDir(outside).removeRecursively();
}

TEST_F(FileListModelTest, DeletesListedFilesOnly)
{
    touch(root + "/logs/a.log");
    touch(root + "/secret.log");
    model.setNameFilter("*.log");
    model.setPath("logs");
    ASSERT_EQ(model.rowCount(), 1);

    // A relative name is looked up among the listed files, so one with ".." is simply not found.
    // An absolute path is compared with the managed folder, and "logs-other" must not pass for
    // "logs" because it begins the same.
    EXPECT_FALSE(model.deleteFile("../secret.log"));
    EXPECT_TRUE(log.contains(flog::WARN, "file not found in model"));
    EXPECT_FALSE(model.deleteFile("b.log"));
    EXPECT_FALSE(model.deleteFile(root + "/secret.log"));
    EXPECT_TRUE(log.contains(flog::WARN, "cannot delete file outside of managed directory"));
    EXPECT_FALSE(model.deleteFile(root + "/logs-other/a.log"));
    EXPECT_TRUE(QFile::exists(root + "/secret.log"));
    EXPECT_EQ(model.rowCount(), 1);
}

TEST_F(FileListModelTest, ResourceFoldersAreListedButNeverWatchedOrWritten)
{
    model.setNameFilter("*.jpg;*.png");
    model.setPath("qrc:/backgrounds");
    EXPECT_TRUE(log.contains(flog::DEBU, "path is pointing to resource"));
    QStringList listed = names(model);
    listed.sort();
    EXPECT_EQ(listed, QStringList({ "beach.jpg", "forest.jpg" }));
    const QModelIndex first = model.index(0, 0);
    EXPECT_TRUE(first.data(FileListModel::FilePathRole).toString().startsWith("qrc:/backgrounds/"));
    EXPECT_TRUE(first.data(FileListModel::PrefixedFullPathRole).toString().startsWith("qrc:/backgrounds/"));
    // Resources are compiled into the program and are not files on disk, so there is nothing for
    // the watcher to observe.
    EXPECT_TRUE(model.findChild<QFileSystemWatcher*>()->directories().isEmpty());

    EXPECT_FALSE(model.copyFileToPath(root + "/a.png", false, false, false, false));
    EXPECT_TRUE(log.contains(flog::ERRO, "cannot copy to resource paths"));
    EXPECT_FALSE(model.deleteFile("a.png"));
    EXPECT_TRUE(log.contains(flog::WARN, "cannot delete file from resource paths"));
    EXPECT_TRUE(isResourcePath(":/x"));
    EXPECT_TRUE(isResourcePath("qrc:/x"));
    // The prefix is matched with its case, so the upper-case form is not taken for a resource.
    EXPECT_FALSE(isResourcePath("QRC:/x"));
}

TEST_F(FileListModelTest, ProxyFiltersIgnoringCaseAndSortsByName)
{
    for (const char* name : { "20250102.log", "20250301.log", "20241231.log", "crash.txt.log" })
        touch(root + "/logs/" + name);
    model.setNameFilter("*.log");
    model.setPath("logs");
    FileListProxyModel proxy;
    proxy.setSourceModel(&model);
    proxy.setSortOrder(Qt::DescendingOrder);
    // In descending order letters come before digits, and the dated names run from newest to
    // oldest because year, month and day have fixed widths.
    EXPECT_EQ(names(proxy), QStringList({ "crash.txt.log", "20250301.log", "20250102.log", "20241231.log" }));

    QSignalSpy filterChanged(&proxy, &FileListProxyModel::filterStringChanged);
    // The upper-case text matches all four lower-case names, which shows that case is ignored.
    proxy.setFilterString("LOG");
    EXPECT_EQ(proxy.rowCount(), 4);
    proxy.setFilterString("2025");
    EXPECT_EQ(names(proxy), QStringList({ "20250301.log", "20250102.log" }));
    EXPECT_EQ(proxy.size(), 2);
    proxy.setFilterString("2025");
    // Three calls but two signals: setting "2025" again changes nothing.
    EXPECT_EQ(filterChanged.count(), 2);
}

TEST(MimeFunctionsTest, NameFiltersAndSuffixes)
{
    struct Row {
        QString pattern;
        QString mimeType;
    };
    // A wildcard, a bare suffix and a suffix with a dot are treated alike, and an unknown suffix
    // gives an empty type.
    for (const Row& row : std::vector<Row> { { "*.png", "image/png" }, { "png", "image/png" }, { ".jpg", "image/jpeg" },
             { "*.jpeg", "image/jpeg" }, { "*.bmp", "image/bmp" }, { "*.zzqq", "" } })
        EXPECT_EQ(mimeTypeForNameFilter(row.pattern), row.mimeType) << row.pattern.toStdString();
    EXPECT_EQ(suffixForMimeType("image/png"), ".png");
    // The type has several suffixes in use, of which ".jpg" is returned, so "*.jpeg" does not
    // survive a round trip through the type.
    EXPECT_EQ(suffixForMimeType("image/jpeg"), ".jpg");
    EXPECT_EQ(suffixForMimeType("application/x-nothing-like-this"), "");
    // The generic binary type gives an empty suffix as well, so an empty result does not prove
    // that the type is unknown.
    EXPECT_EQ(suffixForMimeType("application/octet-stream"), "");
}
