// One meeting's record merge, countdown, room binding and updates.
#include "directory/room_fixtures.h"
#include "flog.h"
#include "log_capture.h"
#include "meeting_fixtures.h"
#include "meetings/meeting.h"

#include <QSignalSpy>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <memory>

using namespace meetingFixtures;

namespace {

// Two layers are tested: updateCachedItem(), which folds a wire record into a MeetingInfo and
// returns whether anything changed, and Meeting, which holds such a record, derives the countdown
// from it, signals changes and passes its joinable flag to a bound room. Time does not pass by
// waiting: the countdown tests set a FixedClock first, then construct or update a Meeting and read
// the result. Messages are checked through the captured log, which starts fresh with the fixture
// object of each test.
class MeetingTest : public ::testing::Test {
protected:
    // Start times and the day boundary behind startsToday() are local time, so the zone is fixed
    // before each test body instead of being taken from the host.
    void SetUp() override { useBerlinTime(); }

    LogCapture log;
};

} // namespace

TEST_F(MeetingTest, ServiceRecordsMergeFieldByField)
{
    const qint64 start = local(2026, 3, 10, 9, 0).toSecsSinceEpoch();
    MeetingInfo info;
    // The return value says whether the merge changed the record. This is an ASSERT because the
    // later steps use info as their baseline. State 1 on the wire becomes Ongoing.
    ASSERT_TRUE(updateCachedItem(info, wireMeeting("m-1", "<b>Plan</b>", start, start + 1800, 1, true)));
    EXPECT_EQ(info.id, "m-1");
    EXPECT_EQ(info.name, "<b>Plan</b>") << "titles are kept as plain text";
    EXPECT_EQ(info.startTime, local(2026, 3, 10, 9, 0)) << "nanoseconds are dropped";
    EXPECT_EQ(info.startTime.timeSpec(), Qt::LocalTime);
    EXPECT_EQ(info.endTime, local(2026, 3, 10, 9, 30));
    EXPECT_EQ(info.state, MeetingState::Ongoing);
    EXPECT_TRUE(info.joinable);
    // The same record again reports no change, so a repeated reply gives the caller nothing to act
    // on.
    EXPECT_FALSE(updateCachedItem(info, wireMeeting("m-1", "<b>Plan</b>", start, start + 1800, 1, true)));
    EXPECT_TRUE(log.records().empty());

    // Each case differs from the baseline in a single field, so a true result can only come from
    // that field.
    struct Case {
        const char* name;
        meetingService::Meeting meeting;
        std::function<void(const MeetingInfo&)> check;
    };
    const Case cases[] = {
        { "title", wireMeeting("m-1", "Review", start, start + 1800, 1, true),
            [](const MeetingInfo& i) { EXPECT_EQ(i.name, "Review"); } },
        { "state", wireMeeting("m-1", "<b>Plan</b>", start, start + 1800, 2, true),
            [](const MeetingInfo& i) { EXPECT_EQ(i.state, MeetingState::Ended); } },
        { "joinable", wireMeeting("m-1", "<b>Plan</b>", start, start + 1800, 1, false),
            [](const MeetingInfo& i) { EXPECT_FALSE(i.joinable); } },
        { "end", wireMeeting("m-1", "<b>Plan</b>", start, start + 60, 1, true),
            [&](const MeetingInfo& i) { EXPECT_EQ(i.endTime.toSecsSinceEpoch(), start + 60); } },
    };
    for (const Case& c : cases) {
        // A fresh copy keeps the cases apart. On a shared record the name would still be "Review"
        // after the first case, and the second would return true for changing it back even if the
        // state were ignored.
        MeetingInfo copy = info;
        EXPECT_TRUE(updateCachedItem(copy, c.meeting)) << c.name;
        c.check(copy);
    }
}

