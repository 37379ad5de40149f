/*
 * The tests drive RoomModel with batches of room records and check the flat row list, the parent
 * links between rooms and the signals sent for both. Records may name a parent that comes later in
 * the batch, in a later call or not at all, so linking is separate from inserting rows. Removed
 * rooms leave the rows at once but live until the deferred deletions are delivered, and their
 * children stay linked until then. Favourites go through a FavoriteRoomManager that keeps its file
 * in the settings directory, which is why the fixture deletes that directory before and after each
 * test.
 */
#include "core/dyn_settings.h"
#include "directory/favorite_room_manager.h"
#include "directory/room_model.h"
#include "log_capture.h"
#include "room_fixtures.h"
#include "utils.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Deferred deletions are not run by themselves in these tests, so each test picks the moment at
// which removed rooms die.
void flushDeletions() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Holds the model by pointer so that TearDown can set the order of destruction.
class RoomModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Favourites left behind by an earlier run would otherwise mark rooms in this one.
        QDir(utils::settingsDir()).removeRecursively();
        model = std::make_unique<RoomModel>();
        tester = std::make_unique<QAbstractItemModelTester>(
            model.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    }
    void TearDown() override
    {
        // The tester goes first because it watches the model; the flush comes last to collect what
        // the model left in the queue.
        tester.reset();
        model.reset();
        flushDeletions();
        QDir(utils::settingsDir()).removeRecursively();
    }

    // Reads the ids through IdRole in row order, which is the order of insertion.
    QStringList rowIds() const
    {
        QStringList ids;
        for (int row = 0; row < model->rowCount(); ++row)
            ids << model->data(model->index(row, 0), RoomModel::IdRole).toString();
        return ids;
    }

    LogCapture log;
    std::unique_ptr<RoomModel> model;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

} // namespace

TEST_F(RoomModelTest, AChildBeforeItsParentIsLinkedInTheSameCall)
{
    QSignalSpy inserted(model.get(), &QAbstractItemModel::rowsInserted);
    QSignalSpy added(model.get(), &RoomModel::roomsAdded);
    QSignalSpy structure(model.get(), &RoomModel::hasRoomStructureChanged);
    // S names D before D's record is reached. Both rows come in one insertion, and the link is
    // made before the call returns.
    model->updateRooms({ staticRoom("S", "D"), department("D") });
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(added.count(), 1);
    EXPECT_EQ(added.at(0).at(0).value<QList<Room*>>().size(), 2);
    EXPECT_EQ(rowIds(), (QStringList { "S", "D" }));
    EXPECT_EQ(model->getRoom("S")->parentRoom(), model->getRoom("D"));
    EXPECT_EQ(model->getRoom("D")->staticRoomCount(), 1);
    EXPECT_TRUE(model->hasRoomStructure());
    EXPECT_EQ(structure.count(), 1);
    EXPECT_EQ(model->data(model->index(0, 0), Qt::DisplayRole).value<Room*>(), model->getRoom("S"));
    // An invalid index yields an invalid variant, not a null room.
    EXPECT_FALSE(model->data(QModelIndex(), Qt::DisplayRole).isValid());
}

TEST_F(RoomModelTest, AParentArrivingLaterIsLinkedThen)
{
    model->updateRooms({ staticRoom("S", "D") });
    EXPECT_EQ(model->getRoom("S")->parentRoom(), nullptr);
    // A parent id other than the top counts as structure even while that parent is not held.
    EXPECT_TRUE(model->hasRoomStructure());
    model->updateRooms({ department("D") });
    EXPECT_EQ(model->getRoom("S")->parentRoom(), model->getRoom("D"));

    // Back to the top and under it again within updates.
    model->updateRooms({ staticRoom("S") });
    EXPECT_EQ(model->getRoom("S")->parentRoom(), nullptr);
    // Moving the child away also takes it out of the former parent's count.
    EXPECT_EQ(model->getRoom("D")->staticRoomCount(), 0);
    EXPECT_FALSE(model->hasRoomStructure());
    model->updateRooms({ staticRoom("S", "D") });
    EXPECT_EQ(model->getRoom("S")->parentRoom(), model->getRoom("D"));
    EXPECT_TRUE(model->hasRoomStructure());
}

