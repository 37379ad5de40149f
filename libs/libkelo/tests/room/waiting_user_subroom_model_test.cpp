// The waiting room grouped by subroom: rows made from the waiting
// participants, users moving between groups, groups emptied, the self user's
// group, and filters that are reset, replaced or go away.
#include "backend/subroom.h"
#include "log_capture.h"
#include "participant_lists.h"
#include "room/subroom_proxy_model.h"
#include "room/user_proxy_model.h"
#include "room/waiting_user_subroom_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using lists::person;

namespace {

const QString kLobby = "00000000-0000-0000-0000-000000000000";

class WaitingUserSubroomModelTest : public lists::ParticipantsTest {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(lists::useEnglishCatalogue()); }

    WaitingUserSubroomModelTest()
    {
        waiting.setFilterFlagsUserPresence(UserProxyModel::FilterFlagsUserPresenceInWaitingRoom);
        waiting.setSortType(UserSortProxyModel::SortStageAppearanceTime);
        waiting.setSourceModel(&source);
        groups.setSourceModel(&model);
    }
    ~WaitingUserSubroomModelTest() override { lists::flushDeletes(); }

    // A waiting participant who appeared at |seconds|.
    static UserInfo waiter(const QString& id, const QString& subroom, qint64 seconds, bool self = false)
    {
        return person(id, id, [&](UserInfo& u) {
            u.inWaitingRoom = true, u.subroomId = subroom, u.stageAppearanceTime = seconds * 1000, u.self = self;
        });
    }
    User* wait(const QString& id, const QString& subroom, qint64 seconds, bool self = false)
    {
        return add(waiter(id, subroom, seconds, self));
    }

    QStringList waitingFor(const QString& subroom) const
    {
        const QVariant value = model.getUsersForSubroomId(subroom);
        QStringList ids;
        for (const User* user : value.value<QList<User*>>())
            ids << user->id();
        return ids;
    }

    // "id:sort" per row in subroom order.
    QStringList rows() const
    {
        QStringList list;
        for (int row = 0; row < groups.rowCount(); ++row) {
            const auto* subroom = groups.index(row, 0).data().value<Subroom*>();
            list << subroom->id() + ":" + QString::number(subroom->sort());
        }
        return list;
    }

    UserProxyModel waiting;
    WaitingUserSubroomModel model;
    SubroomProxyModel groups;
    QAbstractItemModelTester modelTester { &model, QAbstractItemModelTester::FailureReportingMode::Fatal };
    QAbstractItemModelTester groupsTester { &groups, QAbstractItemModelTester::FailureReportingMode::Fatal };
};

} // namespace

TEST_F(WaitingUserSubroomModelTest, GroupsFollowTheWaitingUsers)
{
    wait("u1", "s1", 300);
    wait("u2", "s1", 100);
    model.setUserProxyModel(&waiting);
    QSignalSpy usersChanged(&model, &WaitingUserSubroomModel::usersChanged);

    // One row for both; its sort comes from the first listed (earliest on stage).
    EXPECT_EQ(rows(), QStringList({ "s1:100" }));
    EXPECT_EQ(waitingFor("s1"), QStringList({ "u2", "u1" }));
    EXPECT_EQ(model.getUsersForSubroomId("s1").value<QList<User*>>().size(), 2);

    User* u3 = wait("u3", "s2", 50);
    EXPECT_EQ(rows(), QStringList({ "s2:50", "s1:100" }));
    EXPECT_EQ(usersChanged.size(), 1);

    // The first one is admitted: the row takes the next one's time.
    update(users.at(1).get(), [](UserInfo& u) { u.inWaitingRoom = false; });
    EXPECT_EQ(rows(), QStringList({ "s2:50", "s1:300" }));
    EXPECT_EQ(waitingFor("s1"), QStringList({ "u1" }));

    // Moving to another subroom: the emptied group goes, the user is listed there.
    update(u3, [](UserInfo& u) { u.subroomId = "s1"; });
    EXPECT_EQ(rows(), QStringList({ "s1:300" }));
    EXPECT_EQ(waitingFor("s1"), QStringList({ "u1", "u3" }));
    EXPECT_FALSE(model.getUsersForSubroomId("s2").isValid());
    EXPECT_EQ(model.getUsersForSubroomId("s2").value<QList<User*>>().size(), 0);

    // A user who is first in the new subroom makes its row.
    update(u3, [](UserInfo& u) { u.subroomId = "s4"; });
    EXPECT_EQ(rows(), QStringList({ "s4:50", "s1:300" }));

    // The last user leaves: no rows.
    source.remove(0, 2);
    EXPECT_EQ(rows(), QStringList());
    EXPECT_TRUE(model.listedSubroomIds().isEmpty());
}

