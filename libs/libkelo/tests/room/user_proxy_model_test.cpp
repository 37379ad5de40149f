// The participant filter: flag sets in both match modes, the search words,
// the subroom, the self user, and rows that are no participants.
#include "log_capture.h"
#include "participant_lists.h"
#include "participant_streams.h"
#include "room/user_proxy_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using lists::idsOf;
using lists::person;

namespace {

using P = UserProxyModel;

// The source model, the participants and the add and update helpers come from the base class. The
// base is destroyed after this class's members, so the source outlives the proxy that reads from
// it.
class UserProxyModelTest : public lists::ParticipantsTest {
protected:
    UserProxyModelTest()
    {
        // Plain name order, so that each expectation lists ids alphabetically.
        proxy.setVipsAlwaysOnTop(false);
        proxy.setInterpretersAlwaysOnTop(false);
        proxy.setSourceModel(&source);
    }

    // One participant per flag of interest, named as its id.
    void addCast()
    {
        // Shared by two entries, so that a raised hand means the same for a speaker ("hand") and
        // for a spectator ("spechand").
        const auto raised = [](UserInfo& u) { u.handState = UserHandState::Raised; };
        add(person("admin", "admin", [](UserInfo& u) { u.admin = true; }));
        add(person("break", "break", [](UserInfo& u) { u.state = UserState::OnBreak; }));
        add(person("hand", "hand", raised));
        // The city text alone is what puts this participant in the interpreter type; no other
        // field is touched.
        add(person("interp", "interp", [](UserInfo& u) { u.city = "INTERPRETER"; }));
        // Audio is off but video is on, and the type cases below still expect "mod" among the
        // participants, not the spectators. Losing audio alone does not make a spectator.
        add(person("mod", "mod", [](UserInfo& u) { u.promote = true, u.audio = false, u.video = true; }));
        add(person("spec", "spec", [](UserInfo& u) { u.audio = false; }));
        add(person("spechand", "spechand", [&](UserInfo& u) { u.audio = false, raised(u); }));
        add(person("vip", "vip", [](UserInfo& u) { u.vip = true; }));
        add(person("wait", "wait", [](UserInfo& u) { u.inWaitingRoom = true, u.audio = false; }));
        // Waits like "wait" but may promote, which keeps it out of the waiting non-admin type.
        // Audio stays untouched, so it counts as a participant type even while waiting.
        add(person("waitmod", "waitmod", [](UserInfo& u) { u.inWaitingRoom = true, u.promote = true; }));
        // Face video and screen sharing follow the participants' received video.
        add(person("face", "face"), { participants::streamInfo("f", StreamContent::VideoFace, StreamDir::Downstream) });
        // Without audio this one is a spectator who shares the screen, which the media share type
        // needs. "face" keeps its audio and so stays a participant.
        add(person("share", "share", [](UserInfo& u) { u.audio = false; }),
            { participants::streamInfo("s", StreamContent::VideoScreen, StreamDir::Downstream) });
    }

    UserProxyModel proxy;
    // Declared after the proxy because it is built on it and must be destroyed first. It is
    // already attached when the constructor body sets the source, and a breach of the model
    // contract aborts the run.
    QAbstractItemModelTester tester { &proxy, QAbstractItemModelTester::FailureReportingMode::Fatal };
};

// In the order the proxy sorts them, not the order they are added: "face" and "share" go in last
// but appear in the middle. A new member of the cast must be placed here by name.
const QStringList kEverybody { "admin", "break", "face", "hand", "interp", "mod", "share", "spec", "spechand", "vip",
    "wait", "waitmod" };

} // namespace

