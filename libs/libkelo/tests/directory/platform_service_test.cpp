/*
 * Drives PlatformService by hand: a test edits the maps of an in-memory Company, calls update()
 * for one poll, and then reads the recorded signals, requests and log lines. The poll asks for the
 * room list first, then for the status of those rooms, and then for user details, through
 * callbacks that Company::config() supplies. By the time update() returns the callbacks have run
 * and the signals are out, so the checks follow it directly without an event loop. What one poll
 * learned carries over to the next, so the order of edits, spies and update() calls within a test
 * matters.
 */
#include "backend/grpc_exception.h"
#include "common/room.pb.h"
#include "common/user.pb.h"
#include "common/userState.pb.h"
#include "directory/platform_service.h"
#include "log_capture.h"
#include "roomStateService/roomStateService.pb.h"

#include <QSignalSpy>
#include <QTest>
#include <grpcpp/create_channel.h>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace std::chrono_literals;

// Status 14 is gRPC's UNAVAILABLE. Without a reply code the error counts as a plain failed call;
// with TOKEN_OUTDATED the service also emits authenticationError, as FailureCounting shows.
GRPCException failure(std::optional<common::ReplyStatusCode> reply = std::nullopt)
{
    return GRPCException("svc", "Call", "req", 14, "unavailable", 10, "peer", reply, "");
}

// A company held in memory; the service's calls read it.
struct Company {
    PlatformService::RoomMap rooms;
    PlatformService::RoomStatusMap status;
    PlatformService::UserMap profiles;
    // One entry per user list call, in call order. The ids are stored before the failure hook
    // runs, so a call that fails is recorded too.
    std::vector<QList<QString>> detailRequests;
    int roomListCalls = 0;
    int statusCalls = 0;
    // An empty hook lets its call succeed. A set hook runs after the call has been counted, and
    // makes it fail by throwing.
    std::function<void()> failRoomList;
    std::function<void()> failStatus;
    std::function<void()> failUserList;

    // The id doubles as the display name. Adding an id again replaces the whole room, and a room
    // added here has no status entry until seat() creates one.
    void addRoom(const std::string& id, common::RoomType type = common::ROOM_TYPE_ROOM)
    {
        common::Room room;
        room.set_displayname(id);
        room.set_type(type);
        rooms[id] = room;
    }
    // Creates the room status and the subroom on demand through the maps' operator[]. Seating does
    // not move anybody: a user seated elsewhere stays there as well, so a move needs an erase
    // first. The room need not be in the room list.
    void seat(const std::string& roomId, const std::string& subroomId, const std::string& userId,
        const std::string& name, bool guest = false, bool onBreak = false)
    {
        auto& info = (*status[roomId].mutable_subrooms())[subroomId];
        auto& user = (*info.mutable_users())[userId];
        user.set_displayname(name);
        user.set_isguest(guest);
        user.set_state(onBreak ? common::ON_BREAK : common::CONNECTED);
    }
    void profile(const std::string& userId, const std::string& first, const std::string& last,
        const std::string& title = "", const std::string& city = "")
    {
        common::User user;
        user.mutable_userprofile()->set_firstname(first);
        user.mutable_userprofile()->set_lastname(last);
        user.mutable_userprofile()->set_title(title);
        // An empty city leaves the metadata key absent, so the service also meets users without
        // that entry.
        if (!city.empty())
            (*user.mutable_metadata())["city"] = city;
        profiles[userId] = user;
    }

