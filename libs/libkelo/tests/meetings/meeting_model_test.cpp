// The meeting model's rows, room bindings and timer switch, and the proxy's filter and order.
#include "directory/room_fixtures.h"
#include "directory/room_model.h"
#include "log_capture.h"
#include "meeting_fixtures.h"
#include "meetings/meeting_model.h"
#include "meetings/meeting_proxy_model.h"

#include <QAbstractItemModelTester>
#include <QLocale>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace meetingFixtures;

namespace {

using Tester = QAbstractItemModelTester;

// The model keeps a pointer to the rooms and the tester one to the model. Members are destroyed in
// reverse order, so this declaration order lets the tester go first and the rooms outlive the
// model.
class MeetingModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        useBerlinTime();
        // The type is registered under its name so that Qt's meta-object system can handle it as a
        // signal argument.
        qRegisterMetaType<QList<Room*>>("QList<Room*>");
    }

    // Reads the ids through index() and data(), the way a view does, so the order returned is that
    // of the rows and not of some inner table.
    QStringList rows() const
    {
        QStringList ids;
        for (int row = 0; row < model.rowCount(); ++row)
            ids << model.data(model.index(row, 0)).value<Meeting*>()->id();
        return ids;
    }

    static QStringList proxyRows(const MeetingProxyModel& proxy)
    {
        QStringList ids;
        for (int row = 0; row < proxy.rowCount(); ++row)
            ids << proxy.get(row).value<Meeting*>()->id();
        return ids;
    }

    LogCapture log;
    // The time stands at 09:00 on the day used in the tests, so countdowns do not depend on when
    // the tests run.
    FixedClock clock { local(2026, 3, 10, 9, 0) };
    RoomModel rooms;
    MeetingModel model { &rooms, nullptr };
    Tester tester { &model, Tester::FailureReportingMode::Fatal };
};

} // namespace

TEST_F(MeetingModelTest, RecordsBecomeOneRowPerId)
{
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy size(&model, &ItemModelBase::sizeChanged);
    // Four records make two rows: the empty id is skipped with a log line, and the second "a"
    // updates the row that the first one made.
    model.updateMeetings(
        { meetingInfo("a"), meetingInfo(""), meetingInfo("b"), meetingInfo("a", {}, MeetingState::Ended) });
    EXPECT_EQ(rows(), (QStringList { "a", "b" }));
    EXPECT_EQ(inserted.count(), 2) << "one insertion per new meeting";
    EXPECT_EQ(size.count(), 2);
    EXPECT_EQ(model.meeting("a")->state(), MeetingState::Ended) << "the repeated id updates its row";
    const auto empty = log.withMessage("MeetingInfo id is empty");
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_EQ(fieldKeys(empty[0]), (std::vector<std::string> { "obj", "info" }));

    EXPECT_EQ(model.roleNames().value(Qt::DisplayRole), "meeting");
    EXPECT_EQ(model.get(1).value<Meeting*>(), model.meeting("b"));
    // With two rows, index 2 is just past the end. It gives an invalid variant, as does data() for
    // an invalid index.
    EXPECT_FALSE(model.get(2).isValid());
    EXPECT_FALSE(model.data(QModelIndex()).isValid());

    // Only start, state and room changes are row changes.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // Name and joinable flag change here, yet no dataChanged follows; the next update differs from
    // this one in its start alone and does emit.
    model.updateMeetings({ meetingInfo("b", {}, MeetingState::Scheduled, "renamed", true) });
    EXPECT_EQ(changed.count(), 0);
    model.updateMeetings({ meetingInfo("b", local(2026, 3, 10, 10, 0), MeetingState::Scheduled, "renamed", true) });
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(), 1);
    EXPECT_EQ(changed.at(0).at(1).toModelIndex().row(), 1);
    // An empty role list is Qt's way of saying that all roles may have changed.
    EXPECT_TRUE(changed.at(0).at(2).value<QList<int>>().isEmpty());
}

