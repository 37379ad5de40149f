// The participant model as the session controller feeds it: records create
// or update items, departures and clears remove them, the self user and its
// subroom are followed, a downgrade waits for the self user.
#include "core/shutdown_handler.h"
#include "log_capture.h"
#include "room/user_media.h"
#include "room/user_model.h"
#include "signal_recorder.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>

namespace {

// The name is derived from the id, so a test can tell an item by either: record("a") carries "Name
// of a". Fields not passed in keep their UserInfo defaults, and an update built here sends those
// defaults along as well.
UserInfo record(const QString& id, bool self = false, const QString& subroom = {})
{
    UserInfo info;
    info.id = id;
    info.name = "Name of " + id;
    info.self = self;
    info.subroomId = subroom;
    return info;
}

// createdAt decides which of two audio streams is the newer: audioStream("a2", 5) takes over from
// audioStream("a1") with its default of 1. The address is on the local machine and nothing in
// these tests listens there, so only the handling of the records is exercised.
MediaStreamInfo audioStream(const QString& id, uint64_t createdAt = 1)
{
    MediaStreamInfo info;
    info.id = id;
    info.url = QUrl("media://127.0.0.1:9/" + id);
    info.content = StreamContent::Audio;
    info.dir = StreamDir::Downstream;
    info.createdAt = createdAt;
    return info;
}

// Which items have inSameSubroom set, by id in row order.
QStringList inSameSubroom(const UserModel& model)
{
    QStringList ids;
    for (int row = 0; row < model.rowCount(); ++row) {
        // Asked without a role, the model answers with the item itself, so the flag is read from
        // the live object and reflects this very moment, even inside a signal handler.
        auto* user = model.data(model.index(row)).value<User*>();
        if (user->inSameSubroom())
            ids.append(user->id());
    }
    return ids;
}

// The model is declared first because the tester and the spies take its address: it is built
// before them and destroyed after them. The spies listen from the empty model on, so their counts
// include the setup of a test unless it clears them. The tester runs in fatal mode and ends the
// program on an inconsistent row signal.
class UserModelTest : public ::testing::Test {
protected:
    // The log capture is one instance for the whole program, so lines of an earlier test would
    // otherwise add to the counts checked here.
    UserModelTest() { LogCapture::instance().clear(); }

