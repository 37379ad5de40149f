// The candidates of the speaker choice: who may become speaker, the state kept
// per participant while the rows come, go and change order, the promotion
// ticks of a talker, and the hold on the camera downstream.
#include "participant_lists.h"
#include "participant_streams.h"
#include "room/speaker_candidates.h"
#include "room/user_media.h"
#include "room/user_sort_proxy_model.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using lists::person;

namespace {

class SpeakerCandidatesTest : public lists::ParticipantsTest {
protected:
    SpeakerCandidatesTest()
    {
        list.setSourceModel(&source);
        vipList.setSourceModel(&vipSource);
        candidates.setVipModel(&vipList);
        candidates.setModel(&list);
    }

    // A participant of the self user's subroom, listed.
    User* present(
        const QString& id, const std::function<void(UserInfo&)>& edit = {}, const QList<MediaStreamInfo>& streams = {})
    {
        User* user = make(person(id, id, edit), streams);
        user->setInSameSubroom(true);
        source.append({ user });
        return user;
    }

    UserSortProxyModel list;
    lists::UserListModel vipSource;
    UserSortProxyModel vipList;
    SpeakerCandidates candidates;
};

} // namespace

// Each row: the participant examined, who else is listed, the VIPs present
// and whether spectators are excluded; the state exists exactly for those who
// may become speaker.
TEST_F(SpeakerCandidatesTest, WhoMayBecomeSpeaker)
{
    struct Case {
        const char* name;
        std::function<void(UserInfo&)> edit;
        bool otherSubroom = false;
        bool othersListed = true;
        int vips = 0;
        bool excludeSpectators = false;
        bool eligible;
    };
    const auto self = [](UserInfo& u) { u.self = true; };
    const auto vip = [](UserInfo& u) { u.vip = true; };
    const auto interpreter = [](UserInfo& u) { u.city = QStringLiteral("INTERPRETER"); };
    const auto spectator = [](UserInfo& u) { u.audio = u.video = false; };
    const Case cases[] = {
        { "a connected participant", {}, false, true, 0, false, true },
        { "in another subroom", {}, true, true, 0, false, false },
        { "an interpreter", interpreter, false, true, 0, false, false },
        { "a VIP interpreter", [&](UserInfo& u) { interpreter(u), vip(u); }, false, true, 1, false, true },
        { "a spectator where spectators are excluded", spectator, false, true, 0, true, false },
        { "a spectator where the room admits none", spectator, false, true, 0, false, true },
        { "the self user beside others", self, false, true, 0, false, false },
        { "the self user alone", self, false, false, 0, false, true },
        { "the self user as the only VIP", [&](UserInfo& u) { self(u), vip(u); }, false, true, 1, false, true },
        { "the self user as one of two VIPs", [&](UserInfo& u) { self(u), vip(u); }, false, true, 2, false, false },
        { "no VIP while VIPs are present", {}, false, true, 1, false, false },
        { "a VIP while VIPs are present", vip, false, true, 2, false, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        candidates.setExcludeSpectators(c.excludeSpectators);
        QList<User*> vips;
        for (int i = 0; i < c.vips; ++i)
            vips << make(person(QString("vip%1").arg(i), "VIP", vip));
        vipSource.reset(vips);
        User* examined = present(QStringLiteral("examined"), c.edit);
        examined->setInSameSubroom(!c.otherSubroom);
        if (c.othersListed)
            present(QStringLiteral("other"));
        EXPECT_EQ(candidates.canBecomeSpeaker(examined), c.eligible);
        EXPECT_EQ(candidates.contributionOf(examined) != nullptr, c.eligible);
        source.reset({});
        EXPECT_EQ(candidates.count(), 0);
        EXPECT_EQ(candidates.contributionOf(examined), nullptr);
    }
    EXPECT_FALSE(candidates.canBecomeSpeaker(nullptr));
}

// The state belongs to the participant: it stays through a new order, goes
// with the row or the eligibility, and starts afresh when the participant may
// become speaker again or the list is reset.
TEST_F(SpeakerCandidatesTest, StateFollowsTheParticipant)
{
    QSignalSpy created(&candidates, &SpeakerCandidates::contributionsCreated);
    User* a = present("a");
    User* b = present("b");
    User* c = present("c");
    EXPECT_EQ(created.size(), 3);
    ASSERT_EQ(candidates.count(), 3);
    EXPECT_EQ(candidates.userAt(0), a);
    EXPECT_EQ(candidates.userAt(3), nullptr);
    EXPECT_EQ(candidates.userAt(-1), nullptr);
    SpeakerContribution* kept = candidates.contributionOf(b);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->user(), b);
    EXPECT_DOUBLE_EQ(kept->importance(), SpeakerContribution::startImportance);
    EXPECT_EQ(kept->thresholdTime(), 1350);
    kept->setImportance(0.8);
    EXPECT_EQ(kept->thresholdTime(), 1260);

    list.setSortOrder(Qt::DescendingOrder);
    ASSERT_EQ(candidates.count(), 3);
    EXPECT_EQ(candidates.userAt(0), c);
    EXPECT_EQ(candidates.userAt(2), a);
    EXPECT_EQ(candidates.contributionOf(b), kept);
    EXPECT_DOUBLE_EQ(kept->importance(), 0.8);

    QPointer<SpeakerContribution> gone = kept;
    b->setInSameSubroom(false);
    EXPECT_EQ(candidates.contributionOf(b), nullptr);
    EXPECT_EQ(candidates.count(), 3);
    lists::flushDeletes();
    EXPECT_TRUE(gone.isNull());
    created.clear();
    b->setInSameSubroom(true);
    EXPECT_EQ(created.size(), 1);
    ASSERT_NE(candidates.contributionOf(b), nullptr);
    EXPECT_DOUBLE_EQ(candidates.contributionOf(b)->importance(), SpeakerContribution::startImportance);

    // A row that goes is gone before the list announces its new size.
    int rowsSeen = -1;
    QObject::connect(
        &list, &SortFilterProxyModelWithSize::sizeChanged, &candidates, [&] { rowsSeen = candidates.count(); });
    source.remove(0, 0);
    EXPECT_EQ(rowsSeen, 2);
    EXPECT_EQ(candidates.contributionOf(a), nullptr);

    candidates.contributionOf(c)->setImportance(0.9);
    source.reset({ a, c });
    ASSERT_EQ(candidates.count(), 2);
    EXPECT_DOUBLE_EQ(candidates.contributionOf(c)->importance(), SpeakerContribution::startImportance);
    EXPECT_NE(candidates.contributionOf(a), nullptr);

    // Another list: everything afresh; none: nothing kept.
    candidates.setModel(nullptr);
    EXPECT_EQ(candidates.count(), 0);
    EXPECT_EQ(candidates.contributionOf(a), nullptr);
}

