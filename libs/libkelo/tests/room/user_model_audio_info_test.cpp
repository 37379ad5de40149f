// Counting participants by the state of their audio downstream over a
// participant list: rows arriving, state changes moving a participant from
// one count to the other, rows leaving.
#include "room/user_model.h"
#include "room/user_model_audio_info.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <array>
#include <gtest/gtest.h>

namespace {

UserInfo record(const QString& id)
{
    UserInfo info;
    info.id = id;
    return info;
}

class UserModelAudioInfoTest : public ::testing::Test {
protected:
    UserModelAudioInfoTest() { info.setSourceModel(&model); }

    // The two counts, and how often each was announced.
    std::array<int, 4> counts() const
    {
        return { info.connectedCount(), info.audioErrorCount(), static_cast<int>(connected.size()),
            static_cast<int>(errors.size()) };
    }

    UserModel model;
    UserModelAudioInfo info;
    QAbstractItemModelTester modelTester { &model, QAbstractItemModelTester::FailureReportingMode::Fatal };
    QAbstractItemModelTester infoTester { &info, QAbstractItemModelTester::FailureReportingMode::Fatal };
    QSignalSpy connected { &info, &UserModelAudioInfo::connectedCountChanged };
    QSignalSpy errors { &info, &UserModelAudioInfo::audioErrorCountChanged };
};

TEST_F(UserModelAudioInfoTest, AParticipantMovesBetweenTheCounts)
{
    model.userUpdate(record("a"));
    model.userUpdate(record("b"));
    // Rows without an audio state count nowhere and announce nothing.
    EXPECT_EQ(counts(), (std::array<int, 4> { 0, 0, 0, 0 }));
    User* a = model.getUserById("a");
    User* b = model.getUserById("b");

    a->setAudioDownstreamState(User::AudioDownstreamConnected);
    EXPECT_EQ(counts(), (std::array<int, 4> { 1, 0, 1, 1 }));
    b->setAudioDownstreamState(User::AudioDownstreamConnected);
    EXPECT_EQ(counts(), (std::array<int, 4> { 2, 0, 2, 2 }));
    a->setAudioDownstreamState(User::AudioDownstreamError);
    EXPECT_EQ(counts(), (std::array<int, 4> { 1, 1, 3, 3 }));
    b->setAudioDownstreamState(User::AudioDownstreamNone);
    EXPECT_EQ(counts(), (std::array<int, 4> { 0, 1, 4, 4 }));

    // Leaving lowers the count it was in, once.
    model.userLeft("a");
    EXPECT_EQ(counts(), (std::array<int, 4> { 0, 0, 5, 5 }));
    // A participant that counted nowhere leaves silently.
    model.userLeft("b");
    EXPECT_EQ(counts(), (std::array<int, 4> { 0, 0, 5, 5 }));
}

TEST(UserModelAudioInfoFilterTest, RowsArrivingWithAStateAreCountedInOneBatch)
{
    UserModel model;
    for (const char* id : { "a", "b", "c" })
        model.userUpdate(record(id));
    model.getUserById("a")->setAudioDownstreamState(User::AudioDownstreamConnected);
    model.getUserById("b")->setAudioDownstreamState(User::AudioDownstreamError);
    // A filtered list lets the rows in and out again.
    QSortFilterProxyModel filtered;
    filtered.setSourceModel(&model);
    filtered.setFilterFixedString("nobody");
    UserModelAudioInfo info;
    info.setSourceModel(&filtered);
    QAbstractItemModelTester tester(&info, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy connected(&info, &UserModelAudioInfo::connectedCountChanged);
    QSignalSpy errors(&info, &UserModelAudioInfo::audioErrorCountChanged);

    filtered.setFilterFixedString(QString());
    ASSERT_EQ(info.rowCount(), 3);
    EXPECT_EQ(info.connectedCount(), 1);
    EXPECT_EQ(info.audioErrorCount(), 1);
    EXPECT_EQ(connected.size(), 1);
    EXPECT_EQ(errors.size(), 1);

    model.getUserById("b")->setAudioDownstreamState(User::AudioDownstreamConnected);
    EXPECT_EQ(info.connectedCount(), 2);
    EXPECT_EQ(info.audioErrorCount(), 0);

    // Filtered out: counted out, and no longer followed.
    filtered.setFilterFixedString("nobody");
    EXPECT_EQ(info.connectedCount(), 0);
    EXPECT_EQ(connected.size(), 3);
    model.getUserById("a")->setAudioDownstreamState(User::AudioDownstreamError);
    EXPECT_EQ(info.audioErrorCount(), 0);
    EXPECT_EQ(errors.size(), 3);
}

TEST_F(UserModelAudioInfoTest, AClearCountsEveryoneOut)
{
    model.userUpdate(record("a"));
    model.getUserById("a")->setAudioDownstreamState(User::AudioDownstreamConnected);
    model.userUpdate(record("b"));
    model.getUserById("b")->setAudioDownstreamState(User::AudioDownstreamError);
    EXPECT_EQ(counts(), (std::array<int, 4> { 1, 1, 2, 2 }));
    model.clearUsers();
    EXPECT_EQ(counts(), (std::array<int, 4> { 0, 0, 3, 3 }));
}

} // namespace
