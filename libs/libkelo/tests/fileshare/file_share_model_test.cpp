/*
 * Checks a list model of shared files, from the record lists fed to it down to the signals a view
 * receives. Each test fills the model through updateFiles, then changes it through the model or
 * directly through an entry it hands out, and counts signals with spies. Row order is read back
 * through the id role. A fatal model tester watches the same model throughout, so a wrong insert
 * or remove announcement aborts the run even where no expectation looks at it.
 */
#include "file_fixtures.h"
#include "fileshare/file_share_entry.h"
#include "fileshare/file_share_model.h"
#include "log_capture.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QPointer>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <utility>

using namespace fixtures;

namespace {

// Under this role the model returns the file id as a string. The number matters: a neighbouring
// test shows that role 1000 returns the entry itself.
constexpr int kIdRole = 1256;

class FileShareModelTest : public ::testing::Test {
protected:
    void SetUp() override { registerFileShareMetaTypes(); }

    // Reads the ids through data() as a view would, so it checks the row order and not just which
    // ids are stored.
    QStringList rowIds() const
    {
        QStringList ids;
        for (int row = 0; row < model.rowCount(); ++row)
            ids << model.data(model.index(row, 0), kIdRole).toString();
        return ids;
    }

    // Every removal the model announced, as "first-last".
    QStringList removals(const QSignalSpy& spy) const
    {
        QStringList result;
        // rowsRemoved carries parent, first and last, hence arguments 1 and 2. Removing rows 1 and
        // 2 together gives "1-2".
        for (const auto& args : spy)
            result << QString("%1-%2").arg(args.at(1).toInt()).arg(args.at(2).toInt());
        return result;
    }

    // Ids run from "0" to count - 1, so on an empty model each id equals its row number and
    // expected removal ranges can be read straight from the ids.
    void fill(int count)
    {
        QList<FileShareInfo> infos;
        for (int i = 0; i < count; ++i)
            infos << info(QString::number(i));
        model.updateFiles(infos);
    }

    LogCapture log;
    FileShareModel model;
    // Declared after the model because members are destroyed in reverse order: the tester must go
    // before the model it watches.
    QAbstractItemModelTester tester { &model, QAbstractItemModelTester::FailureReportingMode::Fatal };
};

} // namespace

TEST_F(FileShareModelTest, NewFilesAreAppendedOnceAndAnnounced)
{
    QSignalSpy added(&model, &FileShareModel::fileEntryAdded);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy size(&model, &FileShareModel::sizeChanged);

    // A repeated id in one list makes one row, then updates it.
    FileShareInfo renamed = info("b", "renamed.pdf");
    model.updateFiles({ info("a"), info("b"), renamed });
    EXPECT_EQ(rowIds(), (QStringList { "a", "b" }));
    ASSERT_EQ(added.count(), 2);
    EXPECT_EQ(added.at(1).at(0).value<FileShareEntry*>()->id(), "b");
    EXPECT_EQ(inserted.count(), 2);
    // Argument 1 is the first inserted row. The second announcement starts at row 1, so the two
    // rows were inserted one by one and not as a single range.
    EXPECT_EQ(inserted.at(1).at(1).toInt(), 1);
    EXPECT_EQ(size.count(), 2);
    EXPECT_EQ(model.size(), 2);
    EXPECT_EQ(model.fileName("b"), "renamed.pdf");
    EXPECT_EQ(changed.count(), 1);

    // Both records equal what is stored, so none of the counts may move.
    model.updateFiles({ info("a"), renamed });
    EXPECT_EQ(added.count(), 2);
    EXPECT_EQ(inserted.count(), 2);
    EXPECT_EQ(changed.count(), 1);

    // A changed record keeps its row; a new one goes last.
    model.updateFiles({ info("c"), info("a", "first.pdf") });
    EXPECT_EQ(rowIds(), (QStringList { "a", "b", "c" }));
    EXPECT_EQ(model.getEntryById("a")->filename(), "first.pdf");
    EXPECT_EQ(model.getEntryById("x"), nullptr);
    EXPECT_TRUE(model.fileName("x").isNull());
}

