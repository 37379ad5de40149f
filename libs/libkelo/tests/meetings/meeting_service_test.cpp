// The meeting service on "MeetingServiceThread" against the fake meeting
// service on a loopback TLS server. Each step runs on the service's thread;
// the timers are read there and stopped, so no call of their own runs between
// two steps, except where a test lets them run.
#include "backend/call_fixture.h"
#include "backend/grpc_exception.h"
#include "fake_meeting_service.h"
#include "log_capture.h"
#include "meeting_fixtures.h"
#include "meetings/meeting_service.h"
#include "utils.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>

using namespace testsupport;
using namespace meetingFixtures;
using namespace std::chrono_literals;

namespace {

const QByteArray kLoginToken = "login-token";

// Scripts a failed call. With a reply status the trailing metadata carries it as well, which the
// service treats as an answer from the backend: logged, but not reported through serviceError.
CallScript failure(grpc::StatusCode code, const char* replyStatus = nullptr)
{
    CallScript script;
    script.status = grpc::Status(code, "scripted failure");
    if (replyStatus)
        script.trailingMetadata = { { "corvane.status", replyStatus } };
    return script;
}

// The timers as the last step left them: the interval, or -1 when stopped.
struct Timers {
    // A running timer has an interval of zero or more, so -1 cannot be mistaken for one.
    int list = -1;
    int canCreate = -1;
};

// A test calls make() first, with its own config if needed, and from then on touches the service
// through onService(). The service is a raw pointer because it has to be deleted on its own
// thread.
class MeetingServiceTest : public CallFixture {
protected:
    void SetUp() override
    {
        registerMeetingMetaTypes();
        start({ &fake });
    }

    void TearDown() override
    {
        // Covers a test that ends before make().
        if (!service)
            return;
        // The thread is fetched first, since the service cannot be asked for it once deleted. The
        // deletion runs there because the timers belong to that thread, and it blocks so that
        // quit() comes only after the service is gone.
        QThread* thread = service->thread();
        QMetaObject::invokeMethod(
            service, [s = service] { delete s; }, Qt::BlockingQueuedConnection);
        thread->quit();
        EXPECT_TRUE(thread->wait(5000));
    }

    void make(MeetingService::Config config = MeetingService::Config())
    {
        // Created without a parent, as Qt does not move an object that has one to another thread.
        service = new MeetingService(std::move(config));
        utils::moveToNewThread(service, QStringLiteral("MeetingServiceThread"));
    }

    // Runs |f| on the service's thread, notes the timers and stops them.
    Timers onService(const std::function<void()>& f, bool stopTimers = true)
    {
        Timers timers;
        // Blocking makes each step complete before the test goes on, including the calls it makes
        // to the server. It also keeps the captured references valid. |f| must not call
        // onService() itself, which would deadlock.
        QMetaObject::invokeMethod(
            service,
            [&] {
                // An empty function is allowed: onService({}) just waits for the work queued
                // before it and reads the timers.
                if (f)
                    f();
                QTimer* list = service->listTimer();
                QTimer* canCreate = service->canCreateTimer();
                timers.list = list->isActive() ? list->interval() : -1;
                timers.canCreate = canCreate->isActive() ? canCreate->interval() : -1;
                // Stopping them within the same event leaves a timer that |f| has just started no
                // chance to fire. What the test sees next then comes from its own calls.
                if (stopTimers) {
                    list->stop();
                    canCreate->stop();
                }
            },
            Qt::BlockingQueuedConnection);
        return timers;
    }

    Timers enable()
    {
        // Makes the service ready without sending a call: the 10 ms timers started here are
        // stopped before they can fire. Tests then call update() and the like directly.
        return onService([this] {
            service->setChannel(channel);
            service->setToken(kLoginToken);
            service->setEnabled(true);
        });
    }

    void setMeetings(const std::vector<meetingService::Meeting>& meetings)
    {
        meetingService::ListReply reply;
        for (const auto& meeting : meetings)
            *reply.add_meetings() = meeting;
        // Replaces the whole reply, so a meeting left out counts as removed at the next List.
        fake.setReply("List", reply);
    }