TEST_F(MeetingModelTest, RemovalsRunFromTheBottom)
{
    QList<MeetingInfo> eight;
    for (int i = 0; i < 8; ++i)
        eight << meetingInfo(QString("m%1").arg(i));
    model.updateMeetings(eight);
    QList<std::pair<int, int>> removals;
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved, [&](const QModelIndex&, int first, int last) {
        removals.append({ first, last });
    });
    QSignalSpy size(&model, &ItemModelBase::sizeChanged);

    // The ids map to rows 2, 0, 5 and 1; the unknown one is dropped and the repeated "m2" counts
    // once. Sorted, they form the runs 0 to 2 and 5 to 5. The lower run on screen goes first, so
    // the row numbers of the other stay right.
    model.removeMeetings({ "m2", "m0", "unknown", "m5", "m1", "m2" });
    EXPECT_EQ(removals, (QList<std::pair<int, int>> { { 5, 5 }, { 0, 2 } }));
    // The size signal comes once per call, though two runs of rows were removed.
    EXPECT_EQ(size.count(), 1);
    EXPECT_EQ(rows(), (QStringList { "m3", "m4", "m6", "m7" }));

    removals.clear();
    // "m0" went in the call before, so nothing matches and neither a removal nor a size change may
    // be signalled.
    model.removeMeetings({ "nobody", "m0" });
    EXPECT_TRUE(removals.isEmpty());
    EXPECT_EQ(size.count(), 1);

    // Brings back the four removed meetings, so that clear() has eight rows to remove as the
    // single run 0 to 7.
    model.updateMeetings(eight);
    removals.clear();
    // QPointer turns null when its object is destroyed, which lets the test tell a removed meeting
    // from a deleted one.
    QPointer<Meeting> gone = model.meeting("m3");
    model.clear();
    EXPECT_EQ(removals.size(), 1);
    EXPECT_EQ(removals.value(0), (std::pair<int, int> { 0, 7 }));
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.meeting("m3"), nullptr);
    ASSERT_FALSE(gone.isNull()) << "deleted later, through the event loop";
    // No event loop runs in this test, so the pending deletions are delivered by hand. Until then
    // a pointer taken before clear() can still be used.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());
}

TEST_F(MeetingModelTest, MeetingsBindTheirRoomsWhenTheDirectoryHasThem)
{
    RoomInfo known = roomInfo("known", RoomInfo::Meeting);
    known.joinable = true;
    RoomInfo wrongType = roomInfo("office", RoomInfo::StaticRoom);
    // "office" has a room under its id, but of another type than Meeting. It stays unbound and is
    // logged, while "later" has no room yet and is not logged.
    rooms.updateRooms({ known, wrongType });
    model.updateMeetings(
        { meetingInfo("known", {}, MeetingState::Ongoing, "K", true), meetingInfo("later"), meetingInfo("office") });
    EXPECT_EQ(model.meeting("known")->room(), rooms.getRoom("known"));
    EXPECT_TRUE(rooms.getRoom("known")->joinable());
    EXPECT_EQ(model.meeting("later")->room(), nullptr);
    EXPECT_EQ(model.meeting("office")->room(), nullptr);
    EXPECT_EQ(log.count("the current room type is not allowed"), 1u);

    // The directory adds the meeting's room later: bound, the row changes, the flag passes on.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    RoomInfo later = roomInfo("later", RoomInfo::Meeting);
    later.joinable = true;
    // Setting the joinable flag while no room is bound changes no row. The one dataChanged counted
    // below therefore comes from the binding, and the flag must be kept until then to reach the
    // room.
    model.updateMeetings({ meetingInfo("later", {}, MeetingState::Scheduled, "later", true) });
    rooms.updateRooms({ later });
    Room* laterRoom = rooms.getRoom("later");
    ASSERT_NE(laterRoom, nullptr);
    EXPECT_EQ(model.meeting("later")->room(), laterRoom);
    EXPECT_TRUE(laterRoom->joinable());
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(), 1);

    // Removed from the directory: unbound, the meeting stays.
    rooms.removeRooms({ "later", "known" });
    EXPECT_EQ(model.meeting("later")->room(), nullptr);
    EXPECT_EQ(model.meeting("known")->room(), nullptr);
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(log.count("the current room type is not allowed"), 1u);
}

