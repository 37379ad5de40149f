// Cloned participants against a real participant model: the provider's
// updates and removals feed the model as the signalling connection would.
#include "backend/subroom.h"
#include "qt_test_printers.h"
#include "room/clone_users_provider.h"
#include "room/user.h"
#include "room/user_model.h"

#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <climits>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QString selfId = QStringLiteral("self0001");

UserInfo selfRecord()
{
    UserInfo info;
    info.id = selfId;
    info.self = true;
    info.admin = true;
    info.promote = true;
    info.join = true;
    info.name = "Ada Self";
    info.initials = "AS";
    info.city = "Graz";
    info.stageAppearanceTime = 1000;
    info.handState = UserHandState::Hidden;
    info.source = UserSource::App;
    return info;
}

// A provider wired to a participant model that holds the self user.
struct Room {
    explicit Room(bool withSelf = true)
    {
        QObject::connect(&provider, &CloneUsersProvider::userUpdate, &model,
            [this](const UserInfo& info, const QList<MediaStreamInfo>& streams) { model.userUpdate(info, streams); });
        QObject::connect(&provider, &CloneUsersProvider::userRemoved, &model, &UserModel::userLeft);
        if (withSelf)
            model.userUpdate(selfRecord());
    }

    // The ids the provider announced, oldest first.
    QStringList updatedIds() const
    {
        QStringList ids;
        for (const QList<QVariant>& call : updates)
            ids << call.at(0).value<UserInfo>().id;
        return ids;
    }
    QStringList removedIds() const
    {
        QStringList ids;
        for (const QList<QVariant>& call : removals)
            ids << call.at(0).toString();
        return ids;
    }
    QStringList cloneIds() const
    {
        QStringList ids;
        for (const UserInfo& clone : provider.cloneList())
            ids << clone.id;
        return ids;
    }
    void clearSpies()
    {
        updates.clear();
        removals.clear();
        clonesChanged.clear();
    }

    UserModel model;
    CloneUsersProvider provider { &model };
    QSignalSpy updates { &provider, &CloneUsersProvider::userUpdate };
    QSignalSpy removals { &provider, &CloneUsersProvider::userRemoved };
    QSignalSpy clonesChanged { &provider, &CloneUsersProvider::clonesChanged };
};

struct Case {
    const char* name;
    std::function<void()> run;
};

std::ostream& operator<<(std::ostream& os, const Case& c) { return os << c.name; }