    void expectDeadline(const std::string& method, int seconds)
    {
        const auto call = server.lastCall(method);
        ASSERT_TRUE(call) << method;
        // The time left is measured after the call, so it is shorter than the full deadline. For 2
        // seconds the accepted range is above 500 and up to 2500 ms, for 10 seconds above 8500 and
        // up to 10500 ms. The check has to follow its call closely or it falls below the range.
        const auto left
            = std::chrono::duration_cast<std::chrono::milliseconds>(call->deadline - std::chrono::system_clock::now());
        EXPECT_GT(left.count(), seconds * 1000 - 1500) << method;
        EXPECT_LE(left.count(), seconds * 1000 + 500) << method;
        EXPECT_EQ(token(*call), kLoginToken) << method;
    }

    LogCapture log;
    FakeMeetingService fake;
    MeetingService* service = nullptr;
};

} // namespace

TEST(MeetingListMerge, ReportsNewChangedAndRemovedRecordsOnce)
{
    useBerlinTime();
    // The cache is carried from one merge to the next. Each merge compares the reply with it and
    // then leaves it holding just the reply's records.
    MeetingCache cache;
    meetingService::ListReply reply;
    *reply.add_meetings() = wireMeeting("b", "B", 100, 200);
    *reply.add_meetings() = wireMeeting("a", "A", 100, 200);
    *reply.add_meetings() = wireMeeting("b", "B twice", 100, 200);
    auto [changed, removed] = mergeMeetingList(reply, cache);
    EXPECT_EQ(idsOf(changed), (QStringList { "b", "a" })) << "reply order, a repeated id once";
    EXPECT_EQ(changed.at(0).name, "B twice") << "the later record of a repeated id holds";
    EXPECT_TRUE(removed.isEmpty());
    // The keys come sorted, unlike the changed list, which keeps the order of the reply.
    EXPECT_EQ(cache.keys(), (QStringList { "a", "b" }));

    // The same reply again changes nothing.
    reply.mutable_meetings()->DeleteSubrange(2, 1);
    *reply.mutable_meetings(0) = wireMeeting("b", "B twice", 100, 200);
    // The reply now holds "b" as "B twice" and "a" unchanged, the same two records as the cache.
    std::tie(changed, removed) = mergeMeetingList(reply, cache);
    EXPECT_TRUE(changed.isEmpty());
    EXPECT_TRUE(removed.isEmpty());

    meetingService::ListReply next;
    *next.add_meetings() = wireMeeting("c", "C", 100, 200);
    *next.add_meetings() = wireMeeting("a", "A", 100, 300);
    // "c" is new, "a" has its end moved from 200 to 300, and "b" is missing, so it is reported as
    // removed.
    std::tie(changed, removed) = mergeMeetingList(next, cache);
    EXPECT_EQ(idsOf(changed), (QStringList { "c", "a" }));
    EXPECT_EQ(removed, QStringList { "b" });

    // A meeting that comes back is new again.
    std::tie(changed, removed) = mergeMeetingList(reply, cache);
    // "a" is listed too because its end goes back from 300 to 200. The cache held the values of
    // the last reply, not the first.
    EXPECT_EQ(idsOf(changed), (QStringList { "b", "a" }));
    EXPECT_EQ(removed, QStringList { "c" });
}

TEST(MeetingListMerge, TenThousandMeetingsLeaveOnlyTheirChanges)
{
    meetingService::ListReply reply;
    for (int i = 0; i < 10000; ++i)
        *reply.add_meetings() = wireMeeting("m" + std::to_string(i), "Meeting", 1000 + i, 5000 + i);
    MeetingCache cache;
    EXPECT_EQ(mergeMeetingList(reply, cache).first.size(), 10000);

    reply.mutable_meetings(4711)->set_title("Changed");
    // Swapping puts "m17" last, where RemoveLast() drops it, and moves "m9999" to place 17. That
    // move must not be reported: records are matched by id, not by position.
    reply.mutable_meetings()->SwapElements(17, reply.meetings_size() - 1);
    reply.mutable_meetings()->RemoveLast();
    const auto [changed, removed] = mergeMeetingList(reply, cache);
    EXPECT_EQ(idsOf(changed), QStringList { "m4711" });
    EXPECT_EQ(removed, QStringList { "m17" });
    EXPECT_EQ(cache.size(), 9999);
}