TEST_F(MeetingModelTest, TheTimerSwitchReachesEveryMeeting)
{
    EXPECT_FALSE(model.stateTimerEnabled());
    model.updateMeetings({ meetingInfo("a", local(2026, 3, 10, 9, 30)) });
    // The model's switch starts off and a new meeting's starts on, so the two can differ until
    // setTimerEnabled() is called.
    EXPECT_TRUE(model.meeting("a")->timerEnabled()) << "a new meeting starts with its switch on";
    QSignalSpy switched(&model, &MeetingModel::stateTimerEnabledChanged);
    model.setTimerEnabled(true);
    model.setTimerEnabled(false);
    model.setTimerEnabled(false);
    // Three calls give two signals: off to on, then on to off. The repeated off is silent.
    EXPECT_EQ(switched.count(), 2);
    EXPECT_FALSE(model.meeting("a")->timerEnabled());
    EXPECT_FALSE(model.meeting("a")->countdownTimer()->isActive());
    model.setTimerEnabled(true);
    // The meeting starts at 09:30 and the clock stands at 09:00, so there is still time to count
    // down when the switch goes back on.
    EXPECT_TRUE(model.meeting("a")->countdownTimer()->isActive());
}

TEST_F(MeetingModelTest, TheProxyListsOpenMeetingsByStartThenNameThenId)
{
    // The default locale holds for the whole process, which is why the end of the test sets it
    // back to C.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    MeetingProxyModel proxy;
    Tester proxyTester(&proxy, Tester::FailureReportingMode::Fatal);
    proxy.setSourceModel(&model);
    const QDateTime nine = local(2026, 3, 10, 9, 0);
    // Six of the nine are listed: canceled, unknown and ended ones drop out, except an ended
    // meeting that is still joinable. The start is compared first, so "Aaron" at 10:00 comes last
    // despite its name.
    model.updateMeetings({
        meetingInfo("late", nine.addSecs(3600), MeetingState::Scheduled, "Aaron"),
        meetingInfo("z-id", nine, MeetingState::Ongoing, "Zeta"),
        meetingInfo("b-id", nine, MeetingState::Scheduled, "Äpfel"),
        meetingInfo("a-id", nine, MeetingState::Scheduled, "Äpfel"),
        meetingInfo("same", nine, MeetingState::Scheduled, "Birne"),
        meetingInfo("canceled", nine, MeetingState::Canceled),
        meetingInfo("unknown", nine, MeetingState::Unknown),
        meetingInfo("ended", nine, MeetingState::Ended, "Ende"),
        meetingInfo("ended-open", nine, MeetingState::Ended, "Ende", true),
    });
    // "Äpfel" sorts with A in German, before "Birne"; equal names go by id.
    EXPECT_EQ(proxyRows(proxy), (QStringList { "a-id", "b-id", "same", "ended-open", "z-id", "late" }));
    EXPECT_EQ(proxy.size(), 6);

    // A state change out of the list and back in; a start change re-sorts.
    model.updateMeetings({ meetingInfo("z-id", nine, MeetingState::Unknown, "Zeta") });
    EXPECT_EQ(proxyRows(proxy), (QStringList { "a-id", "b-id", "same", "ended-open", "late" }));
    // One minute before nine puts it ahead of the four others, which shows that the proxy sorts
    // again when a row changes.
    model.updateMeetings({ meetingInfo("late", nine.addSecs(-60), MeetingState::Scheduled, "Aaron") });
    EXPECT_EQ(proxyRows(proxy).first(), "late");
    // The filter would now drop this meeting, but it is not asked again without a dataChanged, so
    // the row stays listed.
    model.updateMeetings({ meetingInfo("ended-open", nine, MeetingState::Ended, "Ende", false) });
    EXPECT_TRUE(proxyRows(proxy).contains("ended-open")) << "a joinable change alone is no row change";

    // Other models are refused and the source stays; none is taken.
    QStringListModel other;
    proxy.setSourceModel(&other);
    EXPECT_EQ(proxy.sourceModel(), &model);
    EXPECT_EQ(log.count("MeetingProxyModel only accepts MeetingModel as source"), 1u);
    // Null is accepted, unlike a model of the wrong type, and leaves the proxy empty.
    proxy.setSourceModel(nullptr);
    EXPECT_EQ(proxy.size(), 0);
    QLocale::setDefault(QLocale::c());
}