TEST_F(FileShareModelTest, EntryUpdatesSignalPerFieldInOrder)
{
    model.updateFiles({ info("a") });
    FileShareEntry* entry = model.getEntryById("a");
    QStringList order;
    const std::pair<void (FileShareEntry::*)(), const char*> watched[] = {
        { &FileShareEntry::filenameChanged, "filenameChanged" },
        { &FileShareEntry::descriptionChanged, "descriptionChanged" },
        { &FileShareEntry::subroomIdChanged, "subroomIdChanged" },
        { &FileShareEntry::displayedInLobbyChanged, "displayedInLobbyChanged" },
        { &FileShareEntry::accessLevelChanged, "accessLevelChanged" },
        { &FileShareEntry::permissionsChanged, "permissionsChanged" },
        { &FileShareEntry::isNewChanged, "isNewChanged" },
    };
    // The init-capture copies name because a structured binding cannot be captured directly before
    // C++20.
    for (const auto& [signal, name] : watched)
        QObject::connect(entry, signal, entry, [&order, name = name] { order << QString::fromLatin1(name); });
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    // Only the description: its own signal, nothing for the model.
    FileShareInfo next = info("a");
    next.description = "notes";
    // Updates the entry directly, not through updateFiles, so any dataChanged must come from the
    // entry's own signals reaching the model.
    entry->update(next);
    EXPECT_EQ(order, QStringList { "descriptionChanged" });
    EXPECT_EQ(changed.count(), 0);

    // Every changeable field at once; both permissions give one signal.
    next.filename = "b.pdf";
    next.accessLevel = FileShareAccessLevel::HiddenForParticipants;
    next.description = "more";
    next.subroomId = "s-2";
    next.displayedInLobby = true;
    next.canDownload = false;
    next.canDelete = true;
    // Fixed fields keep the first record's values.
    next.fileSizeBytes = 999;
    next.createdByUserName = "Mallory";
    order.clear();
    entry->update(next);
    // The access level comes second here but fifth in the watched table, so the list reflects the
    // order of emission, not the order of connection.
    EXPECT_EQ(order,
        (QStringList { "filenameChanged", "accessLevelChanged", "descriptionChanged", "subroomIdChanged",
            "displayedInLobbyChanged", "permissionsChanged" }));
    EXPECT_EQ(entry->fileSizeBytes(), 100);
    EXPECT_EQ(entry->createdByUserName(), "Anna");
    EXPECT_TRUE(entry->canDelete());
    EXPECT_FALSE(entry->canDownload());
    const auto access = log.withMessage("file access changed");
    ASSERT_EQ(access.size(), 1u);
    EXPECT_EQ(access.at(0).field("access"), "HiddenForParticipants");
    EXPECT_EQ(log.withMessage("displayed in lobby changed").at(0).field("displayedInLobby"), "yes");

    // Item changes name all roles; section changes name the three section roles.
    ASSERT_EQ(changed.count(), 5);
    EXPECT_TRUE(changed.at(0).at(2).value<QList<int>>().isEmpty());
    EXPECT_EQ(changed.at(2).at(2).value<QList<int>>(), (QList<int> { 266, 267, 268 }));
    EXPECT_EQ(changed.at(3).at(2).value<QList<int>>(), (QList<int> { 266, 267, 268 }));

    // New and seen: only real changes signal.
    order.clear();
    // The entry is not new yet, so this is silent. The first setIsNew(true) signals, the second
    // does not, and marking "a" as seen signals again; the unknown id "x" is passed over.
    entry->markAsSeen();
    entry->setIsNew(true);
    entry->setIsNew(true);
    model.markFileIdsAsSeen({ "x", "a" });
    EXPECT_EQ(order, (QStringList { "isNewChanged", "isNewChanged" }));
    EXPECT_FALSE(entry->isNew());
}

