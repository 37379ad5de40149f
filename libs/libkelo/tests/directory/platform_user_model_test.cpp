/*
 * The tests feed user records to a PlatformUserModel and check its rows, signals and self user,
 * then the FlatPlatformUserModel stacked on it, which shows a row for each pair of user and joined
 * room. Data runs one way: rooms are put into the RoomModel, user records name them by id, and the
 * flat rows follow the resulting memberships. Removed objects are deleted through the event queue,
 * so several tests look at the state before and after flushDeletions. That gap is where stale
 * pointers and repeated removals would show up.
 */
#include "directory/flat_platform_user_model.h"
#include "directory/platform_user_model.h"
#include "directory/room_model.h"
#include "log_capture.h"
#include "room_fixtures.h"
#include "user_fixtures.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QEvent>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Delivers pending deleteLater calls for every object, since the receiver is null. Without it a
// removed user or room would stay alive through the test, as nothing here runs an event loop.
void flushDeletions() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

using Tester = QAbstractItemModelTester;

// Builds the stack from rooms to users to flat rows, with a model tester on both user models. In
// Fatal mode a broken row notification aborts the run, so the tests need no assertions for that.
class UserModelsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The rooms must be held before users arrive, because a membership binds to a held room.
        rooms.updateRooms({ staticRoom("r1"), staticRoom("r2"), staticRoom("r3"), staticRoom("bc"), staticRoom("c") });
    }
    // Runs while the fixture's models still exist, so late deletions can reach them.
    void TearDown() override { flushDeletions(); }

    // Renders the flat model as "user/room" strings in row order. It dereferences the membership
    // unchecked, so a row must have a live one when this is called.
    QStringList flatRows() const
    {
        QStringList out;
        for (int row = 0; row < flat.rowCount(); ++row) {
            const auto* item = flat.data(flat.index(row, 0)).value<PlatformUserWithRoom*>();
            out << item->user()->id() + "/" + item->userRoom()->roomId();
        }
        return out;
    }

    LogCapture log;
    RoomModel rooms;
    // Members are destroyed in reverse order: the testers go before their models, and flat before
    // users before rooms.
    PlatformUserModel users { &rooms, nullptr };
    Tester usersTester { &users, Tester::FailureReportingMode::Fatal };
    FlatPlatformUserModel flat { &users, nullptr };
    Tester flatTester { &flat, Tester::FailureReportingMode::Fatal };
};

} // namespace

TEST_F(UserModelsTest, BatchesAddOnceAndUpdateInPlace)
{
    QSignalSpy inserted(&users, &QAbstractItemModel::rowsInserted);
    QSignalSpy size(&users, &PlatformUserModel::sizeChanged);
    QSignalSpy added(&users, &PlatformUserModel::usersAdded);
    users.updateUsers({});
    EXPECT_EQ(inserted.count() + size.count() + added.count(), 0);
    // Four records, one without an id: that one is logged and skipped, and the other three arrive
    // as a single insertion.
    users.updateUsers({ userInfo("a", "A"), userInfo("b", "B"), userInfo("", "nobody"), userInfo("c", "C") });
    EXPECT_EQ(log.count("PlatformUserInfo id is empty"), 1u);
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(size.count(), 1);
    ASSERT_EQ(added.count(), 1);
    EXPECT_EQ(added.at(0).at(0).value<QList<PlatformUser*>>().size(), 3);

    QSignalSpy changed(&users, &QAbstractItemModel::dataChanged);
    PlatformUserInfo moved = userInfo("b", "Bee");
    moved.inWaitingRoom = true;
    moved.userSource = UserSource::DialIn;
    users.updateUsers({ moved });
    EXPECT_EQ(changed.count(), 1) << "the name only; waiting room and source use the item's own signals";
    EXPECT_EQ(added.count(), 1);

    QSignalSpy removed(&users, &QAbstractItemModel::rowsAboutToBeRemoved);
    QSignalSpy removedIds(&users, &PlatformUserModel::usersRemoved);
    // An id that is not held emits nothing when it is alone in the call.
    users.removeUsers({ "x" });
    EXPECT_EQ(removedIds.count(), 0);
    users.removeUsers({ "a", "x" });
    // Once one id is held, the signal carries the list as requested, including the unknown "x".
    EXPECT_EQ(removedIds.at(0).at(0).toStringList(), (QStringList { "a", "x" }));
    users.clear();
    // One removal for "a" and one for the remaining rows "b" and "c" together.
    EXPECT_EQ(removed.count(), 2);
    EXPECT_EQ(users.rowCount(), 0);
}

TEST_F(UserModelsTest, TheSelfUserFollowsIdAndRows)
{
    QSignalSpy self(&users, &PlatformUserModel::selfUserChanged);
    QSignalSpy selfId(&users, &PlatformUserModel::selfUserIdChanged);
    users.setSelfUserId("me");
    users.setSelfUserId("me");
    EXPECT_EQ(selfId.count(), 1);
    // The signal comes with the new id even though no such user is held yet; repeating the id adds
    // nothing.
    EXPECT_EQ(self.count(), 1);
    EXPECT_EQ(users.selfUser(), nullptr);
    users.updateUsers({ userInfo("me", "Me") });
    EXPECT_EQ(self.count(), 2);
    EXPECT_EQ(users.selfUser()->id(), "me");
    users.removeUsers({ "me" });
    EXPECT_NE(users.selfUser(), nullptr) << "until the deferred deletion";
    flushDeletions();
    EXPECT_EQ(users.selfUser(), nullptr);
    EXPECT_EQ(self.count(), 3);
}