TEST_F(MeetingServiceTest, EnablingPollsTheListAndAsksWhetherMeetingsMayBeCreated)
{
    make();
    setMeetings({ wireMeeting("m-1", "Standup", 1000, 2000) });
    meetingService::CanCreateReply allowed;
    allowed.set_status(meetingService::ALLOWED);
    fake.setReply("CanCreate", allowed);
    // A signal spy records directly on the emitting thread. Since onService() blocks, a signal
    // sent during a step is already counted when it returns.
    QSignalSpy updated(service, &MeetingService::meetingsUpdated);
    QSignalSpy canCreate(service, &MeetingService::canCreateMeetingChanged);
    QSignalSpy initial(service, &MeetingService::initialFetchCompletedChanged);

    // Not ready until channel, token and the switch are all there.
    EXPECT_EQ(onService([this] {
        service->setChannel(channel);
        service->setToken(kLoginToken);
    }).list,
        -1);

    // Both calls 10 ms after the start, on the timers.
    QElapsedTimer clock;
    clock.start();
    // The timers are left running here, because the first two calls are meant to come from them.
    const Timers started = onService([this] { service->setEnabled(true); }, false);
    EXPECT_EQ(started.list, 10);
    EXPECT_EQ(started.canCreate, 10);
    ASSERT_TRUE(server.waitForCalls(2, 5s));
    // Five seconds is less than the 10000 ms between polls, so these cannot be the calls of a
    // later round.
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_EQ(server.calls(kList).size(), 1u);
    EXPECT_EQ(server.calls(kCanCreate).size(), 1u);
    expectDeadline(kList, 10);
    expectDeadline(kCanCreate, 2);

    // The next List 10000 ms after the first returned; no further CanCreate.
    const Timers after = onService({});
    // The interval is counted from the end of a List, so a slow call does not make the next one
    // overlap it. CanCreate succeeded and is not repeated.
    EXPECT_EQ(after.list, 10000);
    EXPECT_EQ(after.canCreate, -1);
    ASSERT_EQ(updated.count(), 1);
    EXPECT_EQ(idsOf(updated.at(0).at(0).value<QList<MeetingInfo>>()), QStringList { "m-1" });
    ASSERT_EQ(canCreate.count(), 1);
    EXPECT_TRUE(canCreate.at(0).at(0).toBool());
    ASSERT_EQ(initial.count(), 1);
    EXPECT_TRUE(initial.at(0).at(0).toBool());

    // An equal reply says nothing.
    onService([this] { service->update(); });
    EXPECT_EQ(updated.count(), 1);
    EXPECT_EQ(initial.count(), 1);

    // Switched off: both timers stop; a List tick still queued logs and schedules nothing.
    EXPECT_EQ(onService([this] { service->setEnabled(false); }).list, -1);
    // Called directly, this stands for a timer event that was already on its way when the switch
    // went off. It must not start the timer again, or polling would go on while disabled.
    const Timers late = onService([this] { service->update(); });
    EXPECT_EQ(late.list, -1);
    EXPECT_EQ(log.count("cannot perform RPC"), 1u);
    const auto notReady = log.withMessage("cannot perform RPC");
    EXPECT_EQ(fieldKeys(notReady[0]), (std::vector<std::string> { "obj", "channel", "enabled", "tokenEmpty" }));
    EXPECT_EQ(notReady[0].field("enabled"), "no");
    // One List came from the timer and one from the direct update(). The refused one never reached
    // the server.
    EXPECT_EQ(server.calls(kList).size(), 2u);
}