TEST_F(WaitingUserSubroomModelTest, EmptyAndLobbyIdsAreGroupsToo)
{
    model.setUserProxyModel(&waiting);
    wait("u1", QString(), 10);
    wait("u2", kLobby, 20);
    wait("u3", "s9", 30);
    ASSERT_EQ(model.rowCount(), 3);
    const Subroom* unnamed = model.subroom(QString());
    ASSERT_NE(unnamed, nullptr);
    EXPECT_EQ(resolveSubroomName(unnamed, "Hall"), "Group A");
    EXPECT_EQ(resolveSubroomName(model.subroom("s9"), "Hall"), "Group B");
    const Subroom* lobby = model.subroom(kLobby);
    EXPECT_EQ(resolveSubroomName(lobby, "Hall"), "Hall");
    EXPECT_TRUE(lobby->suffix().isEmpty());
}

TEST_F(WaitingUserSubroomModelTest, TheGroupOfTheEmptyIdLeavesWithItsUsers)
{
    model.setUserProxyModel(&waiting);
    User* u1 = wait("u1", QString(), 10);
    User* u2 = wait("u2", QString(), 20);
    ASSERT_EQ(waitingFor(QString()), QStringList({ "u1", "u2" }));

    // Admitted: the row leaves the filter after the user stopped waiting.
    update(u1, [](UserInfo& u) { u.inWaitingRoom = false; });
    EXPECT_EQ(waitingFor(QString()), QStringList({ "u2" }));
    EXPECT_EQ(rows(), QStringList({ ":20" }));

    // Moved to a subroom of its own while still in the filter.
    UserProxyModel everybody;
    everybody.setSourceModel(&source);
    model.setUserProxyModel(&everybody);
    update(u2, [](UserInfo& u) { u.inWaitingRoom = false, u.subroomId = "s1"; });
    EXPECT_EQ(model.listedSubroomIds(), QStringList({ "s1" }));
    EXPECT_EQ(rows(), QStringList({ "s1:20" }));
}