// A participant destroyed while still listed leaves an empty row behind.
TEST_F(SpeakerCandidatesTest, ADestroyedParticipantLeavesAnEmptyRow)
{
    present("a");
    present("b");
    users.front().reset();
    ASSERT_EQ(candidates.count(), 2);
    EXPECT_EQ(candidates.userAt(0), nullptr);
    EXPECT_NE(candidates.userAt(1), nullptr);
    EXPECT_FALSE(candidates.canBecomeSpeaker(candidates.userAt(0)));
}

// A talker's first tick comes with the next event-loop turn, then one per
// interval; when the talker stops the ticks stop and the stop is announced.
// Talking that stops within the same turn gives no tick.
TEST_F(SpeakerCandidatesTest, PromotionTicksWhileTalking)
{
    candidates.setPromotionTimerInterval(40);
    User* a = present("a");
    present("b");
    QSignalSpy ticks(&candidates, &SpeakerCandidates::promotionTick);
    QSignalSpy stopped(&candidates, &SpeakerCandidates::talkingStopped);

    a->setTalking(true);
    EXPECT_EQ(ticks.size(), 0);
    QCoreApplication::processEvents();
    ASSERT_EQ(ticks.size(), 1);
    EXPECT_EQ(ticks.at(0).at(0).value<User*>(), a);
    EXPECT_EQ(ticks.at(0).at(1).toInt(), 1350);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks.size() >= 3; }, 2000));
    a->setTalking(false);
    ASSERT_EQ(stopped.size(), 1);
    EXPECT_EQ(stopped.at(0).at(0).value<User*>(), a);
    const auto count = ticks.size();
    QTest::qWait(120);
    EXPECT_EQ(ticks.size(), count);

    ticks.clear();
    a->setTalking(true);
    a->setTalking(false);
    QTest::qWait(60);
    EXPECT_EQ(ticks.size(), 0);
}

// Talking past the contributor time makes an active contributor whose
// importance grows to the maximum; silence past the cool-down ends it, and the
// importance decays until the updates stop at 0.1.
TEST_F(SpeakerCandidatesTest, ContributorAndImportance)
{
    candidates.setActiveContributorThresholdTime(60);
    candidates.setActiveContributorCooldownTime(100);
    candidates.setImportanceDeterminatorTimerInterval(10);
    User* a = present("a");
    present("b");
    SpeakerContribution* contribution = candidates.contributionOf(a);
    ASSERT_NE(contribution, nullptr);
    a->setTalking(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return contribution->activeContributor(); }, 2000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return contribution->importance() == 1.0; }, 2000));
    EXPECT_EQ(contribution->thresholdTime(), 1200);
    a->setTalking(false);
    EXPECT_TRUE(contribution->activeContributor());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !contribution->activeContributor(); }, 2000));
    EXPECT_LT(contribution->importance(), 1.0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return contribution->importance() <= 0.1; }, 5000));
    const qreal last = contribution->importance();
    EXPECT_GT(last, 0.1 * 0.95 - 1e-9);
    QTest::qWait(60);
    EXPECT_EQ(contribution->importance(), last);
}

// The hold on the camera downstream is announced when importance passes the
// cut-off, and let go before the state goes.
TEST_F(SpeakerCandidatesTest, DownstreamHoldAnnouncedAndLetGo)
{
    User* a = present("a", {}, { participants::streamInfo("v1", StreamContent::VideoFace, StreamDir::Downstream) });
    User* b = present("b");
    ASSERT_NE(a->videoFace(), nullptr);
    QList<bool> announced;
    QObject::connect(&candidates, &SpeakerCandidates::downstreamHoldChanged, &candidates,
        [&](SpeakerContribution* contribution) { announced << contribution->holdsDownstream(); });
    SpeakerContribution* contribution = candidates.contributionOf(a);
    EXPECT_FALSE(contribution->holdsDownstream());
    contribution->setImportance(0.51);
    EXPECT_EQ(announced, QList<bool>({ true }));
    // Without a camera medium nothing is held.
    candidates.contributionOf(b)->setImportance(1);
    EXPECT_FALSE(candidates.contributionOf(b)->holdsDownstream());
    candidates.setDownstreamCutoffImportanceThreshold(0.6);
    EXPECT_EQ(announced, QList<bool>({ true, false }));
    candidates.setDownstreamCutoffImportanceThreshold(0.5);
    a->setInSameSubroom(false);
    EXPECT_EQ(announced, QList<bool>({ true, false, true, false }));
}
