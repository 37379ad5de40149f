/*
 * Checks the model that flattens the room hierarchy into one list, in which open nodes are
 * followed by their children. RoomModel is the source: tests change rooms there, or the set of
 * open nodes in the flat model, and compare the resulting rows as text. The list of open nodes is
 * kept apart from the rows, so a node can be listed before its room exists or after it has gone.
 * Branches are fed by proxy models of their own, which makes the order of their reports matter
 * when a room changes parent.
 */
#include "directory/flat_platform_room_structure_model.h"
#include "directory/room_model.h"
#include "directory/room_proxy_model.h"
#include "log_capture.h"
#include "room_fixtures.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QEvent>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>

namespace {

using Flat = FlatPlatformRoomStructureModel;

// The tests run no event loop, so objects released with deleteLater stay alive until this is
// called.
void flushDeletions() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

class FlatStructureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tree = std::make_unique<Flat>();
        tester = std::make_unique<QAbstractItemModelTester>(
            tree.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    }
    // The tester watches the tree and goes first. The deferred deletions are flushed last, while
    // the room model, a fixture member, still exists.
    void TearDown() override
    {
        tester.reset();
        tree.reset();
        flushDeletions();
    }

    // "id:depth" per row, "+" after open nodes.
    QStringList rows() const
    {
        // Top-level rooms have depth 1, so an open A with a child A1 reads "A:1+", "A1:2".
        QStringList out;
        for (int row = 0; row < tree->rowCount(); ++row) {
            const QModelIndex index = tree->index(row, 0);
            out << QString("%1:%2%3")
                       .arg(index.data(Flat::IdRole).toString())
                       .arg(index.data(Flat::DepthRole).toInt())
                       .arg(index.data(Flat::ExpandedRole).toBool() ? "+" : "");
        }
        return out;
    }

    // A with A1 and A2 inside, then B and C, in sort-index order.
    void addTopLevel()
    {
        rooms.updateRooms({ department("A", kTop, 1), staticRoom("A1", "A", 1), staticRoom("A2", "A", 2),
            staticRoom("B", kTop, 2), staticRoom("C", kTop, 3) });
    }

    LogCapture log;
    RoomModel rooms;
    // The source is checked as well, so a faulty signal from RoomModel is not mistaken for an
    // error of the tree.
    QAbstractItemModelTester roomsTester { &rooms, QAbstractItemModelTester::FailureReportingMode::Fatal };
    std::unique_ptr<Flat> tree;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

} // namespace

TEST_F(FlatStructureTest, WithoutSourceNothingOpensButTheListIsKept)
{
    QSignalSpy expandedChanged(tree.get(), &Flat::expandedNodesChanged);
    EXPECT_EQ(tree->rowCount(), 0);
    EXPECT_FALSE(tree->setExpandedForNode("A", true));
    // Unlike opening a single node, which fails without a source, the whole list is accepted and
    // kept for later.
    tree->setExpandedNodes({ "A", "B" });
    EXPECT_EQ(tree->expandedNodes(), (QStringList { "A", "B" }));
    EXPECT_EQ(expandedChanged.count(), 1);
    // Setting an equal list is not a change and emits nothing.
    tree->setExpandedNodes({ "A", "B" });
    EXPECT_EQ(expandedChanged.count(), 1);
    EXPECT_EQ(tree->roleNames().value(Flat::ExpandedRole), "expanded");
}