    // The callbacks capture this, so the Company must outlive the service built from the config
    // and must stay at its address.
    PlatformService::Config config()
    {
        PlatformService::Config config;
        config.roomListCall = [this](const GrpcSharedChannel&, const QByteArray&) {
            ++roomListCalls;
            if (failRoomList)
                failRoomList();
            return rooms;
        };
        config.roomStatusCall = [this](const GrpcSharedChannel&, const QByteArray&, const QSet<QString>& ids) {
            ++statusCalls;
            if (failStatus)
                failStatus();
            PlatformService::RoomStatusMap answer;
            // Ids without a status are left out of the answer instead of getting an empty entry,
            // so the service must cope with a reply that covers fewer rooms than it asked for.
            for (const QString& id : ids) {
                const auto found = status.find(id.toStdString());
                if (found != status.end())
                    answer.insert(*found);
            }
            return answer;
        };
        config.userListCall = [this](const GrpcSharedChannel&, const QByteArray&, const QList<QString>& ids) {
            detailRequests.push_back(ids);
            if (failUserList)
                failUserList();
            // As with the status, users without a profile are missing from the answer; most tests
            // here seat users without one.
            PlatformService::UserMap answer;
            for (const QString& id : ids) {
                const auto found = profiles.find(id.toStdString());
                if (found != profiles.end())
                    answer.insert(*found);
            }
            return answer;
        };
        return config;
    }
};

class PlatformServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        service = std::make_unique<PlatformService>(company.config());
        // The service needs a channel for its refresh timer, but the callbacks ignore the one
        // passed to them. CreateChannel connects lazily, so nothing has to listen on that port.
        service->setChannel(grpc::CreateChannel("127.0.0.1:9", grpc::InsecureChannelCredentials()));
    }

    // Reads the list carried by the emission at the given index and keys it by user id. Callers
    // assert the spy's count first, since at() needs an existing index. An id listed twice would
    // collapse into one entry, so the size counts distinct users.
    std::map<QString, PlatformUserInfo> updatedUsers(const QSignalSpy& spy, qsizetype index) const
    {
        std::map<QString, PlatformUserInfo> users;
        for (const PlatformUserInfo& info : spy.at(index).at(0).value<QList<PlatformUserInfo>>())
            users[info.id] = info;
        return users;
    }

    LogCapture log;
    // Declared before service, and so destroyed after it: the service's callbacks point into this
    // object.
    Company company;
    std::unique_ptr<PlatformService> service;
};

} // namespace

TEST(PlatformServiceConfig, LimitsAreChecked)
{
    Company company;
    PlatformService::Config config = company.config();
    // Both limits are inclusive. 10000 ms with 300 s is accepted, and one unit more on either side
    // throws. Each value returns to its limit before the next is raised, so only one setting is
    // out of range at a time.
    config.refreshInterval = 10000ms;
    config.userDetailsMaxAge = 300s;
    EXPECT_NO_THROW(PlatformService service(config));
    config.refreshInterval = 10001ms;
    EXPECT_THROW(PlatformService service(config), flog::exception);
    config.refreshInterval = 10000ms;
    config.userDetailsMaxAge = 301s;
    EXPECT_THROW(PlatformService service(config), flog::exception);
    config.userDetailsMaxAge = 300s;
    // With both durations back in range, the missing callback alone causes the exception.
    config.userListCall = nullptr;
    try {
        PlatformService service(config);
        FAIL();
    } catch (const flog::exception& e) {
        EXPECT_STREQ(e.what(), "invalid config");
    }
    // The constructor without a config must pass the same checks.
    EXPECT_NO_THROW(PlatformService service);
}

TEST_F(PlatformServiceTest, TheTimerNeedsChannelTokenAndEnablement)
{
    // SetUp() has already set the channel, so token and enablement are what is missing here. The
    // timer starts with the last of the three and stops as soon as one is taken away.
    EXPECT_FALSE(service->refreshTimerActive());
    service->setToken("token");
    EXPECT_FALSE(service->refreshTimerActive());
    service->setEnabled(true);
    EXPECT_TRUE(service->refreshTimerActive());
    QSignalSpy token(service.get(), &PlatformService::tokenChanged);
    // Setting the value it already has emits no signal.
    service->setToken("token");
    EXPECT_EQ(token.count(), 0);
    service->setChannel(nullptr);
    EXPECT_FALSE(service->refreshTimerActive());
}

