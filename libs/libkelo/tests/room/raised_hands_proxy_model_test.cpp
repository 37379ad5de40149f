// The queue of raised hands: who is in it, the count, and the announcements
// of hands raised and lowered.
#include "log_capture.h"
#include "participant_lists.h"
#include "room/raised_hands_proxy_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using lists::idsOf;
using lists::person;

namespace {

// Runs the raised-hands queue over the plain participant list of the base fixture and checks its
// contents, order, count and signals. A test lists participants through the base class, then
// changes their hands with setHand, which rewrites the record and announces the row, so the queue
// filters and sorts it again. Signal spies and the captured log show what the queue reported.
class RaisedHandsProxyModelTest : public lists::ParticipantsTest {
protected:
    RaisedHandsProxyModelTest() { queue.setSourceModel(&source); }

    void setHand(User* user, UserHandState::State state, qint64 time)
    {
        // The record is edited as a copy, stored back and then announced by the source; without
        // that announcement the queue would not re-evaluate the row. State and time change
        // together, so the queue sees one change.
        update(user, [&](UserInfo& u) { u.handState = state, u.handStateChangeTime = time; });
    }

    RaisedHandsProxyModel queue;
    // Declared after the queue because it takes its address: it is built later and destroyed
    // earlier. It already watches when the constructor body sets the source model.
    QAbstractItemModelTester tester { &queue, QAbstractItemModelTester::FailureReportingMode::Fatal };
};

} // namespace

TEST_F(RaisedHandsProxyModelTest, PresetFilters)
{
    EXPECT_EQ(queue.filterFlagsUserPresence(), uint(UserProxyModel::FilterFlagsUserPresenceInRoom));
    EXPECT_EQ(queue.filterFlagsUserType(), 640u);
    EXPECT_EQ(queue.filterFlagsUserAttribute(), 0u);

    const auto raised = [](UserInfo& u) { u.handState = UserHandState::Raised; };
    add(person("talker", "Talker", raised));
    add(person("spectator", "Spectator", [&](UserInfo& u) { u.audio = false, raised(u); }));
    add(person("quiet", "Quiet"));
    add(person("lowered", "Lowered", [](UserInfo& u) { u.handState = UserHandState::Lowered; }));
    add(person("waiting", "Waiting", [&](UserInfo& u) { u.inWaitingRoom = true, raised(u); }));
    // Spectator was added after Talker but comes first by name. Having no audio does not exclude
    // it, while being in the waiting room excludes Waiting despite the raised hand.
    EXPECT_EQ(idsOf(queue), QStringList({ "spectator", "talker" }));
    EXPECT_EQ(queue.raisedHandCount(), 2);
}

TEST_F(RaisedHandsProxyModelTest, HandsRaisedAndLowered)
{
    User* ann = add(person("ann", "Ann"));
    User* bob = add(person("bob", "Bob"));
    QSignalSpy count(&queue, &RaisedHandsProxyModel::raisedHandCountChanged);
    QSignalSpy raised(&queue, &RaisedHandsProxyModel::userRaisedHand);
    QSignalSpy lowered(&queue, &RaisedHandsProxyModel::userLoweredHand);
    QSignalSpy added(&queue, &UserSortProxyModel::userAdded);

    setHand(bob, UserHandState::Raised, 10);
    ASSERT_EQ(raised.size(), 1);
    EXPECT_EQ(raised.at(0).at(0).value<User*>(), bob);
    EXPECT_TRUE(raised.at(0).at(1).toBool()) << "the first hand of an empty queue";
    EXPECT_EQ(added.size(), 1) << "the base announcement comes too";
    EXPECT_EQ(queue.raisedHandCount(), 1);
    EXPECT_EQ(count.size(), 1);

    setHand(ann, UserHandState::Raised, 20);
    ASSERT_EQ(raised.size(), 2);
    EXPECT_FALSE(raised.at(1).at(1).toBool());
    EXPECT_EQ(queue.raisedHandCount(), 2);

    setHand(bob, UserHandState::Lowered, 30);
    ASSERT_EQ(lowered.size(), 1);
    EXPECT_EQ(lowered.at(0).at(0).value<User*>(), bob);
    EXPECT_EQ(queue.raisedHandCount(), 1);
    // One signal for each step of the count: 0 to 1, 1 to 2, 2 to 1.
    EXPECT_EQ(count.size(), 3);

    // Pinned, the queue is ordered by the time of raising, not by name.
    queue.setRaisedHandsAlwaysOnTop(true);
    setHand(bob, UserHandState::Raised, 40);
    EXPECT_EQ(idsOf(queue), QStringList({ "ann", "bob" }));
    // Ann's hand is already up, so only its time changes, from 20 to 50. That puts her behind
    // Bob's 40, an order that sorting by name would not give.
    setHand(ann, UserHandState::Raised, 50);
    EXPECT_EQ(idsOf(queue), QStringList({ "bob", "ann" }));
}

TEST_F(RaisedHandsProxyModelTest, RowsWithoutParticipantsAreRejected)
{
    QObject notAParticipant;
    QStandardItemModel rows;
    rows.appendRow(new QStandardItem("text"));
    auto* object = new QStandardItem;
    // This row does hold a QObject, so it passes the first cast and fails the second; the text row
    // fails at the first.
    object->setData(QVariant::fromValue(&notAParticipant), Qt::DisplayRole);
    rows.appendRow(object);
    queue.setSourceModel(&rows);
    EXPECT_EQ(queue.rowCount(), 0);
    for (const char* message : { "casting user UserModel data to QObject failed", "casting QObject to User failed" }) {
        const auto errors = LogCapture::instance().withMessage(message);
        ASSERT_EQ(errors.size(), 1u) << message;
        EXPECT_EQ(errors.front().level, flog::ERRO);
        EXPECT_FALSE(errors.front().field("obj").empty());
    }
}
