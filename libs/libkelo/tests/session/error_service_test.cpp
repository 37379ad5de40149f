// Error reports on their own thread against the loopback error-report fake:
// what is collected, in which order it is sent, when, with which token, what
// happens when a report fails, and the bounds of the collection.
#include "backend/error_info.h"
#include "buildinfo.h"
#include "fake_error_service.h"
#include "grpc_test_server.h"
#include "log_capture.h"
#include "session/error_service.h"
#include "shell/app_info.h"
#include "shell/build_env.h"
#include "thread_handoff.h"

#include <QCoreApplication>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// This gRPC path, service name and method together, is the key under which the test server looks
// up recorded calls and scripted replies.
constexpr char kReport[] = "/errorService.ErrorService/Report";

// The fixed values make entries differ only in service, text and request id, so an expected list
// such as "b.service/timeout/first" is enough to tell them apart.
ErrorInfo record(const std::string& service, const std::string& error, const std::string& requestId = "req-1")
{
    ErrorInfo info;
    info.timestamp = 1700000000;
    info.service = service;
    info.method = "Method";
    info.endpoint = "endpoint:443";
    info.endpointIP = "127.0.0.1";
    info.status = "UNAVAILABLE";
    info.requestId = requestId;
    info.error = error;
    return info;
}

// Runs an ErrorService on a thread of its own while the test body stays on the main thread.
// Whatever touches the service after construction goes through run(), read() or report(), which
// hand the work to that thread and wait. The default interval of one hour keeps the report timer
// from firing during a test, so a report goes out only when a test calls reportErrors().
class ErrorReports : public ::testing::Test {
protected:
    explicit ErrorReports(std::chrono::milliseconds interval = 1h)
    {
        server.addService(&fake);
        server.start();
        channel = server.createConnectedChannel();
        thread.setObjectName("ErrorServiceThread");
        service = new ErrorService(interval);
        // A plain object with the same thread as the service; it gives runOn() a target there that
        // does not depend on the service.
        worker = new QObject;
        // Both objects are moved before the thread starts and from the thread that made them,
        // since a QObject can only be pushed away from its current thread.
        service->moveToThread(&thread);
        worker->moveToThread(&thread);
        thread.start();
    }
    ~ErrorReports() override
    {
        // A QObject that may own a running timer has to be destroyed on its own thread, and that
        // thread's event loop must still be running to take this work, so this comes before
        // quit().
        run([this] {
            delete service;
            delete worker;
        });
        // quit() only asks the event loop to end; wait() blocks until the thread is really
        // finished, because destroying a running QThread aborts the program.
        thread.quit();
        thread.wait();
    }

    template <class F> void run(F f) { testsupport::runOn(worker, f); }
    template <class F> auto read(F f)
    {
        // The result is written on the service's thread and returned on the test thread, which
        // works because runOn() waits for the work. The type of the result needs a default value.
        decltype(f()) value {};
        testsupport::runOn(worker, [&] { value = f(); });
        return value;
    }

    void report(std::initializer_list<ErrorInfo> records)
    {
        // Each record is handed over in a call of its own, so onError() sees them in the order of
        // the list. Tests about repeats rely on that order.
        for (const auto& info : records)
            run([this, info] { service->onError(info); });
    }
    errorService::ReportRequest lastReport() const
    {
        // Needs at least one report to have reached the server, as the last call is dereferenced
        // without a check.
        return server.lastCall(kReport)->request<errorService::ReportRequest>();
    }
    static std::vector<std::string> entries(const errorService::ReportRequest& request)
    {
        std::vector<std::string> list;
        for (const auto& report : request.reports())
            list.push_back(report.service() + "/" + report.error() + "/" + report.requestid());
        return list;
    }
    static std::string tokenOf(const testsupport::RecordedCall& call)
    {
        const auto metadata = call.applicationMetadata();
        const auto it = metadata.find("corvane.token");
        return it == metadata.end() ? std::string("<none>")
                                    : QByteArray::fromBase64(QByteArray::fromStdString(it->second)).toStdString();
    }