TEST_F(FlatStructureTest, OpensAndClosesADepartment)
{
    addTopLevel();
    QSignalSpy source(tree.get(), &Flat::sourceModelChanged);
    tree->setSourceModel(&rooms);
    EXPECT_EQ(source.count(), 1);
    EXPECT_EQ(rows(), (QStringList { "A:1", "B:1", "C:1" }));
    // Departments report type 1 and plain rooms type 2.
    EXPECT_EQ(tree->index(0, 0).data(Flat::TypeRole), 1);
    EXPECT_EQ(tree->index(1, 0).data(Flat::TypeRole), 2);
    EXPECT_EQ(tree->index(0, 0).data(Flat::DataRole).value<Room*>(), rooms.getRoom("A"));
    EXPECT_FALSE(tree->index(0, 0).data(256).isValid());
    // Row 7 does not exist, so index() returns an invalid index, and data() must answer that with
    // an invalid value.
    EXPECT_FALSE(tree->data(tree->index(7, 0), Flat::IdRole).isValid());
    // The hierarchy appears only in DepthRole; to Qt this is a plain list whose rows have no
    // children.
    EXPECT_EQ(tree->rowCount(tree->index(0, 0)), 0);

    QSignalSpy expandedChanged(tree.get(), &Flat::expandedNodesChanged);
    EXPECT_TRUE(tree->setExpandedForNode("A", true));
    EXPECT_EQ(rows(), (QStringList { "A:1+", "A1:2", "A2:2", "B:1", "C:1" }));
    EXPECT_EQ(tree->expandedNodes(), QStringList { "A" });
    EXPECT_EQ(expandedChanged.count(), 1);

    QSignalSpy removed(tree.get(), &QAbstractItemModel::rowsAboutToBeRemoved);
    EXPECT_TRUE(tree->setExpandedForNode("A", false));
    EXPECT_EQ(rows(), (QStringList { "A:1", "B:1", "C:1" }));
    // Children are removed one by one from the end: A2 at row 2, then A1 at row 1. The rows still
    // to be removed keep their numbers that way.
    ASSERT_EQ(removed.count(), 2);
    EXPECT_EQ(removed.at(0).at(1), 2);
    EXPECT_EQ(removed.at(1).at(1), 1);
    EXPECT_TRUE(tree->expandedNodes().isEmpty());
    // False means that nothing changed: the node was closed already.
    EXPECT_FALSE(tree->setExpandedForNode("A", false));
}

TEST_F(FlatStructureTest, OpenNodesListedBeforeTheRoomsArriveOpenOnInsertion)
{
    // The list names A while the source is still empty; the node must open by itself when its room
    // is inserted.
    tree->setExpandedNodes({ "A" });
    tree->setSourceModel(&rooms);
    QSignalSpy expandedChanged(tree.get(), &Flat::expandedNodesChanged);
    addTopLevel();
    EXPECT_EQ(rows(), (QStringList { "A:1+", "A1:2", "A2:2", "B:1", "C:1" }));
    // The rooms arriving changed the rows but not the list of open nodes.
    EXPECT_EQ(expandedChanged.count(), 0);
}

TEST_F(FlatStructureTest, OpeningAnEmptyBranchOnlyChangesTheRow)
{
    addTopLevel();
    tree->setSourceModel(&rooms);
    QSignalSpy changed(tree.get(), &QAbstractItemModel::dataChanged);
    // B has no children, so opening it inserts no rows. Only its own row reports a change, yet B
    // is listed as open.
    EXPECT_TRUE(tree->setExpandedForNode("B", true));
    EXPECT_EQ(rows(), (QStringList { "A:1", "B:1+", "C:1" }));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(tree->expandedNodes(), QStringList { "B" });
    EXPECT_FALSE(tree->setExpandedForNode("B", true));
}

TEST_F(FlatStructureTest, ASortIndexChangeMovesSingleRowsFromTheFront)
{
    addTopLevel();
    tree->setSourceModel(&rooms);
    QSignalSpy moved(tree.get(), &QAbstractItemModel::rowsMoved);
    // A goes from sort index 1 to 9, so A, B, C must become B, C, A. The model fills positions
    // from the front: B moves from row 1 to 0, giving B, A, C, then C from row 2 to 1. Arguments 1
    // and 4 of rowsMoved are the source row and the destination row.
    rooms.updateRooms({ department("A", kTop, 9) });
    EXPECT_EQ(rows(), (QStringList { "B:1", "C:1", "A:1" }));
    ASSERT_EQ(moved.count(), 2);
    EXPECT_EQ(moved.at(0).at(1), 1) << "B first";
    EXPECT_EQ(moved.at(0).at(4), 0);
    EXPECT_EQ(moved.at(1).at(1), 2) << "then C";
    EXPECT_EQ(moved.at(1).at(4), 1);
}