TEST_F(FileShareModelTest, RolesGiveSectionsIdsAndEntries)
{
    FileShareInfo lobby = info("l", "photo.png", "Bob");
    lobby.fileType = FileShareFileType::Image;
    lobby.displayedInLobby = true;
    // The copy differs in id and lobby flag alone, so the different section values below come from
    // that flag.
    FileShareInfo image = lobby;
    image.id = "i";
    image.displayedInLobby = false;
    model.updateFiles({ lobby, image });

    const QModelIndex l = model.index(0, 0);
    const QModelIndex i = model.index(1, 0);
    for (int role : { 266, 267, 268 })
        EXPECT_EQ(model.data(l, role).toString(), "*") << role;
    EXPECT_EQ(model.data(i, 266).toString(), "s-1");
    EXPECT_EQ(model.data(i, 267).toString(), "Bob");
    EXPECT_EQ(model.data(i, 268).toString(), "Image");
    EXPECT_EQ(model.data(i, kIdRole).toString(), "i");
    for (int role : { 0, 2, 257, 1000 })
        EXPECT_EQ(model.data(i, role).value<FileShareEntry*>(), model.getEntryById("i")) << role;
    EXPECT_FALSE(model.data(model.index(2, 0), 0).isValid());
    // An entry returned for the size hint could not be converted to a QSize, which the model
    // tester checks for.
    EXPECT_FALSE(model.data(i, Qt::SizeHintRole).isValid());
    EXPECT_FALSE(model.data(QModelIndex(), 0).isValid());
    EXPECT_EQ(model.roleNames().value(0), "fileEntry");
    EXPECT_EQ(model.roleNames().value(266), "subroomId");
    EXPECT_EQ(model.roleNames().value(267), "createdByUserName");
    EXPECT_EQ(model.roleNames().value(268), "fileType");
    EXPECT_EQ(model.get(1).value<FileShareEntry*>(), model.getEntryById("i"));
}

TEST_F(FileShareModelTest, RemovalsGoInRunsFromTheHighest)
{
    fill(6);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QPointer<FileShareEntry> gone = model.getEntryById("5");
    // The ids map to rows 1, 5 and 2, with the repeat and the unknown id dropped. Taking 5 before
    // 1-2 keeps the lower row numbers valid while rows disappear.
    model.removeFiles({ "1", "5", "2", "x", "1" });
    EXPECT_EQ(removals(removed), (QStringList { "5-5", "1-2" }));
    EXPECT_EQ(rowIds(), (QStringList { "0", "3", "4" }));
    EXPECT_EQ(model.getEntryById("5"), nullptr);
    // Deleted once control returns to the event loop.
    EXPECT_FALSE(gone.isNull());
    // No event loop runs in the test, so the deferred deletion has to be delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());

    removed.clear();
    // Ids "0", "3" and "4" now sit in rows 0 to 2, so they form one run whatever order they are
    // given in.
    model.removeFiles({ "4", "0", "3" });
    EXPECT_EQ(removals(removed), QStringList { "0-2" });
    EXPECT_EQ(model.size(), 0);

    model.removeFiles({ "0" });
    EXPECT_EQ(removed.count(), 1);
    fill(3);
    model.removeFiles({ "x", "y" });
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(rowIds(), (QStringList { "0", "1", "2" }));
}

TEST_F(FileShareModelTest, ARemovedEntryNoLongerReachesTheModel)
{
    fill(2);
    FileShareEntry* entry = model.getEntryById("0");
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.removeFiles({ "0" });
    FileShareInfo next = info("0", "other.pdf");
    // The pointer is still valid because deletion waits for the event loop. The new file name
    // would raise dataChanged on an entry that is still in the model.
    entry->update(next);
    EXPECT_EQ(changed.count(), 0);
}
