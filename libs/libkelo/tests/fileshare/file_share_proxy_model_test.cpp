/*
 * Checks the filtering, grouping, sorting and collapsing of a proxy placed over the shared file
 * model. The fixture loads five files whose arrival order differs from the sorted one, attaches
 * the proxy, and the tests then change proxy settings or source entries and compare the visible
 * ids. Rows are ordered with lobby files on top, then by group, then by sort key, and a collapsed
 * section is cut down to its first row in that order. Further tests cover chained proxies, silent
 * rewrites of equal settings, reports of files that leave the view, and refused sources.
 */
#include "file_fixtures.h"
#include "fileshare/file_share_entry.h"
#include "fileshare/file_share_model.h"
#include "fileshare/file_share_proxy_model.h"
#include "log_capture.h"
#include "utils.h"

#include <QAbstractItemModelTester>
#include <QLocale>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QStringListModel>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

using namespace fixtures;

namespace {

// Subroom id of the lobby. It serves both as the subroom of o1 and as a filter value, where it
// also matches files merely displayed in the lobby, such as l1.
const QString kLobby = QStringLiteral("00000000-0000-0000-0000-000000000000");

FileShareInfo sharedFile(
    const QString& id, const QString& uploader, qint64 createdAt, const QString& subroom = "s-1", bool lobby = false)
{
    // The file name is built from the id, so sorting by name gives the same order as sorting by
    // id.
    FileShareInfo i = info(id, id + ".pdf", uploader, createdAt);
    i.subroomId = subroom;
    i.displayedInLobby = lobby;
    return i;
}

// Takes the base model class, so the same helper reads a single proxy or a chain; the id role has
// to pass through every proxy on the way.
QStringList idsOf(const QAbstractItemModel& model)
{
    QStringList ids;
    for (int row = 0; row < model.rowCount(); ++row)
        ids << model.data(model.index(row, 0), 1256).toString();
    return ids;
}

class FileShareProxyModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerFileShareMetaTypes();
        // Anna: a1 (older), a2 (newer); Bob: b1; Carl in lobby l1 (subroom s-2), lobby-own file o1 of Dora.
        FileShareInfo b1 = sharedFile("b1", "Bob", 300, "s-2");
        b1.fileType = FileShareFileType::Image;
        b1.fileSizeBytes = 50;
        FileShareInfo o1 = sharedFile("o1", "Dora", 50, kLobby);
        o1.category = FileShareCategory::ModeratorFiles;
        o1.canDownload = false;
        o1.canDelete = true;
        // The arrival order a1, b1, l1, a2, o1 matches none of the full lists expected below, so
        // unsorted rows cannot pass for sorted ones.
        model.updateFiles({ sharedFile("a1", "Anna", 100), b1, sharedFile("l1", "Carl", 10, "s-2", true),
            sharedFile("a2", "Anna", 200), o1 });
        proxy.setSourceModel(&model);
    }

    LogCapture log;
    FileShareModel model;
    QAbstractItemModelTester modelTester { &model, QAbstractItemModelTester::FailureReportingMode::Fatal };
    FileShareProxyModel proxy;
    // Members are destroyed in reverse order, so the tester goes before the proxy and the proxy
    // before its source model.
    QAbstractItemModelTester proxyTester { &proxy, QAbstractItemModelTester::FailureReportingMode::Fatal };
};

} // namespace

TEST_F(FileShareProxyModelTest, DefaultsGroupByUploaderNewestFirstLobbyOnTop)
{
    EXPECT_EQ(proxy.sortKey(), FileShareProxyModel::ByDate);
    EXPECT_EQ(proxy.groupKey(), FileShareProxyModel::GroupByUploader);
    // l1 leads although it is nearly the oldest, because it is displayed in the lobby. Then come
    // Anna with 200 before 100, Bob, and Dora. o1 belongs to the lobby subroom but lacks the
    // displayed flag, so it stays in Dora's group.
    EXPECT_EQ(idsOf(proxy), (QStringList { "l1", "a2", "a1", "b1", "o1" }));
    EXPECT_EQ(proxy.size(), 5);
}