// Each step is one poll, and the expected counts are running totals. Failures one to four are
// silent, the fifth emits stale = true, and the sixth adds nothing. The success emits false and
// restarts the count, so the two token failures after it leave the total at 2 while each raises
// authenticationError.
TEST_F(PlatformServiceTest, FailureCounting)
{
    QSignalSpy stale(service.get(), &PlatformService::hasStaleDataChanged);
    QSignalSpy auth(service.get(), &PlatformService::authenticationError);
    company.failRoomList = [] { throw failure(); };
    struct Step {
        bool fail;
        std::optional<common::ReplyStatusCode> reply;
        int staleSignals;
        std::optional<bool> lastStale;
        int authSignals;
    };
    const Step steps[] = {
        { true, {}, 0, {}, 0 },
        { true, {}, 0, {}, 0 },
        { true, {}, 0, {}, 0 },
        { true, {}, 0, {}, 0 },
        { true, {}, 1, true, 0 },
        { true, {}, 1, true, 0 },
        { false, {}, 2, false, 0 },
        { true, common::TOKEN_OUTDATED, 2, false, 1 },
        { true, common::TOKEN_OUTDATED, 2, false, 2 },
    };
    int i = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(++i);
        // The reply is copied into the lambda, which therefore holds no reference to the step.
        company.failRoomList = step.fail ? std::function<void()>([reply = step.reply] { throw failure(reply); })
                                         : std::function<void()>();
        service->update();
        EXPECT_EQ(stale.count(), step.staleSignals);
        // Unset until the first signal is expected, because last() needs a spy that has recorded
        // something.
        if (step.lastStale)
            EXPECT_EQ(stale.last().at(0).toBool(), *step.lastStale);
        EXPECT_EQ(auth.count(), step.authSignals);
    }
    EXPECT_EQ(auth.last().at(0).value<ServiceError::Code>(), ServiceError::TokenOutdated);
    // Nine steps less the one success. Token failures are logged with the same message as the
    // others.
    EXPECT_EQ(log.count("error on PlatformService RPC call"), 8u);
}

TEST_F(PlatformServiceTest, APollMergesRoomsUsersAndDetails)
{
    company.addRoom("r1");
    company.addRoom("r2", common::ROOM_TYPE_DEPARTMENT);
    company.seat("r1", "s2", "u1", "Anna B");
    // The empty subroom id means a seat in r2 itself. The break applies to this seat only, so the
    // r1 membership must stay unaffected by it.
    company.seat("r2", "", "u1", "Anna B", false, true);
    company.seat("r1", "s1", "g1", "Guest", true);
    company.profile("u1", "Anna", "Berg", "Dr.", "Berlin");
    // This user sits in no room and reaches the result only through setSelfUserId(). The empty
    // first name checks that no stray space ends up before "Solo".
    company.profile("self", "", "Solo");
    service->setSelfUserId("self");

    QSignalSpy rooms(service.get(), &PlatformService::roomsUpdated);
    QSignalSpy users(service.get(), &PlatformService::usersUpdated);
    QSignalSpy initial(service.get(), &PlatformService::initialFetchCompletedChanged);
    service->update();
    ASSERT_EQ(rooms.count(), 1);
    EXPECT_EQ(rooms.at(0).at(0).value<QList<RoomInfo>>().size(), 2);
    EXPECT_EQ(initial.count(), 1);
    ASSERT_EQ(users.count(), 1);
    auto byId = updatedUsers(users, 0);
    ASSERT_EQ(byId.size(), 3u);
    // The reference survives the later byId[...] lookups, since inserting into a std::map does not
    // move its elements.
    const PlatformUserInfo& anna = byId["u1"];
    // Title, first and last name from the profile replace the "Anna B" of the room status. The
    // guest further down has no profile and keeps the status name.
    EXPECT_EQ(anna.name, "Dr. Anna Berg");
    EXPECT_EQ(anna.city, "Berlin");
    EXPECT_EQ(anna.rooms.size(), 2);
    EXPECT_EQ(anna.rooms.value("r1").subroomId, "s2");
    EXPECT_FALSE(anna.rooms.value("r1").isOnBreak);
    EXPECT_TRUE(anna.rooms.value("r2").isOnBreak);
    EXPECT_EQ(byId["g1"].name, "Guest");
    EXPECT_EQ(byId["self"].name, "Solo");
    EXPECT_TRUE(byId["self"].rooms.isEmpty());
    ASSERT_EQ(company.detailRequests.size(), 1u);
    EXPECT_EQ(company.detailRequests[0], (QList<QString> { "self", "u1" })) << "guests are never asked";

    // Nothing changed: nothing emitted, the self user asked again.
    service->update();
    EXPECT_EQ(rooms.count(), 1);
    EXPECT_EQ(users.count(), 1);
    ASSERT_EQ(company.detailRequests.size(), 2u);
    // The details of u1 from the first poll are still in use, so u1 is not asked for again.
    EXPECT_EQ(company.detailRequests[1], QList<QString> { "self" });
}

