// Stage capture: the counts of participants who record or live-stream, the
// start and stop announcements in their order, filter and source changes.
#include "log_capture.h"
#include "participant_lists.h"
#include "room/stage_capture_proxy_model.h"
#include "room/user_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <gtest/gtest.h>
#include <memory>

using lists::person;

namespace {

using Capture = UserStageCaptureState;

// The two captures the proxy counts, so that each test runs for both.
struct Kind {
    // Does double duty: take() matches it as a prefix of the signal names, and gtest shows it as
    // the name of the test instance, so it may hold only letters, digits and underscores.
    const char* name;
    // A pointer to the UserInfo field, so that set() writes the state of the capture under test
    // and leaves the other one as it is.
    UserStageCaptureState::State UserInfo::*state;
    int (StageCaptureProxyModel::*count)() const;
    const char* started;
    const char* stopped;
};

const Kind kKinds[] = {
    { "recording", &UserInfo::localRecordingState, &StageCaptureProxyModel::recordingUsersCount, "recordingStarted",
        "recordingStopped" },
    { "streaming", &UserInfo::liveStreamingState, &StageCaptureProxyModel::streamingUsersCount, "streamingStarted",
        "streamingStopped" },
};

// A test drives the model through set(), the proxy turns the change into signals, these are logged
// in order, and take() hands the log over for comparison.
class StageCaptureProxyModelTest : public ::testing::TestWithParam<Kind> {
protected:
    StageCaptureProxyModelTest()
    {
        // Entries left by an earlier test would spoil the check for exactly one refusal message.
        LogCapture::instance().clear();
        // Attached before the signals are connected, so nothing this emits gets into the log.
        proxy.setSourceModel(&model);
        // Every announcement by name, with the participant's id where it has one.
        const auto record = [this](const char* name) { return [this, name] { order << name; }; };
        // The id is read while the signal is being emitted, so the User must still exist at that
        // moment, also when the participant leaves.
        const auto recordUser = [this](const char* name) {
            return [this, name](User* user) { order << QString(name) + ":" + user->id(); };
        };
        using P = StageCaptureProxyModel;
        connect(&proxy, &P::recordingUsersCountChanged, record("recordingUsersCountChanged"));
        connect(&proxy, &P::streamingUsersCountChanged, record("streamingUsersCountChanged"));
        connect(&proxy, &P::hasActiveCaptureChanged, record("hasActiveCaptureChanged"));
        connect(&proxy, &P::recordingStarted, record("recordingStarted"));
        connect(&proxy, &P::recordingStopped, record("recordingStopped"));
        connect(&proxy, &P::streamingStarted, record("streamingStarted"));
        connect(&proxy, &P::streamingStopped, record("streamingStopped"));
        connect(&proxy, &P::recordingStartedByUser, recordUser("recordingStartedByUser"));
        connect(&proxy, &P::recordingStoppedByUser, recordUser("recordingStoppedByUser"));
        connect(&proxy, &P::streamingStartedByUser, recordUser("streamingStartedByUser"));
        connect(&proxy, &P::streamingStoppedByUser, recordUser("streamingStoppedByUser"));
    }
    ~StageCaptureProxyModelTest() override { lists::flushDeletes(); }

    static void connect(StageCaptureProxyModel* p, auto signal, auto slot) { QObject::connect(p, signal, slot); }

    // Adds the participant if the id is unknown, otherwise changes the present info. An empty
    // subroom keeps the one set before: "b" put into "s2" stays there through later calls without
    // a subroom.
    void set(const QString& id, UserStageCaptureState::State state, const QString& subroom = {})
    {
        UserInfo info = model.getUserById(id) ? model.getUserById(id)->userInfo() : person(id, id);
        info.*GetParam().state = state;
        if (!subroom.isEmpty())
            info.subroomId = subroom;
        model.userUpdate(info, {});
    }
    // The outer parentheses are required, since a call binds tighter than the member pointer
    // operator.
    int count() const { return (proxy.*GetParam().count)(); }
    // The announcements of this kind, with the counts' own notices named generically.
    QStringList take()
    {
        QStringList list;
        const QString kind = GetParam().name;
        // The exchange empties the log, so each call returns only what came since the last one.
        // With the kind "recording", "recordingStartedByUser:a" becomes "StartedByUser:a"; entries
        // of the other kind are dropped, and the notice without a kind prefix keeps its full name.
        for (const QString& entry : std::exchange(order, {})) {
            if (entry.startsWith(kind))
                list << entry.mid(kind.size());
            else if (entry == "hasActiveCaptureChanged")
                list << entry;
        }
        return list;
    }

    UserModel model;
    StageCaptureProxyModel proxy;
    // Declared after the proxy it is built on. It checks the proxy's model behaviour through every
    // test, and a violation aborts the run.
    QAbstractItemModelTester tester { &proxy, QAbstractItemModelTester::FailureReportingMode::Fatal };
    QStringList order;
};

} // namespace