TEST_F(WaitingUserSubroomModelTest, AListedUserWhoStopsWaitingIsMovedNotRemoved)
{
    // A filter of everybody: leaving the waiting room keeps the row in the filter.
    UserProxyModel everybody;
    everybody.setSourceModel(&source);
    model.setUserProxyModel(&everybody);
    User* u1 = wait("u1", "s1", 10);
    update(u1, [](UserInfo& u) { u.inWaitingRoom = false, u.subroomId = "s2"; });
    EXPECT_EQ(model.listedSubroomIds(), QStringList({ "s2" }));
    EXPECT_EQ(waitingFor("s2"), QStringList({ "u1" }));
    source.remove(0, 0);
    EXPECT_TRUE(model.listedSubroomIds().isEmpty());
    EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(WaitingUserSubroomModelTest, SortKeyInSecondsDoesNotWrap)
{
    model.setUserProxyModel(&waiting);
    // 49.7 days apart less one second: in milliseconds narrowed to 32 bits
    // the later one would sort first.
    const qint64 early = 1'700'000'000;
    const qint64 late = early + 4'294'967 - 1;
    wait("u-late", "s-late", late);
    wait("u-early", "s-early", early);
    EXPECT_EQ(rows(), QStringList({ "s-early:" + QString::number(early), "s-late:" + QString::number(late) }));

    // Equal seconds fall to the id; a time before 1970 counts as 0.
    wait("u-same", "s-0", early);
    wait("u-neg", "s-neg", -5);
    EXPECT_EQ(rows(),
        QStringList({ "s-neg:0", "s-0:" + QString::number(early), "s-early:" + QString::number(early),
            "s-late:" + QString::number(late) }));
}

TEST_F(WaitingUserSubroomModelTest, TheSelfUsersGroupIsCurrent)
{
    model.setUserProxyModel(&waiting);
    QSignalSpy current(&model, &SubroomModel::currentSubroomChanged);
    User* self = wait("me", "s1", 10, true);
    EXPECT_EQ(model.currentSubroomId(), "s1");
    EXPECT_EQ(model.currentSubroom(), model.subroom("s1"));
    update(self, [](UserInfo& u) { u.inWaitingRoom = false; });
    EXPECT_EQ(model.currentSubroomId(), QString());
    EXPECT_EQ(model.currentSubroom(), nullptr);
    EXPECT_EQ(current.size(), 2);
}

TEST_F(WaitingUserSubroomModelTest, FilterReplacedResetOrGone)
{
    wait("u1", "s1", 10);
    wait("u2", "s2", 20);
    model.setUserProxyModel(&waiting);
    QSignalSpy filterChanged(&model, &WaitingUserSubroomModel::userProxyModelChanged);
    model.setUserProxyModel(&waiting);
    EXPECT_EQ(filterChanged.size(), 0);

    // A reset of the filter's source lists its new rows only.
    source.reset({ make(waiter("u3", "s3", 30)) });
    users.erase(users.begin(), users.begin() + 2); // u1 and u2 are gone
    EXPECT_EQ(model.listedSubroomIds(), QStringList({ "s3" }));
    EXPECT_EQ(rows(), QStringList({ "s3:30" }));
    EXPECT_FALSE(model.getUsersForSubroomId("s1").isValid());

    // A new source of the filter: the same.
    {
        lists::UserListModel other;
        other.append({ make(waiter("u4", "s4", 40)) });
        waiting.setSourceModel(&other);
        EXPECT_EQ(model.listedSubroomIds(), QStringList({ "s4" }));
        EXPECT_EQ(rows(), QStringList({ "s4:40" }));
    }
    // ... and that source deleted: nothing stays listed.
    users.pop_back();
    EXPECT_TRUE(model.listedSubroomIds().isEmpty());
    EXPECT_EQ(model.rowCount(), 0);

    // No filter: the lists go, the rows stay.
    waiting.setSourceModel(&source);
    EXPECT_EQ(rows(), QStringList({ "s3:30" }));
    model.setUserProxyModel(nullptr);
    EXPECT_EQ(filterChanged.size(), 1);
    EXPECT_TRUE(model.listedSubroomIds().isEmpty());
    EXPECT_EQ(rows(), QStringList({ "s3:30" }));
}

TEST_F(WaitingUserSubroomModelTest, BadCallsAndRows)
{
    QSignalSpy usersChanged(&model, &WaitingUserSubroomModel::usersChanged);
    model.handleUserProxyModelRowsInserted({}, 2, 1, &waiting);
    model.handleUserProxyModelRowsAboutToBeRemoved({}, -1, 0, &waiting);
    model.handleUserProxyModelRowsInserted({}, 0, 0, nullptr);
    model.handleUserProxyModelDataChanged({}, {}, {}, &waiting);
    EXPECT_EQ(usersChanged.size(), 0);
    const auto& log = LogCapture::instance();
    for (const char* message : { "invalid range for rows inserted.", "invalid range for rows about to be removed.",
             "null model pointer provided.", "invalid indices passed to handleDataChanged." }) {
        const auto records = log.withMessage(message);
        ASSERT_EQ(records.size(), 1u) << message;
        EXPECT_EQ(records.front().level, flog::CRIT);
        EXPECT_FALSE(records.front().field("obj").empty());
    }
    EXPECT_EQ(log.withMessage("invalid range for rows inserted.").front().field("last"), "1");
    EXPECT_EQ(log.withMessage("invalid indices passed to handleDataChanged.").front().field("topLeft"),
        "QModelIndex(-1,-1,0x0,QObject(0x0))");

    // Rows that hold no participant are skipped, the rest is handled.
    model.handleUserProxyModelRowsInserted({}, 0, 0, &waiting);
    EXPECT_EQ(log.count("failed to retrieve user item for newly inserted rows."), 1u);
    EXPECT_EQ(usersChanged.size(), 1);
}

TEST_F(WaitingUserSubroomModelTest, RowsWithoutTheUserRoleAreSkipped)
{
    // A source that answers the display role alone: the filter lists the
    // participant, but the grouping reads the user role and finds nothing.
    User* u1 = wait("u1", "s1", 10);
    QStandardItemModel displayOnly;
    auto* item = new QStandardItem;
    item->setData(QVariant::fromValue(u1), Qt::DisplayRole);
    displayOnly.appendRow(item);
    waiting.setSourceModel(&displayOnly);
    ASSERT_EQ(waiting.rowCount(), 1);
    model.setUserProxyModel(&waiting);
    const auto warnings = LogCapture::instance().withMessage("subroom casting failed for row0");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings.front().level, flog::WARN);
    EXPECT_TRUE(model.listedSubroomIds().isEmpty());
}
