// The directory end to end: the manager on the main thread, its poller on
// "PlatformServiceThread", the fixture company behind the TLS test server.
#include "backend/call_fixture.h"
#include "core/shutdown_handler.h"
#include "directory/platform_manager.h"
#include "directory/platform_service.h"
#include "fake_directory.h"
#include "fake_room_service.h"
#include "fake_room_state_service.h"
#include "fake_user_service.h"
#include "log_capture.h"

#include <QAbstractItemModelTester>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

using namespace testsupport;
using namespace std::chrono_literals;

namespace {

using Tester = QAbstractItemModelTester;

// Makes a room the user may join. The id is not part of it but is given to setRoom, and an empty
// parent puts the room at the top level.
common::Room room(
    const std::string& name, common::RoomType type = common::ROOM_TYPE_ROOM, const std::string& parent = "")
{
    common::Room message;
    message.set_displayname(name);
    message.set_type(type);
    message.set_parentid(parent);
    message.mutable_mypermissions()->set_join(true);
    return message;
}

// The city travels in the metadata map, apart from the first and last name in the profile.
common::User profile(const std::string& first, const std::string& last, const std::string& city)
{
    common::User user;
    user.mutable_userprofile()->set_firstname(first);
    user.mutable_userprofile()->set_lastname(last);
    (*user.mutable_metadata())["city"] = city;
    return user;
}

class PlatformManagerTest : public CallFixture {
protected:
    // The company used by the tests: Department holds Kitchen (r1), and Terrace (r2) is at the
    // top. Anna is in both rooms, in r1 within subroom s1, and a guest without a profile is in r2.
    // The user "me" has a profile but is in no room. That makes three rooms, three users and three
    // pairs of user and room.
    void SetUp() override
    {
        start({ &roomService, &roomStateService, &userService });
        directory.setRoom("dep", room("Department", common::ROOM_TYPE_DEPARTMENT));
        directory.setRoom("r1", room("Kitchen", common::ROOM_TYPE_ROOM, "dep"));
        directory.setRoom("r2", room("Terrace"));
        directory.setOccupant("r1", "s1", "anna", { "anna.b" });
        directory.setOccupant("r2", "", "anna", { "anna.b" });
        directory.setOccupant("r2", "", "guest", { "Visitor", true });
        directory.setProfile("anna", profile("Anna", "Berg", "Berlin"));
        directory.setProfile("me", profile("Mia", "Self", "Bonn"));
    }
    void TearDown() override
    {
        // A test that has already shut down and released its manager leaves nothing to do here.
        if (manager) {
            QSignalSpy completed(&shutdown, &ShutdownHandler::shutdownCompleted);
            shutdown.shutdown();
            // wait() misses a signal emitted inside shutdown() itself, so the count covers that
            // case.
            EXPECT_TRUE(completed.wait(15000) || completed.count() == 1);
            // The testers watch models that belong to the manager, so they go before it.
            flatTester.reset();
            userTester.reset();
            roomTester.reset();
            manager.reset();
        }
    }

    // Connects everything except demand: polling starts only when a test raises the reference
    // counter.
    PlatformManager& makeManager(PlatformService::Config config = PlatformService::defaultConfig())
    {
        // Overrides the interval even in a config passed by the caller, so that several polls fit
        // into a short test.
        config.refreshInterval = 200ms;
        manager = std::make_unique<PlatformManager>(shutdown.registry(), nullptr, new PlatformService(config));
        // The testers are attached before the channel and the token are set, so they see the
        // models from their empty state on.
        roomTester = std::make_unique<Tester>(manager->roomModel(), Tester::FailureReportingMode::Fatal);
        userTester = std::make_unique<Tester>(manager->userModel(), Tester::FailureReportingMode::Fatal);
        flatTester = std::make_unique<Tester>(manager->flatUserModel(), Tester::FailureReportingMode::Fatal);
        manager->setChannel(channel);
        manager->setToken("login-token");
        manager->setSelfUserId("me");
        return *manager;
    }

    QStringList flatRows() const
    {
        // One entry per pair of user and room, as "anna/r1". Sorted, so the checks do not depend
        // on row order.
        QStringList out;
        auto* flat = manager->flatUserModel();
        for (int row = 0; row < flat->rowCount(); ++row) {
            const auto* item = flat->data(flat->index(row, 0)).value<PlatformUserWithRoom*>();
            out << item->user()->id() + "/" + item->userRoom()->roomId();
        }
        out.sort();
        return out;
    }

