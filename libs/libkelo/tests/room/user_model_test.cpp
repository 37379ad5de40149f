// The participant model as the session controller feeds it: records create
// or update items, departures and clears remove them, the self user and its
// subroom are followed, a downgrade waits for the self user.
#include "log_capture.h"
#include "room/user_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

UserInfo record(const QString& id, bool self = false, const QString& subroom = {})
{
    UserInfo info;
    info.id = id;
    info.name = "Name of " + id;
    info.self = self;
    info.subroomId = subroom;
    return info;
}

class UserModelTest : public ::testing::Test {
protected:
    UserModelTest() { LogCapture::instance().clear(); }

    UserModel model;
    QAbstractItemModelTester tester { &model, QAbstractItemModelTester::FailureReportingMode::Fatal };
    QSignalSpy added { &model, &UserModel::userAdded };
    QSignalSpy removed { &model, &UserModel::usersRemoved };
    QSignalSpy selfChanged { &model, &UserModel::selfChanged };
    QSignalSpy selfSubroom { &model, &UserModel::selfSubroomIdChanged };
};

TEST_F(UserModelTest, RecordsCreateThenUpdateItemsInArrivalOrder)
{
    model.userUpdate(record("b"), {});
    model.userUpdate(record("a", true, "s-1"), {});
    model.userUpdate(record("b", false, "s-2"), {});
    ASSERT_EQ(model.size(), 2);
    EXPECT_EQ(added.size(), 2);
    EXPECT_EQ(model.data(model.index(0), UserModel::IdRole).toString(), "b");
    EXPECT_EQ(model.data(model.index(1)).value<User*>()->id(), "a");
    EXPECT_EQ(model.data(model.index(1)).toString(), "Name of a");
    EXPECT_FALSE(model.data(model.index(1), Qt::SizeHintRole).isValid());
    EXPECT_EQ(model.getUserById("b")->subroomId(), "s-2");
    EXPECT_EQ(model.self(), model.getUserById("a"));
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
    model.userLeft("unknown");
    EXPECT_EQ(removed.size(), 0);
    model.userLeft("b");
    ASSERT_EQ(removed.size(), 1);
    EXPECT_EQ(removed[0].at(0).toStringList(), QStringList { "b" });
    EXPECT_EQ(model.size(), 2);

    model.userLeft("a");
    EXPECT_EQ(model.self(), nullptr);
    EXPECT_EQ(selfSubroom.last().at(0), QString());

    model.userUpdate(record("d", true), {});
    selfChanged.clear();
    model.clearUsers();
    EXPECT_EQ(model.size(), 0);
    EXPECT_EQ(removed.last().at(0).toStringList(), (QStringList { "c", "d" }));
    ASSERT_EQ(selfChanged.size(), 1);
    EXPECT_EQ(selfChanged[0].at(0).value<User*>(), nullptr);
    model.clearUsers(); // empty: nothing removed
    EXPECT_EQ(removed.size(), 3);
}

TEST_F(UserModelTest, DowngradeWaitsForTheSelfUser)
{
    model.selfUserDowngraded();
    model.userUpdate(record("b"), {});
    EXPECT_FALSE(model.getUserById("b")->downgradedToSpectator());
    model.userUpdate(record("a", true), {});
    EXPECT_TRUE(model.self()->downgradedToSpectator());
    model.userUpdate(record("e", true), {}); // a second self user replaces the first
    EXPECT_EQ(model.self()->id(), "e");
    EXPECT_FALSE(model.self()->downgradedToSpectator());
    EXPECT_EQ(LogCapture::instance().count("received self user while having another self user"), 1u);
    model.selfUserDowngraded();
    EXPECT_TRUE(model.self()->downgradedToSpectator());
}

} // namespace