TEST_F(UserProxyModelTest, FlagSetsInBothMatchModes)
{
    addCast();
    EXPECT_EQ(idsOf(proxy), kEverybody) << "no flags pass everybody";

    // Selects which of the three independent flag sets a case drives. The other two stay at their
    // defaults and let everybody pass.
    enum Set { Attribute, Type, Presence };
    struct Case {
        Set set;
        uint flags;
        QStringList any;
        QStringList all;
    };
    const QStringList notOnBreak { "admin", "face", "hand", "interp", "mod", "share", "spec", "spechand", "vip", "wait",
        "waitmod" };
    // Everybody whose audio was left on, plus "mod" through video. Being on break or in the
    // waiting room does not matter here.
    const QStringList allowedToSpeak { "admin", "break", "face", "hand", "interp", "mod", "vip", "waitmod" };
    // Each case lists the any-of result first, then the match-all result. Raised hand with not on
    // break shows the difference: any-of gives the eleven who are not on break, match-all only
    // "hand" and "spechand". An empty second list means that no member of the cast meets both
    // tests, as with admin and can-promote.
    const std::vector<Case> cases {
        { Attribute, P::FilterFlagsUserAttributeVIP, { "vip" }, { "vip" } },
        { Attribute, P::FilterFlagsUserAttributeAdmin | P::FilterFlagsUserAttributeCanPromote,
            { "admin", "mod", "waitmod" }, {} },
        { Attribute, P::FilterFlagsUserAttributeScreensharing, { "share" }, { "share" } },
        { Attribute, P::FilterFlagsUserAttributeHasFaceVideo, { "face" }, { "face" } },
        { Attribute, P::FilterFlagsUserAttributeScreensharing | P::FilterFlagsUserAttributeHasFaceVideo,
            { "face", "share" }, {} },
        { Attribute, P::FilterFlagsUserAttributeHasRaisedHand, { "hand", "spechand" }, { "hand", "spechand" } },
        { Attribute, P::FilterFlagsUserAttributeIsNotOnBreak, notOnBreak, notOnBreak },
        { Attribute, P::FilterFlagsUserAttributeHasRaisedHand | P::FilterFlagsUserAttributeIsNotOnBreak, notOnBreak,
            { "hand", "spechand" } },
        { Type, P::FilterFlagsUserTypeInterpreter, { "interp" }, { "interp" } },
        { Type, P::FilterFlagsUserTypeParticipant, allowedToSpeak, allowedToSpeak },
        { Type, P::FilterFlagsUserTypeSpectator, { "share", "spec", "spechand", "wait" },
            { "share", "spec", "spechand", "wait" } },
        { Type, P::FilterFlagsUserTypeParticipant | P::FilterFlagsUserTypeSpectatorWithRaisedHand,
            { "admin", "break", "face", "hand", "interp", "mod", "spechand", "vip", "waitmod" }, {} },
        { Type, P::FilterFlagsUserTypeWaitingNonAdmin, { "wait" }, { "wait" } },
        { Type, P::FilterFlagsUserTypeSpectatorWithMediaShareActive, { "share" }, { "share" } },
        { Type, P::FilterFlagsUserTypeSpectator | P::FilterFlagsUserTypeWaitingNonAdmin,
            { "share", "spec", "spechand", "wait" }, { "wait" } },
        { Presence, P::FilterFlagsUserPresenceInRoom,
            { "admin", "break", "face", "hand", "interp", "mod", "share", "spec", "spechand", "vip" },
            { "admin", "break", "face", "hand", "interp", "mod", "share", "spec", "spechand", "vip" } },
        { Presence, P::FilterFlagsUserPresenceInWaitingRoom, { "wait", "waitmod" }, { "wait", "waitmod" } },
        { Presence, P::FilterFlagsUserPresenceInRoom | P::FilterFlagsUserPresenceInWaitingRoom, kEverybody, {} },
        // Bits without a test never hold, and match-all passes over them.
        { Attribute, 1u << 20, {}, kEverybody },
        { Attribute, P::FilterFlagsUserAttributeVIP | (1u << 20), { "vip" }, { "vip" } },
    };
    for (const Case& c : cases) {
        for (const bool matchAll : { false, true }) {
            // A new proxy for each combination, so that flags or a match mode from an earlier case
            // cannot affect this one.
            UserProxyModel p;
            p.setVipsAlwaysOnTop(false);
            p.setInterpretersAlwaysOnTop(false);
            p.setSourceModel(&source);
            switch (c.set) {
            case Attribute:
                p.setFilterFlagsUserAttribute(c.flags);
                // The mode is switched after the flags are in place, so the switch itself has to
                // filter the rows again. Otherwise the match-all expectations that differ from
                // any-of would fail.
                p.setMatchAllFilterFlagsUserAttribute(matchAll);
                break;
            case Type:
                p.setFilterFlagsUserType(c.flags);
                p.setMatchAllFilterFlagsUserType(matchAll);
                break;
            case Presence:
                p.setFilterFlagsUserPresence(c.flags);
                p.setMatchAllFilterFlagsUserPresence(matchAll);
                break;
            }
            EXPECT_EQ(idsOf(p), matchAll ? c.all : c.any)
                << "set " << c.set << " flags " << c.flags << (matchAll ? " match-all" : " any-of");
        }
    }
}