TEST_F(MeetingTest, BadServiceRecordsAreLoggedAndApplied)
{
    const qint64 start = local(2026, 3, 10, 9, 0).toSecsSinceEpoch();
    MeetingInfo info;
    // The end before the start: both values as the backend sent them.
    EXPECT_TRUE(updateCachedItem(info, wireMeeting("m-1", "Retro", start, start - 600, 0)));
    EXPECT_EQ(info.startTime.toSecsSinceEpoch(), start);
    EXPECT_EQ(info.endTime.toSecsSinceEpoch(), start - 600);
    auto ended = log.withMessage("the end of the meeting is before the actual start (backend bug)");
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].level, flog::ERRO);
    EXPECT_EQ(fieldKeys(ended[0]), (std::vector<std::string> { "startTime", "endTime" }));
    // Logged again with every reply that carries it.
    EXPECT_FALSE(updateCachedItem(info, wireMeeting("m-1", "Retro", start, start - 600, 0)));
    EXPECT_EQ(log.count("the end of the meeting is before the actual start (backend bug)"), 2u);

    // A state number without a counterpart is stored as Unknown, while the raw 7 survives only in
    // the log fields. The rest of the record is still applied, so the corrected end time goes in
    // as well.
    EXPECT_TRUE(updateCachedItem(info, wireMeeting("m-1", "Retro", start, start + 600, 7)));
    EXPECT_EQ(info.state, MeetingState::Unknown);
    auto unknown = log.withMessage("Meeting state is unknown");
    ASSERT_EQ(unknown.size(), 1u);
    EXPECT_EQ(unknown[0].field("id"), "m-1");
    EXPECT_EQ(unknown[0].field("name"), "Retro");
    EXPECT_EQ(unknown[0].field("meetingService::State"), "7");

    // Absent timestamps count as the epoch.
    MeetingInfo bare;
    // Fields that were never set read as their defaults in protobuf: zero seconds for the times
    // and 0 for the state, which maps to Scheduled. The record still counts as changed because its
    // id is new.
    meetingService::Meeting noTimes;
    noTimes.set_id("m-2");
    EXPECT_TRUE(updateCachedItem(bare, noTimes));
    EXPECT_EQ(bare.startTime.toSecsSinceEpoch(), 0);
    EXPECT_EQ(bare.state, MeetingState::Scheduled);
}

// Minutes are rounded up and never go below 0: 60 s gives 1, 61 s gives 2, -30 s gives 0. A start
// is "soon" up to 15 minutes, so 900 s qualifies and 901 s, shown as 16, does not. The timer
// interval follows the distance: 30000 ms while soon, 300000 ms up to 1439 minutes, 3600000 ms
// from 1440 on. 86341 s is just over 1439 minutes and therefore already lands in the slowest step.
TEST_F(MeetingTest, CountdownAtItsBoundaries)
{
    const QDateTime now = local(2026, 3, 10, 9, 0);
    // The clock has to be in place before a Meeting exists, because the countdown is already
    // calculated at construction.
    FixedClock clock(now);
    struct Case {
        qint64 secondsToStart;
        int startsIn;
        bool startsSoon;
        bool startsToday;
        int interval;
    };
    const Case cases[] = {
        { 90, 2, true, true, 30000 },
        { 60, 1, true, true, 30000 },
        { 61, 2, true, true, 30000 },
        { 0, 0, true, true, 30000 },
        { -30, 0, true, true, 30000 },
        { -7200, 0, true, true, 30000 },
        { 900, 15, true, true, 30000 },
        { 901, 16, false, true, 300000 },
        { 86340, 1439, false, false, 300000 },
        { 86341, 1440, false, false, 3600000 },
        { 400LL * 86400, 576000, false, false, 3600000 },
    };
    for (const Case& c : cases) {
        Meeting meeting(meetingInfo("m", now.addSecs(c.secondsToStart)), nullptr);
        EXPECT_EQ(meeting.startsIn(), c.startsIn) << c.secondsToStart;
        EXPECT_EQ(meeting.startsSoon(), c.startsSoon) << c.secondsToStart;
        EXPECT_EQ(meeting.startsToday(), c.startsToday) << c.secondsToStart;
        // An overdue meeting keeps its timer too: at -7200 s it is still scheduled, so it still
        // counts down, at 0.
        EXPECT_TRUE(meeting.countdownTimer()->isActive()) << c.secondsToStart;
        EXPECT_FALSE(meeting.countdownTimer()->isSingleShot());
        EXPECT_EQ(meeting.countdownTimer()->interval(), c.interval) << c.secondsToStart;
    }
}