const Case cases[] = {
    { "FiveClonesThenFewerRemoveTheNewestFirst",
        [] {
            Room room;
            room.provider.setConnected(true);
            room.provider.setClones(5);
            ASSERT_EQ(room.updates.size(), 5);
            const QRegularExpression name("^zz[a-z0-9]{8} \\(clone\\)$");
            for (const QList<QVariant>& call : std::as_const(room.updates)) {
                const auto clone = call.at(0).value<UserInfo>();
                EXPECT_TRUE(call.at(1).value<QList<MediaStreamInfo>>().isEmpty());
                EXPECT_EQ(clone.id.size(), 8);
                EXPECT_EQ(clone.name, "zz" + clone.id + " (clone)");
                EXPECT_TRUE(name.match(clone.name).hasMatch()) << clone.name.toStdString();
                EXPECT_EQ(clone.initials, clone.id.right(2).toUpper());
                EXPECT_FALSE(clone.self);
                EXPECT_TRUE(clone.clone);
                EXPECT_FALSE(clone.admin);
                EXPECT_FALSE(clone.promote);
                EXPECT_EQ(clone.stageAppearanceTime, 999);
                EXPECT_EQ(clone.city, "Graz");
                EXPECT_EQ(clone.handState, UserHandState::Hidden);
                EXPECT_FALSE(clone.inWaitingRoom);
            }
            const QStringList made = room.updatedIds();
            EXPECT_EQ(QSet<QString>(made.cbegin(), made.cend()).size(), 5);
            EXPECT_EQ(room.cloneIds(), made);

            // The clones are participants of the model, flagged as clones.
            EXPECT_EQ(room.model.rowCount(), 6);
            EXPECT_EQ(room.model.self()->id(), selfId);
            for (const QString& id : made) {
                const User* user = room.model.getUserById(id);
                ASSERT_NE(user, nullptr);
                EXPECT_TRUE(user->userInfo().clone);
                EXPECT_FALSE(user->isSelf());
            }

            // Five to three takes the fifth and the fourth; three to two the third.
            room.provider.setClones(3);
            EXPECT_EQ(room.removedIds(), (QStringList { made[4], made[3] }));
            room.provider.setClones(2);
            EXPECT_EQ(room.removedIds(), (QStringList { made[4], made[3], made[2] }));
            EXPECT_EQ(room.cloneIds(), made.mid(0, 2));
            EXPECT_EQ(room.model.rowCount(), 3);
            EXPECT_EQ(room.updates.size(), 5);
        } },
    { "AtMost2000ClonesAreMadeInOnePass",
        [] {
            Room room;
            room.provider.setConnected(true);
            // No event-loop turn between the request and the last clone.
            room.provider.setClones(3000);
            EXPECT_EQ(room.updates.size(), 2000);
            EXPECT_EQ(room.provider.cloneList().size(), 2000);
            EXPECT_EQ(room.provider.clones(), 3000);
            EXPECT_EQ(room.model.rowCount(), 2001);

            room.provider.setClones(-1);
            EXPECT_EQ(room.removals.size(), 2000);
            EXPECT_TRUE(room.provider.cloneList().isEmpty());
            EXPECT_EQ(room.provider.clones(), -1);
            EXPECT_EQ(room.model.rowCount(), 1);
        } },
    { "RequestedNumbersAtTheLimits",
        [] {
            for (const auto& [requested, made] :
                { std::pair { -1, 0 }, { 0, 0 }, { 2000, 2000 }, { 2001, 2000 }, { INT_MAX, 2000 } }) {
                Room room;
                room.provider.setConnected(true);
                room.provider.setClones(requested);
                EXPECT_EQ(room.provider.cloneList().size(), made) << requested;
                EXPECT_EQ(room.updates.size(), made) << requested;
                EXPECT_EQ(room.provider.clones(), requested);
                EXPECT_EQ(room.clonesChanged.size(), requested == 0 ? 0 : 1) << requested;
            }
        } },
    { "NoSelfUserOrNoConnectionMeansNoClones",
        [] {
            Room lonely(false);
            lonely.provider.setConnected(true);
            lonely.provider.setClones(3);
            EXPECT_TRUE(lonely.provider.cloneList().isEmpty());
            EXPECT_EQ(lonely.updates.size(), 0);

            Room room;
            room.provider.setClones(3);
            EXPECT_TRUE(room.provider.cloneList().isEmpty());
            room.provider.setConnected(true);
            EXPECT_EQ(room.provider.cloneList().size(), 3);
            const QStringList first = room.cloneIds();

            // Losing the connection removes every clone; regaining it makes new ones.
            room.provider.setConnected(false);
            EXPECT_EQ(room.removals.size(), 3);
            EXPECT_EQ(room.model.rowCount(), 1);
            room.provider.setConnected(true);
            const QStringList second = room.cloneIds();
            EXPECT_EQ(second.size(), 3);
            for (const QString& id : second)
                EXPECT_FALSE(first.contains(id));

            // The self user leaves: the clones stay until the next update, then all go.
            room.clearSpies();
            room.model.userLeft(selfId);
            EXPECT_EQ(room.provider.cloneList().size(), 3);
            room.provider.setClones(4);
            EXPECT_TRUE(room.provider.cloneList().isEmpty());
            EXPECT_EQ(room.removedIds(), (QStringList { second[2], second[1], second[0] }));
            EXPECT_EQ(room.updates.size(), 0);
        } },
    { "WaitingClonesHaveSubroomsOfTheirOwnAndRaiseNoHand",
        [] {
            Room room;
            room.provider.setConnected(true);
            room.provider.setPctInWaitingRoom(100);
            room.provider.setPctHandRaise(100);
            room.provider.setClones(20);
            QSet<QString> subrooms;
            for (const UserInfo& clone : room.provider.cloneList()) {
                EXPECT_TRUE(clone.inWaitingRoom);
                EXPECT_EQ(clone.handState, UserHandState::Hidden);
                EXPECT_EQ(clone.subroomId.size(), 36);
                EXPECT_NE(clone.subroomId, Subroom::lobbyId());
                subrooms.insert(clone.subroomId);
            }
            EXPECT_EQ(subrooms.size(), 20);
        } },
    { "HandsFollowTheirPercentage",
        [] {
            Room room;
            room.provider.setConnected(true);
            room.provider.setPctHandRaise(0);
            room.provider.setClones(10);
            for (const UserInfo& clone : room.provider.cloneList())
                EXPECT_EQ(clone.handState, UserHandState::Hidden);
            room.provider.setPctHandRaise(100);
            // A new value applies to clones made later.
            for (const UserInfo& clone : room.provider.cloneList())
                EXPECT_EQ(clone.handState, UserHandState::Hidden);
            room.provider.setClones(20);
            for (const UserInfo& clone : room.provider.cloneList().mid(10)) {
                EXPECT_EQ(clone.handState, UserHandState::Raised);
                EXPECT_GT(clone.handStateChangeTime, 0);
                EXPECT_FALSE(clone.inWaitingRoom);
            }
        } },
    { "PercentagesOutsideTheRangeMeanNeverAndAlways",
        [] {
            Room room;
            room.provider.setConnected(true);
            room.provider.setPctInWaitingRoom(-20);
            room.provider.setPctHandRaise(-1);
            room.provider.setPctInterpreter(150);
            room.provider.setPctDialIn(INT_MAX);
            room.provider.setClones(10);
            for (const UserInfo& clone : room.provider.cloneList()) {
                EXPECT_FALSE(clone.inWaitingRoom);
                EXPECT_EQ(clone.handState, UserHandState::Hidden);
                EXPECT_EQ(clone.city, "INTERPRETER");
                EXPECT_EQ(clone.source, UserSource::DialIn);
            }
        } },
    { "RandomPermissionsDrawEachValue",
        [] {
            Room room;
            room.provider.setConnected(true);
            room.provider.setRandomizePermissions(true);
            room.provider.setClones(200);
            QSet<bool> chat, audio, video;
            for (const UserInfo& clone : room.provider.cloneList()) {
                chat.insert(clone.chat);
                audio.insert(clone.audio);
                video.insert(clone.video);
            }
            EXPECT_EQ(chat.size(), 2);
            EXPECT_EQ(audio.size(), 2);
            EXPECT_EQ(video.size(), 2);
        } },
    { "AnOverrideGivesItsCloneItsValues",
        [] {
            Room room;
            CloneOverride second;
            second.id = "override";
            second.name = "Olga Override";
            second.initials = "OO";
            second.city = "Linz";
            second.stageAppearanceOffset = 500;
            second.userSource = UserSource::DialIn;
            room.provider.setCloneOverrides({ CloneOverride {}, second });
            room.provider.setConnected(true);
            room.provider.setClones(3);
            ASSERT_EQ(room.provider.cloneList().size(), 3);
            const UserInfo clone = room.provider.cloneList().at(1);
            EXPECT_EQ(clone.id, "override");
            EXPECT_EQ(clone.name, "Olga Override");
            EXPECT_EQ(clone.initials, "OO");
            EXPECT_EQ(clone.city, "Linz");
            EXPECT_EQ(clone.stageAppearanceTime, 1000 - 1 - 500);
            EXPECT_EQ(clone.source, UserSource::DialIn);
            EXPECT_TRUE(clone.clone);
            ASSERT_NE(room.model.getUserById("override"), nullptr);
            // The empty first entry and the missing third leave the drawn values.
            for (const int i : { 0, 2 }) {
                const UserInfo other = room.provider.cloneList().at(i);
                EXPECT_EQ(other.name, "zz" + other.id + " (clone)");
                EXPECT_EQ(other.city, "Graz");
                EXPECT_EQ(other.source, UserSource::App);
                EXPECT_EQ(other.stageAppearanceTime, 999);
            }
        } },
    { "RevokingJoinRemovesTheCloneAndLowersTheNumber",
        [] {
            Room room;
            room.provider.setConnected(true);
            room.provider.setClones(3);
            const QStringList ids = room.cloneIds();
            room.clearSpies();
            room.provider.modifyUserPermissionFlag(ids[1], UserPermissionType::Join, false);
            EXPECT_EQ(room.removedIds(), QStringList { ids[1] });
            EXPECT_EQ(room.provider.clones(), 2);
            EXPECT_EQ(room.clonesChanged.size(), 1);
            EXPECT_EQ(room.cloneIds(), (QStringList { ids[0], ids[2] }));
            EXPECT_EQ(room.model.getUserById(ids[1]), nullptr);
            EXPECT_EQ(room.model.rowCount(), 3);
            // The changed record went out before the removal; no clone was made in its place.
            EXPECT_EQ(room.updatedIds(), QStringList { ids[1] });
        } },
    { "OtherPermissionsChangeTheCloneOnly",
        [] {
            Room room;
            room.provider.setConnected(true);
            room.provider.setClones(2);
            const QString id = room.cloneIds().at(0);
            room.clearSpies();
            room.provider.modifyUserPermissionFlag(id, UserPermissionType::Chat, true);
            room.provider.modifyUserPermissionFlag(id, UserPermissionType::FileUpload, true);
            EXPECT_EQ(room.updatedIds(), (QStringList { id, id }));
            EXPECT_TRUE(room.provider.cloneList().at(0).chat);
            EXPECT_TRUE(room.model.getUserById(id)->userInfo().uploadFiles);
            // The same value again changes nothing and says nothing.
            room.provider.modifyUserPermissionFlag(id, UserPermissionType::Chat, true);
            EXPECT_EQ(room.updates.size(), 2);
            EXPECT_EQ(room.removals.size(), 0);
        } },
    { "AnIdOrTypeThatNamesNothingChangesNothing",
        [] {
            Room room;
            room.provider.setConnected(true);
            room.provider.setClones(2);
            const QList<UserInfo> before = room.provider.cloneList();
            room.clearSpies();
            room.provider.modifyUserPermissionFlag("nobody", UserPermissionType::Join, false);
            room.provider.modifyUserPermissionFlag(selfId, UserPermissionType::Join, false);
            room.provider.modifyUserPermissionFlag(before[0].id, static_cast<UserPermissionType>(7), false);
            room.provider.modifyUserPermissionFlag(before[0].id, static_cast<UserPermissionType>(-1), false);
            room.provider.onRequestMoveUsersToLobby("room", { "nobody", selfId });
            room.provider.onRequestMoveUsersToLobby("room", {});
            EXPECT_EQ(room.updates.size(), 0);
            EXPECT_EQ(room.removals.size(), 0);
            EXPECT_EQ(room.clonesChanged.size(), 0);
            EXPECT_EQ(room.provider.cloneList(), before);
            EXPECT_EQ(room.model.rowCount(), 3);
        } },
    { "AWaitingCloneMovedToTheLobbyIsUpdatedOnce",
        [] {
            Room room;
            room.provider.setConnected(true);
            room.provider.setPctInWaitingRoom(100);
            room.provider.setClones(3);
            const QStringList ids = room.cloneIds();
            room.clearSpies();
            room.provider.onRequestMoveUsersToLobby("ignored", { ids[0], "nobody", ids[2], ids[0] });
            // Last id first; the repeated id finds its clone already moved.
            EXPECT_EQ(room.updatedIds(), (QStringList { ids[0], ids[2] }));
            for (const int i : { 0, 2 }) {
                const UserInfo clone = room.provider.cloneList().at(i);
                EXPECT_FALSE(clone.inWaitingRoom);
                EXPECT_EQ(clone.subroomId, Subroom::lobbyId());
                EXPECT_EQ(room.model.getUserById(ids[i])->userInfo().subroomId, Subroom::lobbyId());
            }
            EXPECT_TRUE(room.provider.cloneList().at(1).inWaitingRoom);
            room.clearSpies();
            room.provider.onRequestMoveUsersToLobby("ignored", { ids[0] });
            EXPECT_EQ(room.updates.size(), 0);
            EXPECT_EQ(room.provider.cloneList().size(), 3);
        } },
    { "PropertyWritesNotifyOnChangeOnly",
        [] {
            Room room;
            QSignalSpy randomize(&room.provider, &CloneUsersProvider::randomizePermissionsChanged);
            QSignalSpy waiting(&room.provider, &CloneUsersProvider::pctInWaitingRoomChanged);
            QSignalSpy hands(&room.provider, &CloneUsersProvider::pctHandRaiseChanged);
            QSignalSpy interpreters(&room.provider, &CloneUsersProvider::pctInterpreterChanged);
            QSignalSpy dialIn(&room.provider, &CloneUsersProvider::pctDialInChanged);
            for (int round = 0; round < 2; ++round) {
                room.provider.setClones(4);
                room.provider.setRandomizePermissions(true);
                room.provider.setPctInWaitingRoom(10);
                room.provider.setPctHandRaise(20);
                room.provider.setPctInterpreter(30);
                room.provider.setPctDialIn(40);
            }
            EXPECT_EQ(room.clonesChanged.size(), 1);
            for (QSignalSpy* spy : { &randomize, &waiting, &hands, &interpreters, &dialIn })
                EXPECT_EQ(spy->size(), 1);
            EXPECT_EQ(room.provider.pctDialIn(), 40);
            EXPECT_TRUE(room.provider.cloneList().isEmpty());
        } },
};