TEST_F(FlatStructureTest, RoomsMoveBetweenDepartments)
{
    // Sort index 5 keeps X behind its siblings in whichever department it lands.
    rooms.updateRooms({ department("A", kTop, 1), staticRoom("A1", "A"), department("B", kTop, 2),
        staticRoom("B1", "B"), department("C", kTop, 3), staticRoom("C1", "C"), staticRoom("X", "A", 5) });
    tree->setSourceModel(&rooms);
    tree->setExpandedNodes({ "A", "B" });
    EXPECT_EQ(rows(), (QStringList { "A:1+", "A1:2", "X:2", "B:1+", "B1:2", "C:1" }));
    rooms.updateRooms({ staticRoom("X", "B", 5) });
    EXPECT_EQ(rows(), (QStringList { "A:1+", "A1:2", "B:1+", "B1:2", "X:2", "C:1" }));
    // C is closed, so X leaves the visible rows altogether and shows up only once C is opened.
    rooms.updateRooms({ staticRoom("X", "C", 5) });
    EXPECT_EQ(rows(), (QStringList { "A:1+", "A1:2", "B:1+", "B1:2", "C:1" }));
    tree->setExpandedForNode("C", true);
    EXPECT_EQ(rows(), (QStringList { "A:1+", "A1:2", "B:1+", "B1:2", "C:1+", "C1:2", "X:2" }));
}

TEST_F(FlatStructureTest, RemovingADepartmentRemovesItsBranchAndProxy)
{
    addTopLevel();
    tree->setSourceModel(&rooms);
    tree->setExpandedForNode("A", true);
    // Only A is removed from the source. A1 and A2 stay in the room model with A as their parent,
    // but their rows have to go with the branch.
    rooms.removeRooms({ "A" });
    EXPECT_EQ(rows(), (QStringList { "B:1", "C:1" }));
    flushDeletions();
    // The orphans now name a parent that is not in the tree.
    EXPECT_GE(log.count("insert node failed: parent id not found for node"), 1u);
    EXPECT_EQ(rows(), (QStringList { "B:1", "C:1" }));

    // A was never taken off the list of open nodes, so its return opens it at once and brings back
    // A1 and A2, which were not sent again.
    rooms.updateRooms({ department("A", kTop, 1) });
    EXPECT_EQ(rows(), (QStringList { "A:1+", "A1:2", "A2:2", "B:1", "C:1" })) << "still listed as open";
    EXPECT_EQ(log.count("setting up proxy model for branch"), 3u) << "root, A, and A again after its removal";
}

TEST_F(FlatStructureTest, ARoomWithoutItsParentInTheTreeIsNotInserted)
{
    tree->setSourceModel(&rooms);
    // The room with the unknown parent sits between two valid ones, so its failure must not stop
    // the rest of the batch.
    rooms.updateRooms({ staticRoom("B", kTop, 2), staticRoom("Lost", "nowhere", 1), staticRoom("C", kTop, 3) });
    EXPECT_EQ(rows(), (QStringList { "B:1", "C:1" }));
    const auto failed = log.withMessage("insert node failed: parent id not found for node");
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].field("nodeId"), "Lost");
    EXPECT_EQ(failed[0].field("parentId"), "nowhere");
    // Sort index 0 belongs in front; the skipped room must not have shifted the positions of later
    // insertions.
    rooms.updateRooms({ staticRoom("A", kTop, 0) });
    EXPECT_EQ(rows(), (QStringList { "A:1", "B:1", "C:1" }));
}