TEST_F(UserModelsTest, TheSelfUserRemovedAndAddedAgainIsTheNewEntry)
{
    users.setSelfUserId("me");
    users.updateUsers({ userInfo("me", "Me") });
    users.removeUsers({ "me" });
    // There is no flush after the removal, so two objects with the id "me" are alive at this
    // point.
    users.updateUsers({ userInfo("me", "Me again") });
    ASSERT_NE(users.selfUser(), nullptr);
    EXPECT_EQ(users.selfUser(), users.getUser("me"));
    flushDeletions();
    ASSERT_NE(users.selfUser(), nullptr) << "the old entry's deletion leaves the new one";
    EXPECT_EQ(users.selfUser()->name(), "Me again");
}

TEST_F(UserModelsTest, FlatRowsFollowMemberships)
{
    QSignalSpy inserted(&flat, &QAbstractItemModel::rowsInserted);
    QSignalSpy size(&flat, &FlatPlatformUserModel::sizeChanged);
    // "lonely" has no memberships and so no flat row; the two rows of "u" come in one insertion.
    users.updateUsers({ userInfo("u", "U", { { "r1", "" }, { "r2", "" } }), userInfo("lonely", "L") });
    EXPECT_EQ(flatRows(), (QStringList { "u/r1", "u/r2" }));
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(size.count(), 1);

    users.updateUsers({ userInfo("u", "U", { { "r1", "" }, { "r2", "" }, { "r3", "" } }) });
    EXPECT_EQ(flatRows(), (QStringList { "u/r1", "u/r2", "u/r3" }));
    users.updateUsers({ userInfo("u", "U", { { "r2", "" }, { "r3", "" } }) });
    EXPECT_EQ(flatRows(), (QStringList { "u/r2", "u/r3" }));

    QSignalSpy changed(&flat, &QAbstractItemModel::dataChanged);
    // Only the subroom of r2 changes, so row 0 is refreshed in place rather than removed and
    // inserted.
    users.updateUsers({ userInfo("u", "U", { { "r2", "s1" }, { "r3", "" } }) });
    EXPECT_EQ(flatRows(), (QStringList { "u/r2", "u/r3" }));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(), 0);

    size.clear();
    users.removeUsers({ "u" });
    EXPECT_EQ(flat.rowCount(), 0);
    EXPECT_EQ(size.count(), 1);
    // Removing a user without flat rows leaves the flat size signal silent.
    users.removeUsers({ "lonely" });
    EXPECT_EQ(size.count(), 1);
}

// "a" in "bc" and "ab" in "c" are two rows.
TEST_F(UserModelsTest, RowKeysKeepUserAndRoomApart)
{
    rooms.updateRooms({ staticRoom("b"), staticRoom("ab") });
    // Joined without a separator, both pairs would give the same key "abc".
    users.updateUsers({ userInfo("a", "A", { { "bc", "" } }), userInfo("ab", "AB", { { "c", "" } }) });
    EXPECT_EQ(flatRows(), (QStringList { "a/bc", "ab/c" }));
}

// A row whose room object went away is found under the key it was made with,
// and removed once.
TEST_F(UserModelsTest, ARowWhoseRoomIsGoneIsRemovedOnce)
{
    users.updateUsers({ userInfo("u", "U", { { "r1", "" }, { "r2", "" } }) });
    QSignalSpy removed(&flat, &QAbstractItemModel::rowsAboutToBeRemoved);
    QSignalSpy inserted(&flat, &QAbstractItemModel::rowsInserted);
    rooms.removeRooms({ "r1" });
    // The room's deletion takes the row away before any user record says so.
    flushDeletions();
    EXPECT_EQ(flatRows(), QStringList { "u/r2" });
    EXPECT_EQ(removed.count(), 1);
    // The record now drops r1 as well, which must not remove a second row; the subroom change
    // after it must not insert one.
    users.updateUsers({ userInfo("u", "U", { { "r2", "" } }) });
    users.updateUsers({ userInfo("u", "U", { { "r2", "s1" } }) });
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(inserted.count(), 0);
}

// The room model gets a new object under a held id: the row follows the new membership.
TEST_F(UserModelsTest, ARowFollowsAReplacedMembership)
{
    users.updateUsers({ userInfo("u", "U", { { "r1", "" } }) });
    rooms.removeRooms({ "r1" });
    // Added again before the flush, so the old r1 object still exists beside the new one.
    rooms.updateRooms({ staticRoom("r1") });
    users.updateUsers({ userInfo("u", "U", { { "r1", "" }, { "r2", "" } }) });
    // Deleting the old room must not take the row that now belongs to the new membership.
    flushDeletions();
    ASSERT_EQ(flatRows(), (QStringList { "u/r1", "u/r2" }));
    const auto* row = flat.data(flat.index(0, 0)).value<PlatformUserWithRoom*>();
    EXPECT_EQ(row->userRoom()->room(), rooms.getRoom("r1"));
}