    LogCapture log;
    FakeRoomService roomService;
    FakeRoomStateService roomStateService;
    FakeUserService userService;
    FakeDirectory directory { roomService, roomStateService, userService };
    ShutdownHandler shutdown;
    // Declared after the shutdown handler whose registry it uses, and before the testers, so that
    // destruction in reverse order fits even if a test ends early.
    std::unique_ptr<PlatformManager> manager;
    std::unique_ptr<Tester> roomTester;
    std::unique_ptr<Tester> userTester;
    std::unique_ptr<Tester> flatTester;
};

} // namespace

TEST_F(PlatformManagerTest, PollsWhileAskedAndFillsTheModels)
{
    PlatformManager& m = makeManager();
    // Longer than the 200 ms interval, so a poll running without demand would be seen.
    QTest::qWait(300);
    EXPECT_EQ(directory.callCount(FakeDirectory::roomList), 0) << "nobody asks yet";

    QSignalSpy initial(&m, &PlatformManager::initialFetchCompletedChanged);
    QElapsedTimer timer;
    timer.start();
    m.setRefCounter(1);
    // The first poll has to follow the counter promptly, rather than wait for some longer timer.
    ASSERT_TRUE(server.waitForCalls(1, 5s));
    EXPECT_LT(timer.elapsed(), 2000);
    // Anna, the guest and the user's own entry, which is there although "me" is in no room.
    QTRY_COMPARE_WITH_TIMEOUT(m.userModel()->rowCount(), 3, 10000);
    QTRY_VERIFY(m.initialFetchCompleted());
    EXPECT_EQ(initial.count(), 1);

    RoomModel* rooms = m.roomModel();
    EXPECT_EQ(rooms->rowCount(), 3);
    EXPECT_EQ(rooms->getRoom("r1")->parentRoom(), rooms->getRoom("dep"));
    EXPECT_EQ(rooms->getRoom("dep")->staticRoomCount(), 1);
    PlatformUser* anna = m.userModel()->getUser("anna");
    ASSERT_NE(anna, nullptr);
    EXPECT_EQ(anna->name(), "Anna Berg");
    EXPECT_EQ(anna->city(), "Berlin");
    EXPECT_EQ(anna->userRooms().keys(), (QStringList { "r1", "r2" }));
    EXPECT_EQ(anna->userRooms().value("r1")->subroomId(), "s1");
    EXPECT_EQ(m.userModel()->selfUser()->name(), "Mia Self");
    EXPECT_TRUE(m.userModel()->selfUser()->userRooms().isEmpty());
    EXPECT_EQ(flatRows(), (QStringList { "anna/r1", "anna/r2", "guest/r2" }));

    // The calls carry the token and the request fields; guests are never asked for details.
    const auto list = server.lastCall("/roomService.roomService/List");
    ASSERT_TRUE(list);
    EXPECT_EQ(token(*list), "login-token");
    const auto listRequest = list->request<roomService::RoomListRequest>();
    EXPECT_EQ(listRequest.limit(), 1000u);
    EXPECT_EQ(listRequest.offset(), 0u);
    EXPECT_EQ(listRequest.skipflags_size(), 3);
    const auto status = server.lastCall("/roomStateService.roomStateService/Status");
    ASSERT_TRUE(status);
    const auto statusRequest = status->request<roomStateService::RoomStatusRequest>();
    EXPECT_TRUE(statusRequest.groupbysubroom());
    // The status request names the three rooms that the list call of the poll returned.
    EXPECT_EQ(statusRequest.roomids_size(), 3);
    for (const auto& request : directory.userListRequests())
        EXPECT_EQ(std::count(request.begin(), request.end(), "guest"), 0);
    // The first request asks for the two users who have profiles; the loop above shows that the
    // guest is left out of the others as well.
    EXPECT_EQ(directory.userListRequests().front(), (std::vector<std::string> { "anna", "me" }));

    // Nothing changed: the next polls emit nothing.
    QSignalSpy roomsChanged(rooms, &QAbstractItemModel::dataChanged);
    QSignalSpy usersChanged(m.userModel(), &QAbstractItemModel::dataChanged);
    const int polls = directory.callCount(FakeDirectory::roomList);
    // Two further list calls mean that at least one whole poll has run in between.
    QTRY_VERIFY_WITH_TIMEOUT(directory.callCount(FakeDirectory::roomList) >= polls + 2, 10000);
    EXPECT_EQ(roomsChanged.count() + usersChanged.count(), 0);
    // Anna's details are known by now, so later polls ask again only for the user's own profile.
    EXPECT_EQ(directory.userListRequests().back(), std::vector<std::string> { "me" });

    // Changes and removals on the server reach the models.
    directory.setRoom("r2", room("Roof terrace"));
    // Moves Anna from subroom s1 to s2 within the same room. Her existing entry must be updated,
    // which is why the check below goes on using the pointer fetched earlier.
    directory.setOccupant("r1", "s2", "anna", { "anna.b" });
    directory.removeOccupant("r2", "guest");
    directory.removeRoom("dep");
    QTRY_COMPARE_WITH_TIMEOUT(rooms->getRoom("r2")->name(), QString("Roof terrace"), 10000);
    // Anna and "me" are left once the guest has gone.
    QTRY_COMPARE_WITH_TIMEOUT(m.userModel()->rowCount(), 2, 10000);
    QTRY_COMPARE(anna->userRooms().value("r1")->subroomId(), QString("s2"));
    EXPECT_EQ(rooms->getRoom("dep"), nullptr);

    // Lowering the count stops polling.
    m.setRefCounter(0);
    // Lets a poll already under way finish before the calls are counted. The 600 ms after that
    // would have room for about three more.
    QTest::qWait(300);
    const int stopped = directory.callCount(FakeDirectory::roomList);
    QTest::qWait(600);
    EXPECT_EQ(directory.callCount(FakeDirectory::roomList), stopped);
}

