/*
 * The tests cover PlatformUser, which turns the room map of a PlatformUserInfo record into
 * PlatformUserRoom memberships bound to the rooms of a RoomModel. A record is applied in the
 * constructor or through setUserInfo, and signals go out for what differs from the record before.
 * Rooms can also vanish underneath a user, and then the membership goes without a new record.
 * Order matters in two ways: listeners see signals in a fixed sequence, and removed objects live
 * until the deferred deletions are delivered.
 */
#include "directory/platform_user.h"
#include "directory/room_model.h"
#include "log_capture.h"
#include "room_fixtures.h"
#include "user_fixtures.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Stands in for a turn of the event loop, delivering only the deferred deletions.
void flushDeletions() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Takes the record by value and returns the extended copy. An id listed twice ends up as one
// entry, because the subrooms are keyed by id.
RoomInfo withSubrooms(RoomInfo info, const QStringList& subroomIds)
{
    for (const QString& id : subroomIds)
        info.subrooms.insert(id, { id, id, 1 });
    return info;
}

class PlatformUserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Only r1 gets the subrooms s1 and s2, which the subroom move needs.
        rooms.updateRooms({ withSubrooms(staticRoom("r1"), { "s1", "s2" }), staticRoom("r2"), staticRoom("r3") });
    }
    void TearDown() override { flushDeletions(); }

    LogCapture log;
    RoomModel rooms;
};

} // namespace

TEST_F(PlatformUserTest, RecordPrintsItsMemberships)
{
    PlatformUserInfo info = userInfo("u7", "", { { "r1", "" }, { "r2", "s9" } });
    // The record's rooms are keyed by room id, so this reaches the r2 entry created above.
    info.rooms["r2"].isOnBreak = true;
    EXPECT_EQ(flog::valueText(info),
        "PlatformUserInfo{id=u7,rooms=[{roomId=r1,subroomId=,isOnBreak=false},{roomId=r2,subroomId=s9,isOnBreak=true}]"
        "}");
    try {
        // The constructor must throw; if it returns, FAIL reports it.
        PlatformUser user(&rooms, userInfo("", "x"), nullptr);
        FAIL();
    } catch (const flog::exception& e) {
        EXPECT_STREQ(e.what(), "cannot create platform user without id");
    }
    PlatformUser user(&rooms, userInfo("u1", "x"), nullptr);
    // The text is chosen by pointer type here, and for a user object it holds just the id.
    EXPECT_EQ(flog::valueText(static_cast<const PlatformUser*>(&user)), "PlatformUser{id=u1}");
    EXPECT_TRUE(user.userRooms().isEmpty());
}

TEST_F(PlatformUserTest, UpdatesSignalChangedFieldsInOrder)
{
    PlatformUser user(&rooms, userInfo("u1", "Anna", { { "r1", "s1" } }), nullptr);
    QStringList order;
    QObject::connect(&user, &PlatformUser::nameChanged, [&] { order << "name"; });
    QObject::connect(&user, &PlatformUser::cityChanged, [&] { order << "city"; });
    QObject::connect(&user, &PlatformUser::roomsChanged, [&] { order << "rooms"; });
    // Name and city change while the membership stays the same, so the rooms signal must stay out
    // of the list.
    PlatformUserInfo next = userInfo("u1", "Anne", { { "r1", "s1" } }, "Bonn");
    next.detailsUpdatedAt = QDateTime::currentDateTimeUtc();
    user.setUserInfo(next);
    EXPECT_EQ(order, (QStringList { "name", "city" }));
    user.setUserInfo(next);
    EXPECT_EQ(order.size(), 2) << "the same record twice emits nothing";
    // A record for another id is logged and dropped as a whole, so the name stays Anne.
    user.setUserInfo(userInfo("other", "Nobody"));
    EXPECT_EQ(log.count("ids don't match"), 1u);
    EXPECT_EQ(user.name(), "Anne");
}

