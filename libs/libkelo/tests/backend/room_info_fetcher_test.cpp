/*
 * Checks the timed reading of room infos and the backend call beneath it. The timing tests give
 * the fetcher a function that records each read and can block it, while the fixture tests go
 * through a fake room service. Results come back as signals, so the tests run the event loop
 * through spies and timed waits instead of looking right after a setter. Recorded reads and
 * captured timer log entries together show when a read was planned, put off or stopped.
 */
#include "log_capture.h"
#include "backend/call_fixture.h"
#include "fake_room_service.h"
#include "backend/room_info_fetcher.h"

#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>
#include <condition_variable>
#include <mutex>

using namespace std::chrono_literals;
using testsupport::CallScript;
using testsupport::FakeRoomService;

namespace {

using Clock = std::chrono::steady_clock;

// Waits for the pool are generous: in the thread-sanitizer build the first
// report of a process, even a suppressed one, holds its thread for seconds
// while the debug information is read, and more on a busy machine.
constexpr int waitMs = 30000;

// Reads run on the global pool: its threads, with the TLS state their calls
// left, end before the program does.
class PoolThreadsEnd : public ::testing::Environment {
public:
    // Runs after the last test but before main() returns, while the pool still exists.
    void TearDown() override { QThreadPool::globalInstance()->waitForDone(); }
};

::testing::Environment* const poolThreadsEnd = ::testing::AddGlobalTestEnvironment(new PoolThreadsEnd);

// A fetch function that records each read (time and inputs) and can be held
// until released.
class Reads {
public:
    struct Read {
        // Taken on entry, before a hold can block the read, so the gap between two reads is
        // measured from start to start.
        Clock::time_point at;
        QString roomId;
        QByteArray token;
    };

    // A read still on the pool when a test ends (the fetcher gone, the read not
    // yet finished) uses this object: let it finish before the object goes.
    ~Reads()
    {
        release();
        QThreadPool::globalInstance()->waitForDone();
    }

    // The function runs on pool threads while the test thread calls the other methods, so the
    // mutex guards all state. A read is recorded before it waits, which lets count() show one that
    // is still blocked.
    RoomInfoFetcher::FetchFunction function()
    {
        return [this](const QByteArray& token, const std::shared_ptr<grpc::Channel>&, const QString& roomId) {
            std::unique_lock lock(m_mutex);
            m_reads.push_back({ Clock::now(), roomId, token });
            m_changed.notify_all();
            // Waiting gives up the mutex, so the test thread can still call reads(), answer() and
            // release(). The predicate covers spurious wakeups and lets a read pass at once when
            // nothing is held.
            m_changed.wait(lock, [this] { return !m_hold; });
            RoomInfo info;
            info.id = roomId;
            // The code is looked up after the wait, so an answer() given during a hold applies to
            // the held read too.
            return RoomInfoFetcher::Result { m_code, info };
        };
    }

    void hold()
    {
        std::lock_guard lock(m_mutex);
        m_hold = true;
    }
    void release()
    {
        std::lock_guard lock(m_mutex);
        m_hold = false;
        m_changed.notify_all();
    }
    void answer(ServiceError::Code code)
    {
        std::lock_guard lock(m_mutex);
        m_code = code;
    }
    // Returns a copy made under the lock, so a test can index it while the pool adds further
    // reads.
    std::vector<Read> reads() const
    {
        std::lock_guard lock(m_mutex);
        return m_reads;
    }
    size_t count() const { return reads().size(); }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Read> m_reads;
    bool m_hold = false;
    ServiceError::Code m_code = ServiceError::NoError;
};

// Only a non-null channel is needed: creating one does not connect yet, and the recording function
// ignores it.
GrpcSharedChannel someChannel() { return grpc::CreateChannel("127.0.0.1:1", grpc::InsecureChannelCredentials()); }

// Reduces the log to timer events in their order, each refresh with its interval, so a test can
// compare a whole sequence at once. Other records are dropped.
std::vector<std::string> timerRecords(const LogCapture& log)
{
    std::vector<std::string> out;
    for (const auto& record : log.records()) {
        if (record.message == "refreshing room info refresh timer")
            out.push_back("refresh " + record.field("nextInterval"));
        else if (record.message == "stopping room info refresh timer")
            out.push_back("stop");
    }
    return out;
}

} // namespace

