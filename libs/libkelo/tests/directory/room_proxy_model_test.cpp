/*
 * The tests check two views derived from RoomModel. RoomProxyModel filters by type, parent, name
 * and favourite and sorts by name or sort index; it must react when links or static room counts
 * change in the source. RoomParentChainModel lists the path from the topmost ancestor down to a
 * chosen room. A relink reaches that path on the next event-loop turn, while a destroyed room cuts
 * it at once, so the chain tests control exactly when events are processed.
 */
#include "directory/room_model.h"
#include "directory/room_parent_chain_model.h"
#include "directory/room_proxy_model.h"
#include "log_capture.h"
#include "room_fixtures.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QEvent>
#include <QSignalSpy>
#include <QStringListModel>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Reads the default role as a Room pointer and dereferences it unchecked; it works for the source
// model, the proxy and the chain.
QStringList ids(const QAbstractItemModel& model)
{
    QStringList result;
    for (int row = 0; row < model.rowCount(); ++row)
        result << model.data(model.index(row, 0)).value<Room*>()->id();
    return result;
}

// The proxy is connected in SetUp, before a test changes its settings; the table test makes its
// own proxies to cover the other order.
class RoomProxyModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // D holds S; T and U are at the top; M is a meeting; X names a parent not held.
        model.updateRooms({ department("D", kTop, 2), staticRoom("S", "D", 1),
            roomInfo("T", RoomInfo::StaticRoom, kTop, "Tea kitchen", 3),
            roomInfo("U", RoomInfo::StaticRoom, kTop, "Upper floor", 1), roomInfo("M", RoomInfo::Meeting, kTop, "Meet"),
            roomInfo("Q", RoomInfo::Unknown, kTop, "Query"), staticRoom("X", "missing", 0) });
        proxy.setSourceModel(&model);
    }

    LogCapture log;
    RoomModel model;
    // Declared after its model, so it is destroyed before it; the same holds for the proxy and its
    // tester.
    QAbstractItemModelTester modelTester { &model, QAbstractItemModelTester::FailureReportingMode::Fatal };
    RoomProxyModel proxy;
    QAbstractItemModelTester proxyTester { &proxy, QAbstractItemModelTester::FailureReportingMode::Fatal };
};

} // namespace

TEST_F(RoomProxyModelTest, FilterAndOrderTable)
{
    struct Case {
        const char* name;
        std::function<void(RoomProxyModel&)> settings;
        QStringList rows;
    };
    // The default case drops the department D, the meeting M and Q, whose type is unknown. Without
    // a parent filter S is listed beside the top-level rooms.
    const Case cases[] = {
        { "defaults: static rooms by name, then id", [](RoomProxyModel&) {}, { "S", "T", "U", "X" } },
        { "departments with static rooms at the top",
            [](RoomProxyModel& p) {
                p.setDepartmentFilter(RoomProxyModel::ShowDepartmentsWithStaticRooms);
                // S lies below D and is left out, while X passes because its parent is not held.
                p.setFilterParentId(kTop);
            },
            { "D", "T", "U", "X" } },
        { "children of D", [](RoomProxyModel& p) { p.setFilterParentId("D"); }, { "S" } },
        { "sort index, then name",
            [](RoomProxyModel& p) {
                p.setDepartmentFilter(RoomProxyModel::ShowDepartmentsWithStaticRooms);
                // The indexes are X 0, S 1, U 1, D 2 and T 3. S and U tie, and the name decides.
                p.setSortType(RoomProxyModel::SortIndex);
            },
            { "X", "S", "U", "D", "T" } },
        { "no results on an empty search", [](RoomProxyModel& p) { p.setShowResultsOnEmptyFilterName(false); }, {} },
        { "search words start words in any order and case",
            [](RoomProxyModel& p) {
                p.setShowResultsOnEmptyFilterName(false);
                // Matches "Tea kitchen": both words start a word of the name, whatever their order
                // and case.
                p.setFilterRoomName("KITCHEN tea");
            },
            { "T" } },
        { "inside a word is no match", [](RoomProxyModel& p) { p.setFilterRoomName("itchen"); }, {} },
        { "blanks only match nothing", [](RoomProxyModel& p) { p.setFilterRoomName("   "); }, {} },
        { "meetings never pass", [](RoomProxyModel& p) { p.setFilterRoomName("Meet"); }, {} },
        { "favourites", [](RoomProxyModel& p) { p.setFilterFavorite(true); }, { "U" } },
    };
    // Marked once on the shared source; the other cases do not filter on it and are unaffected.
    model.getRoom("U")->setFavorite(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RoomProxyModel p;
        QAbstractItemModelTester tester(&p, QAbstractItemModelTester::FailureReportingMode::Fatal);
        // Settings come before the source, so the rows are filtered as they arrive.
        c.settings(p);
        p.setSourceModel(&model);
        EXPECT_EQ(ids(p), c.rows);
        EXPECT_EQ(p.size(), c.rows.size());
    }
}

