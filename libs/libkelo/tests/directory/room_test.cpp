/*
 * Exercises Room on its own: building it from a RoomInfo record, linking it into a parent chain,
 * asking for feature changes and taking in new records. Parents are plain pointers set with
 * setParentRoom(), and counts travel up those links, so several tests watch an ancestor while
 * changing a child. Values reach a room through its constructor and update(), while a property
 * write merely emits a request. Signal spies are placed after the setup they should ignore,
 * because their counts start at creation.
 */
#include "directory/room.h"
#include "log_capture.h"
#include "room_fixtures.h"

#include <QMetaMethod>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Counts every signal a room emits, whatever it is.
class AllSignals {
public:
    // The scan starts at methodOffset(), so spies go to the signals declared by the object's own
    // class. Inherited ones such as QObject::destroyed get none.
    explicit AllSignals(QObject* object)
    {
        const QMetaObject* meta = object->metaObject();
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            // The meta object also lists slots and invokable methods, which a QSignalSpy cannot
            // watch.
            if (meta->method(i).methodType() == QMetaMethod::Signal)
                spies.push_back(std::make_unique<QSignalSpy>(object, meta->method(i)));
        }
    }
    int count() const
    {
        int total = 0;
        for (const auto& spy : spies)
            total += static_cast<int>(spy->count());
        return total;
    }

private:
    // Held by pointer because a QSignalSpy is a QObject and can be neither copied nor moved when
    // the vector grows.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
};

} // namespace

TEST(Room, ARecordWithoutIdIsRefused)
{
    RoomInfo info = staticRoom("x");
    info.id.clear();
    try {
        Room room(info);
        // Reached only if the constructor accepted the record. FAIL() also returns from the test.
        FAIL() << "no exception";
    } catch (const flog::exception& e) {
        EXPECT_STREQ(e.what(), "cannot create room without id");
        EXPECT_EQ(e.fields().at(0), (flog::field { "func", "Room" }));
        EXPECT_EQ(e.fields().at(1).key, "info");
    }
}

TEST(Room, PrintsItsRecord)
{
    Room room(staticRoom("r1"));
    EXPECT_EQ(flog::valueText(&room),
        "Room{info=RoomInfo{id=r1,type=StaticRoom,joinable=0,editable=0,subrooms=1,allowSpectators=0,"
        "maxActiveParticipants=0,requiresPasscode=0,hideCameraOffOption=0,sixteenByNineVideos=0,centeredVideoGrid=0,"
        "allowCopyRoomInfo=0,sortVideoGridAlphabetically=0,allowWebviewer=0,raiseHands=0,hideRaisedHands=0,"
        "useMediaServerVideo=0,disableMiniWindow=0,disableJoinAndLeaveNotifications=0,localRecording=0,"
        "localLiveStreaming=0}}");
    EXPECT_EQ(room.subrooms()->size(), 1) << "the lobby";
}

TEST(Room, CountsFollowLinksUpTheChain)
{
    Room e(department("E"));
    Room d(department("D", "E"));
    d.setParentRoom(&e);
    EXPECT_EQ(e.departmentCount(), 1);

    Room s(staticRoom("S", "D"));
    // The spies on D and E come after D was linked, so they see only what S brings.
    QSignalSpy dStatic(&d, &Room::staticRoomCountChanged);
    QSignalSpy eStatic(&e, &Room::staticRoomCountChanged);
    QSignalSpy eDepartments(&e, &Room::departmentCountChanged);
    QSignalSpy parentChanged(&s, &Room::parentRoomChanged);
    // S raises the static count of D and also of E, one level further up. Counts are kept per room
    // type, so E's department count stays silent.
    s.setParentRoom(&d);
    EXPECT_EQ(d.staticRoomCount(), 1);
    EXPECT_EQ(e.staticRoomCount(), 1);
    EXPECT_EQ(dStatic.count(), 1);
    EXPECT_EQ(eStatic.count(), 1);
    EXPECT_EQ(eDepartments.count(), 0);
    EXPECT_EQ(parentChanged.count(), 1);

    // Relinking lowers one chain and raises the other, with one parentRoomChanged.
    Room b(department("B"));
    Room m(roomInfo("M", RoomInfo::Meeting, "D"));
    m.setParentRoom(&d);
    EXPECT_EQ(e.meetingCount(), 1);
    // S was built with "D" but is accepted below B: the counts follow the linked pointer. D and E
    // both fall from 1 to 0, and B rises to 1.
    s.setParentRoom(&b);
    EXPECT_EQ(d.staticRoomCount(), 0);
    EXPECT_EQ(e.staticRoomCount(), 0);
    EXPECT_EQ(b.staticRoomCount(), 1);
    EXPECT_EQ(parentChanged.count(), 2);
    // One signal for gaining S and one for losing it.
    EXPECT_EQ(dStatic.count(), 2);

    // The current parent again: nothing at all.
    s.setParentRoom(&b);
    EXPECT_EQ(parentChanged.count(), 2);
}