TEST_F(FileShareProxyModelTest, FilterAndOrderTable)
{
    struct Case {
        const char* name;
        // Runs after the source is attached, so each case also checks that a setting takes effect
        // on rows already present.
        std::function<void(FileShareProxyModel&)> settings;
        QStringList rows;
    };
    // Each case starts from the default settings, and its rows are in display order, not just a
    // set. In the name case "  ann  A2 ", surrounding and repeated spaces are ignored and every
    // word must match: a1 has "ann" in its uploader but no "a2", so it drops out.
    const Case cases[] = {
        { "lobby id shows lobby files and files shown in the lobby",
            [](FileShareProxyModel& p) { p.setFilterSubroomIds({ kLobby }); }, { "l1", "o1" } },
        { "a subroom", [](FileShareProxyModel& p) { p.setFilterSubroomIds({ "s-2" }); }, { "l1", "b1" } },
        { "category", [](FileShareProxyModel& p) { p.setFilterCategories({ FileShareCategory::ModeratorFiles }); },
            { "o1" } },
        { "uploader exactly", [](FileShareProxyModel& p) { p.setFilterCreatedByUserName("anna"); }, {} },
        { "uploader", [](FileShareProxyModel& p) { p.setFilterCreatedByUserName("Anna"); }, { "a2", "a1" } },
        { "file type", [](FileShareProxyModel& p) { p.setFilterFileTypes({ FileShareFileType::Image }); }, { "b1" } },
        { "ids",
            [](FileShareProxyModel& p) {
                // "zz" belongs to no file and changes nothing.
                p.setFilterFileIds({ "a1", "o1", "zz" });
            },
            { "a1", "o1" } },
        { "either permission",
            [](FileShareProxyModel& p) {
                // One of the listed permissions is enough: o1 cannot be downloaded but can be
                // deleted, so it passes with the rest.
                p.setFilterFilePermissions(
                    { FileShareProxyModel::PermissionCanDownload, FileShareProxyModel::PermissionCanDelete });
            },
            { "l1", "a2", "a1", "b1", "o1" } },
        { "delete permission",
            [](FileShareProxyModel& p) { p.setFilterFilePermissions({ FileShareProxyModel::PermissionCanDelete }); },
            { "o1" } },
        { "unknown permission",
            [](FileShareProxyModel& p) {
                // A value outside the enumeration matches no file, so the list becomes empty
                // instead of unfiltered.
                p.setFilterFilePermissions({ static_cast<FileShareProxyModel::FilePermission>(7) });
            },
            {} },
        { "access level",
            [](FileShareProxyModel& p) { p.setFilterAccessLevels({ FileShareAccessLevel::HiddenForParticipants }); },
            {} },
        { "displayed in lobby", [](FileShareProxyModel& p) { p.setFilterDisplayedInLobby(true); }, { "l1" } },
        { "name words in name or uploader", [](FileShareProxyModel& p) { p.setFilterFilename("  ann  A2 "); },
            { "a2" } },
        { "white space only", [](FileShareProxyModel& p) { p.setFilterFilename(" \t "); },
            { "l1", "a2", "a1", "b1", "o1" } },
        { "by type: lobby, then Pdf before Image",
            [](FileShareProxyModel& p) { p.setGroupKey(FileShareProxyModel::GroupByFileType); },
            { "l1", "a2", "a1", "o1", "b1" } },
        { "by size, equal sizes by id",
            [](FileShareProxyModel& p) {
                // a1, a2 and o1 have equal sizes and fall back to id order. b1 is the smallest
                // with 50 bytes but still comes last, because its Image group ranks after Pdf.
                p.setGroupKey(FileShareProxyModel::GroupByFileType);
                p.setSortKey(FileShareProxyModel::BySize);
            },
            { "l1", "a1", "a2", "o1", "b1" } },
        { "by subroom, listed order, unlisted last",
            [](FileShareProxyModel& p) {
                p.setGroupKey(FileShareProxyModel::GroupBySubroom);
                // s-2 comes first with b1, then s-1 with a2 and a1. The subroom of o1 is not
                // listed, so it goes last, and l1 stays on top as a lobby file.
                p.setSortedSubroomIds({ "s-2", "s-1" });
            },
            { "l1", "b1", "a2", "a1", "o1" } },
        { "by subroom, no order given",
            [](FileShareProxyModel& p) { p.setGroupKey(FileShareProxyModel::GroupBySubroom); },
            { "l1", "b1", "a2", "a1", "o1" } },
        { "descending turns the list", [](FileShareProxyModel& p) { p.setSortOrder(Qt::DescendingOrder); },
            { "o1", "b1", "a1", "a2", "l1" } },
        { "collapsed uploader keeps its first row", [](FileShareProxyModel& p) { p.setCollapsedSections({ "Anna" }); },
            { "l1", "a2", "b1", "o1" } },
        { "collapsed lobby section",
            [](FileShareProxyModel& p) {
                // "*" names the lobby section. l1 and b1 are each the single row of their section,
                // and a collapsed section keeps its first row, so nothing disappears.
                p.setCollapsedSections({ "*", "Bob" });
            },
            { "l1", "a2", "a1", "b1", "o1" } },
        { "collapsed by name sort",
            [](FileShareProxyModel& p) {
                p.setSortKey(FileShareProxyModel::ByName);
                p.setCollapsedSections({ "Anna" });
            },
            { "l1", "a1", "b1", "o1" } },
        { "collapsed section without a passing file",
            [](FileShareProxyModel& p) {
                // Collapsing never forces a row into view: with the id filter no file of Anna
                // passes, so her section vanishes entirely.
                p.setCollapsedSections({ "Anna" });
                p.setFilterFileIds({ "b1" });
            },
            { "b1" } },
    };
    for (const Case& c : cases) {
        // A new proxy per case keeps settings from leaking into the next one, while the source
        // model is shared and stays unchanged.
        FileShareProxyModel p;
        QAbstractItemModelTester tester(&p, QAbstractItemModelTester::FailureReportingMode::Fatal);
        p.setSourceModel(&model);
        c.settings(p);
        EXPECT_EQ(idsOf(p), c.rows) << c.name;
    }
}