    UserModel model;
    QAbstractItemModelTester tester { &model, QAbstractItemModelTester::FailureReportingMode::Fatal };
    QSignalSpy added { &model, &UserModel::userAdded };
    QSignalSpy removed { &model, &UserModel::usersRemoved };
    QSignalSpy selfChanged { &model, &UserModel::selfChanged };
    QSignalSpy selfSubroom { &model, &UserModel::selfSubroomIdChanged };
    QSignalSpy permissions { &model, &UserModel::modifyUserPermissionFlag };
    // Requests made on a clone's item come out through a signal of their own, so they need a
    // separate spy.
    QSignalSpy clonePermissions { &model, &UserModel::modifyCloneUserPermissionFlag };
    QSignalSpy handRequests { &model, &UserModel::requestHandStateChange };
    QSignalSpy rowChanges { &model, &QAbstractItemModel::dataChanged };
};

TEST_F(UserModelTest, RecordsCreateThenUpdateItemsInArrivalOrder)
{
    // "b" comes first and keeps row 0 although "a" would sort before it. The third record finds
    // "b" by its id and changes that item in place: the size and the number of userAdded signals
    // both stay at 2.
    model.userUpdate(record("b"), {});
    model.userUpdate(record("a", true, "s-1"), {});
    model.userUpdate(record("b", false, "s-2"), {});
    ASSERT_EQ(model.size(), 2);
    EXPECT_EQ(added.size(), 2);
    EXPECT_EQ(model.data(model.index(0), UserModel::IdRole).toString(), "b");
    EXPECT_EQ(model.data(model.index(1)).value<User*>()->id(), "a");
    // The same variant that yields the item also converts to text, and that text is the item's
    // name.
    EXPECT_EQ(model.data(model.index(1)).toString(), "Name of a");
    // A role the model has no answer for gives an invalid variant, which leaves the choice to the
    // view.
    EXPECT_FALSE(model.data(model.index(1), Qt::SizeHintRole).isValid());
    EXPECT_EQ(model.getUserById("b")->subroomId(), "s-2");
    EXPECT_EQ(model.self(), model.getUserById("a"));
    // "b" moved to "s-2" as well, but it is not the self user, so only the arrival of "a" was
    // announced.
    EXPECT_EQ(selfSubroom.size(), 1);
    EXPECT_EQ(selfSubroom[0].at(0), "s-1");

    // The self user's subroom is followed.
    model.userUpdate(record("a", true, "s-3"), {});
    ASSERT_EQ(selfSubroom.size(), 2);
    EXPECT_EQ(selfSubroom[1].at(0), "s-3");
}

TEST_F(UserModelTest, DeparturesAndClears)
{
    model.userUpdate(record("a", true), {});
    model.userUpdate(record("b"), {});
    model.userUpdate(record("c"), {});
    // An id that is not in the model is passed over without a removal signal.
    model.userLeft("unknown");
    EXPECT_EQ(removed.size(), 0);
    model.userLeft("b");
    ASSERT_EQ(removed.size(), 1);
    // A single departure is announced as a list too, the same form that a clear uses for many.
    EXPECT_EQ(removed[0].at(0).toStringList(), QStringList { "b" });
    EXPECT_EQ(model.size(), 2);

    model.userLeft("a");
    EXPECT_EQ(model.self(), nullptr);
    // With the self user its subroom goes as well, which listeners see as a change to an empty id.
    EXPECT_EQ(selfSubroom.last().at(0), QString());

    model.userUpdate(record("d", true), {});
    // Drops the announcements of "a" and "d", so that what is left to count comes from the clear
    // alone.
    selfChanged.clear();
    model.clearUsers();
    EXPECT_EQ(model.size(), 0);
    // One signal carries all the ids in row order: "b" and "a" have left, which leaves "c" and
    // then "d".
    EXPECT_EQ(removed.last().at(0).toStringList(), (QStringList { "c", "d" }));
    ASSERT_EQ(selfChanged.size(), 1);
    EXPECT_EQ(selfChanged[0].at(0).value<User*>(), nullptr);
    model.clearUsers(); // empty: nothing removed
    // The three are the departures of "b" and "a" and the first clear.
    EXPECT_EQ(removed.size(), 3);
}

TEST_F(UserModelTest, ChangesAnnounceTheRowTheItemIsInNow)
{
    for (const char* id : { "a", "b", "c", "d" })
        model.userUpdate(record(id), {});
    // The row announced for a rename of |id|'s item; -1 for none or several.
    const auto announcedRow = [&](const QString& id, User* user = nullptr) {
        // The rename goes through the item and not through userUpdate, so the helper also works
        // for an item the model has dropped. Appending a character makes the name differ on each
        // call, which is needed because an unchanged record announces nothing.
        rowChanges.clear();
        // An item that has left can't be found by its id any more, so the caller passes it in.
        user = user ? user : model.getUserById(id);
        UserInfo info = user->userInfo();
        info.name += "!";
        user->setUserInfo(info);
        return rowChanges.size() == 1 ? rowChanges[0].at(0).toModelIndex().row() : -1;
    };
    EXPECT_EQ(announcedRow("c"), 2);
    model.userLeft("a");
    // With row 0 gone "c" moves up from 2 to 1. The rows are then b, c, d, so "e" is appended at
    // 3. An item that remembered its row from arrival would announce the wrong one.
    EXPECT_EQ(announcedRow("c"), 1);
    model.userUpdate(record("e"), {});
    EXPECT_EQ(announcedRow("e"), 3);
    EXPECT_EQ(announcedRow("b"), 0);

    // An item that left announces nothing, though it lives until the next turn.
    QPointer<User> gone = model.getUserById("d");
    model.userLeft("d");
    // The next call uses the object, so it must still exist: leaving only schedules the deletion.
    ASSERT_TRUE(gone);
    EXPECT_EQ(announcedRow("d", gone), -1);
    // The helper also returns -1 for several announcements, so the count has to show that there
    // were none.
    EXPECT_EQ(rowChanges.size(), 0);

    // After a clear the rows start again at 0, whatever was held before.
    model.clearUsers();
    model.userUpdate(record("f"), {});
    EXPECT_EQ(announcedRow("f"), 0);
    // No event loop runs in this test, so the scheduled deletions have to be delivered by hand. Qt
    // hands them out here because their event type is named explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());
}

TEST_F(UserModelTest, DowngradeWaitsForTheSelfUser)
{
    // Nobody is the self user yet, so the model has to remember the downgrade. The arrival of "b",
    // an ordinary participant, neither receives it nor uses it up.
    model.selfUserDowngraded();
    model.userUpdate(record("b"), {});
    EXPECT_FALSE(model.getUserById("b")->downgradedToSpectator());
    model.userUpdate(record("a", true), {});
    EXPECT_TRUE(model.self()->downgradedToSpectator());
    model.userUpdate(record("e", true), {}); // a second self user replaces the first
    EXPECT_EQ(model.self()->id(), "e");
    // The remembered downgrade was spent on "a", so the successor starts without it.
    EXPECT_FALSE(model.self()->downgradedToSpectator());
    EXPECT_EQ(LogCapture::instance().count("received self user while having another self user"), 1u);
    // With a self user present the downgrade applies at once.
    model.selfUserDowngraded();
    EXPECT_TRUE(model.self()->downgradedToSpectator());
}

TEST_F(UserModelTest, AReplacedSelfUserIsCutOffAndItsLeavingKeepsTheNewOne)
{
    model.userUpdate(record("a", true, "s-1"));
    model.userUpdate(record("e", true, "s-2"));
    ASSERT_EQ(model.self()->id(), "e");
    // The replaced self user is still found by its id, because being replaced is not a departure.
    QPointer<User> old = model.getUserById("a");
    ASSERT_TRUE(old);
    // Both replaced and new self user have been announced by now; clearing leaves only what "a"
    // causes from here on.
    selfChanged.clear();
    selfSubroom.clear();

    // Still a row, but nothing of it reaches the model any more.
    rowChanges.clear();
    model.userUpdate(record("a", true, "s-9"));
    // The record still reaches the item, which takes the new subroom. What has ended is the way
    // back: no row notice, and no change of the self subroom although the item is still marked as
    // self.
    EXPECT_EQ(old->subroomId(), "s-9");
    EXPECT_EQ(rowChanges.size(), 0);
    EXPECT_EQ(selfSubroom.size(), 0);
    old->setAudioAllowed(true);
    old->setHandState(UserHandState::Raised);
    EXPECT_EQ(permissions.size(), 0);
    EXPECT_EQ(handRequests.size(), 0);

    // Its leaving is no departure of the current self user.
    model.userLeft("a");
    // Departures of a self user must be told apart by the item held, not by the self flag of the
    // leaving one. Otherwise the model would drop "e" when "a" goes.
    ASSERT_NE(model.self(), nullptr);
    EXPECT_EQ(model.self()->id(), "e");
    EXPECT_EQ(selfChanged.size(), 0);
    EXPECT_EQ(selfSubroom.size(), 0);
    model.userLeft("e");
    EXPECT_EQ(model.self(), nullptr);
    ASSERT_EQ(selfChanged.size(), 1);
    EXPECT_EQ(selfChanged[0].at(0).value<User*>(), nullptr);
}

TEST_F(UserModelTest, RolesAnswerTheItemOrItsId)
{
    model.userUpdate(record("a"));
    const QModelIndex row = model.index(0);
    // The role is given by its number, so renumbering it fails here even where code using the enum
    // name would still compile.
    EXPECT_EQ(model.data(row, 1256).toString(), "a");
    EXPECT_EQ(model.data(row, Qt::DisplayRole).value<User*>(), model.getUserById("a"));
    EXPECT_EQ(model.data(row, Qt::UserRole).value<User*>(), model.getUserById("a"));
    // An invalid index names no row, so the answer is an invalid variant and no item is touched.
    EXPECT_FALSE(model.data(QModelIndex()).isValid());
    // QML delegates reach the item under this role name, so changing it breaks them without a
    // compile error.
    EXPECT_EQ(model.roleNames().value(Qt::DisplayRole), "user");
    EXPECT_EQ(model.getUserById("nobody"), nullptr);
}

TEST_F(UserModelTest, SameSubroomFollowsTheSelfUser)
{
    model.userUpdate(record("in-a", false, "A"));
    model.userUpdate(record("in-b", false, "B"));
    model.userUpdate(record("none"));
    // Without a self user the empty subroom is the one compared with.
    EXPECT_EQ(inSameSubroom(model), QStringList { "none" });

    // The comparison now uses "A": "none" drops out because its empty subroom no longer matches.
    // The self user counts itself in.
    model.userUpdate(record("me", true, "A"));
    EXPECT_EQ(inSameSubroom(model), (QStringList { "in-a", "me" }));

    // The self user moves: its row is announced, everybody is re-evaluated, then the model tells.
    QStringList order;
    QObject::connect(&model, &QAbstractItemModel::dataChanged, &model, [&] { order.append("row"); });
    // The ids are collected inside the handler, so the check covers the state listeners see during
    // the signal and not just the one after it. If the items were re-evaluated later, this would
    // still read "in-a,me".
    QObject::connect(&model, &UserModel::selfSubroomIdChanged, &model, [&](const QString& id) {
        order.append("subroom " + id);
        order.append(inSameSubroom(model).join(','));
    });
    model.userUpdate(record("me", true, "B"));
    EXPECT_EQ(order, (QStringList { "row", "subroom B", "in-b,me" }));

    // Another participant moves in.
    model.userUpdate(record("none", false, "B"));
    // "none" stands before "me" because the helper goes by rows, and it arrived third.
    EXPECT_EQ(inSameSubroom(model), (QStringList { "in-b", "none", "me" }));
}

TEST_F(UserModelTest, RowsAreAnnouncedForTheFieldsViewsSortBy)
{
    model.userUpdate(record("a"));
    model.userUpdate(record("b"));
    // Each case changes one field and says whether the row is announced for it. Views that sort by
    // a field rely on that notice to place the row again.
    struct Case {
        const char* name;
        std::function<void(UserInfo&)> change;
        bool announced;
    };
    const Case cases[] = {
        { "vip", [](UserInfo& i) { i.vip = true; }, true },
        { "admin", [](UserInfo& i) { i.admin = true; }, true },
        { "name", [](UserInfo& i) { i.name = "Other"; }, true },
        { "city", [](UserInfo& i) { i.city = "Bern"; }, true },
        { "hand state", [](UserInfo& i) { i.handState = UserHandState::Raised; }, true },
        { "state", [](UserInfo& i) { i.state = UserState::OnBreak; }, true },
        { "hand state time", [](UserInfo& i) { i.handStateChangeTime = 77; }, true },
        { "subroom", [](UserInfo& i) { i.subroomId = "S"; }, true },
        { "spectator", [](UserInfo& i) { i.audio = true; }, true },
        { "stage appearance", [](UserInfo& i) { i.stageAppearanceTime = 99; }, true },
        { "waiting room alone", [](UserInfo& i) { i.inWaitingRoom = true; }, false },
        { "promote alone", [](UserInfo& i) { i.promote = true; }, false },
        { "initials alone", [](UserInfo& i) { i.initials = "XY"; }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from the item's present record keeps the edits of earlier cases, so each update
        // differs in one field only. In the "name" case, for example, vip and admin are already
        // true and don't announce again.
        UserInfo info = model.getUserById("b")->userInfo();
        c.change(info);
        rowChanges.clear();
        model.userUpdate(info);
        if (!c.announced) {
            EXPECT_EQ(rowChanges.size(), 0);
            continue;
        }
        // A change may be announced more than once, so only a lower bound is asked for. It has to
        // be an assertion, as the loop below would pass over an empty list without checking
        // anything.
        ASSERT_GE(rowChanges.size(), 1);
        for (const auto& change : rowChanges) {
            // First and last index are both row 1, so the notice covers "b" alone and leaves "a"
            // out.
            EXPECT_EQ(change.at(0).toModelIndex().row(), 1);
            EXPECT_EQ(change.at(1).toModelIndex().row(), 1);
            // An empty role list means to Qt that all roles may have changed.
            EXPECT_TRUE(change.at(2).value<QList<int>>().isEmpty());
        }
    }
    // An equal record announces nothing.
    rowChanges.clear();
    model.userUpdate(model.getUserById("b")->userInfo());
    EXPECT_EQ(rowChanges.size(), 0);
}

// Where the model's own reactions fall among an item's signals: after the
// item's handlers of its own signals (the interpreter flag, the mute, the self
// user's lowered hand), before every listener that came later.
TEST_F(UserModelTest, TheModelReactsAfterTheItemsOwnHandlersAndBeforeLaterListeners)
{
    struct Case {
        const char* name;
        bool self;
        std::function<void(User*)> act;
        QStringList expected;
    };
    // Turns an edit into an action for the table: it copies the item's record, edits the copy and
    // feeds it to the model. The inner function captures the edit and the streams by value,
    // because it runs long after the arguments here are gone.
    const auto change = [this](std::function<void(UserInfo&)> edit, QList<MediaStreamInfo> streams = {}) {
        return [this, edit, streams](User* user) {
            UserInfo info = user->userInfo();
            edit(info);
            model.userUpdate(info, streams);
        };
    };
    const Case cases[] = {
        { "every sorted field", false, change([](UserInfo& i) {
             // The order of these assignments has no effect on the signals. The hand state is set
             // before audio here, yet its signal comes last in the expected list.
             i.vip = i.admin = true;
             i.name = "Other";
             // This city sets the interpreter flag through the item's own handler, which is why
             // interpreterChanged comes before the model's row notice and cityChanged after it.
             i.city = "INTERPRETER";
             // There is no self user in this case, so the empty subroom is compared with. Moving
             // to "S" takes the item out of it, and inSameSubroomChanged falls between the row
             // notice and subroomIdChanged.
             i.subroomId = "S";
             i.state = UserState::OnBreak;
             i.stageAppearanceTime = 5;
             i.handStateChangeTime = 6;
             i.handState = UserHandState::Raised;
             i.audio = true;
         }),
            { "model.row", "user.vipChanged", "model.row", "user.adminChanged", "user.audioAllowedChanged", "model.row",
                "user.spectatorChanged", "model.row", "user.nameChanged", "user.interpreterChanged", "model.row",
                "user.cityChanged", "model.row", "user.inSameSubroomChanged", "user.subroomIdChanged(S)", "model.row",
                "user.stateChanged", "model.row", "user.stageAppearanceTimeChanged", "model.row",
                "user.handStateChangeTimeChanged", "model.row", "user.handStateChanged(Raised,false,true,false)" } },
        { "audio arrives", false, change([](UserInfo&) {}, { audioStream("a1") }),
            { "user.mutedChanged(false)", "user.audioMediaChanged(set)" } },
        { "requests", false,
            [](User* user) {
                // Both calls only ask for a change. The model passes each on with the
                // participant's id in front before the recorder hears the item's own signal.
                user->setChatAllowed(true);
                user->setHandState(UserHandState::Raised);
            },
            { "model.modifyUserPermissionFlag(u,,true)", "user.permissionChangeDesired(,true)",
                "model.requestHandStateChange(u,Raised)", "user.requestHandStateChange(Raised)" } },
        { "self state fails", true, change([](UserInfo& i) { i.state = UserState::TimedOut; }),
            { "model.requestHandStateChange(u,Lowered)", "user.requestHandStateChange(Lowered)", "model.row",
                "user.stateChanged" } },
        { "self moves", true, change([](UserInfo& i) { i.subroomId = "S"; }),
            { "model.row", "model.selfSubroomIdChanged(S)", "user.subroomIdChanged(S)" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model.clearUsers();
        UserInfo info = record("u", c.self);
        // The self user starts with a raised hand so that the failing state has one to lower. The
        // others start with it hidden, so that raising it is a real request.
        info.handState = c.self ? UserHandState::Raised : UserHandState::Hidden;
        // The item has to be in the model before the recorder is attached. Qt calls slots in the
        // order they were connected, so the model's reactions come first and the recorder stands
        // for a later listener. It also keeps the arrival itself out of the record.
        model.userUpdate(info);
        User* user = model.getUserById("u");
        SignalRecorder recorder;
        recorder.watch(user, "user.");
        recorder.watch(&model, "model.");
        c.act(user);
        // The model's row notice, once for each of the signal's two forms.
        QStringList seen = recorder.take();
        seen.removeAll("model.dataChanged(,)");
        seen.replaceInStrings("model.dataChanged(,,)", "model.row");
        EXPECT_EQ(seen, c.expected);
    }
}

// Changed in another thread, an item is announced later in the model's own
// thread, as a queued signal would be, and in the order of the changes.
TEST_F(UserModelTest, AnItemChangedInAnotherThreadIsAnnouncedInTheModelsThread)
{
    model.userUpdate(record("a"));
    model.userUpdate(record("b"));
    User* b = model.getUserById("b");
    QStringList order;
    QObject::connect(&model, &QAbstractItemModel::dataChanged, &model, [&](const QModelIndex& at) {
        EXPECT_EQ(QThread::currentThread(), model.thread());
        order.append(model.data(at, UserModel::IdRole).toString());
    });
    QObject::connect(&model, &UserModel::modifyUserPermissionFlag, &model, [&](const QString& id) {
        EXPECT_EQ(QThread::currentThread(), model.thread());
        order.append("permission " + id);
    });
    UserInfo renamed = b->userInfo();
    renamed.name = "Renamed";
    renamed.subroomId = "S";
    // Joining at once means that the two threads never use the item at the same time. What the
    // thread leaves behind are events waiting for the model's thread.
    std::thread([&] {
        b->setUserInfo(renamed);
        b->setChatAllowed(true);
    }).join();
    EXPECT_TRUE(order.isEmpty());
    // Comparing subrooms is the model's work and waits with the announcements, so the flag still
    // shows the old answer although the item is already in "S".
    EXPECT_TRUE(b->inSameSubroom());
    QCoreApplication::sendPostedEvents();
    // The two row notices are for the name and the subroom, followed by the permission request
    // made last.
    EXPECT_EQ(order, (QStringList { "b", "b", "permission b" }));
    EXPECT_FALSE(b->inSameSubroom());
}

TEST_F(UserModelTest, ClearingTellsRemovalsThenSizeThenSelf)
{
    QStringList order;
    QObject::connect(
        &model, &UserModel::usersRemoved, &model, [&](const QStringList& ids) { order.append(ids.join(',')); });
    QObject::connect(&model, &ItemModelBase::sizeChanged, &model, [&] { order.append("size"); });
    QObject::connect(
        &model, &UserModel::selfChanged, &model, [&](User* user) { order.append(user ? user->id() : "null"); });
    // Clearing an empty model still announces the size, but neither a removal nor a self user.
    model.clearUsers();
    EXPECT_EQ(order, QStringList { "size" });

    model.userUpdate(record("c"));
    model.userUpdate(record("me", true));
    model.userUpdate(record("a"));
    QPointer<User> kept = model.getUserById("c");
    order.clear();
    model.clearUsers();
    // All rows go in one removal. By the time the self user is reported as null, listeners have
    // already heard of the removed ids and the new size.
    EXPECT_EQ(order, (QStringList { "c,me,a", "size", "null" }));
    EXPECT_EQ(LogCapture::instance().count("clear users"), 3u);
    // Deleted later: views holding an item still see it until the event loop runs.
    ASSERT_TRUE(kept);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(kept.isNull());
}

TEST_F(UserModelTest, RequestsOfHeldItemsAreSentAndOthersLogged)
{
    model.userUpdate(record("a"));
    UserInfo clone = record("clone");
    clone.clone = true;
    model.userUpdate(clone);
    User* a = model.getUserById("a");
    a->setAudioAllowed(true);
    ASSERT_EQ(permissions.size(), 1);
    EXPECT_EQ(permissions[0].at(0).toString(), "a");
    EXPECT_EQ(permissions[0].at(1).value<UserPermissionType>(), UserPermissionType::Audio);
    EXPECT_TRUE(permissions[0].at(2).toBool());
    // The request of a clone takes the clone signal alone, so the count of ordinary permission
    // requests stays at 1.
    model.getUserById("clone")->setVip(true);
    ASSERT_EQ(clonePermissions.size(), 1);
    EXPECT_EQ(clonePermissions[0].at(1).value<UserPermissionType>(), UserPermissionType::Vip);
    EXPECT_EQ(permissions.size(), 1);
    a->setHandState(UserHandState::Raised);
    ASSERT_EQ(handRequests.size(), 1);
    EXPECT_EQ(handRequests[0].at(0).toString(), "a");
    EXPECT_EQ(handRequests[0].at(1).value<UserHandState::State>(), UserHandState::Raised);

    // Gone from the model but not deleted yet: its requests stop here.
    model.userUpdate(record("b"));
    QPointer<User> b = model.getUserById("b");
    model.userLeft("b");
    ASSERT_TRUE(b);
    // From here only the two refused requests are in the log, which lets the checks below go by
    // position.
    LogCapture::instance().clear();
    b->setChatAllowed(true);
    b->setHandState(UserHandState::Raised);
    // Both counts are still those of "a" from above: nothing was sent for "b".
    EXPECT_EQ(permissions.size(), 1);
    EXPECT_EQ(handRequests.size(), 1);
    const auto lines = LogCapture::instance().withMessage("user object is no longer valid");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].level, flog::WARN);
    EXPECT_EQ(lines[0].field("permType"), "Chat");
    EXPECT_EQ(lines[0].field("permValue"), "yes");
    EXPECT_EQ(lines[1].field("handState"), "Raised");
    // Searching backwards from position 0 can only match at the very start, so this tests the
    // prefix and leaves the rest of the record's text open.
    EXPECT_EQ(lines[1].field("user").rfind("User[UserInfo{id=b", 0), 0u);

    // A direct call names a missing item.
    model.onRequestHandStateChange(nullptr, UserHandState::Lowered);
    EXPECT_EQ(
        LogCapture::instance().withMessage("user object is no longer valid").back().field("user"), "User[nullptr]");
}

TEST_F(UserModelTest, TheSelfUserLeavingLowersItsHandWithoutSendingIt)
{
    UserInfo me = record("me", true);
    me.handState = UserHandState::Raised;
    model.userUpdate(me);
    model.selfUserDowngraded();
    QPointer<User> self = model.self();
    ASSERT_TRUE(self && self->downgradedToSpectator());
    // Leaving takes back the downgrade and lowers the hand while the object still exists. The
    // lowering makes a request as usual, but the model no longer holds the item.
    model.userLeft("me");
    EXPECT_EQ(model.self(), nullptr);
    EXPECT_FALSE(self->downgradedToSpectator());
    EXPECT_EQ(handRequests.size(), 0);
    // The one line is that refused request, which shows that the hand was lowered and not merely
    // left alone.
    EXPECT_EQ(LogCapture::instance().count("user object is no longer valid"), 1u);
}

TEST_F(UserModelTest, AnUnansweredHandRequestTimesOut)
{
    // The time-out is a static setting shared by all items, so the old value is kept and put back
    // at the end for the tests that follow.
    const auto timeout = User::handStateRequestTimeout();
    EXPECT_EQ(timeout, std::chrono::seconds(10));
    User::setHandStateRequestTimeout(std::chrono::milliseconds(50));
    model.userUpdate(record("me", true));
    User* me = model.self();
    me->setHandState(UserHandState::Raised);
    me->setHandState(UserHandState::Lowered); // ignored while the first is on its way
    ASSERT_EQ(handRequests.size(), 1);
    // Waiting this way runs the event loop, without which the timer could not fire.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !me->handStateRequestPending(); }, 5000));
    EXPECT_TRUE(LogCapture::instance().contains(flog::WARN, "hand state request got no answer"));
    me->setHandState(UserHandState::Raised);
    ASSERT_EQ(handRequests.size(), 2);
    // Asking does not change the item's own state: after two requests to raise it the hand is
    // still hidden. Only a record moves it.
    EXPECT_EQ(me->handState(), UserHandState::Hidden);

    // An answering record ends the request before the time-out.
    UserInfo raised = me->userInfo();
    raised.handState = UserHandState::Raised;
    model.userUpdate(raised);
    EXPECT_FALSE(me->handStateRequestPending());
    User::setHandStateRequestTimeout(timeout);
}

TEST_F(UserModelTest, TalkingByIdAndUnknownIds)
{
    model.userUpdate(record("a"));
    model.setUserTalking("a", true);
    EXPECT_TRUE(model.getUserById("a")->talking());
    // An unknown id is logged with the value it came with.
    model.setUserTalking("x", true);
    const auto lines = LogCapture::instance().withMessage("user not found in user model");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].field("isTalking"), "yes");
    EXPECT_EQ(lines[0].field("id"), "x");
}