TEST_F(MeetingServiceTest, FailuresWithoutABackendStatusAreReported)
{
    make();
    setMeetings({ wireMeeting("keep", "Keep", 1000, 2000) });
    enable();
    QSignalSpy updated(service, &MeetingService::meetingsUpdated);
    QSignalSpy removed(service, &MeetingService::meetingsRemoved);
    QSignalSpy errors(service, &MeetingService::serviceError);
    // One good List fills the cache, so that the failures below have something they could wrongly
    // remove.
    onService([this] { service->update(); });
    ASSERT_EQ(updated.count(), 1);

    // |reported| says whether serviceError is expected; the log line is expected in each case.
    struct Case {
        const char* name;
        CallScript script;
        bool reported;
    };
    // The last case has an OK gRPC status and fails through the trailing metadata alone, so a
    // check of the status by itself would miss it. A reply status also keeps a gRPC failure from
    // being reported.
    const Case cases[] = {
        { "unavailable", failure(grpc::StatusCode::UNAVAILABLE), true },
        { "unavailable with a reply status", failure(grpc::StatusCode::UNAVAILABLE, "1025"), false },
        { "reply status of 1000 or more",
            [] {
                CallScript s;
                s.trailingMetadata = { { "corvane.status", "1000" } };
                return s;
            }(),
            false },
    };
    for (const Case& c : cases) {
        server.setScript(kList, c.script);
        errors.clear();
        log.clear();
        const Timers timers = onService([this] { service->update(); });
        // A failure keeps the normal 10000 ms interval; List does not back off as CanCreate does.
        EXPECT_EQ(timers.list, 10000) << c.name << ": polling goes on";
        EXPECT_EQ(log.count("GRPC error on List RPC call"), 1u) << c.name;
        ASSERT_EQ(errors.count(), c.reported ? 1 : 0) << c.name;
        if (c.reported) {
            const auto info = errors.at(0).at(0).value<ErrorInfo>();
            EXPECT_EQ(info.service, "meetingService.meeting");
            EXPECT_EQ(info.method, "List");
            // The endpoint name stays empty, while the address reached and the request id are
            // filled in.
            EXPECT_TRUE(info.endpoint.empty());
            EXPECT_FALSE(info.endpointIP.empty());
            EXPECT_FALSE(info.requestId.empty());
        }
    }
    EXPECT_EQ(updated.count(), 1);
    EXPECT_EQ(removed.count(), 0) << "the last good list stays";
    // The cache lives on the service's thread, so it is read there and not from the test's own.
    onService([this] { EXPECT_EQ(service->cache().keys(), QStringList { "keep" }); });
    server.clearScripts();
}

TEST_F(MeetingServiceTest, CanCreateFailuresBackOffToOneMinute)
{
    make();
    server.setScript(kCanCreate, failure(grpc::StatusCode::UNAVAILABLE));
    enable();
    QSignalSpy errors(service, &MeetingService::serviceError);
    QList<int> delays;
    // The timers are stopped after each step, so the six failures are made by hand and the test
    // need not wait out the delays.
    for (int i = 0; i < 6; ++i)
        delays << onService([this] { service->updateCanCreateMeeting(); }).canCreate;
    // The delay starts at 5000 ms and doubles with each failure. After 40000 it would be 80000,
    // which the limit cuts to 60000, and there it stays.
    EXPECT_EQ(delays, (QList<int> { 5000, 10000, 20000, 40000, 60000, 60000 }));
    EXPECT_EQ(errors.count(), 6);
    EXPECT_EQ(log.count("GRPC error on CanCreate RPC call"), 6u);

    // A success resets the delay and schedules nothing; a backend status is not reported.
    server.clearScripts();
    EXPECT_EQ(onService([this] { service->updateCanCreateMeeting(); }).canCreate, -1);
    server.setScript(kCanCreate, failure(grpc::StatusCode::UNAVAILABLE, "1025"));
    // The success in between has reset the delay, so this starts at 5000 and not at 60000. The
    // backend status leaves the error count at 6 but still leads to a retry.
    EXPECT_EQ(onService([this] { service->updateCanCreateMeeting(); }).canCreate, 5000);
    EXPECT_EQ(errors.count(), 6);
    onService([this] { EXPECT_FALSE(service->canCreateMeeting()); });

    // Every status but ALLOWED denies.
    server.clearScripts();
    QSignalSpy canCreate(service, &MeetingService::canCreateMeetingChanged);
    // ALLOWED turns the flag on and QUOTA_EXCEEDED turns it off. DENIED and UNKNOWN leave it off,
    // and since nothing changes they send no signal, so four replies give two.
    for (auto status :
        { meetingService::ALLOWED, meetingService::QUOTA_EXCEEDED, meetingService::DENIED, meetingService::UNKNOWN }) {
        meetingService::CanCreateReply reply;
        reply.set_status(status);
        fake.setReply("CanCreate", reply);
        onService([this] { service->updateCanCreateMeeting(); });
    }
    ASSERT_EQ(canCreate.count(), 2);
    EXPECT_TRUE(canCreate.at(0).at(0).toBool());
    EXPECT_FALSE(canCreate.at(1).at(0).toBool());
}