TEST_F(RoomProxyModelTest, EqualNamesSortById)
{
    // Name and sort index are both equal, so the id is the last resort in either sort type. The
    // records come in reverse order to show that insertion order does not decide.
    model.updateRooms({ roomInfo("b2", RoomInfo::StaticRoom, kTop, "Same", 7),
        roomInfo("b1", RoomInfo::StaticRoom, kTop, "Same", 7) });
    proxy.setFilterRoomName("same");
    EXPECT_EQ(ids(proxy), (QStringList { "b1", "b2" }));
    proxy.setSortType(RoomProxyModel::SortIndex);
    EXPECT_EQ(ids(proxy), (QStringList { "b1", "b2" }));
}

TEST_F(RoomProxyModelTest, ARoomWaitingForItsParentShowsAtTheTopUntilLinked)
{
    proxy.setFilterParentId(kTop);
    EXPECT_TRUE(ids(proxy).contains("X"));
    // Linking X to its new parent must refilter its row without any call on the proxy.
    model.updateRooms({ department("missing") });
    EXPECT_FALSE(ids(proxy).contains("X"));
    proxy.setFilterParentId("missing");
    EXPECT_EQ(ids(proxy), QStringList { "X" });
}

TEST_F(RoomProxyModelTest, DepartmentsFollowTheirStaticRoomCount)
{
    proxy.setDepartmentFilter(RoomProxyModel::ShowDepartmentsWithStaticRooms);
    proxy.setFilterParentId(kTop);
    EXPECT_TRUE(ids(proxy).contains("D"));
    model.removeRooms({ "S" });
    // The removed S has to be deleted before D is checked; with no static room left, D no longer
    // passes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(ids(proxy).contains("D"));
}

TEST_F(RoomProxyModelTest, RefusesOtherSources)
{
    QStringListModel other;
    proxy.setSourceModel(&other);
    EXPECT_EQ(proxy.sourceModel(), &model);
    EXPECT_EQ(log.count("RoomProxyModel only accepts RoomModel as source"), 1u);
    proxy.setSourceModel(nullptr);
    EXPECT_EQ(proxy.sourceModel(), nullptr);
}

TEST(RoomParentChainModel, FiveLevelsWithOneResetPerRelink)
{
    RoomModel model;
    model.updateRooms({ department("L1"), department("L2", "L1"), department("L3", "L2"), department("L4", "L3"),
        staticRoom("L5", "L4"), department("Other") });
    // The chain gets no model, just a room, and finds the path through the parent links.
    RoomParentChainModel chain;
    QAbstractItemModelTester tester(&chain, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy resets(&chain, &QAbstractItemModel::modelReset);
    QSignalSpy pathChanged(&chain, &RoomParentChainModel::roomPathChanged);
    chain.setRoom(model.getRoom("L5"));
    EXPECT_EQ(ids(chain), (QStringList { "L1", "L2", "L3", "L4", "L5" }));
    // Five rooms appear with a single reset rather than one per level.
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(pathChanged.count(), 1);

    // Relinking a middle room shows after the next event-loop turn, with one reset.
    model.updateRooms({ department("L3", "Other") });
    EXPECT_EQ(ids(chain), (QStringList { "L1", "L2", "L3", "L4", "L5" }));
    QCoreApplication::processEvents();
    // L3 now hangs below Other, so L1 and L2 leave the path although they still exist.
    EXPECT_EQ(ids(chain), (QStringList { "Other", "L3", "L4", "L5" }));
    EXPECT_EQ(resets.count(), 2);

    // A room of the chain is destroyed: the chain ends below it at once.
    model.removeRooms({ "L3" });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // No processEvents call is needed here: a deleted room must not stay in the rows.
    EXPECT_EQ(ids(chain), (QStringList { "L4", "L5" }));

    chain.setRoom(nullptr);
    EXPECT_EQ(chain.rowCount(), 0);
    QCoreApplication::processEvents();
    // One reset each for setting the room, the relink, the destroyed room and the null room. The
    // events are processed first to show that no late rebuild adds a fifth.
    EXPECT_EQ(resets.count(), 4);
}

TEST(RoomParentChainModel, LongChainsShowTheNearestFifty)
{
    RoomModel model;
    // Sixty departments in one line, c0 at the top and c59 at the bottom.
    QList<RoomInfo> rooms { department("c0") };
    for (int i = 1; i < 60; ++i)
        rooms << department(QString("c%1").arg(i), QString("c%1").arg(i - 1));
    model.updateRooms(rooms);
    RoomParentChainModel chain;
    QAbstractItemModelTester tester(&chain, QAbstractItemModelTester::FailureReportingMode::Fatal);
    chain.setRoom(model.getRoom("c59"));
    ASSERT_EQ(chain.size(), 50);
    // Counted from c59 upwards, fifty rooms reach as far as c10; the ten topmost, c0 to c9, are
    // cut off.
    EXPECT_EQ(ids(chain).first(), "c10");
    EXPECT_EQ(ids(chain).last(), "c59");

    // The room itself destroyed: the chain empties.
    model.removeRooms({ "c59" });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(chain.rowCount(), 0);
    // The chain must forget the destroyed room as well, or room() would return a dangling pointer.
    EXPECT_EQ(chain.room(), nullptr);
}