TEST_F(RoomModelTest, TopLevelRoomsOnlyHaveNoStructureButAnEmptyParentIdCounts)
{
    model->updateRooms({ staticRoom("A"), staticRoom("B") });
    EXPECT_FALSE(model->hasRoomStructure());
    RoomInfo odd = staticRoom("C");
    // An empty parent id is neither the top nor a known room, and it still counts as structure.
    odd.parentId.clear();
    model->updateRooms({ odd });
    EXPECT_TRUE(model->hasRoomStructure());
}

TEST_F(RoomModelTest, RemovalRunsFromTheBottom)
{
    QList<RoomInfo> rooms;
    for (int i = 0; i < 10; ++i)
        rooms << staticRoom(QString("r%1").arg(i));
    model->updateRooms(rooms);
    QSignalSpy removed(model.get(), &QAbstractItemModel::rowsAboutToBeRemoved);
    QSignalSpy removedIds(model.get(), &RoomModel::roomsRemoved);
    QSignalSpy size(model.get(), &RoomModel::sizeChanged);
    // The list is out of row order and has a duplicate and an unknown id. Rows 1, 2, 3 and 7
    // remain, which form the ranges 7 to 7 and 1 to 3. The higher range goes first, so the row
    // numbers of the lower one stay valid.
    model->removeRooms({ "r1", "r2", "r3", "r7", "r2", "unknown" });
    ASSERT_EQ(removed.count(), 2);
    EXPECT_EQ(removed.at(0).at(1), 7);
    EXPECT_EQ(removed.at(0).at(2), 7);
    EXPECT_EQ(removed.at(1).at(1), 1);
    EXPECT_EQ(removed.at(1).at(2), 3);
    EXPECT_EQ(size.count(), 1);
    ASSERT_EQ(removedIds.count(), 1);
    QStringList ids = removedIds.at(0).at(0).toStringList();
    // The order of the reported ids is left open, so they are sorted before the comparison.
    ids.sort();
    EXPECT_EQ(ids, (QStringList { "r1", "r2", "r3", "r7" }));
    EXPECT_EQ(rowIds(), (QStringList { "r0", "r4", "r5", "r6", "r8", "r9" }));

    model->removeRooms({ "unknown" });
    EXPECT_EQ(size.count(), 1) << "nothing held: nothing emitted";

    model->clear();
    EXPECT_EQ(removed.count(), 3) << "every row in one removal";
    EXPECT_EQ(removedIds.count(), 2);
    // After clear the ids are expected in row order, without sorting.
    EXPECT_EQ(removedIds.at(1).at(0).toStringList(), (QStringList { "r0", "r4", "r5", "r6", "r8", "r9" }));
    EXPECT_EQ(model->rowCount(), 0);
}

TEST_F(RoomModelTest, RemovedParentsUnlinkTheirChildrenWhenDeleted)
{
    model->updateRooms({ department("D"), staticRoom("S", "D") });
    Room* child = model->getRoom("S");
    // The QPointer turns null on deletion, which tells a removed room from a deleted one.
    QPointer<Room> parent = model->getRoom("D");
    model->removeRooms({ "D" });
    EXPECT_EQ(child->parentRoom(), parent.data()) << "still linked until the deferred deletion";
    flushDeletions();
    EXPECT_TRUE(parent.isNull());
    EXPECT_EQ(child->parentRoom(), nullptr);
    // The child keeps the parent id from its record, so a new D picks it up without a new record
    // for S.
    model->updateRooms({ department("D") });
    EXPECT_EQ(child->parentRoom(), model->getRoom("D"));
    EXPECT_EQ(model->getRoom("D")->staticRoomCount(), 1);
}