TEST_F(PlatformManagerTest, AClearRemovesUsersBeforeRoomsAndLowersTheFlags)
{
    PlatformManager& m = makeManager();
    // Five failures in a row: stale.
    for (int call = 1; call <= 5; ++call)
        directory.failCall(FakeDirectory::roomList, call, FakeDirectory::Failure::Status);
    // Calls 1 to 5 fail and raise the flag; call 6 succeeds, fills the models and lowers it again.
    m.setRefCounter(1);
    QTRY_VERIFY_WITH_TIMEOUT(m.hasStaleData(), 15000);
    QTRY_COMPARE_WITH_TIMEOUT(m.userModel()->rowCount(), 3, 10000);
    QTRY_VERIFY(!m.hasStaleData());

    // Break the next polls so that the clear happens while data is stale.
    for (int call = 7; call <= 40; ++call)
        directory.failCall(FakeDirectory::roomList, call, FakeDirectory::Failure::Status);
    QTRY_VERIFY_WITH_TIMEOUT(m.hasStaleData(), 15000);
    QStringList order;
    // Users hold entries for the rooms they are in, so they have to leave before the rooms do. The
    // two handlers record the order in which the models report it.
    QObject::connect(m.userModel(), &PlatformUserModel::usersRemoved, [&] { order << "users"; });
    QObject::connect(m.roomModel(), &RoomModel::roomsRemoved, [&] { order << "rooms"; });
    QSignalSpy stale(&m, &PlatformManager::hasStaleDataChanged);
    const int polls = directory.callCount(FakeDirectory::roomList);
    m.clearCache();
    // The models empty some time after clearCache() returns, so the result has to be waited for.
    QTRY_COMPARE_WITH_TIMEOUT(m.roomModel()->rowCount(), 0, 10000);
    EXPECT_EQ(order, (QStringList { "users", "rooms" }));
    EXPECT_FALSE(m.hasStaleData());
    EXPECT_FALSE(m.initialFetchCompleted());
    // A single change from true to false, without flickering in between.
    EXPECT_EQ(stale.count(), 1);
    // The list calls still fail at this point, so no successful poll can have lowered the flag.
    EXPECT_LE(directory.callCount(FakeDirectory::roomList), polls + 1) << "the flag fell before the next poll";
}

TEST_F(PlatformManagerTest, AnOutdatedTokenIsReportedEachTime)
{
    PlatformManager& m = makeManager();
    directory.failCall(FakeDirectory::roomList, 1, FakeDirectory::Failure::TokenOutdated);
    // The same error twice in a row must be reported twice. The third call succeeds with the token
    // unchanged, which shows that polling goes on after such an error.
    directory.failCall(FakeDirectory::roomList, 2, FakeDirectory::Failure::TokenOutdated);
    QSignalSpy auth(&m, &PlatformManager::authenticationError);
    m.setRefCounter(1);
    QTRY_COMPARE_WITH_TIMEOUT(auth.count(), 2, 10000);
    EXPECT_EQ(auth.at(0).at(0).value<ServiceError::Code>(), ServiceError::TokenOutdated);
    QTRY_COMPARE_WITH_TIMEOUT(m.userModel()->rowCount(), 3, 10000);
}