// "Today" compares calendar dates, not a 24-hour distance: at 23:50 a start at 00:10 is 20 minutes
// away and yet not today.
TEST_F(MeetingTest, StartsTodayFollowsTheLocalCalendar)
{
    FixedClock clock(local(2026, 3, 10, 23, 50));
    Meeting tomorrow(meetingInfo("m", local(2026, 3, 11, 0, 10)), nullptr);
    EXPECT_EQ(tomorrow.startsIn(), 20);
    EXPECT_TRUE(tomorrow.startsSoon() == false);
    EXPECT_FALSE(tomorrow.startsToday());
    // The update recalculates at once, without waiting for a timer tick.
    tomorrow.update(meetingInfo("m", local(2026, 3, 10, 23, 59)));
    EXPECT_TRUE(tomorrow.startsToday());
}

TEST_F(MeetingTest, OnlyScheduledMeetingsCountDown)
{
    const QDateTime now = local(2026, 3, 10, 9, 0);
    FixedClock clock(now);
    Meeting meeting(meetingInfo("m", now.addSecs(300)), nullptr);
    ASSERT_EQ(meeting.startsIn(), 5);
    // The spies are attached after construction, so the first calculation is not counted.
    QSignalSpy startsIn(&meeting, &Meeting::startsInChanged);
    QSignalSpy soon(&meeting, &Meeting::startsSoonChanged);
    QSignalSpy today(&meeting, &Meeting::startsTodayChanged);
    QSignalSpy state(&meeting, &Meeting::stateChanged);

    // The start time stays the same, so the drop to 0 and false comes from the state alone.
    meeting.update(meetingInfo("m", now.addSecs(300), MeetingState::Ongoing));
    EXPECT_EQ(state.count(), 1);
    EXPECT_EQ(meeting.startsIn(), 0);
    EXPECT_FALSE(meeting.startsSoon());
    EXPECT_FALSE(meeting.startsToday());
    EXPECT_EQ(startsIn.count() + soon.count() + today.count(), 3);
    EXPECT_FALSE(meeting.countdownTimer()->isActive());

    meeting.update(meetingInfo("m", now.addSecs(300)));
    EXPECT_EQ(meeting.startsIn(), 5);
    EXPECT_TRUE(meeting.startsSoon());
    EXPECT_TRUE(meeting.startsToday());
    EXPECT_TRUE(meeting.countdownTimer()->isActive());

    // With the switch off the last values stay and no timer runs.
    meeting.setTimerEnabled(false);
    EXPECT_FALSE(meeting.countdownTimer()->isActive());
    clock.set(now.addSecs(240));
    // A recalculation here would give 360 - 240 = 120 s, that is 2 minutes. The old 5 shows that
    // neither the clock nor the new record touches the value while the switch is off.
    meeting.update(meetingInfo("m", now.addSecs(360)));
    EXPECT_EQ(meeting.startsIn(), 5);
    EXPECT_FALSE(meeting.countdownTimer()->isActive());
    // Switching on catches up immediately with the record stored meanwhile: 120 s gives 2 minutes
    // and the short interval.
    meeting.setTimerEnabled(true);
    EXPECT_EQ(meeting.startsIn(), 2);
    EXPECT_EQ(meeting.countdownTimer()->interval(), 30000);

    // A large start is shown clamped; the stored value is not.
    meeting.update(meetingInfo("m", QDateTime::fromSecsSinceEpoch(qint64(1) << 37)));
    // 2^37 s is about 2.29 billion minutes, and still about 2.26 billion after subtracting the
    // current time, more than the 2147483647 an int can hold.
    EXPECT_EQ(meeting.startsIn(), std::numeric_limits<int>::max());
}