class CloneUsersProviderTest : public ::testing::TestWithParam<Case> { };

} // namespace

TEST_P(CloneUsersProviderTest, Behaves) { GetParam().run(); }

INSTANTIATE_TEST_SUITE_P(
    Cases, CloneUsersProviderTest, ::testing::ValuesIn(cases), [](const auto& info) { return info.param.name; });

// Version 5, the RFC 4122 variant, byte 10 = 0x23, lower case 8-4-4-4-12.
const QRegularExpression subroomIdForm("^[0-9a-f]{8}-[0-9a-f]{4}-5[0-9a-f]{3}-[89ab][0-9a-f]{3}-23[0-9a-f]{10}$");

TEST(WaitingRoomSubroomId, FixedUuidBytesGiveTheirIds)
{
    std::array<std::uint8_t, 16> counting {};
    for (std::size_t i = 0; i < counting.size(); ++i)
        counting[i] = static_cast<std::uint8_t>(i);
    std::array<std::uint8_t, 16> ones {};
    ones.fill(0xff);
    EXPECT_EQ(CloneUsersProvider::waitingRoomSubroomId(counting), "56178b86-a57f-5c22-899a-2364185c2cc9");
    EXPECT_EQ(CloneUsersProvider::waitingRoomSubroomId(ones), "52e0e9d4-f46c-57ca-9bcb-2308d1863369");
    for (const auto& bytes : { counting, ones })
        EXPECT_TRUE(subroomIdForm.match(CloneUsersProvider::waitingRoomSubroomId(bytes)).hasMatch());
}

TEST(WaitingRoomSubroomId, DrawnIdsAreNameBasedUuidsInLowerCase)
{
    QSet<QString> drawn;
    for (int i = 0; i < 50; ++i) {
        const QString id = CloneUsersProvider::makeWaitingRoomSubroomId();
        EXPECT_TRUE(subroomIdForm.match(id).hasMatch()) << id.toStdString();
        drawn.insert(id);
    }
    EXPECT_EQ(drawn.size(), 50);
}