    // Declared before the server so that it is destroyed after it: the server holds a pointer to
    // this fake.
    testsupport::FakeErrorService fake;
    testsupport::GrpcTestServer server;
    GrpcSharedChannel channel;
    QThread thread;
    ErrorService* service = nullptr;
    QObject* worker = nullptr;
    // In place before the constructor body creates the service and still there when the destructor
    // body deletes it, so it covers the service's whole life.
    LogCapture log;
};

} // namespace

TEST_F(ErrorReports, OneEntryPerServiceAndTextInByteOrder)
{
    run([this] { service->setChannel(channel); });
    // Six records give five entries, because the second "timeout" of b.service repeats both
    // service and text of the first. The request id "first" survives, so a repeat does not replace
    // what is already collected. In byte order 'B' comes before 'a', and within one service
    // "reset" comes before "timeout".
    report({ record("b.service", "timeout", "first"), record("b.service", "timeout", "second"),
        record("B.service", "timeout"), record("a.service", "refused"), record("a.service", "reset"),
        record("b.service", "reset") });
    run([this] { service->reportErrors(); });

    ASSERT_EQ(server.calls(kReport).size(), 1u);
    const auto request = lastReport();
    EXPECT_EQ(entries(request),
        (std::vector<std::string> { "B.service/timeout/req-1", "a.service/refused/req-1", "a.service/reset/req-1",
            "b.service/reset/req-1", "b.service/timeout/first" }));
    const auto& first = request.reports(0);
    EXPECT_EQ(first.timestamp(), 1700000000);
    EXPECT_EQ(first.method(), "Method");
    EXPECT_EQ(first.endpoint(), "endpoint:443");
    EXPECT_EQ(first.endpointip(), "127.0.0.1");
    EXPECT_EQ(first.status(), "UNAVAILABLE");
    EXPECT_EQ(request.clientbuildenv(), buildEnvName(AppInfo::buildEnv()).toStdString());
    EXPECT_EQ(request.clientversion(), buildinfo::buildNumber());
    EXPECT_EQ(request.clientsemanticversion(), buildinfo::version().toStdString());

    const auto lines = log.withMessage("reporting service errors");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, flog::DEBU);
    EXPECT_EQ(lines[0].field("obj"), "ErrorService");
    EXPECT_EQ(lines[0].field("count"), "5");
    // rfind() with position 0 can match only at the start, so this compares the beginning of the
    // field and leaves the rest open.
    EXPECT_EQ(
        lines[0].field("errors").rfind("[ErrorInfo{timestamp=1700000000,service=B.service,method=Method,", 0), 0u);

    // Sent entries are gone; nothing collected sends nothing.
    run([this] { service->reportErrors(); });
    // Still the one call from before: the second reportErrors() had an empty collection.
    EXPECT_EQ(server.calls(kReport).size(), 1u);
    EXPECT_EQ(read([this] { return service->collectedCount(); }), 0);
}

TEST_F(ErrorReports, FailedReportIsSentAgainWithWhatCameMeanwhile)
{
    run([this] { service->setChannel(channel); });
    report({ record("svc", "one") });
    // The script makes the server answer with an error, so the report counts as undelivered and
    // its entry has to stay in the collection.
    testsupport::CallScript failing;
    failing.status = grpc::Status(grpc::UNAVAILABLE, "down");
    server.setScript(kReport, failing);
    run([this] { service->reportErrors(); });
    EXPECT_TRUE(log.contains(flog::WARN, "exception on error report"));
    EXPECT_EQ(read([this] { return service->collectedCount(); }), 1);

    server.clearScripts();
    // The repeat of "one" meets the entry left over from the failed report and is folded into it.
    // That is why the next request shows the id "req-1" and not "later".
    report({ record("svc", "one", "later"), record("svc", "two") });
    run([this] { service->reportErrors(); });
    EXPECT_EQ(entries(lastReport()), (std::vector<std::string> { "svc/one/req-1", "svc/two/req-1" }));
    EXPECT_EQ(read([this] { return service->collectedCount(); }), 0);
}

