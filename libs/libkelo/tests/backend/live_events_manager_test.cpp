// Live room events against the fake live-event service, and the manager's
// re-creation rules with scripted readers.
#include "backend/call_fixture.h"
#include "backend/live_events_manager.h"
#include "backend/room_events_service.h"
#include "fake_live_event_service.h"
#include "log_capture.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace testsupport;
using namespace std::chrono_literals;

namespace {

// Every signal of the manager that tells of a change, by name, in order.
struct Notices {
    std::vector<std::string> names;
    explicit Notices(LiveEventsManager& m)
    {
        QObject::connect(&m, &LiveEventsManager::toolboxChanged, [this] { names.push_back("toolbox"); });
        QObject::connect(&m, &LiveEventsManager::fileShareChanged, [this] { names.push_back("fileShare"); });
        QObject::connect(
            &m, &LiveEventsManager::transcriptionSettingsChanged, [this] { names.push_back("transcription"); });
        // One signal yields two names, depending on its flag, so a sequence in names also shows in
        // which direction the connection changed.
        QObject::connect(&m, &LiveEventsManager::serviceConnectedChanged,
            [this](bool connected) { names.push_back(connected ? "connected" : "disconnected"); });
    }
};

class LiveEvents : public CallFixture {
protected:
    void SetUp() override
    {
        start({ &live });
        FakeLiveEventService::Script script;
        // Keeps streams open until the client cancels them or TearDown() releases them. A test
        // that wants a stream to end sets another script before it connects.
        script.holdOpen = true;
        live.setScript(script);
    }