TEST_F(MeetingServiceTest, StaleAfterTheThresholdWithoutASuccessfulList)
{
    MeetingService::Config config;
    // Shortened so that the test can outlast it with a wait of 1600 ms.
    config.staleThreshold = 1500ms;
    make(config);
    enable();
    server.setScript(kList, failure(grpc::StatusCode::UNAVAILABLE));
    QSignalSpy stale(service, &MeetingService::hasStaleDataChanged);
    QSignalSpy initial(service, &MeetingService::initialFetchCompletedChanged);
    onService([this] { service->update(); });
    // A failure alone does not make the data stale; the threshold has to pass as well.
    EXPECT_EQ(stale.count(), 0);

    QTest::qWait(1600);
    // Staleness is found when a List fails, so after the wait another update() is needed to see
    // it.
    onService([this] { service->update(); });
    ASSERT_EQ(stale.count(), 1);
    EXPECT_TRUE(stale.at(0).at(0).toBool());

    // A company change clears it and restarts; the next failure sets it again at once.
    const Timers restarted = onService([this] { service->onCompanyIdChanged(); });
    EXPECT_EQ(restarted.list, 10);
    EXPECT_EQ(restarted.canCreate, 10);
    ASSERT_EQ(stale.count(), 2);
    EXPECT_FALSE(stale.at(1).at(0).toBool());
    // One failure is enough, with no new wait of 1500 ms: the company change clears the flag but
    // does not restart the time counted since the last success.
    onService([this] { service->update(); });
    ASSERT_EQ(stale.count(), 3);
    EXPECT_TRUE(stale.at(2).at(0).toBool());

    // A successful List: fresh, and the first fetch is complete; a company change undoes that.
    server.clearScripts();
    // The first good List clears the stale flag and completes the first fetch in the same step.
    onService([this] { service->update(); });
    ASSERT_EQ(stale.count(), 4);
    EXPECT_FALSE(stale.at(3).at(0).toBool());
    ASSERT_EQ(initial.count(), 1);
    onService([this] { service->onCompanyIdChanged(); });
    ASSERT_EQ(initial.count(), 2);
    EXPECT_FALSE(initial.at(1).at(0).toBool());
}