// The reply's maps have no fixed order: a user listed in two subrooms of one
// room keeps one of them, and in two rooms one membership per room.
TEST_F(PlatformServiceTest, AUserInTwoSubroomsHasOneMembershipPerRoom)
{
    company.addRoom("r1");
    company.addRoom("r2");
    company.seat("r1", "s1", "u1", "Anna B");
    company.seat("r1", "s2", "u1", "Anna B");
    company.seat("r2", "", "u1", "Anna B");
    QSignalSpy users(service.get(), &PlatformService::usersUpdated);
    service->update();
    ASSERT_EQ(users.count(), 1);
    // Must be a copy: updatedUsers() returns a temporary map, and a reference into it would dangle
    // after this statement.
    const PlatformUserInfo anna = updatedUsers(users, 0).at("u1");
    EXPECT_EQ(anna.rooms.keys(), (QStringList { "r1", "r2" }));
    const QString subroom = anna.rooms.value("r1").subroomId;
    EXPECT_TRUE(subroom == "s1" || subroom == "s2") << subroom.toStdString();
    EXPECT_EQ(anna.rooms.value("r1").roomId, "r1");
}

// 250 users make requests of 100, 100 and 50. The ids are padded to three digits so that text
// order equals number order; u000 first and u249 last then show that the ids are sorted across the
// chunks.
TEST_F(PlatformServiceTest, DetailsGoInChunksOfAHundred)
{
    company.addRoom("r1");
    for (int i = 0; i < 250; ++i)
        company.seat("r1", "", QString("u%1").arg(i, 3, 10, QChar('0')).toStdString(), "User");
    service->update();
    ASSERT_EQ(company.detailRequests.size(), 3u);
    EXPECT_EQ(company.detailRequests[0].size(), 100);
    EXPECT_EQ(company.detailRequests[1].size(), 100);
    EXPECT_EQ(company.detailRequests[2].size(), 50);
    EXPECT_EQ(company.detailRequests[0].first(), "u000");
    EXPECT_EQ(company.detailRequests[2].last(), "u249");
}

// 10000 users at 100 per request make 100 requests, yet listeners get one usersUpdated with
// everybody in it. The chunking must not show in the signals.
TEST_F(PlatformServiceTest, TenThousandUsersArriveInOneBatchWithTheirDetailsInChunks)
{
    company.addRoom("r1");
    for (int i = 0; i < 10000; ++i)
        company.seat("r1", "", "u" + std::to_string(i), "User");
    QSignalSpy users(service.get(), &PlatformService::usersUpdated);
    service->update();
    ASSERT_EQ(users.count(), 1);
    EXPECT_EQ(users.at(0).at(0).value<QList<PlatformUserInfo>>().size(), 10000);
    ASSERT_EQ(company.detailRequests.size(), 100u);
    for (const QList<QString>& chunk : company.detailRequests)
        EXPECT_EQ(chunk.size(), 100);
}