TEST(RoomInfoFetcher, ReadsOnceShortlyAfterTheLastInputChangeThenAtTheInterval)
{
    LogCapture log;
    // Declared before the fetcher, so it is destroyed after it: no new read can start while the
    // destructor waits for the last one.
    Reads reads;
    RoomInfoFetcher fetcher(reads.function(), 10ms);
    QSignalSpy pending(&fetcher, &RoomInfoFetcher::pendingChanged);
    QSignalSpy fetched(&fetcher, &RoomInfoFetcher::roomInfoFetched);
    // The 10 ms given to the constructor are the delay after an input change; the regular interval
    // is separate and starts at 10 s.
    EXPECT_EQ(fetcher.interval(), 10000ms);

    fetcher.setChannel(someChannel());
    fetcher.setToken("join-1");
    // Channel and token alone plan no read; the room id below completes the inputs.
    EXPECT_TRUE(timerRecords(log).empty());
    fetcher.setRoomId("room-a");
    EXPECT_TRUE(fetcher.pending());
    EXPECT_EQ(pending.count(), 1);
    // A change within the delay starts it again: still one read.
    fetcher.setToken("join-2");
    const auto lastChange = Clock::now();
    // One entry for the room id that completed the inputs and one for the token that restarted the
    // delay.
    EXPECT_EQ(timerRecords(log), (std::vector<std::string> { "refresh 10 ms", "refresh 10 ms" }));

    ASSERT_TRUE(fetched.wait(waitMs));
    ASSERT_EQ(reads.count(), 1u);
    // The clock was read just after the setter had started the timer, and a timer may fire
    // slightly early, so 9 ms are accepted for a delay of 10.
    EXPECT_GE(reads.reads()[0].at - lastChange, 9ms);
    EXPECT_EQ(reads.reads()[0].token, "join-2");
    EXPECT_EQ(fetched.at(0).at(0).value<RoomInfo>().id, "room-a");
    EXPECT_FALSE(fetcher.pending());
    // One change to pending and one back; the token change in between must add none.
    EXPECT_EQ(pending.count(), 2);
    EXPECT_EQ(timerRecords(log).back(), "refresh 10000 ms");
    // Ten times the short delay but far below the 10 s interval, so a second read here would mean
    // that the timer had kept the short delay.
    QTest::qWait(100);
    EXPECT_EQ(reads.count(), 1u);

    // A shorter interval applies from the next finished read; updateFetchTimer() reads at once.
    fetcher.setInterval(40ms);
    fetcher.updateFetchTimer();
    // The first read, the one asked for by updateFetchTimer() and two that follow the interval.
    // Only the gaps after the second are checked against 40 ms.
    QTRY_COMPARE_WITH_TIMEOUT(reads.count(), 4u, waitMs);
    const auto all = reads.reads();
    // Timers may fire up to 5 % early.
    EXPECT_GE(all[2].at - all[1].at, 37ms);
    EXPECT_GE(all[3].at - all[2].at, 37ms);
}

TEST(RoomInfoFetcher, StopsWithoutInputsAndErrorsGoToTheirOwnSignal)
{
    LogCapture log;
    Reads reads;
    reads.answer(ServiceError::InvalidRoom);
    RoomInfoFetcher fetcher(reads.function(), 10ms);
    QSignalSpy pending(&fetcher, &RoomInfoFetcher::pendingChanged);
    QSignalSpy errors(&fetcher, &RoomInfoFetcher::roomInfoError);
    QSignalSpy fetched(&fetcher, &RoomInfoFetcher::roomInfoFetched);
    fetcher.setChannel(someChannel());
    fetcher.setToken("join");
    fetcher.setRoomId("room-a");

    // No event loop has run since the last setter, so the delay timer cannot have fired and the
    // stop comes before any read.
    fetcher.setEnabled(false);
    EXPECT_EQ(timerRecords(log).back(), "stop");
    QTest::qWait(50);
    EXPECT_EQ(reads.count(), 0u);

    fetcher.setEnabled(true);
    ASSERT_TRUE(errors.wait(waitMs));
    EXPECT_EQ(errors.at(0).at(0).value<ServiceError::Code>(), ServiceError::InvalidRoom);
    EXPECT_EQ(fetched.count(), 0);
    EXPECT_FALSE(fetcher.pending());

    log.clear();
    fetcher.setRoomId("room-b");
    fetcher.setRoomId("");
    EXPECT_FALSE(fetcher.pending());
    // Two pairs of on and off over the whole test; switching the fetcher off and on again does not
    // add a third.
    EXPECT_EQ(pending.count(), 4);
    EXPECT_EQ(timerRecords(log), (std::vector<std::string> { "refresh 10 ms", "stop" }));
}