TEST_F(RoomModelTest, TheCurrentRoomFollowsRemovalAndReadding)
{
    QSignalSpy idChanged(model.get(), &RoomModel::currentRoomIdChanged);
    QSignalSpy current(model.get(), &RoomModel::currentRoomChanged);
    model->setCurrentRoomId("R");
    EXPECT_EQ(idChanged.count(), 1);
    EXPECT_EQ(model->currentRoom(), nullptr);
    // The id changed, but the room was null before and still is, so just the id signal fires.
    EXPECT_EQ(current.count(), 0);
    model->updateRooms({ staticRoom("R") });
    EXPECT_EQ(model->currentRoom(), model->getRoom("R"));
    EXPECT_EQ(current.count(), 1);
    model->removeRooms({ "R" });
    // Unlike a parent link, the current room is dropped at removal and does not wait for the
    // deletion.
    EXPECT_EQ(model->currentRoom(), nullptr);
    EXPECT_EQ(current.count(), 2);
    model->updateRooms({ staticRoom("R") });
    EXPECT_EQ(model->currentRoom(), model->getRoom("R"));
    EXPECT_EQ(current.count(), 3);
    model->setCurrentRoomId("R");
    EXPECT_EQ(idChanged.count(), 1);
}

TEST_F(RoomModelTest, BadRecordsAreSkippedAndTheRestApplied)
{
    RoomInfo noId = staticRoom("");
    RoomInfo second = staticRoom("A");
    second.name = "Second";
    // Of the five records, the one without an id is skipped first, leaving the 4 in the log. The
    // second "A" is then dropped as a duplicate, so 3 rooms are added. C stays without a parent
    // because "nowhere" is not held.
    model->updateRooms({ staticRoom("A"), noId, staticRoom("B", "A"), second, staticRoom("C", "nowhere") });
    EXPECT_EQ(log.count("RoomInfo id is empty"), 1u);
    const auto failed = log.withMessage("addItems failed");
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].field("rooms"), "4");
    EXPECT_EQ(failed[0].field("roomsAddedCount"), "3");
    EXPECT_EQ(rowIds(), (QStringList { "A", "B", "C" }));
    EXPECT_EQ(model->getRoom("A")->name(), "A") << "the first record of an id makes the room";
    EXPECT_EQ(model->getRoom("A")->staticRoomCount(), 1) << "the dropped duplicate is not counted";
    EXPECT_EQ(model->getRoom("C")->parentRoom(), nullptr);
    flushDeletions();
    // Counts the model's child objects after the flush, so a leftover object for the dropped
    // duplicate would show as a fourth.
    EXPECT_EQ(model->findChildren<Room*>().size(), 3);
}

TEST_F(RoomModelTest, ParentCyclesEndAndCountOnce)
{
    // A names itself through a grandparent; X and Y name each other.
    model->updateRooms({ department("A", "C"), department("B", "A"), department("C", "B"), staticRoom("S", "C"),
        department("X", "Y"), department("Y", "X") });
    const auto cycles = log.count("attempted to link a room below itself");
    // One refused link for the ring of A, B and C, and one for the pair X and Y.
    EXPECT_EQ(cycles, 2u);
    int unlinked = 0;
    for (const char* id : { "A", "B", "C" })
        unlinked += model->getRoom(id)->parentRoom() == nullptr ? 1 : 0;
    // Refusing a single link is enough to open the ring, so exactly one of the three has no
    // parent. Which one is left open.
    EXPECT_EQ(unlinked, 1);
    int total = 0;
    for (const char* id : { "A", "B", "C" })
        total = std::max(total, model->getRoom(id)->staticRoomCount());
    // S hangs below C. The maximum is taken because the place where the ring was opened decides
    // which departments count S; none may count it twice.
    EXPECT_EQ(total, 1);
    // Even an empty batch tries the open links again, which adds two more messages.
    model->updateRooms({});
    EXPECT_EQ(log.count("attempted to link a room below itself"), 4u) << "the refused links are tried again";
}