TEST_F(ErrorReports, TokenIsSentWhenThereIsOneAndNeverLogged)
{
    run([this] { service->setChannel(channel); });
    report({ record("svc", "one") });
    run([this] { service->reportErrors(); });
    EXPECT_EQ(tokenOf(*server.lastCall(kReport)), "<none>");

    // This object belongs to the test thread while the signal is emitted on the service's thread,
    // so the connection is queued and the counter is only changed on the test thread. Without
    // sendPostedEvents() below, the count would still be 0.
    QObject receiver;
    int tokenChanges = 0;
    QObject::connect(service, &ErrorService::tokenChanged, &receiver, [&] { ++tokenChanges; });
    // Setting the same token twice must announce one change, not two.
    run([this] {
        service->setToken("join-token-1");
        service->setToken("join-token-1");
    });
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(tokenChanges, 1);
    EXPECT_EQ(server.calls(kReport).size(), 1u) << "a token change alone sends nothing";

    report({ record("svc", "two") });
    run([this] { service->reportErrors(); });
    EXPECT_EQ(tokenOf(*server.lastCall(kReport)), "join-token-1");
    // Goes through the whole captured log, including what was written while the token was set and
    // sent.
    for (const auto& line : log.records())
        EXPECT_EQ(line.text.find("join-token-1"), std::string::npos) << line.text;
}

TEST_F(ErrorReports, WithoutAChannelNothingIsSentAndRecordsStay)
{
    // Collecting does not depend on a channel; only sending does. The entry is therefore still
    // counted after the aborted attempt.
    report({ record("svc", "one") });
    run([this] { service->reportErrors(); });
    EXPECT_TRUE(log.contains(flog::ERRO, "aborting error report call due to channel is nullptr"));
    EXPECT_TRUE(server.calls().empty());
    EXPECT_EQ(read([this] { return service->collectedCount(); }), 1);
}