    void TearDown() override
    {
        // The manager goes first: if the streams were released while it still ran, it would take
        // their end as a reason to create new readers. What remains after that is waiting for
        // readers and threads to disappear.
        manager.reset();
        live.releaseStreams();
        // Readers end on their own threads; their threads go with them.
        QTRY_VERIFY_WITH_TIMEOUT(
            std::all_of(readers.begin(), readers.end(), [](auto& r) { return r.isNull(); }), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(
            std::all_of(threads.begin(), threads.end(), [](auto& t) { return t.isNull(); }), 10000);
    }

    LiveEventsManager& makeManager()
    {
        // The factory creates the real reader and notes it on the way. Capturing this is fine
        // because the fixture outlives the manager. The 10 is the limit of re-creations within the
        // monitor's window.
        manager = std::make_unique<LiveEventsManager>(
            shutdown.registry(),
            [this](std::shared_ptr<grpc::Channel> ch, QByteArray token, QString roomId) {
                auto* reader = createRoomEventsService(std::move(ch), std::move(token), std::move(roomId));
                // A QPointer doesn't own the reader; it becomes null when the reader is deleted,
                // which is what TearDown() waits for.
                readers.emplace_back(reader);
                return reader;
            },
            10, nullptr);
        LiveEventsManager::Delays delays;
        // Just the pause after a failure is shortened, to between 40 and 60 ms. The other delays
        // keep their defaults, among them the 100 ms wait after a change of input.
        delays.retryFrom = 40ms;
        delays.retryTo = 60ms;
        manager->setDelays(delays);
        // A connected reader runs on its own thread by now.
        QObject::connect(
            manager.get(), &LiveEventsManager::serviceConnectedChanged, manager.get(), [this](bool connected) {
                // The signal is handled later than it was caused, so the newest reader may already
                // be deleted. Its pointer is then null and there is no thread to note.
                if (connected && !readers.empty() && readers.back())
                    threads.emplace_back(readers.back()->thread());
            });
        return *manager;
    }

    // Enables the manager with every input for |roomId|.
    void connectTo(LiveEventsManager& m, const QString& roomId)
    {
        // These are four separate changes, made without returning to the event loop. The manager
        // has to gather them into a single stream, which the burst test checks.
        m.setEnabled(true);
        m.setChannel(channel);
        m.setToken("join");
        m.setRoomId(roomId);
    }

    FakeLiveEventService live;
    // Declared before the manager, which is given its registry and so must not outlive it.
    ShutdownHandler shutdown;
    LogCapture log;
    std::unique_ptr<LiveEventsManager> manager;
    std::vector<QPointer<RoomEventsServiceBase>> readers;
    std::vector<QPointer<QThread>> threads;
};

constexpr char kRoom[] = "/liveService.event/Room";

} // namespace

TEST_F(LiveEvents, OneStreamAfterABurstOfInputChanges)
{
    auto& m = makeManager();
    // The spy has to exist before the inputs are set, or it could miss the first signal. The other
    // tests keep to the same order.
    QSignalSpy connected(&m, &LiveEventsManager::serviceConnectedChanged);
    QElapsedTimer clock;
    clock.start();
    connectTo(m, "room-a");
    ASSERT_TRUE(connected.wait(10000));
    EXPECT_TRUE(connected.at(0).at(0).toBool());
    // The 100 ms wait runs on a coarse timer, which may fire up to 5 % early.
    EXPECT_GE(clock.elapsed(), 95);
    // Four inputs were set, yet one reader was created, with the room that was set last.
    EXPECT_EQ(log.count("creating RoomEventsService"), 1u);
    EXPECT_EQ(log.withMessage("creating RoomEventsService").at(0).field("roomId"), "room-a");
    EXPECT_EQ(live.streamsOpened(), 1);
    ASSERT_EQ(threads.size(), 1u);
    EXPECT_EQ(threads[0]->objectName(), "RoomEventsThread");

    // The token travels in the request only: no metadata, no deadline.
    const auto call = server.lastCall(kRoom);
    ASSERT_TRUE(call);
    EXPECT_TRUE(call->applicationMetadata().empty());
    // A call without a deadline shows one in the far future on the server, so anything more than a
    // year ahead is taken as none.
    EXPECT_GT(call->deadline, std::chrono::system_clock::now() + std::chrono::hours(24 * 365));
    const auto request = call->request<liveService::RoomEventRequest>();
    EXPECT_EQ(request.roomid(), "room-a");
    EXPECT_EQ(request.accessinfo().accesstoken(), "join");
    EXPECT_FALSE(request.accessinfo().requestid().empty());
}

TEST_F(LiveEvents, NoticesBecomeRefreshSignals)
{
    auto& m = makeManager();
    Notices notices(m);
    connectTo(m, "room-a");
    // The notice "connected" must come first: events pushed before the stream is open would have
    // no reader to go to.
    QTRY_COMPARE_WITH_TIMEOUT(notices.names.size(), 1u, 10000);

    // Six events lead to five refresh signals, because one type can refresh more than one thing
    // while 9 and 0 refresh nothing. Together with "connected" that makes the six names awaited
    // below.
    for (const int type : { 1, 2, 3, 5, 9, 0 })
        live.push(FakeLiveEventService::notice(type));
    // The service thread logs the invalid event before this thread has run the
    // queued refresh signals of the events before it: wait for the signals.
    QTRY_COMPARE_WITH_TIMEOUT(notices.names.size(), 6u, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(log.contains(flog::WARN, "invalid event received from liveService"), 10000);
    EXPECT_EQ(notices.names,
        (std::vector<std::string> { "connected", "toolbox", "fileShare", "transcription", "toolbox", "fileShare" }));
    const auto unknown = log.withMessage("unknown eventtype value received from liveService");
    ASSERT_EQ(unknown.size(), 1u);
    EXPECT_EQ(unknown[0].field("eventType"), "9");
    const auto received = log.withMessage("RoomEventsService event received");
    // The welcome event of the stream comes first, followed by the six pushed ones, so index 1 is
    // type 1 and index 5 is type 9. The latter has no name, hence the empty field.
    ASSERT_EQ(received.size(), 7u);
    EXPECT_EQ(received[0].field("event"), "ROOM_STREAM_WELCOME");
    EXPECT_EQ(received[1].field("event"), "ROOM_CHANGE");
    EXPECT_EQ(received[5].field("event"), "");
}

TEST_F(LiveEvents, ARoomChangeReplacesTheStreamAtOnce)
{
    auto& m = makeManager();
    QSignalSpy connected(&m, &LiveEventsManager::serviceConnectedChanged);
    connectTo(m, "room-a");
    ASSERT_TRUE(connected.wait(10000));

    m.setRoomId("room-b");
    // Three signals in all: connected to room-a, disconnected, connected to room-b.
    QTRY_COMPARE_WITH_TIMEOUT(connected.count(), 3, 10000);
    EXPECT_EQ(connected.at(1).at(0).toBool(), false);
    EXPECT_EQ(connected.at(2).at(0).toBool(), true);
    EXPECT_EQ(log.count("cancelling running RoomEventsService"), 1u);
    const auto finished = log.withMessage("RoomEventsService finished").at(0);
    // A stream ended by the manager's own cancel counts as a success and is logged at INFO, so it
    // doesn't lead to the pause that follows a failure.
    EXPECT_EQ(finished.field("success"), "yes");
    EXPECT_EQ(finished.field("canceled"), "yes");
    EXPECT_EQ(log.withMessage("RoomEventRPCHandler finished").at(0).level, flog::INFO);
    EXPECT_EQ(server.lastCall(kRoom)->request<liveService::RoomEventRequest>().roomid(), "room-b");
    // The replacement is created without a scheduled wait; a record here would mean that the room
    // change was handled like a failed stream.
    EXPECT_EQ(log.count("scheduling update service"), 0u);
}

TEST_F(LiveEvents, DisablingEndsTheStreamForGood)
{
    auto& m = makeManager();
    QSignalSpy connected(&m, &LiveEventsManager::serviceConnectedChanged);
    connectTo(m, "room-a");
    ASSERT_TRUE(connected.wait(10000));
    m.setEnabled(false);
    ASSERT_TRUE(connected.wait(10000));
    EXPECT_FALSE(connected.at(1).at(0).toBool());
    // Longer than both the 100 ms input wait and the 60 ms upper end of the retry pause, so a
    // wrongly scheduled reader would have opened a second stream by now.
    QTest::qWait(300);
    EXPECT_EQ(live.streamsOpened(), 1);
    EXPECT_EQ(live.openStreams(), 0);
}

TEST_F(LiveEvents, AFailedStreamComesBackAfterARandomPause)
{
    FakeLiveEventService::Script failing;
    failing.end = grpc::Status(grpc::UNAVAILABLE, "going away");
    // Replaces the fixture's script, and has to do so before the inputs are set. Without holdOpen
    // the stream ends at once with the given status.
    live.setScript(failing);
    auto& m = makeManager();
    QSignalSpy errors(&m, &LiveEventsManager::serviceError);
    connectTo(m, "room-a");
    QTRY_VERIFY_WITH_TIMEOUT(live.streamsOpened() >= 2, 10000);

    const auto handler = log.withMessage("RoomEventRPCHandler finished").at(0);
    EXPECT_EQ(handler.level, flog::WARN);
    EXPECT_EQ(handler.field("status"), "14");
    EXPECT_EQ(handler.field("error"), "going away");
    // The log gives the length of the token, 4 for "join", and the field for the token itself
    // reads back empty.
    EXPECT_EQ(handler.field("tokenSize"), "4");
    EXPECT_EQ(handler.field("accessToken"), "");
    const auto scheduled = log.withMessage("scheduling update service").at(0);
    // std::stoi stops at the first character that is no digit, so a unit after the number does no
    // harm. The bounds below include 40 and exclude 60.
    const int delay = std::stoi(scheduled.field("timeout"));
    EXPECT_GE(delay, 40);
    EXPECT_LT(delay, 60);
    // Failed streams are logged and retried without emitting serviceError; that signal is tested
    // further down for readers that end too often.
    EXPECT_EQ(errors.count(), 0);
}

TEST_F(LiveEvents, ShutdownCancelsTheStreamAndCreatesNothing)
{
    auto& m = makeManager();
    QSignalSpy connected(&m, &LiveEventsManager::serviceConnectedChanged);
    connectTo(m, "room-a");
    ASSERT_TRUE(connected.wait(10000));

    QSignalSpy completed(&shutdown, &ShutdownHandler::shutdownCompleted);
    shutdown.shutdown();
    ASSERT_TRUE(completed.wait(10000));
    // By the time the shutdown reports completion the reader must be deleted, not just cancelled.
    EXPECT_TRUE(readers[0].isNull());
    m.setRoomId("room-b");
    // Gives the new room more than the 100 ms input wait, after which a reader would have been
    // created had the shutdown not prevented it.
    QTest::qWait(250);
    EXPECT_EQ(live.streamsOpened(), 1);
    EXPECT_EQ(log.count("creating RoomEventsService"), 1u);
}

namespace {

// A reader that ends cleanly (or not) as soon as it starts, without a stream.
class EndingReader : public RoomEventsServiceBase {
public:
    explicit EndingReader(bool success)
        : m_success(success)
    {
    }
    void start() override
    {
        // The signal is emitted from the event loop, after start() has returned, so the manager
        // isn't called back in the middle of starting the reader. With this as context, the timer
        // is dropped if the reader is deleted first.
        QTimer::singleShot(0, this, [this] { emit finished(m_success, isCancelled(), "ipv4:127.0.0.1:9"); });
    }

private:
    bool m_success;
};

// Deletes what was left for deletion once the test is over.
struct FlushDeletes {
    // Readers may be left to deleteLater() when no event loop runs any more. Tests declare this
    // object first, so its destructor runs last, after the manager's.
    ~FlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

struct EndingReaders {
    bool success = true;
    std::vector<std::chrono::steady_clock::time_point> created;
    // The lambda refers to this object, so it must be declared before the manager that keeps the
    // factory. The flag is read at each creation and has to be set before the first one.
    LiveEventsManager::Factory factory()
    {
        return [this](std::shared_ptr<grpc::Channel>, QByteArray, QString) -> RoomEventsServiceBase* {
            created.push_back(std::chrono::steady_clock::now());
            return new EndingReader(success);
        };
    }
};

void enable(LiveEventsManager& m)
{
    m.setEnabled(true);
    // No server is needed: gRPC channels connect lazily and EndingReader makes no call. The
    // manager just needs a channel that isn't null.
    m.setChannel(grpc::CreateChannel("127.0.0.1:1", grpc::InsecureChannelCredentials()));
    m.setToken("join");
    m.setRoomId("room-a");
}

} // namespace

TEST(LiveEventsRecreation, CleanEndsBeyondTheLimitAreReportedAndSlowedDown)
{
    FlushDeletes flush;
    LogCapture log;
    ShutdownHandler shutdown;
    EndingReaders readers;
    LiveEventsManager m(shutdown.registry(), readers.factory(), 10, nullptr);
    LiveEventsManager::Delays delays;
    // The first delay lets the initial reader start almost at once, and the second is the pause
    // that applies beyond the limit. It is long enough to stand out from the immediate
    // re-creations.
    delays.inputChange = 1ms;
    delays.overLimit = 150ms;
    m.setDelays(delays);
    QSignalSpy errors(&m, &LiveEventsManager::serviceError);
    QSignalSpy reset(&m.rateMonitor(), &liveEventsManagerHelpers::RateMonitor::didReset);

    enable(m);
    // The reset marks the end of the monitor's window of 1000 ms. By then the burst and the first
    // slowed re-creation are over, so the times can be compared.
    ASSERT_TRUE(reset.wait(5000));
    ASSERT_GE(readers.created.size(), 12u);
    // Eleven readers follow one another at once; the eleventh end is over the limit.
    EXPECT_LT(readers.created[10] - readers.created[0], 500ms);
    // Timers may fire up to 5 % early.
    EXPECT_GE(readers.created[11] - readers.created[10], 140ms);

    const auto warnings = log.withMessage("too many service recreation detected");
    // Further ends within the same window are over the limit too, so there may be several
    // warnings. Each comes with one serviceError, which the equal counts check.
    ASSERT_GE(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].field("count"), "11");
    EXPECT_EQ(warnings[0].field("interval"), "1000 ms");
    ASSERT_GE(errors.count(), 1);
    EXPECT_EQ(static_cast<size_t>(errors.count()), warnings.size());
    const auto info = errors.at(0).at(0).value<ErrorInfo>();
    EXPECT_EQ(info.service, "live");
    EXPECT_EQ(info.method, "room");
    EXPECT_EQ(info.endpoint, "");
    // This is the address that EndingReader passes with its finished signal; the manager hands it
    // on in the error.
    EXPECT_EQ(info.endpointIP, "ipv4:127.0.0.1:9");
    EXPECT_EQ(info.status, "finished");
    EXPECT_EQ(info.requestId, "");
    EXPECT_EQ(info.error, "service recreate call rate is above the limit of 10 within 1000ms");
    // After the window the count starts again.
    EXPECT_LE(m.rateMonitor().count, 1);
    // Readers that end cleanly are replaced without end, so the manager is stopped before the
    // objects it uses are destroyed.
    m.setEnabled(false);
}

TEST(LiveEventsRecreation, FailuresWaitOneToThreeSecondsByDefault)
{
    FlushDeletes flush;
    LogCapture log;
    ShutdownHandler shutdown;
    EndingReaders readers;
    readers.success = false;
    // No delays are set, so this checks the defaults.
    LiveEventsManager m(shutdown.registry(), readers.factory(), 10, nullptr);
    QSignalSpy connected(&m, &LiveEventsManager::serviceConnectedChanged);
    enable(m);
    ASSERT_TRUE(connected.wait(5000));
    // The signal is emitted with false even though no connection was ever made.
    EXPECT_FALSE(connected.at(0).at(0).toBool());
    const auto scheduled = log.withMessage("scheduling update service");
    ASSERT_EQ(scheduled.size(), 1u);
    const int delay = std::stoi(scheduled[0].field("timeout"));
    EXPECT_GE(delay, 1000);
    EXPECT_LT(delay, 3000);
    // The pause is at least a second, so no second reader can exist yet.
    EXPECT_EQ(readers.created.size(), 1u);
}

TEST(LiveEventsRecreation, ANullReaderIsRefused)
{
    FlushDeletes flush;
    LogCapture log;
    ShutdownHandler shutdown;
    int calls = 0;
    LiveEventsManager m(
        shutdown.registry(),
        [&](std::shared_ptr<grpc::Channel>, QByteArray, QString) -> RoomEventsServiceBase* {
            ++calls;
            return nullptr;
        },
        10, nullptr);
    enable(m);
    QTRY_VERIFY_WITH_TIMEOUT(log.contains(flog::ERRO, "create service callback returned a null object"), 5000);
    // A refusal must not be retried: after this wait the factory has still been called just once.
    QTest::qWait(200);
    EXPECT_EQ(calls, 1);
}