TEST_F(MeetingServiceTest, LinksAreEmptyWhenTheyCannotBeFetched)
{
    // The spies gather results over the whole test, so the index is the attempt: 0 not ready, 1
    // success, 2 failed call, 3 deadline passed.
    make();
    QSignalSpy created(service, &MeetingService::createMeetingUrlReceived);
    QSignalSpy edited(service, &MeetingService::editMeetingUrlReceived);
    QSignalSpy errors(service, &MeetingService::serviceError);
    meetingService::GetCreateLinkReply createLink;
    createLink.set_createlink("https://meet.example.invalid/new");
    fake.setReply("GetCreateLink", createLink);
    meetingService::GetEditLinkReply editLink;
    editLink.set_editlink("https://meet.example.invalid/edit/m-1");
    fake.setReply("GetEditLink", editLink);

    // Not ready (no token): one error line each, empty links, no call.
    onService([this] {
        service->setChannel(channel);
        service->setEnabled(true);
        service->requestCreateUrl();
        service->requestEditUrl("m-1");
        service->requestCancel("m-1");
    });
    // Create, edit and cancel each log once. The cancel has no link to return, so it shows in the
    // log alone.
    EXPECT_EQ(log.count("cannot perform RPC"), 3u);
    ASSERT_EQ(created.count(), 1);
    EXPECT_EQ(created.at(0).at(0).toString(), QString());
    ASSERT_EQ(edited.count(), 1);
    EXPECT_EQ(edited.at(0).at(0).toString(), QString());
    EXPECT_TRUE(server.calls().empty());

    onService([this] {
        service->setToken(kLoginToken);
        service->requestCreateUrl();
        service->requestEditUrl("m-1");
    });
    EXPECT_EQ(created.at(1).at(0).toString(), "https://meet.example.invalid/new");
    EXPECT_EQ(edited.at(1).at(0).toString(), "https://meet.example.invalid/edit/m-1");
    expectDeadline(kCreateLink, 2);
    expectDeadline(kEditLink, 2);
    EXPECT_EQ(server.lastCall(kEditLink)->request<meetingService::GetEditLinkRequest>().id(), "m-1");

    server.setScript(kCreateLink, failure(grpc::StatusCode::UNAVAILABLE));
    // This failure carries a backend status, so it gives an empty link and a log line but no
    // serviceError. The create link fails without one and makes the single error counted below.
    server.setScript(kEditLink, failure(grpc::StatusCode::PERMISSION_DENIED, "1025"));
    onService([this] {
        service->requestCreateUrl();
        service->requestEditUrl("m-1");
    });
    EXPECT_EQ(created.at(2).at(0).toString(), QString());
    EXPECT_EQ(edited.at(2).at(0).toString(), QString());
    EXPECT_EQ(log.count("GRPC error on GetCreateLink RPC call"), 1u);
    EXPECT_EQ(log.count("GRPC error on GetEditLink RPC call"), 1u);
    EXPECT_EQ(errors.count(), 1) << "only the failure without a backend status";

    // A reply held past the 2 s deadline.
    CallScript held;
    // The reply is held 5 s against a deadline of 2 s. Returning within 4 s shows that the
    // deadline ended the call and not the late reply.
    held.replyDelay = 5s;
    server.setScript(kCreateLink, held);
    QElapsedTimer clock;
    clock.start();
    onService([this] { service->requestCreateUrl(); });
    EXPECT_LT(clock.elapsed(), 4000);
    // Running into the deadline also answers with an empty link, so the requester hears back in
    // this case too.
    EXPECT_EQ(created.at(3).at(0).toString(), QString());
    ASSERT_EQ(errors.count(), 2);
    EXPECT_EQ(errors.at(1).at(0).value<ErrorInfo>().status, "DEADLINE_EXCEEDED");
    EXPECT_EQ(errors.at(1).at(0).value<ErrorInfo>().method, "GetCreateLink");
    server.clearScripts();
}

TEST_F(MeetingServiceTest, ACancelRefreshesAtOnceOnlyWhenItSucceeds)
{
    make();
    enable();
    // enable() left both timers stopped, so the 10 ms intervals come from the cancel itself.
    const Timers afterCancel = onService([this] { service->requestCancel("m-9"); });
    EXPECT_EQ(afterCancel.list, 10);
    EXPECT_EQ(afterCancel.canCreate, 10);
    expectDeadline(kCancel, 2);
    EXPECT_EQ(server.lastCall(kCancel)->request<meetingService::CancelRequest>().id(), "m-9");

    server.setScript(kCancel, failure(grpc::StatusCode::UNAVAILABLE));
    QSignalSpy errors(service, &MeetingService::serviceError);
    const Timers failed = onService([this] { service->requestCancel("m-9"); });
    // A failed cancel starts nothing: the timers were stopped by the step before and stay so.
    EXPECT_EQ(failed.list, -1);
    EXPECT_EQ(failed.canCreate, -1);
    EXPECT_EQ(log.count("GRPC error on Cancel RPC call"), 1u);
    // The failure has no backend status, so it is reported as well as logged.
    EXPECT_EQ(errors.count(), 1);
}