TEST_P(StageCaptureProxyModelTest, OneParticipantStartsPausesAndStops)
{
    set("a", Capture::Inactive);
    EXPECT_EQ(take(), QStringList());

    set("a", Capture::Active);
    EXPECT_EQ(take(), QStringList({ "Started", "StartedByUser:a", "UsersCountChanged", "hasActiveCaptureChanged" }));
    EXPECT_EQ(count(), 1);
    EXPECT_TRUE(proxy.hasActiveCapture());

    set("a", Capture::Paused);
    // Pausing counts as stopping, so the later change from paused to inactive announces nothing.
    EXPECT_EQ(take(), QStringList({ "Stopped", "StoppedByUser:a", "UsersCountChanged", "hasActiveCaptureChanged" }));
    EXPECT_EQ(count(), 0);
    EXPECT_FALSE(proxy.hasActiveCapture());

    set("a", Capture::Inactive);
    EXPECT_EQ(take(), QStringList());
    EXPECT_EQ(count(), 0);
}

TEST_P(StageCaptureProxyModelTest, TwoParticipantsAndOneLeaves)
{
    set("a", Capture::Active);
    set("b", Capture::Active);
    take();
    EXPECT_EQ(count(), 2);

    model.userLeft("a");
    // The count goes from 2 to 1: the participant's own stop is announced, but the general
    // "Stopped" waits until the last capture ends.
    EXPECT_EQ(take(), QStringList({ "StoppedByUser:a", "UsersCountChanged" }));
    EXPECT_TRUE(proxy.hasActiveCapture());

    set("b", Capture::Paused);
    EXPECT_EQ(take(), QStringList({ "Stopped", "StoppedByUser:b", "UsersCountChanged", "hasActiveCaptureChanged" }));
    EXPECT_FALSE(proxy.hasActiveCapture());
}

TEST_P(StageCaptureProxyModelTest, OnlyListedParticipantsCount)
{
    set("a", Capture::Active, "s1");
    set("b", Capture::Active, "s2");
    take();
    proxy.setFilterSubroomId("s1");
    EXPECT_EQ(take(), QStringList({ "StoppedByUser:b", "UsersCountChanged" }));
    EXPECT_EQ(count(), 1);

    // Not listed: its capture is not counted, and its changes are not followed.
    set("b", Capture::Inactive);
    set("b", Capture::Active);
    EXPECT_EQ(take(), QStringList());
    proxy.setFilterSubroomId(QString());
    // "a" is still counted, so the return of "b" takes the count from 1 to 2 and gives no general
    // "Started".
    EXPECT_EQ(take(), QStringList({ "StartedByUser:b", "UsersCountChanged" }));
    EXPECT_EQ(count(), 2);
}

TEST_P(StageCaptureProxyModelTest, SourcesReplacedRefusedAndGone)
{
    set("a", Capture::Active);
    take();

    // Another kind of model is refused: the source and the counts stay.
    QStandardItemModel other;
    proxy.setSourceModel(&other);
    EXPECT_EQ(proxy.sourceModel(), &model);
    EXPECT_EQ(count(), 1);
    const auto errors = LogCapture::instance().withMessage("StageCaptureProxyModel only accepts UserModel as source");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors.front().level, flog::ERRO);
    EXPECT_FALSE(errors.front().field("obj").empty());

    // A new participant model: the counts start again from its rows.
    {
        UserModel second;
        UserInfo info = person("z", "z");
        info.*GetParam().state = Capture::Active;
        second.userUpdate(info, {});
        proxy.setSourceModel(&second);
        // The switch first drops the count from 1 to 0 without any stop announcement for "a", then
        // "z" is announced like a fresh start, from 0 to 1. That is why both count notices appear
        // twice.
        EXPECT_EQ(take(),
            QStringList({ "UsersCountChanged", "hasActiveCaptureChanged", "Started", "StartedByUser:z",
                "UsersCountChanged", "hasActiveCaptureChanged" }));
        EXPECT_EQ(count(), 1);

        // The old model's participants are no longer followed.
        set("a", Capture::Paused);
        EXPECT_EQ(take(), QStringList());
    }
    // The source is gone: nothing is counted any more.
    EXPECT_EQ(count(), 0);
    // The second model was destroyed at the end of the block while still being the source, and the
    // proxy must fall back to an empty state by itself.
    EXPECT_FALSE(proxy.hasActiveCapture());
    EXPECT_EQ(proxy.rowCount(), 0);
    lists::flushDeletes();
}

INSTANTIATE_TEST_SUITE_P(BothCaptures, StageCaptureProxyModelTest, ::testing::ValuesIn(kKinds),
    [](const ::testing::TestParamInfo<Kind>& info) { return std::string(info.param.name); });