TEST(RoomInfoFetcher, ARoomChangeDuringARead)
{
    LogCapture log;
    Reads reads;
    RoomInfoFetcher fetcher(reads.function(), 10ms);
    // Long enough to tell a read at the interval from one after the 10 ms delay.
    fetcher.setInterval(300ms);
    QSignalSpy pending(&fetcher, &RoomInfoFetcher::pendingChanged);
    QSignalSpy fetched(&fetcher, &RoomInfoFetcher::roomInfoFetched);
    reads.hold();
    fetcher.setChannel(someChannel());
    fetcher.setToken("join");
    fetcher.setRoomId("room-a");
    QTRY_COMPARE_WITH_TIMEOUT(reads.count(), 1u, waitMs);

    fetcher.setRoomId("room-b");
    EXPECT_TRUE(fetcher.pending());
    // The delay started by room-b runs out while the first read is held. The fetcher must log this
    // and not start a second read beside it.
    QTRY_VERIFY_WITH_TIMEOUT(log.contains(flog::ERRO, "another room info request is already running"), waitMs);
    reads.release();
    ASSERT_TRUE(fetched.wait(waitMs));
    // The held read still reports the room it was started with, although the input is room-b by
    // now.
    EXPECT_EQ(fetched.at(0).at(0).value<RoomInfo>().id, "room-a");
    EXPECT_FALSE(fetcher.pending());
    EXPECT_EQ(pending.count(), 2);
    EXPECT_EQ(timerRecords(log).back(), "refresh 300 ms");

    // The new room gets its turn only at the next interval.
    QTRY_COMPARE_WITH_TIMEOUT(reads.count(), 2u, waitMs);
    EXPECT_EQ(reads.reads()[1].roomId, "room-b");
    // The interval starts after the first read has finished, so this gap is longer still. A timer
    // 5 % early would fire after 285 ms, which the bound allows.
    EXPECT_GE(reads.reads()[1].at - reads.reads()[0].at, 280ms);
}

namespace {

class RoomInfoRead : public CallFixture {
protected:
    void SetUp() override
    {
        start({ &rooms });
        roomService::RoomListReply reply;
        // The id stands only in the map key; the message itself sets none.
        auto& room = (*reply.mutable_rooms())["room-a"];
        room.set_displayname("Lobby");
        room.set_type(common::ROOM_TYPE_ROOM);
        room.mutable_mypermissions()->set_join(true);
        rooms.setReply("List", reply);
    }

    FakeRoomService rooms;
};

} // namespace

TEST_F(RoomInfoRead, ReadsTheRoomFromTheList)
{
    const auto [code, info] = getRoomInfo("join", channel, "room-a");
    EXPECT_EQ(code, ServiceError::NoError);
    EXPECT_EQ(info.id, "room-a");
    EXPECT_EQ(info.name, "Lobby");
    EXPECT_EQ(info.type, RoomInfo::StaticRoom);
    EXPECT_TRUE(info.joinable);
    const auto call = server.lastCall("/roomService.roomService/List");
    ASSERT_TRUE(call);
    EXPECT_EQ(token(*call), "join");
    EXPECT_EQ(call->request<roomService::RoomListRequest>().filterroomids(0), "room-a");

    // The reply holds room-a alone. A room absent from the list counts as a lack of permission,
    // not as an invalid room.
    EXPECT_EQ(getRoomInfo("join", channel, "room-x").first, ServiceError::InsufficientPermissions);

    CallScript notFound;
    // The call's own status travels in the trailing metadata. This one must be logged as
    // ROOM_NOT_FOUND and returned as InvalidRoom.
    notFound.trailingMetadata = { { "corvane.status", "1025" } };
    server.setScript("/roomService.roomService/List", notFound);
    LogCapture log;
    const auto [failed, empty] = getRoomInfo("join", channel, "room-a");
    EXPECT_EQ(failed, ServiceError::InvalidRoom);
    // A failed read gives a default record, without even the id that was asked for.
    EXPECT_EQ(empty, RoomInfo {});
    const auto records = log.withMessage("exception on getRoomInfo");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].field("replyStatusCode"), "ROOM_NOT_FOUND");
    EXPECT_EQ(records[0].field("roomId"), "room-a");
}

TEST_F(RoomInfoRead, MissingInputsAreRefusedWithoutACall)
{
    LogCapture log;
    server.clearCalls();
    EXPECT_EQ(getRoomInfo("", channel, "room-a").first, ServiceError::UnknownError);
    EXPECT_EQ(getRoomInfo("join", nullptr, "room-a").first, ServiceError::UnknownError);
    EXPECT_EQ(getRoomInfo("join", channel, "").first, ServiceError::UnknownError);
    EXPECT_TRUE(log.contains(flog::ERRO, "getRoomInfo called without a token"));
    EXPECT_TRUE(log.contains(flog::ERRO, "getRoomInfo called without a channel"));
    EXPECT_TRUE(log.contains(flog::ERRO, "getRoomInfo called without a roomId"));
    // All three inputs must be checked before a request goes out, each with its own log entry.
    EXPECT_TRUE(server.calls().empty());
}

TEST_F(RoomInfoRead, TheFetcherReadsThroughTheBackendByDefault)
{
    // With an empty fetch function the fetcher must use the real backend call; the name checked
    // below comes from the fake service's reply.
    RoomInfoFetcher fetcher({}, 10ms);
    QSignalSpy fetched(&fetcher, &RoomInfoFetcher::roomInfoFetched);
    fetcher.setChannel(channel);
    fetcher.setToken("join");
    fetcher.setRoomId("room-a");
    ASSERT_TRUE(fetched.wait(waitMs));
    EXPECT_EQ(fetched.at(0).at(0).value<RoomInfo>().name, "Lobby");
}