TEST_F(PlatformServiceTest, AnEmptyRoomListRemovesAllButTheSelfUser)
{
    company.addRoom("r1");
    company.seat("r1", "", "u1", "U");
    service->setSelfUserId("self");
    service->update();
    // Only the room list is emptied; the status of r1 still holds u1. The service has to drop u1
    // because the room is gone, and with no rooms left it skips the status call.
    company.rooms.clear();
    // Created after the first poll, so index 0 is the emission of the poll under test.
    QSignalSpy roomsRemoved(service.get(), &PlatformService::roomsRemoved);
    QSignalSpy usersRemoved(service.get(), &PlatformService::usersRemoved);
    const int statusCalls = company.statusCalls;
    service->update();
    EXPECT_EQ(company.statusCalls, statusCalls);
    EXPECT_EQ(roomsRemoved.at(0).at(0).toStringList(), QStringList { "r1" });
    EXPECT_EQ(usersRemoved.at(0).at(0).toStringList(), QStringList { "u1" });
    EXPECT_EQ(company.detailRequests.back(), QList<QString> { "self" });
}

// A poll whose user phase fails keeps its user changes for the next poll.
TEST_F(PlatformServiceTest, UserChangesOfAFailedPollAreReportedByTheNext)
{
    company.addRoom("r1");
    company.seat("r1", "", "u1", "One");
    company.seat("r1", "", "u2", "Two");
    service->update();
    QSignalSpy users(service.get(), &PlatformService::usersUpdated);
    QSignalSpy removed(service.get(), &PlatformService::usersRemoved);

    (*company.status["r1"].mutable_subrooms())[""].mutable_users()->erase("u1");
    // Together with the erase above, this moves u1 from the room itself to s9. In the same poll u2
    // leaves and u3 arrives, giving one change of each kind.
    company.seat("r1", "s9", "u1", "One");
    (*company.status["r1"].mutable_subrooms())[""].mutable_users()->erase("u2");
    company.seat("r1", "", "u3", "Three");
    company.failUserList = [] { throw failure(); };
    service->update();
    EXPECT_EQ(users.count(), 0);
    EXPECT_EQ(removed.count(), 0);

    company.failUserList = nullptr;
    // The company is the same as in the failed poll, so comparing with that poll's state would
    // find nothing. The changes reported here must have been kept from it.
    service->update();
    ASSERT_EQ(users.count(), 1);
    const auto byId = updatedUsers(users, 0);
    EXPECT_EQ(byId.count("u1"), 1u);
    EXPECT_EQ(byId.count("u3"), 1u);
    EXPECT_EQ(byId.at("u1").rooms.value("r1").subroomId, "s9");
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.at(0).at(0).toStringList(), QStringList { "u2" });

    // A removal not yet reported and a return: an update, no removal.
    (*company.status["r1"].mutable_subrooms())[""].mutable_users()->erase("u3");
    // A failing status call ends the poll before the seats are read, so the absence of u3 goes
    // unnoticed in this round.
    company.failStatus = [] { throw failure(); };
    service->update();
    company.failStatus = nullptr;
    company.failUserList = [] { throw failure(); };
    service->update();
    // u3 is back before any poll has succeeded without it.
    company.seat("r1", "", "u3", "Three");
    company.failUserList = nullptr;
    service->update();
    // Still the one removal of u2 from earlier.
    ASSERT_EQ(removed.count(), 1);
}