TEST_F(MeetingTest, UpdatesSignalEachChangedField)
{
    FixedClock clock(local(2026, 3, 10, 9, 0));
    Meeting meeting(meetingInfo("m", local(2026, 3, 10, 12, 0)), nullptr);
    QStringList order;
    // The name is copied through an init-capture because a structured binding cannot be captured
    // directly before C++20. The pointer refers to a string literal and stays valid after the
    // loop.
    for (const auto& [signal, name] : std::initializer_list<std::pair<void (Meeting::*)(), const char*>> {
             { &Meeting::nameChanged, "name" }, { &Meeting::startTimeChanged, "start" },
             { &Meeting::endTimeChanged, "end" }, { &Meeting::stateChanged, "state" } })
        QObject::connect(&meeting, signal, [&order, n = name] { order << n; });

    meeting.update(meeting.info());
    EXPECT_TRUE(order.isEmpty());
    // No end time is passed, yet "end" is expected to change: the helper derives it from the
    // start.
    MeetingInfo next = meetingInfo("m", local(2026, 3, 10, 13, 0), MeetingState::Ongoing, "Renamed");
    meeting.update(next);
    EXPECT_EQ(order, (QStringList { "name", "start", "end", "state" }));
    EXPECT_EQ(meeting.info(), next);

    order.clear();
    // A record with another id is refused as a whole: its start of 14:00 reaches neither the
    // signals nor the stored info.
    meeting.update(meetingInfo("other", local(2026, 3, 10, 14, 0)));
    EXPECT_TRUE(order.isEmpty());
    EXPECT_EQ(meeting.info(), next);
    const auto mismatch = log.withMessage("ids don't match");
    ASSERT_EQ(mismatch.size(), 1u);
    // The exact strings also fix that a record prints as its id alone, without the title or the
    // times.
    EXPECT_EQ(mismatch[0].field("new"), "MeetingInfo{id=other}");
    EXPECT_EQ(mismatch[0].field("old"), "MeetingInfo{id=m}");
    EXPECT_EQ(mismatch[0].field("obj"), "Meeting{info=MeetingInfo{id=m}}");

    EXPECT_THROW(Meeting(MeetingInfo(), nullptr), flog::exception);
    // Constructed a second time to look at the message and the fields. If nothing were thrown,
    // this block would pass silently, which is why EXPECT_THROW comes first.
    try {
        Meeting(MeetingInfo(), nullptr);
    } catch (const flog::exception& e) {
        EXPECT_STREQ(e.what(), "cannot create Meeting without id");
        EXPECT_TRUE(std::any_of(e.fields().begin(), e.fields().end(),
            [](const flog::field& f) { return f.key == "info" && f.value == "MeetingInfo{id=}"; }));
    }
}

// Both rooms carry the meeting's id, so the refusal of the office depends on the room type alone.
TEST_F(MeetingTest, OnlyMeetingRoomsAreBoundAndFollowTheJoinableFlag)
{
    RoomInfo roomRecord = roomInfo("m", RoomInfo::Meeting);
    // With false here, the later check for a closed room would pass even if the room took the flag
    // from its record.
    roomRecord.joinable = true;
    Room room(roomRecord, nullptr);
    Room office(staticRoom("m"), nullptr);
    Meeting meeting(meetingInfo("m", QDateTime(), MeetingState::Ongoing, "M", true), nullptr);
    QSignalSpy roomChanged(&meeting, &Meeting::roomChanged);

    meeting.setRoom(&office);
    EXPECT_EQ(meeting.room(), nullptr);
    const auto refused = log.withMessage("the current room type is not allowed");
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].field("type"), "StaticRoom");

    EXPECT_FALSE(room.joinable()) << "a meeting room is closed until the meeting opens it";
    meeting.setRoom(&room);
    EXPECT_EQ(meeting.room(), &room);
    // One signal in total, so the refused office did not emit any.
    EXPECT_EQ(roomChanged.count(), 1);
    // Binding passes on the meeting's current flag at once; no further update is needed to open
    // the room.
    EXPECT_TRUE(room.joinable());
    meeting.setRoom(&room);
    EXPECT_EQ(roomChanged.count(), 1);

    QSignalSpy joinable(&room, &Room::joinableChanged);
    MeetingInfo closed = meeting.info();
    closed.joinable = false;
    // Only the flag differs from the stored record, and the change travels through the meeting to
    // the bound room.
    meeting.update(closed);
    EXPECT_FALSE(room.joinable());
    EXPECT_EQ(joinable.count(), 1);

    // Unbinding leaves the room as it is.
    meeting.setRoom(nullptr);
    EXPECT_EQ(meeting.room(), nullptr);
    EXPECT_EQ(roomChanged.count(), 2);
    closed.joinable = true;
    // The room was left closed, so a flag still reaching it after the unbinding would show up as
    // true.
    meeting.update(closed);
    EXPECT_FALSE(room.joinable());
    // Clearing an empty binding is silent: the two signals are the one binding and the one
    // unbinding.
    meeting.setRoom(nullptr);
    EXPECT_EQ(roomChanged.count(), 2);
}