TEST_F(FlatStructureTest, ParentCyclesNeitherHangNorRepeatRooms)
{
    // P lies in R, R in Q and Q in P, while Self is its own parent. None of them leads up to the
    // top, so neither they nor S and T get a row, although P, Q and R are listed as open.
    tree->setExpandedNodes({ "P", "Q", "R" });
    tree->setSourceModel(&rooms);
    rooms.updateRooms({ department("P", "R"), department("Q", "P"), department("R", "Q"), staticRoom("S", "R"),
        department("Self", "Self"), staticRoom("T", "Self"), staticRoom("Top") });
    EXPECT_EQ(rows(), QStringList { "Top:1" });
}

// A department under an open parent moves under another open parent, each
// parent's proxy reporting first once: it ends open and filled either way.
TEST_F(FlatStructureTest, AMovedOpenDepartmentEndsOpenAndFilled)
{
    for (const bool newParentFirst : { true, false }) {
        SCOPED_TRACE(newParentFirst ? "new parent first" : "old parent first");
        RoomModel model;
        Flat flat;
        QAbstractItemModelTester flatTester(&flat, QAbstractItemModelTester::FailureReportingMode::Fatal);
        // The department that will move, D, holds a room and the open department E, so a whole
        // nested branch has to travel with it.
        model.updateRooms(
            { department("Old", kTop, 1), staticRoom("O1", "Old"), department("New", kTop, 2), staticRoom("N1", "New"),
                department("D", "Old", 5), staticRoom("S", "D"), department("E", "D", 6), staticRoom("E1", "E") });
        // The rooms are in place before any node is open, so the order of the list passed next
        // decides which branch proxy is made first.
        flat.setSourceModel(&model);
        // The branch proxy made first hears of the move first.
        flat.setExpandedNodes(
            newParentFirst ? QStringList { "New", "Old", "D", "E" } : QStringList { "Old", "New", "D", "E" });
        // Same format as rows(), without the mark for open nodes and for the local model of this
        // round.
        const auto rowsOf = [&flat] {
            QStringList out;
            for (int row = 0; row < flat.rowCount(); ++row)
                out << QString("%1:%2")
                           .arg(flat.index(row, 0).data(Flat::IdRole).toString())
                           .arg(flat.index(row, 0).data(Flat::DepthRole).toInt());
            return out;
        };
        EXPECT_EQ(rowsOf(), (QStringList { "Old:1", "O1:2", "D:2", "S:3", "E:3", "E1:4", "New:1", "N1:2" }));

        model.updateRooms({ department("D", "New", 5) });
        // The four rows of D's branch now follow N1. Their depths stay the same because Old and
        // New are on the same level.
        EXPECT_EQ(rowsOf(), (QStringList { "Old:1", "O1:2", "New:1", "N1:2", "D:2", "S:3", "E:3", "E1:4" }));

        // Both moved branches still follow their rooms.
        model.updateRooms({ staticRoom("S2", "D", 9), staticRoom("E2", "E", 9) });
        // E2 joins the end of E. S2 has sort index 9 against 6 for E, so it comes after E's entire
        // branch, not directly after S.
        EXPECT_EQ(
            rowsOf(), (QStringList { "Old:1", "O1:2", "New:1", "N1:2", "D:2", "S:3", "E:3", "E1:4", "E2:4", "S2:3" }));
        // Closing and reopening D must restore the same rows, including the contents of E, which
        // stays listed as open inside it.
        flat.setExpandedForNode("D", false);
        flat.setExpandedForNode("D", true);
        EXPECT_EQ(
            rowsOf(), (QStringList { "Old:1", "O1:2", "New:1", "N1:2", "D:2", "S:3", "E:3", "E1:4", "E2:4", "S2:3" }));
        EXPECT_EQ(log.count("attempt to populate collapsed node"), 0u);
        EXPECT_EQ(log.count("data changed failed: node not found for id!"), 0u);
        // Both rounds share the fixture's log, so it is emptied to let the counts of the second
        // start at zero.
        log.clear();
    }
}