TEST_F(PlatformUserTest, ASubroomMoveSignalsThroughTheMembership)
{
    PlatformUser user(&rooms, userInfo("u1", "Anna", { { "r1", "s1" } }), nullptr);
    PlatformUserRoom* membership = user.userRooms().value("r1");
    ASSERT_NE(membership, nullptr);
    // The membership points to the room's own subroom object, not to a copy.
    EXPECT_EQ(membership->subroom(), rooms.getRoom("r1")->getSubroom("s1"));
    QStringList order;
    QObject::connect(membership, &PlatformUserRoom::subroomIdChanged, [&] { order << "subroomId"; });
    // Reads the subroom while the signal is being handled, so "subroom:s2" shows that the new one
    // is already bound by then.
    QObject::connect(membership, &PlatformUserRoom::subroomChanged,
        [&] { order << QString("subroom:%1").arg(membership->subroom() ? membership->subroom()->id() : "null"); });
    QObject::connect(&user, &PlatformUser::roomsChanged, [&] { order << "rooms"; });
    user.setUserInfo(userInfo("u1", "Anna", { { "r1", "s2" } }));
    // The membership binds the new subroom first, then the user relays the
    // move; this test's own listener was connected last.
    EXPECT_EQ(order, (QStringList { "subroom:s2", "rooms", "subroomId" }));
}

TEST_F(PlatformUserTest, MembershipsFollowTheRoomsOfTheRecord)
{
    // No room "gone" is held: it is logged once and gets no membership, while the other two are
    // created.
    PlatformUser user(&rooms, userInfo("u1", "Anna", { { "r1", "" }, { "r2", "" }, { "gone", "" } }), nullptr);
    EXPECT_EQ(log.count("non-existent room"), 1u);
    EXPECT_EQ(user.userRooms().keys(), (QStringList { "r1", "r2" }));
    QSignalSpy roomsChanged(&user, &PlatformUser::roomsChanged);
    QPointer<PlatformUserRoom> r2 = user.userRooms().value("r2");
    // Leaving r2 out of the record takes the membership from the map at once; the object itself is
    // deleted later, which the QPointer shows.
    user.setUserInfo(userInfo("u1", "Anna", { { "r1", "" } }));
    EXPECT_EQ(roomsChanged.count(), 1);
    EXPECT_EQ(user.userRooms().keys(), QStringList { "r1" });
    flushDeletions();
    EXPECT_TRUE(r2.isNull());
}

// r1 held and r2 not: one item. The next record lists r2 and r3: r1 must go
// although items and memberships are equally many.
TEST_F(PlatformUserTest, AnItemForARoomLeftGoesEvenWhenTheCountsMatch)
{
    rooms.removeRooms({ "r2" });
    flushDeletions();
    PlatformUser user(&rooms, userInfo("u1", "Anna", { { "r1", "" }, { "r2", "" } }), nullptr);
    EXPECT_EQ(user.userRooms().keys(), QStringList { "r1" });
    // r2 is still not held, so r3 is the only room of this record that can get a membership.
    user.setUserInfo(userInfo("u1", "Anna", { { "r2", "" }, { "r3", "" } }));
    EXPECT_EQ(user.userRooms().keys(), QStringList { "r3" });
}

TEST_F(PlatformUserTest, ADestroyedRoomLeavesTheMembershipEmpty)
{
    PlatformUser user(&rooms, userInfo("u1", "Anna", { { "r1", "s1" }, { "r2", "" } }), nullptr);
    PlatformUserRoom* membership = user.userRooms().value("r1");
    QSignalSpy subroomChanged(membership, &PlatformUserRoom::subroomChanged);
    QSignalSpy roomsChanged(&user, &PlatformUser::roomsChanged);
    rooms.removeRooms({ "r1" });
    // No new record is applied: the deletion of the room alone clears the subroom and drops the
    // membership from the user.
    flushDeletions();
    // A lower bound, as the number of signals during the teardown is not fixed here.
    EXPECT_GE(subroomChanged.count(), 1);
    EXPECT_EQ(user.userRooms().keys(), QStringList { "r2" });
    EXPECT_EQ(roomsChanged.count(), 1);
}