TEST_F(FileShareProxyModelTest, NameWordsMatchNameOrUploaderIgnoringCase)
{
    FileShareModel files;
    files.updateFiles({ info("1", "Report.pdf", "Anna"), info("2", "Report.pdf", "Bob") });
    FileShareProxyModel p;
    p.setSourceModel(&files);
    // "ann" occurs just in the uploader and "rep" just in the file name, so the words may match in
    // different fields and in any order. File 2 has no "ann" and fails.
    p.setFilterFilename("ann rep");
    EXPECT_EQ(idsOf(p), QStringList { "1" });
}

TEST_F(FileShareProxyModelTest, NewFilesOnly)
{
    proxy.setFilterShowOnlyNewFiles(true);
    EXPECT_EQ(idsOf(proxy), QStringList());
    // Nothing is called on the proxy here; the filter has to follow the change from the entry
    // through the model.
    model.getEntryById("b1")->setIsNew(true);
    EXPECT_EQ(idsOf(proxy), QStringList { "b1" });
    model.markFileIdsAsSeen({ "b1" });
    EXPECT_EQ(idsOf(proxy), QStringList());
}

TEST_F(FileShareProxyModelTest, ACollapsedSectionShowsItsFirstRowUnderTheSortKey)
{
    proxy.setCollapsedSections({ "Anna" });
    EXPECT_EQ(idsOf(proxy), (QStringList { "l1", "a2", "b1", "o1" }));
    // By date the kept row was a2, by name it is a1. The hidden a1 must appear and a2 must go, so
    // the choice of row has to be made again when the sort key changes.
    proxy.setSortKey(FileShareProxyModel::ByName);
    EXPECT_EQ(idsOf(proxy), (QStringList { "l1", "a1", "b1", "o1" }));
    proxy.setCollapsedSections({});
    EXPECT_EQ(idsOf(proxy), (QStringList { "l1", "a1", "a2", "b1", "o1" }));
}

TEST_F(FileShareProxyModelTest, ChainedProxiesApplyTheInnerFiltersFirst)
{
    FileShareProxyModel inner;
    inner.setSourceModel(&model);
    inner.setFilterSubroomIds({ "s-1" });
    FileShareProxyModel outer;
    QAbstractItemModelTester tester(&outer, QAbstractItemModelTester::FailureReportingMode::Fatal);
    outer.setSourceModel(&inner);
    outer.setSortKey(FileShareProxyModel::ByName);
    // The inner proxy drops everything outside s-1 and lists a2 before a1 by date. The outer one
    // sorts what is left by name.
    EXPECT_EQ(idsOf(outer), (QStringList { "a1", "a2" }));
    outer.setCollapsedSections({ "Anna" });
    EXPECT_EQ(idsOf(outer), QStringList { "a1" });
}