TEST_F(ErrorReports, CollectionIsBoundedAndLongTextsAreCut)
{
    run([this] { service->setChannel(channel); });
    // With a limit of 100 this makes 125 records. Each text carries its own number, so none of
    // them fold together, and 25 find the collection full.
    for (int i = 0; i < ErrorService::maxCollectedErrors + 25; ++i)
        run([this, i] { service->onError(record("svc-" + std::to_string(i % 7), "error " + std::to_string(i))); });
    // Repeats the very first record (0 % 7 is 0). It matches an entry that was kept, so it is not
    // counted as dropped: the warning below says 25, not 26. This also shows that the earliest
    // entries stay and the late ones are turned away.
    report({ record("svc-0", "error 0", "repeat") });
    EXPECT_EQ(read([this] { return service->collectedCount(); }), 100);

    testsupport::CallScript failing;
    failing.status = grpc::Status(grpc::UNAVAILABLE, "down");
    server.setScript(kReport, failing);
    run([this] { service->reportErrors(); });
    auto warnings = log.withMessage("dropped service errors over the collection limit");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].field("dropped"), "25");
    EXPECT_EQ(warnings[0].field("limit"), "100");
    EXPECT_EQ(log.withMessage("reporting service errors").back().field("dropped"), "25");

    // Nothing dropped in the next interval: no warning then.
    log.clear();
    // The failing script is still set, so this attempt fails too. The count of dropped records
    // started again at 0 after the previous attempt, while the 100 entries themselves were kept
    // and are sent once more.
    run([this] { service->reportErrors(); });
    EXPECT_TRUE(log.withMessage("dropped service errors over the collection limit").empty());
    EXPECT_EQ(log.withMessage("reporting service errors").back().field("dropped"), "0");
    EXPECT_EQ(server.lastCall(kReport)->request<errorService::ReportRequest>().reports_size(), 100);

    server.clearScripts();
    run([this] { service->reportErrors(); });
    EXPECT_EQ(read([this] { return service->collectedCount(); }), 0);

    // Every text field is cut at 1024 bytes, never inside a character.
    ErrorInfo longest = record(std::string(2000, 's'), std::string(1023, 'e') + "\xc3\xa9" + "tail");
    // The three-byte character starts after 1022 bytes and ends at 1025, so it does not fit into
    // 1024 and is left out whole, giving 1022 bytes. In the error text above, the two-byte
    // character would end at 1025 as well, which leaves 1023.
    longest.method = std::string(1022, 'm') + "\xe2\x82\xac";
    longest.requestId = std::string(5000, 'r');
    run([this, longest] { service->onError(longest); });
    run([this] { service->reportErrors(); });
    const auto sent = lastReport().reports(0);
    EXPECT_EQ(sent.service(), std::string(1024, 's'));
    EXPECT_EQ(sent.error(), std::string(1023, 'e'));
    EXPECT_EQ(sent.method(), std::string(1022, 'm'));
    EXPECT_EQ(sent.requestid().size(), 1024u);

    EXPECT_EQ(ErrorService::cutUtf8("", 4), "");
    // A four-byte character fits a limit of 4 exactly and stays. With one letter in front it would
    // need 5 bytes, so only the letter is left.
    EXPECT_EQ(ErrorService::cutUtf8("\xf0\x9f\x98\x80", 4), "\xf0\x9f\x98\x80");
    EXPECT_EQ(ErrorService::cutUtf8("a\xf0\x9f\x98\x80", 4), "a");
}

// Uses an interval of 300 ms, short enough for the timer itself to send the reports; these tests
// never call reportErrors().
class ErrorReportTimer : public ErrorReports {
protected:
    ErrorReportTimer()
        : ErrorReports(300ms)
    {
    }
    bool timerActive()
    {
        return read([this] { return service->isReportTimerActive(); });
    }
};

TEST_F(ErrorReportTimer, RunsWhileAChannelIsSetAndSendsEachInterval)
{
    EXPECT_EQ(ErrorService().reportInterval(), 30000ms);
    EXPECT_FALSE(timerActive());
    report({ record("svc", "one") });
    run([this] { service->setChannel(channel); });
    EXPECT_TRUE(timerActive());
    // Lets about half of the interval pass, so that a restarted timer would show clearly more time
    // left than the value read next.
    QTest::qWait(150);
    const auto remaining = read([this] { return service->reportTimerRemaining(); });
    run([this] { service->setChannel(channel); });
    EXPECT_LE(read([this] { return service->reportTimerRemaining(); }), remaining)
        << "the same channel does not restart the timer";
    ASSERT_TRUE(QTest::qWaitFor([this] { return server.calls(kReport).size() == 1; }, 10000));

    report({ record("svc", "two") });
    ASSERT_TRUE(QTest::qWaitFor([this] { return server.calls(kReport).size() == 2; }, 10000));
    EXPECT_TRUE(timerActive());

    // This record is collected while the timer is about to be stopped. The wait of 700 ms covers
    // more than two intervals, so a timer that went on would produce a third call.
    report({ record("svc", "three") });
    run([this] { service->setChannel(nullptr); });
    EXPECT_FALSE(timerActive());
    QTest::qWait(700);
    EXPECT_EQ(server.calls(kReport).size(), 2u);
}

TEST(ErrorServiceLifetime, DestructionIsLogged)
{
    // Lives outside the inner block, because the line to check is written by the destructor that
    // runs at the end of that block.
    LogCapture log;
    {
        ErrorService service;
    }
    const auto lines = log.withMessage("error service destroyed");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, flog::DEBU);
}