TEST_F(UserProxyModelTest, SetsCombineAndFollowChanges)
{
    addCast();
    // The spies start after the cast is added, so the initial insertions are not counted.
    QSignalSpy removed(&proxy, &UserSortProxyModel::userAboutToBeRemoved);
    QSignalSpy added(&proxy, &UserSortProxyModel::userAdded);
    QSignalSpy presence(&proxy, &UserProxyModel::filterFlagsUserPresenceChanged);
    proxy.setFilterFlagsUserPresence(P::FilterFlagsUserPresenceInRoom);
    proxy.setFilterFlagsUserType(P::FilterFlagsUserTypeSpectator);
    EXPECT_EQ(idsOf(proxy), QStringList({ "share", "spec", "spechand" }));
    ASSERT_EQ(presence.size(), 1);
    EXPECT_EQ(presence.at(0).at(0).value<P::FilterFlagsUserPresence>(), P::FilterFlagsUserPresenceInRoom);
    // Twelve rows shrink to three. The presence filter drops "wait" and "waitmod", then the type
    // filter drops the seven who may speak: 2 + 7 = 9.
    EXPECT_EQ(removed.size(), 9) << "every row that stopped passing was announced";

    // A participant's announced change filters its row again.
    User* spec = users.at(5).get();
    // Gaining audio turns the spectator into a participant, so the row has to leave. Taking it
    // away below brings the row back, and that return is announced as an added user.
    update(spec, [](UserInfo& u) { u.audio = true; });
    EXPECT_EQ(idsOf(proxy), QStringList({ "share", "spechand" }));
    update(spec, [](UserInfo& u) { u.audio = false; });
    EXPECT_EQ(idsOf(proxy), QStringList({ "share", "spec", "spechand" }));
    EXPECT_EQ(added.last().at(0).value<User*>(), spec);
}

TEST_F(UserProxyModelTest, SearchWordsOverNameAndCity)
{
    add(person("1", "Anna", [](UserInfo& u) { u.city = "Berlin"; }));
    add(person("2", "Anna", [](UserInfo& u) { u.city = "Hamburg"; }));
    add(person("3", "Bernd Annan", [](UserInfo& u) { u.city = "K\u00f6ln"; }));
    // Capital accented letters, searched for in lower case below, so that case is ignored beyond
    // ASCII too.
    add(person("4", "\u00c9mile", [](UserInfo& u) { u.city = "\u00c5RHUS"; }));

    QSignalSpy changed(&proxy, &UserProxyModel::filterStringChanged);
    struct Case {
        QString filter;
        QStringList ids;
    };
    // Every word must occur somewhere in the name or the city, in any order. "ann" and "ber" find
    // 1 through Anna and Berlin, and 3 through its name alone, Bernd Annan. 2 has no "ber" in Anna
    // or Hamburg. Neighbouring filters differ as strings, which the signal count below relies on.
    const std::vector<Case> cases {
        { "  ann  ber ", { "1", "3" } },
        { "ANN", { "1", "2", "3" } },
        { "ann hamburg", { "2" } },
        { "\u00e9mile \u00e5rhus", { "4" } },
        { "ann\tber", {} }, // only blanks separate words
        { "   ", { "1", "2", "3", "4" } },
        { "", { "1", "2", "3", "4" } },
        { "x", {} },
    };
    for (const Case& c : cases) {
        proxy.setFilterString(c.filter);
        EXPECT_EQ(idsOf(proxy), c.ids) << c.filter.toStdString();
    }
    proxy.setFilterString("  ann  ber ");
    EXPECT_EQ(proxy.searchWords(), QStringList({ "ann", "ber" }));
    // One signal for each of the eight cases and one for the call above, nine in all. Going from
    // blanks to the empty string counts as a change although both leave no search words.
    EXPECT_EQ(changed.size(), qsizetype(cases.size()) + 1);
    // The signal carries the filter as it was given, with its blanks; only the search words are
    // split and trimmed.
    EXPECT_EQ(changed.last().at(0).toString(), "  ann  ber ");
}