TEST_F(PlatformServiceTest, TheProfileNameIsTheOneNameOfAMember)
{
    company.addRoom("r1");
    company.seat("r1", "", "u1", "anna.b");
    company.profile("u1", "Anna", "Berg");
    company.seat("r1", "", "nop", "No Profile");
    // A profile record that exists but holds no name, as opposed to having no record at all.
    company.profile("nop", "", "");
    service->update();
    // Starts after the first poll, so a name flipping between profile and room status in any of
    // the three later polls would show as an update.
    QSignalSpy users(service.get(), &PlatformService::usersUpdated);
    // A later poll without details must not put the display name back.
    for (int i = 0; i < 3; ++i)
        service->update();
    EXPECT_EQ(users.count(), 0);
}

TEST_F(PlatformServiceTest, AnyExceptionEndsThePollAsFailed)
{
    // Without a room the status call would be skipped and its hook would never throw.
    company.addRoom("r1");
    company.failStatus = [] { throw std::runtime_error("boom"); };
    QSignalSpy stale(service.get(), &PlatformService::hasStaleDataChanged);
    service->setToken("t");
    service->setEnabled(true);
    // Five failures are just enough for one stale signal, so an exception of another type counts
    // like a failed RPC, although it is logged under its own message. No event loop runs here, so
    // the timer adds no polls of its own.
    for (int i = 0; i < 5; ++i)
        EXPECT_NO_THROW(service->update());
    EXPECT_EQ(stale.count(), 1);
    EXPECT_EQ(log.count("unexpected error in PlatformService poll"), 5u);
    EXPECT_TRUE(service->refreshTimerActive()) << "rescheduled";
}

TEST_F(PlatformServiceTest, ClearCacheRemovesUsersBeforeRooms)
{
    QStringList order;
    // Each handler appends a marker followed by the ids, so one list shows both the order of the
    // signals and their content.
    QObject::connect(
        service.get(), &PlatformService::usersRemoved, [&](const QStringList& ids) { order << "users" << ids; });
    QObject::connect(
        service.get(), &PlatformService::roomsRemoved, [&](const QStringList& ids) { order << "rooms" << ids; });
    // Both signals go out even when there is nothing to remove, with empty lists.
    service->clearCache();
    EXPECT_EQ(order, (QStringList { "users", "rooms" }));
    company.addRoom("r1");
    company.seat("r1", "", "u1", "U");
    service->update();
    order.clear();
    QSignalSpy initial(service.get(), &PlatformService::initialFetchCompletedChanged);
    service->clearCache();
    EXPECT_EQ(order, (QStringList { "users", "u1", "rooms", "r1" }));
    EXPECT_EQ(initial.count(), 1);
    // Clearing takes the initial fetch back to not completed.
    EXPECT_FALSE(initial.at(0).at(0).toBool());
}

TEST_F(PlatformServiceTest, BadRepliesAreBounded)
{
    common::Room badName;
    // The bytes ff and fe cannot occur in UTF-8. The space after them also ends the hex escape,
    // which would otherwise swallow the letters "ba" as digits. The messages are passed in memory
    // without serialisation, so the bytes reach the service unchanged.
    badName.set_displayname(std::string("\xff\xfe bad", 6));
    company.rooms["r1"] = badName;
    company.rooms[""] = common::Room();
    company.seat("r1", "", "", "nobody");
    // A two-byte UTF-8 lead followed by a byte that cannot continue it.
    company.seat("r1", "", "u1", std::string("\xc3\x28", 2));
    for (int i = 0; i < 1000; ++i)
        company.addRoom("many" + std::to_string(i));
    // Only 50 of the 1000 rooms get a status; the others are missing from the reply.
    for (int i = 0; i < 50; ++i)
        company.seat("many" + std::to_string(i), "s" + std::to_string(i % 3), "u1", "everywhere");
    QSignalSpy users(service.get(), &PlatformService::usersUpdated);
    service->update();
    ASSERT_EQ(users.count(), 1);
    const auto byId = updatedUsers(users, 0);
    // The 50 rooms plus r1, one membership for each. The room and the user with empty ids must not
    // disturb the rest of the poll.
    EXPECT_EQ(byId.at("u1").rooms.size(), 51);
}