TEST_F(UserModelTest, AudioWarningsOfOtherParticipantsReachTheModel)
{
    // Connected before the first record, so that a warning sent while the streams are set up would
    // be counted too.
    QSignalSpy warnings(&model, &UserModel::jitterBufferDepthWarning);
    model.userUpdate(record("me", true), { audioStream("mine") });
    model.userUpdate(record("a"), { audioStream("a1") });
    User* me = model.self();
    User* a = model.getUserById("a");
    ASSERT_TRUE(me->audioMedia() && a->audioMedia());
    // The signals are emitted by hand, so no audio has to run. The value 11 comes from the self
    // user's medium and must not arrive, which leaves 12 as the only one.
    emit me->audioMedia()->jitterBufferDepthWarning(11);
    emit a->audioMedia()->jitterBufferDepthWarning(12);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_EQ(warnings[0].at(0).toInt(), 12);

    // A newer audio stream replaces the medium: its warnings are carried on too.
    UserMedia* first = a->audioMedia();
    model.userUpdate(record("a"), { audioStream("a1"), audioStream("a2", 5) });
    // The old pointer is only compared and never used, since the medium behind it may be gone.
    // Without a new medium the next check would just repeat the one above.
    ASSERT_NE(a->audioMedia(), first);
    emit a->audioMedia()->jitterBufferDepthWarning(13);
    ASSERT_EQ(warnings.size(), 2);
    EXPECT_EQ(warnings[1].at(0).toInt(), 13);
}