TEST_F(UserProxyModelTest, SubroomAndSelf)
{
    add(person("me", "Me", [](UserInfo& u) { u.self = true, u.subroomId = "s1"; }));
    add(person("a", "A", [](UserInfo& u) { u.subroomId = "s1"; }));
    // Differs from the filter only in case, so it must not pass.
    add(person("b", "B", [](UserInfo& u) { u.subroomId = "S1"; }));
    add(person("c", "C"));

    proxy.setFilterSubroomId("s1");
    EXPECT_EQ(idsOf(proxy), QStringList({ "a", "me" })) << "the subroom id must match exactly";

    QSignalSpy excludeSelf(&proxy, &UserProxyModel::excludeSelfChanged);
    // Created after the subroom filter is set, so the rows which that filter removed are not
    // counted and only the self user's departure remains.
    QSignalSpy leaving(&proxy, &UserSortProxyModel::userAboutToBeRemoved);
    proxy.setExcludeSelf(true);
    // Repeating the same value must not emit a second signal.
    proxy.setExcludeSelf(true);
    EXPECT_EQ(excludeSelf.size(), 1);
    EXPECT_EQ(idsOf(proxy), QStringList({ "a" }));
    ASSERT_EQ(leaving.size(), 1);
    EXPECT_EQ(leaving.at(0).at(0).value<User*>(), users.at(0).get());

    proxy.setFilterSubroomId(QString());
    // An empty id turns the subroom filter off, so "b" and "c" return. "me" stays hidden because
    // excluding the self user is still on.
    EXPECT_EQ(idsOf(proxy), QStringList({ "a", "b", "c" }));
}

TEST_F(UserProxyModelTest, RowsWithoutParticipantsAreRejected)
{
    QStandardItemModel strings;
    // A plain text item carries no participant in its data, so the proxy's cast fails for this
    // row.
    strings.appendRow(new QStandardItem("not a participant"));
    UserProxyModel p;
    QAbstractItemModelTester t(&p, QAbstractItemModelTester::FailureReportingMode::Fatal);
    p.setSourceModel(&strings);
    EXPECT_EQ(p.rowCount(), 0);
    const auto errors = LogCapture::instance().withMessage("casting UserModel data to User failed");
    // One bad row gives one error. The assertion stops the test before front() could be called on
    // an empty result.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors.front().level, flog::ERRO);
    EXPECT_FALSE(errors.front().field("obj").empty());
}

TEST_F(UserProxyModelTest, ResetAndDeletedSourcesLeaveNoRows)
{
    addCast();
    // The models hold bare pointers while the fixture's list keeps the participants alive, so
    // dropping eleven of them from the source destroys none.
    source.reset({ users.at(0).get() });
    EXPECT_EQ(idsOf(proxy), QStringList({ "admin" }));
    EXPECT_EQ(proxy.size(), 1);
    {
        // The inner scope destroys this model while it is still the proxy's source. The proxy must
        // then fall back to no rows, and its own size() must agree with rowCount().
        lists::UserListModel shortLived;
        shortLived.append({ users.at(1).get(), users.at(2).get() });
        proxy.setSourceModel(&shortLived);
        EXPECT_EQ(proxy.size(), 2);
    }
    EXPECT_EQ(proxy.rowCount(), 0);
    EXPECT_EQ(proxy.size(), 0);
}