TEST_F(FileShareProxyModelTest, UnchangedPropertiesEmitNothing)
{
    // A re-sort would show up as layoutChanged and a re-filter that drops rows as rowsRemoved.
    QSignalSpy layout(&proxy, &QAbstractItemModel::layoutChanged);
    QSignalSpy removed(&proxy, &QAbstractItemModel::rowsRemoved);
    // Writing every property with its own value: no signal, no re-sort, no re-filter.
    int written = 0;
    const QMetaObject* meta = proxy.metaObject();
    // Starting at propertyOffset skips the properties inherited from the Qt base classes.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (!property.isWritable())
            continue;
        QSignalSpy spy(&proxy, property.notifySignal());
        EXPECT_TRUE(property.write(&proxy, property.read(&proxy))) << property.name();
        EXPECT_EQ(spy.count(), 0) << property.name();
        ++written;
    }
    // Proves that the loop did not pass by finding nothing to write. Adding a writable property to
    // the proxy means changing this number.
    EXPECT_EQ(written, 14);
    EXPECT_EQ(layout.count(), 0);
    EXPECT_EQ(removed.count(), 0);

    QSignalSpy groupKey(&proxy, &FileShareProxyModel::groupKeyChanged);
    QSignalSpy collapsed(&proxy, &FileShareProxyModel::collapsedSectionsChanged);
    proxy.setGroupKey(FileShareProxyModel::GroupByFileType);
    proxy.setGroupKey(FileShareProxyModel::GroupByFileType);
    proxy.setCollapsedSections({ "Pdf" });
    proxy.setCollapsedSections({ "Pdf" });
    EXPECT_EQ(groupKey.count(), 1);
    EXPECT_EQ(collapsed.count(), 1);
    // Section names follow the group key, so "Pdf" now means a1, a2 and o1, of which the newest,
    // a2, stays. l1 is in the lobby section and is not affected.
    EXPECT_EQ(idsOf(proxy), (QStringList { "l1", "a2", "b1" }));
}

TEST_F(FileShareProxyModelTest, RowsLeavingTogetherAreReportedOnce)
{
    QSignalSpy filesRemoved(&proxy, &FileShareProxyModel::filesRemoved);
    // Anna's two files are adjacent rows.
    proxy.setFilterFileIds({ "l1", "b1", "o1" });
    ASSERT_EQ(filesRemoved.count(), 1);
    // Ids are listed in row order, newest first.
    EXPECT_EQ(filesRemoved.at(0).at(0).toStringList(), (QStringList { "a2", "a1" }));

    // Two ranges leave: one report each.
    filesRemoved.clear();
    // l1 and o1 leave while b1 stays between them, so they cannot form one range.
    proxy.setFilterFileIds({ "b1" });
    ASSERT_EQ(filesRemoved.count(), 2);
    QStringList reported { filesRemoved.at(0).at(0).toStringList().join(','),
        filesRemoved.at(1).at(0).toStringList().join(',') };
    // Sorting leaves open which of the two ranges is reported first.
    reported.sort();
    EXPECT_EQ(reported, (QStringList { "l1", "o1" }));

    // Removed from the source.
    filesRemoved.clear();
    model.removeFiles({ "b1" });
    ASSERT_EQ(filesRemoved.count(), 1);
    // The id must still be readable at the time of the report, although the file is being taken
    // out of the source.
    EXPECT_EQ(filesRemoved.at(0).at(0).toStringList(), QStringList { "b1" });
}

TEST_F(FileShareProxyModelTest, OtherSourcesAreRefused)
{
    QStringListModel other;
    proxy.setSourceModel(&other);
    // A refused source leaves the previous one attached.
    EXPECT_EQ(proxy.sourceModel(), &model);
    const auto errors
        = log.withMessage("FileShareProxyModel only accepts FileShareModel or FileShareProxyModel as source");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors.at(0).level, flog::ERRO);
    // Null is accepted, unlike a foreign model, and leaves the proxy empty.
    proxy.setSourceModel(nullptr);
    EXPECT_EQ(proxy.rowCount(), 0);
}

TEST_F(FileShareProxyModelTest, NamesThatCollateEqualKeepOneOrder)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QString composed = QString::fromUtf8("Ren\u00e9");
    // Here the accent is a separate combining character, so the two names differ as strings while
    // reading the same.
    const QString decomposed = QString::fromUtf8("Rene\u0301");
    ASSERT_NE(composed, decomposed);
    // The test has no meaning unless the names collate as equal, so this is asserted before any
    // sorting.
    ASSERT_EQ(utils::localeAwareCompare(composed, decomposed), 0);

    // The same files in two arrival orders sort the same way: by date, then id.
    const QList<FileShareInfo> files { sharedFile("x", composed, 100), sharedFile("y", decomposed, 100),
        sharedFile("z", composed, 200), sharedFile("w", decomposed, 50) };
    QList<FileShareInfo> reversed = files;
    std::reverse(reversed.begin(), reversed.end());
    QStringList orders;
    // The second list arrives as w, z, y, x. In both runs z leads with date 200, x and y tie at
    // 100 and are ordered by id, and w ends with 50.
    for (const auto& list : { files, reversed }) {
        FileShareModel m;
        m.updateFiles(list);
        FileShareProxyModel p;
        p.setSourceModel(&m);
        orders << idsOf(p).join(',');
    }
    EXPECT_EQ(orders.at(0), "z,x,y,w");
    EXPECT_EQ(orders.at(1), orders.at(0));
    // The default locale applies to the whole process, so it is set to C for the tests that
    // follow.
    QLocale::setDefault(QLocale::c());
}