TEST(Room, DestructionUnlinksBothWays)
{
    // Held by unique_ptr so that the test decides which room dies first.
    auto parent = std::make_unique<Room>(department("P"));
    auto child = std::make_unique<Room>(staticRoom("C", "P"));
    auto other = std::make_unique<Room>(staticRoom("O", "P"));
    child->setParentRoom(parent.get());
    other->setParentRoom(parent.get());
    EXPECT_EQ(parent->staticRoomCount(), 2);

    QSignalSpy counts(parent.get(), &Room::staticRoomCountChanged);
    // A dying child takes itself out of its living parent's count, from 2 to 1, with one signal.
    other.reset();
    EXPECT_EQ(parent->staticRoomCount(), 1);
    EXPECT_EQ(counts.count(), 1);

    QSignalSpy unlinked(child.get(), &Room::parentRoomChanged);
    // A dying parent clears the link in its remaining child. Otherwise parentRoom() would return a
    // dangling pointer.
    parent.reset();
    EXPECT_EQ(child->parentRoom(), nullptr);
    EXPECT_EQ(unlinked.count(), 1);
}

TEST(Room, OwnParentAndCyclesAreRefused)
{
    LogCapture log;
    Room a(staticRoom("A", "C"));
    Room b(department("B", "A"));
    Room c(department("C", "B"));
    a.setParentRoom(&a);
    EXPECT_EQ(log.count("attempted to set a room as its own parent"), 1u);
    EXPECT_EQ(a.parentRoom(), nullptr);

    // Builds the chain C below B below A, which gives A two departments.
    b.setParentRoom(&a);
    c.setParentRoom(&b);
    QSignalSpy relinked(&a, &Room::parentRoomChanged);
    // C already hangs below A, so this link would close the loop A, C, B, A, and a walk up the
    // parents would never end. The refusal leaves links, counts and signals as they were.
    a.setParentRoom(&c);
    EXPECT_EQ(log.count("attempted to link a room below itself"), 1u);
    EXPECT_EQ(a.parentRoom(), nullptr);
    EXPECT_EQ(relinked.count(), 0);
    EXPECT_EQ(c.departmentCount(), 0);
    EXPECT_EQ(a.departmentCount(), 2);
}

TEST(Room, AFeatureWriteOnlyAsksForTheChange)
{
    RoomInfo info = staticRoom("R");
    info.raiseHands = true;
    Room room(info);
    QSignalSpy request(&room, &Room::requestRoomFeatureChange);
    QSignalSpy changed(&room, &Room::raiseHandsChanged);
    // The first and third writes repeat the value the room already has, yet they ask as well:
    // three writes make three requests.
    ASSERT_TRUE(room.setProperty("raiseHands", true));
    ASSERT_TRUE(room.setProperty("localLiveStreaming", true));
    ASSERT_TRUE(room.setProperty("hideCameraOffOption", false));
    ASSERT_EQ(request.count(), 3);
    // A request carries the room id, the feature and the wanted value.
    EXPECT_EQ(request.at(0), (QVariantList { "R", QVariant::fromValue(RoomFeature::RaiseHands), true }));
    EXPECT_EQ(request.at(1).at(1).value<RoomFeature>(), RoomFeature::LocalLiveStreaming);
    EXPECT_EQ(request.at(2).at(1).value<RoomFeature>(), RoomFeature::HideCameraOffOption);
    // The stored value is untouched by a write, so localLiveStreaming still reads false after true
    // was asked for.
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(room.localLiveStreaming());
}