TEST_F(RoomModelTest, AThousandRoomsInOneCallAndAnIdenticalCallEmitsNothing)
{
    QList<RoomInfo> rooms;
    // Builds a tree by number: room i lies below room i / 10, so room-57 is below room-5, and
    // rooms 0 to 9 are at the top.
    for (int i = 0; i < 1000; ++i)
        rooms << staticRoom(QString("room-%1").arg(i), i < 10 ? kTop : QString("room-%1").arg(i / 10));
    QSignalSpy inserted(model.get(), &QAbstractItemModel::rowsInserted);
    model->updateRooms(rooms);
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(model->rowCount(), 1000);
    // The count covers deeper levels too: rooms 10 to 19 are direct children, and rooms 100 to 199
    // lie below those.
    EXPECT_EQ(model->getRoom("room-1")->staticRoomCount(), 10 + 100);

    QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
    QSignalSpy size(model.get(), &RoomModel::sizeChanged);
    QSignalSpy added(model.get(), &RoomModel::roomsAdded);
    model->updateRooms(rooms);
    // The 1 is the insertion from the first call, still held by that spy; the identical call adds
    // nothing to any of the four.
    EXPECT_EQ(inserted.count() + changed.count() + size.count() + added.count(), 1);
}

TEST_F(RoomModelTest, RowDataFollowsTheRoomsSignals)
{
    model->updateRooms({ staticRoom("A"), staticRoom("B") });
    QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
    // Two fields differ from the held record, name and editable, but the row is refreshed once.
    RoomInfo renamed = staticRoom("B");
    renamed.name = "Bee";
    renamed.editable = true;
    model->updateRooms({ renamed });
    ASSERT_EQ(changed.count(), 1) << "editable does not refresh the row";
    EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(), 1);
    // A change made on the room itself refreshes its row as well, without going through
    // updateRooms.
    model->getRoom("A")->setFavorite(true);
    EXPECT_EQ(changed.count(), 2);

    QSignalSpy request(model.get(), &RoomModel::requestRoomFeatureChange);
    // The model passes on the room's request, so a listener needs no connection to the single
    // rooms.
    model->getRoom("A")->requestRaiseHands(true);
    EXPECT_EQ(request.count(), 1);
}

TEST_F(RoomModelTest, FavouritesSurviveARestart)
{
    {
        // The inner scope ends this store before a second one opens the same file.
        FavoriteRoomManager store("favorite_rooms.ini", nullptr);
        model->setFavoriteRoomManager(&store);
        model->updateRooms({ staticRoom("A"), staticRoom("B") });
        model->getRoom("B")->setFavorite(true);
        EXPECT_TRUE(store.isFavorite("B"));
        model->clear();
        // The model outlives the store, so it has to let go of it before the scope ends.
        model->setFavoriteRoomManager(nullptr);
    }
    FavoriteRoomManager store("favorite_rooms.ini", nullptr);
    RoomModel restarted;
    QAbstractItemModelTester restartedTester(&restarted);
    // Set before the rooms arrive, so that B takes its mark from the store as it is created.
    restarted.setFavoriteRoomManager(&store);
    restarted.updateRooms({ staticRoom("A"), staticRoom("B") });
    EXPECT_FALSE(restarted.getRoom("A")->favorite());
    EXPECT_TRUE(restarted.getRoom("B")->favorite());

    // The joined room's model has no store: the mark stays in memory.
    model->updateRooms({ staticRoom("A") });
    // This model was detached from its store above, so the new store, though alive, does not learn
    // of the mark.
    model->getRoom("A")->setFavorite(true);
    EXPECT_TRUE(model->getRoom("A")->favorite());
    EXPECT_FALSE(store.isFavorite("A"));
}