TEST_F(PlatformManagerTest, AHeldReplyEndsThePollAtTheDeadline)
{
    PlatformManager& m = makeManager();
    // The room list of this poll succeeds and only the status call after it is held back, so the
    // poll breaks off halfway.
    directory.failCall(FakeDirectory::roomStatus, 1, FakeDirectory::Failure::HoldPastDeadline);
    m.setRefCounter(1);
    QElapsedTimer timer;
    timer.start();
    QTRY_VERIFY_WITH_TIMEOUT(log.count("error on PlatformService RPC call") == 1, 15000);
    // The lower bound shows that the call really waited for its deadline and did not fail at once
    // for another reason.
    EXPECT_GE(timer.elapsed(), 9000);
    const auto warning = log.withMessage("error on PlatformService RPC call").at(0);
    // 4 is DEADLINE_EXCEEDED among the gRPC status codes.
    EXPECT_EQ(warning.field("grpcStatusCode"), "4");
    // The rooms of that poll were applied; the users come with the next.
    EXPECT_EQ(m.roomModel()->rowCount(), 3);
    QTRY_COMPARE_WITH_TIMEOUT(m.userModel()->rowCount(), 3, 10000);
}

TEST_F(PlatformManagerTest, AShutdownDuringAHeldPollCompletesOnceTheCallReturns)
{
    PlatformManager& m = makeManager();
    directory.failCall(FakeDirectory::roomList, 1, FakeDirectory::Failure::HoldPastDeadline);
    m.setRefCounter(1);
    // The call must have reached the server before the shutdown is requested, or the test would
    // not cover a poll in progress.
    QTRY_COMPARE_WITH_TIMEOUT(directory.callCount(FakeDirectory::roomList), 1, 5000);

    // The main thread goes on while the poller waits for its reply.
    QSignalSpy completed(&shutdown, &ShutdownHandler::shutdownCompleted);
    shutdown.shutdown();
    // Keeps the main event loop running, so a completion signal sent too early would be delivered
    // and counted.
    QTest::qWait(500);
    EXPECT_EQ(completed.count(), 0) << "the poll still holds the worker thread";
    // The worker is blocked in its call and can act on the request only after that returns, so the
    // time allowed has to exceed the deadline of the held call.
    EXPECT_TRUE(completed.wait(15000));
    EXPECT_EQ(log.count("error on PlatformService RPC call"), 1u) << "the held call ended at its deadline first";
    EXPECT_EQ(directory.callCount(FakeDirectory::roomList), 1) << "no poll after the shutdown request";

    // The shutdown has been used up here, so the objects are released by hand, testers first.
    // TearDown then finds no manager and does not request another one.
    flatTester.reset();
    userTester.reset();
    roomTester.reset();
    manager.reset();
}

TEST_F(PlatformManagerTest, AStoppedServerCountsAsAFailure)
{
    PlatformManager& m = makeManager();
    m.setRefCounter(1);
    QTRY_COMPARE_WITH_TIMEOUT(m.userModel()->rowCount(), 3, 10000);
    // Stopped only after a successful poll, so that there is data which the failure must leave
    // alone.
    server.shutdown();
    QTRY_VERIFY_WITH_TIMEOUT(log.count("error on PlatformService RPC call") >= 1, 15000);
    EXPECT_EQ(m.userModel()->rowCount(), 3) << "the models keep what they had";
}

TEST_F(PlatformManagerTest, RefCounterWritesAndFlags)
{
    PlatformManager& m = makeManager();
    QSignalSpy counter(&m, &PlatformManager::refCounterChanged);
    // The counter starts at 0, so this write changes nothing and emits nothing.
    m.setRefCounter(0);
    EXPECT_EQ(counter.count(), 0);
    // A negative count is stored and announced like any other value, but it does not count as
    // demand, so no poll starts.
    m.setRefCounter(-1);
    EXPECT_EQ(counter.count(), 1);
    QTest::qWait(300);
    EXPECT_EQ(directory.callCount(FakeDirectory::roomList), 0);
    QSignalSpy flag(&m, &PlatformManager::hasStaleDataChanged);
    // The flag is false already; like the counter, it signals only real changes.
    m.setHasStaleData(false);
    EXPECT_EQ(flag.count(), 0);
    EXPECT_EQ(m.property("refCounter").toInt(), -1);
}