TEST(Room, MeetingJoinableShowsTheBackendsValueOnceAllowed)
{
    RoomInfo info = roomInfo("M", RoomInfo::Meeting);
    info.joinable = true;
    Room meeting(info);
    QSignalSpy joinable(&meeting, &Room::joinableChanged);
    // A meeting is joinable when both the record's flag and the one given to setJoinable() are
    // true. Here the record says true, but setJoinable() has not been called.
    EXPECT_FALSE(meeting.joinable());

    // The backend closes the meeting while the meetings side has not let the user in yet.
    info.joinable = false;
    meeting.update(info);
    EXPECT_EQ(joinable.count(), 0) << "the value shown stays false";
    // Now the second flag is true and the record's is false. joinableChanged is emitted although
    // the value read stays false, so a listener must read the value again and not toggle its own.
    meeting.setJoinable(true);
    EXPECT_FALSE(meeting.joinable()) << "the closed meeting is not shown joinable";
    EXPECT_EQ(joinable.count(), 1);

    // With setJoinable(true) remembered, the record alone now decides: true shows true, false
    // shows false, one signal each.
    info.joinable = true;
    meeting.update(info);
    EXPECT_TRUE(meeting.joinable());
    EXPECT_EQ(joinable.count(), 2);

    info.joinable = false;
    meeting.update(info);
    EXPECT_FALSE(meeting.joinable());
    EXPECT_EQ(joinable.count(), 3);

    RoomInfo staticInfo = staticRoom("S");
    staticInfo.joinable = true;
    Room room(staticInfo);
    EXPECT_TRUE(room.joinable()) << "the meeting flag is only read for meetings";
}

TEST(Room, UpdateSignalsWhatChangedAndKeepsItsType)
{
    LogCapture log;
    RoomInfo info = staticRoom("R");
    Room room(info);
    AllSignals all(&room);
    room.update(info);
    EXPECT_EQ(all.count(), 0) << "identical values emit nothing";

    QSignalSpy name(&room, &Room::nameChanged);
    QSignalSpy parentId(&room, &Room::parentIdChanged);
    QSignalSpy quota(&room, &Room::maxActiveParticipantsChanged);
    QSignalSpy blur(&room, &Room::enforceLegacyBlurChanged);
    QSignalSpy passcode(&room, &Room::requiresPasscodeChanged);
    // The changed type is logged and ignored, while the other fields of the same record are still
    // applied.
    info.type = RoomInfo::Meeting;
    info.name = "Renamed";
    info.parentId = "P";
    info.maxActiveParticipants = 12;
    info.enforceLegacyBlur = true;
    info.requiresPasscode = true;
    info.subrooms.insert("s1", { "s1", "One", 1 });
    room.update(info);
    EXPECT_EQ(log.count("room types do not match (room service bug)"), 1u);
    EXPECT_TRUE(room.isStaticRoom());
    EXPECT_EQ(name.at(0).at(0), "Renamed");
    // parentIdChanged carries the old id first, then the new one.
    EXPECT_EQ(parentId.at(0), (QVariantList { kTop, "P" }));
    EXPECT_EQ(quota.at(0).at(0), 12);
    EXPECT_EQ(blur.at(0).at(0), true);
    EXPECT_EQ(passcode.count(), 1);
    // The lobby and the new "s1".
    EXPECT_EQ(room.subrooms()->size(), 2);
    EXPECT_NE(room.getSubroom("s1"), nullptr);
    const auto debug = log.withMessage("room maxActiveParticipants changed");
    ASSERT_EQ(debug.size(), 1u);
    EXPECT_EQ(debug[0].field("maxActiveParticipants"), "12");
    EXPECT_EQ(log.withMessage("room enforceLegacyBlur changed").at(0).field("enforceLegacyBlur"), "yes");

    // A foreign id, unlike a foreign type, rejects the whole record: the name stays "Renamed".
    RoomInfo other = info;
    other.id = "X";
    other.name = "Other";
    room.update(other);
    EXPECT_EQ(log.count("ids don't match"), 1u);
    EXPECT_EQ(room.name(), "Renamed");
}
