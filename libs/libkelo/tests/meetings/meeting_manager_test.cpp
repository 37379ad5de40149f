// The meeting manager on the main thread with its service on
// "MeetingServiceThread", against the fake meeting service over TLS.
#include "backend/call_fixture.h"
#include "core/shutdown_handler.h"
#include "directory/room_model.h"
#include "fake_meeting_service.h"
#include "log_capture.h"
#include "meeting_fixtures.h"
#include "meetings/meeting_manager.h"
#include "meetings/meeting_service.h"

#include <QAbstractItemModelTester>
#include <QDateTime>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace testsupport;
using namespace meetingFixtures;
using namespace std::chrono_literals;

namespace {

// The manager is handed the shutdown registry and the room model, so both members are declared
// before it and outlive it. TearDown must run the shutdown while the manager still exists, since
// it waits for the service to be given up.
class MeetingManagerTest : public CallFixture {
protected:
    void SetUp() override
    {
        registerMeetingMetaTypes();
        start({ &fake });
        // The start lies 7200 s ahead so that the meeting is still far off while a test runs; the
        // countdown interval checked below depends on that distance. The end is 1800 s later.
        const qint64 inTwoHours = QDateTime::currentSecsSinceEpoch() + 7200;
        meetingService::ListReply reply;
        *reply.add_meetings() = wireMeeting("m-1", "Planning", inTwoHours, inTwoHours + 1800);
        fake.setReply("List", reply);
        meetingService::CanCreateReply allowed;
        allowed.set_status(meetingService::ALLOWED);
        fake.setReply("CanCreate", allowed);

        manager = std::make_unique<MeetingManager>(shutdown.registry(), &rooms);
        // The tester checks the model's signals and indexes on each change and aborts on a breach.
        // It sits in a pointer so that TearDown can drop it before the model it watches.
        tester = std::make_unique<QAbstractItemModelTester>(
            manager->meetingModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        // Channel and token go in through the manager's own signals. They do not start polling by
        // themselves: that also needs a positive reference count.
        emit manager->channelChanged(channel);
        emit manager->tokenChanged("login-token");
    }

    void TearDown() override
    {
        // The spy has to exist before shutdown() is called. If the signal comes during that call,
        // wait() sees no further one and returns false, and the count of 1 still passes.
        QSignalSpy completed(&shutdown, &ShutdownHandler::shutdownCompleted);
        shutdown.shutdown();
        EXPECT_TRUE(completed.wait(15000) || completed.count() == 1);
        // The service pointer is null from here on, so serviceTimers() must not be used after the
        // shutdown.
        EXPECT_EQ(manager->service(), nullptr);
        tester.reset();
        manager.reset();
    }

    // Whether the service's List and CanCreate timers run, read on its thread.
    std::pair<bool, bool> serviceTimers()
    {
        std::pair<bool, bool> active;
        MeetingService* service = manager->service();
        // The timers belong to the service's thread and are read there. The blocking call keeps
        // the captured locals alive until the lambda is done, and it queues behind what was posted
        // to the service before. Called from the service's own thread it would deadlock.
        QMetaObject::invokeMethod(
            service,
            [&] {
                active = { service->listTimer()->isActive(), service->canCreateTimer()->isActive() };
            },
            Qt::BlockingQueuedConnection);
        return active;
    }

    LogCapture log;
    FakeMeetingService fake;
    ShutdownHandler shutdown;
    RoomModel rooms;
    std::unique_ptr<MeetingManager> manager;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

} // namespace

TEST_F(MeetingManagerTest, PollsOnlyWhileAViewHoldsTheList)
{
    // Polling makes its first calls 10 ms after it starts, so 300 ms without a call shows that
    // channel and token alone do not start it.
    QTest::qWait(300);
    EXPECT_TRUE(server.calls().empty()) << "nobody holds the list yet";
    EXPECT_EQ(serviceTimers(), std::make_pair(false, false));

    QSignalSpy initial(manager.get(), &MeetingManager::initialFetchCompletedChanged);
    manager->setRefCounter(1);
    // List and CanCreate run on separate timers, so the wait is for two calls in total and each
    // method is counted afterwards.
    ASSERT_TRUE(server.waitForCalls(2, 5s));
    EXPECT_EQ(server.calls(kList).size(), 1u);
    EXPECT_EQ(server.calls(kCanCreate).size(), 1u);
    EXPECT_EQ(token(server.calls(kList).front()), "login-token");
    // Results cross from the service's thread through the event loop, hence the retrying checks.
    // The row count below has no wait of its own and relies on the list having reached the model
    // by then.
    QTRY_VERIFY(manager->initialFetchCompleted());
    EXPECT_EQ(initial.count(), 1);
    QTRY_VERIFY(manager->canCreateMeeting());
    ASSERT_EQ(manager->meetingModel()->rowCount(), 1);
    Meeting* meeting = manager->meetingModel()->meeting("m-1");
    ASSERT_NE(meeting, nullptr);
    EXPECT_TRUE(meeting->countdownTimer()->isActive());
    // 300000 ms is five minutes, the countdown step for a meeting two hours away.
    EXPECT_EQ(meeting->countdownTimer()->interval(), 300000);

    // A second view: counted, nothing restarts.
    QSignalSpy counter(manager.get(), &MeetingManager::refCounterChanged);
    manager->setRefCounter(2);
    manager->setRefCounter(1);
    EXPECT_EQ(counter.count(), 2);
    // A restart would ask for the list again after 10 ms, so 200 ms is long enough to see a wrong
    // second call.
    QTest::qWait(200);
    EXPECT_EQ(server.calls(kList).size(), 1u);
    EXPECT_EQ(serviceTimers().first, true);

    // The last view goes: polling and every countdown stop.
    manager->setRefCounter(0);
    // The countdown stops within setRefCounter itself, with no event loop in between. The meeting
    // pointer stays valid because the row is kept.
    EXPECT_FALSE(meeting->countdownTimer()->isActive());
    EXPECT_EQ(serviceTimers(), std::make_pair(false, false));
    // A negative count is stored as given and means the same as zero: going from 0 to -1 must not
    // switch polling on.
    manager->setRefCounter(-1);
    EXPECT_EQ(manager->refCounter(), -1);
    EXPECT_EQ(serviceTimers(), std::make_pair(false, false));
    EXPECT_FALSE(meeting->countdownTimer()->isActive());
    EXPECT_EQ(server.calls(kList).size(), 1u);
}

TEST_F(MeetingManagerTest, OnlyWebLinksReachTheUserInterface)
{
    QSignalSpy created(manager.get(), &MeetingManager::createMeetingUrlReceived);
    QSignalSpy edited(manager.get(), &MeetingManager::editMeetingUrlReceived);

    // While nothing polls the service is not ready: an empty link.
    emit manager->requestCreateMeetingUrl();
    // The request is answered even when no call can be made, so a view waiting for the link is not
    // left hanging.
    QTRY_COMPARE(created.count(), 1);
    EXPECT_EQ(created.at(0).at(0).toString(), QString());

    manager->setRefCounter(1);
    struct Case {
        const char* link;
        bool forwarded;
    };
    // The scheme is compared without regard to case and the link is passed on unchanged, capitals
    // included. A web scheme alone is not enough: "https:no-host" is refused for its missing host.
    const Case cases[] = {
        { "https://meet.example.invalid/new?company=c-1", true },
        { "http://meet.example.invalid/new", true },
        { "HTTPS://meet.example.invalid/upper", true },
        { "corvane:join?room=r-1", false },
        { "tessaro://join/r-1", false },
        { "javascript:alert(1)", false },
        { "file:///etc/passwd", false },
        { "meet.example.invalid/no-scheme", false },
        { "https:no-host", false },
    };
    for (const Case& c : cases) {
        meetingService::GetCreateLinkReply createLink;
        createLink.set_createlink(c.link);
        fake.setReply("GetCreateLink", createLink);
        meetingService::GetEditLinkReply editLink;
        editLink.set_editlink(c.link);
        fake.setReply("GetEditLink", editLink);
        // Cleared for each case so that index 0 and the log count belong to this link alone.
        created.clear();
        edited.clear();
        log.clear();
        emit manager->requestCreateMeetingUrl();
        emit manager->requestEditMeetingUrl("m-1");
        ASSERT_TRUE(created.wait(5000) || created.count() == 1) << c.link;
        QTRY_COMPARE(edited.count(), 1);
        EXPECT_EQ(created.at(0).at(0).toString(), c.forwarded ? QString(c.link) : QString()) << c.link;
        EXPECT_EQ(edited.at(0).at(0).toString(), c.forwarded ? QString(c.link) : QString()) << c.link;
        // A refused link is logged once for the create request and once for the edit request,
        // which makes two.
        EXPECT_EQ(log.count("refused meeting link that is not a web link"), c.forwarded ? 0u : 2u) << c.link;
    }
}

TEST_F(MeetingManagerTest, FailuresAndCancelsPassThrough)
{
    QSignalSpy errors(manager.get(), &MeetingManager::serviceError);
    CallScript down;
    down.status = grpc::Status(grpc::StatusCode::UNAVAILABLE, "down");
    // The failure is scripted before polling starts, so that the very first List already meets it.
    server.setScript(kList, down);
    manager->setRefCounter(1);
    QTRY_COMPARE(errors.count(), 1);
    EXPECT_EQ(errors.at(0).at(0).value<ErrorInfo>().method, "List");
    // A failed List does not count as the first fetch; the flag waits for a successful one.
    EXPECT_FALSE(manager->initialFetchCompleted());

    emit manager->requestCancel("m-7");
    QTRY_COMPARE(server.calls(kCancel).size(), 1u);
    EXPECT_EQ(server.calls(kCancel).front().request<meetingService::CancelRequest>().id(), "m-7");
    // The cancel restarts polling: the list is asked again at once.
    QTRY_COMPARE(server.calls(kList).size(), 2u);
    server.clearScripts();
}