TEST(UserModelShutdownTest, UpdatesAfterTheShutdownRequestAreIgnored)
{
    // Declared before the model, so the handler and the registry it hands out outlive it.
    ShutdownHandler shutdown;
    UserModel model(nullptr, shutdown.registry());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.userUpdate(record("a"));
    model.userUpdate(record("b"));
    shutdown.shutdown();
    model.userUpdate(record("c"));
    UserInfo renamed = record("a");
    renamed.name = "Renamed";
    model.userUpdate(renamed);
    // Neither kind of update got through: "c" was not added and "a" kept its name.
    EXPECT_EQ(model.size(), 2);
    EXPECT_EQ(model.getUserById("a")->name(), "Name of a");
    // Departures still apply.
    model.userLeft("b");
    EXPECT_EQ(model.size(), 1);
}

// Items live until the model's children go, after the model's own parts:
// what they do from then on reaches nothing, held or waiting to be deleted.
TEST(UserModelLifetimeTest, ItemsChangedWhileTheModelGoesReachNothing)
{
    // Created on the heap so that the test decides when the model goes and can look at the items
    // afterwards.
    auto* model = new UserModel;
    model->userUpdate(record("a"));
    model->userUpdate(record("b"));
    QPointer<User> a = model->getUserById("a");
    QPointer<User> b = model->getUserById("b");
    model->userLeft("b");
    int changed = 0;
    // QObject emits destroyed before it deletes its children. At that moment the UserModel part
    // has already been destroyed, while both items still exist and can be changed.
    QObject::connect(model, &QObject::destroyed, [&] {
        for (User* user : { a.data(), b.data() }) {
            UserInfo info = user->userInfo();
            info.name = "Late";
            info.subroomId = "S";
            user->setUserInfo(info);
            user->setChatAllowed(true);
            user->setHandState(UserHandState::Raised);
            ++changed;
        }
    });
    delete model;
    // Shows that the handler ran for the held item and for the one that had left; without it the
    // test would pass even if nothing had been changed.
    EXPECT_EQ(changed, 2);
    // Both went together with the model, with no event loop needed, even "b", whose scheduled
    // deletion had not been delivered.
    EXPECT_TRUE(a.isNull());
    EXPECT_TRUE(b.isNull());
}

TEST(UserPermissionTypeTest, LogForm)
{
    const std::pair<UserPermissionType, const char*> table[] = {
        { UserPermissionType::Vip, "Vip" },
        { UserPermissionType::Screenshare, "Screenshare" },
        { UserPermissionType::Audio, "Audio" },
        { UserPermissionType::Video, "Video" },
        { UserPermissionType::Chat, "Chat" },
        { UserPermissionType::Join, "Join" },
        { UserPermissionType::FileUpload, "FileUpload" },
        { static_cast<UserPermissionType>(7), "unknown UserPermissionType" },
        { static_cast<UserPermissionType>(-1), "unknown UserPermissionType" },
    };
    for (const auto& [type, text] : table) {
        // A new stream for each value, so the text of the one before is not part of the
        // comparison.
        std::ostringstream os;
        os << type;
        EXPECT_EQ(os.str(), text);
    }
}

} // namespace
