// The polling service on its own thread, with a backend whose answers the test scripts.
#include "backend/grpc_exception.h"
#include "event_waits.h"
#include "file_fixtures.h"
#include "fileshare/file_share_service.h"
#include "log_capture.h"
#include "thread_handoff.h"
#include "utils.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace fixtures;

namespace {

// Builds the error that ScriptedBackend::called() throws for an operation listed in
// Script::failing. Only the call name varies, so a test can find it again in the log: a failing
// "fetchRoomSettings" must show up there as callName "fetchRoomSettings".
GRPCException callFailure(const char* call)
{
    return GRPCException("file.v1.FileService", call, "req-1", int(grpc::StatusCode::UNAVAILABLE), "down", 2,
        "ipv4:127.0.0.1:1", std::nullopt, "");
}

// What the fake backend answers and what it was asked; touched by the test
// only while the service's thread waits in a blocking call.
struct Script {
    // Returned whole by listFiles(), so a test plays a change on the server by editing this list
    // between two polls.
    QList<FileShareInfo> files;
    FileShareRoomSettings settings;
    QString downloadUrl = QStringLiteral("https://files.example.invalid/x");
    // Operation names that fail with a call failure.
    QStringList failing;
    // Holds every operation in call order, the failed ones too, since called() records the name
    // before it throws.
    QStringList calls;
    // One entry for each write that takes ids, exactly as the service passed them. This shows that
    // ids unknown to the cache still reach the backend.
    QList<QStringList> idArguments;
    // Number of ScriptedBackend objects alive at the moment. It shows when the service drops a
    // backend, and TearDown() expects it to be back at 0.
    int backendsAlive = 0;
};

// Keeps no state of its own: answers and records live in the shared Script, so they outlast a
// backend that the service replaces or drops.
class ScriptedBackend : public FileShareBaseBackend {
public:
    explicit ScriptedBackend(std::shared_ptr<Script> script)
        : FileShareBaseBackend(nullptr, "token", "room", false)
        , script(std::move(script))
    {
        // The "this->" is needed: the plain name is the constructor parameter, which was moved
        // from above and is now null.
        ++this->script->backendsAlive;
    }
    ~ScriptedBackend() override { --script->backendsAlive; }

    QList<FileShareInfo> listFiles() override
    {
        called("listFiles");
        return script->files;
    }
    void setFileAccessLevel(const QStringList& ids, FileShareAccessLevel::Enum level) override
    {
        // Noted before the level is checked, so a refused level leaves an entry here but none in
        // calls.
        script->idArguments << ids;
        // Stands for a backend that rejects an unknown level before any call goes out. The level
        // travels as a field of the exception, and the roll-back test looks for it in the log
        // record.
        if (level > FileShareAccessLevel::VisibleDownloadableForParticipants)
            throw FLOG_EXCEPTION("invalid access level") << flog::makeField("accessLevel", int(level));
        called("setFileAccessLevel");
    }
    void removeFiles(const QStringList& ids) override
    {
        script->idArguments << ids;
        called("removeFiles");
    }
    // The flag is not recorded. Tests read its effect from the files that the service reports in
    // filesUpdated.
    void displayFilesInLobby(const QStringList& ids, bool) override
    {
        script->idArguments << ids;
        called("displayFilesInLobby");
    }
    void setParticipantsCanUpload(bool) override { called("setParticipantsCanUpload"); }
    void setEnabled(bool) override { called("setEnabled"); }
    FileShareRoomSettings fetchRoomSettings() override
    {
        called("fetchRoomSettings");
        return script->settings;
    }
    QString generateDownloadUrl(const QString&) override
    {
        called("generateDownloadUrl");
        return script->downloadUrl;
    }

private:
    // Common path of the scripted operations: record first, then fail if the name is listed. The
    // order matters to the tests that count calls, because a failed attempt has to count as well.
    void called(const char* name)
    {
        script->calls << QString::fromLatin1(name);
        if (script->failing.contains(QString::fromLatin1(name)))
            throw callFailure(name);
    }

    std::shared_ptr<Script> script;
};

// Runs the service on a thread of its own while the test stays on the main thread. Steps go
// through onService(), which blocks until the service's thread is done, so script, spies and
// scheduled can be read afterwards without a lock.
class FileShareServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Registered before any signal is connected, so that spies and queued connections can
        // carry these types as arguments.
        registerFileShareMetaTypes();
        qRegisterMetaType<FileShareBackendCreator>("FileShareBackendCreator");
        // Created without a parent, because Qt does not move an object that has one to another
        // thread.
        service = new FileShareService;
        utils::moveToNewThread(service, QStringLiteral("FileShareServiceThread"));
    }

    void TearDown() override
    {
        // The service has to go before the count is read: a backend it still holds is destroyed
        // with it. From here on the service pointer must not be used.
        EXPECT_TRUE(testsupport::deleteWithItsThread(service));
        EXPECT_EQ(script->backendsAlive, 0);
    }

    // Runs |f| on the service's thread and waits for it. The poll it scheduled
    // is noted and the timer stopped, so no poll of the timer's own runs
    // between two steps of a test.
    void onService(const std::function<void()>& f)
    {
        // The lambda holds references to locals of this call, which works only because runOn()
        // returns after it has run.
        testsupport::runOn(service, [&] {
            f();
            QTimer* timer = service->pollTimer();
            // Takes the full interval and not the time left, so tests can compare with exact
            // values such as 200 or 30000.
            scheduled = timer->isActive() ? timer->interval() : -1;
            // A QTimer may only be stopped on the thread it lives in, hence inside this step.
            // Stopping it also gives the next step a clean start: a -1 there means that this next
            // step scheduled nothing.
            timer->stop();
        });
    }

    // The creator captures a copy of the shared pointer and not the fixture, so the service may
    // keep it and call it whenever it likes.
    void setBackend()
    {
        onService(
            [this] { service->setBackendCreator([s = script] { return std::make_unique<ScriptedBackend>(s); }); });
    }
    // Plays one tick of the timer. The call blocks, so the signals of this poll are already in the
    // spies when it returns.
    void poll()
    {
        onService([this] { service->performPolling(); });
    }
    // The poll that the last step scheduled, in milliseconds; -1 for none.
    int timerInterval() const { return scheduled; }
    // Marks the live service as connected and tells whether that alone scheduled a poll in 200 ms.
    // The service stays connected afterwards, which the caller builds on.
    bool connectedPollsAfterOneSuccess()
    {
        onService([this] { service->setLiveServiceConnected(true); });
        return timerInterval() == 200;
    }

    // Written on the service's thread inside onService() and read by the test after that step. It
    // starts at -1, so it reads as "no poll" before the first step.
    int scheduled = -1;
    LogCapture log;
    std::shared_ptr<Script> script = std::make_shared<Script>();
    FileShareService* service = nullptr;
};

} // namespace

TEST_F(FileShareServiceTest, ListingsReportOnlyTheDifferences)
{
    QSignalSpy updated(service, &FileShareService::filesUpdated);
    QSignalSpy removed(service, &FileShareService::filesRemoved);
    QStringList order;
    // Two separate spies cannot tell which signal came first, so both signals also append to one
    // list. With the service as context object the lambdas run on its thread, in the order of
    // emission.
    QObject::connect(service, &FileShareService::filesUpdated, service, [&order] { order << "updated"; });
    QObject::connect(service, &FileShareService::filesRemoved, service, [&order] { order << "removed"; });
    setBackend();
    EXPECT_EQ(timerInterval(), 1000);

    // Every file of the first list, in the order received; a repeated id counts once.
    script->files = { info("a"), info("b"), info("c"), info("a") };
    poll();
    ASSERT_EQ(updated.count(), 1);
    EXPECT_EQ(idsOf(updated.at(0).at(0).value<QList<FileShareInfo>>()), (QStringList { "a", "b", "c" }));
    EXPECT_EQ(removed.count(), 0);
    // Checked inside a step because the flag belongs to the service's thread.
    onService([this] { EXPECT_TRUE(service->lastRefreshSuccessful()); });

    // The same list again: no difference, so neither signal may come.
    poll();
    EXPECT_EQ(updated.count(), 1);
    EXPECT_EQ(removed.count(), 0);

    // One changed access level, one vanished file: the update before the removal.
    FileShareInfo changed = info("b");
    changed.accessLevel = FileShareAccessLevel::HiddenForParticipants;
    script->files = { info("a"), changed };
    // The first list has already put an "updated" here, which would spoil the comparison of the
    // order.
    order.clear();
    poll();
    ASSERT_EQ(updated.count(), 2);
    // The unchanged "a" must not be reported along with "b".
    EXPECT_EQ(updated.at(1).at(0).value<QList<FileShareInfo>>(), QList<FileShareInfo> { changed });
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.at(0).at(0).toStringList(), QStringList { "c" });
    EXPECT_EQ(order, (QStringList { "updated", "removed" }));

    script->files.clear();
    poll();
    ASSERT_EQ(removed.count(), 2);
    QStringList all = removed.at(1).at(0).toStringList();
    // The test does not rely on an order among the removed ids, so it sorts them before comparing.
    all.sort();
    EXPECT_EQ(all, (QStringList { "a", "b" }));
    // Four polls so far, and each asks once for the settings and once for the list, also when
    // nothing has changed.
    EXPECT_EQ(script->calls.count("fetchRoomSettings"), 4);
    EXPECT_EQ(script->calls.count("listFiles"), 4);
}

TEST_F(FileShareServiceTest, TenThousandFilesAreDiffedToTheirChanges)
{
    QSignalSpy updated(service, &FileShareService::filesUpdated);
    QSignalSpy removed(service, &FileShareService::filesRemoved);
    setBackend();
    for (int i = 0; i < 10000; ++i)
        script->files << info(QString::number(i));
    poll();
    ASSERT_EQ(updated.count(), 1);
    EXPECT_EQ(updated.at(0).at(0).value<QList<FileShareInfo>>().size(), 10000);

    // Edit by index before removing: index 42 holds id "42" only while nothing ahead of it is
    // gone. After removeAt(7) the same index would hold id "43".
    script->files[42].description = QStringLiteral("changed");
    script->files.removeAt(7);
    poll();
    ASSERT_EQ(updated.count(), 2);
    EXPECT_EQ(idsOf(updated.at(1).at(0).value<QList<FileShareInfo>>()), QStringList { "42" });
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.at(0).at(0).toStringList(), QStringList { "7" });
}

TEST_F(FileShareServiceTest, PollTimesFollowTheRules)
{
    QSignalSpy settingsChanged(service, &FileShareService::roomSettingsChanged);
    // No step has run yet, so this is the initial value of scheduled.
    EXPECT_EQ(timerInterval(), -1);
    // Without a backend nothing is polled and nothing is scheduled.
    onService([this] { emit service->forceRefresh(); });
    EXPECT_EQ(timerInterval(), -1);

    setBackend();
    EXPECT_EQ(timerInterval(), 1000);
    onService([this] { emit service->forceRefresh(); });
    // A requested refresh replaces the first delay of 1000 ms with the short one of 200 ms.
    EXPECT_EQ(timerInterval(), 200);

    script->settings.enabled = true;
    poll();
    EXPECT_EQ(timerInterval(), 30000);
    ASSERT_EQ(settingsChanged.count(), 1);
    EXPECT_TRUE(settingsChanged.at(0).at(0).value<FileShareRoomSettings>().enabled);
    poll();
    // The second poll brought the same settings, so roomSettingsChanged stays silent.
    EXPECT_EQ(settingsChanged.count(), 1);

    // The stream connects after a successful list: 120 s, and a poll soon.
    EXPECT_TRUE(connectedPollsAfterOneSuccess());
    // The regular interval is already 120 s here, although the poll just scheduled comes after 200
    // ms. The long wait is only used from the next poll on.
    onService([this] { EXPECT_EQ(service->refreshInterval(), std::chrono::milliseconds(120000)); });
    poll();
    EXPECT_EQ(timerInterval(), 120000);

    // It disconnects: 30 s from now, no poll at once; the same state again changes nothing.
    onService([this] { service->setLiveServiceConnected(false); });
    EXPECT_EQ(timerInterval(), 30000);
    onService([this] { service->setLiveServiceConnected(false); });
    // onService() stopped the timer after the step before, so -1 shows that the repeated state did
    // not start it again.
    EXPECT_EQ(timerInterval(), -1);

    // A failed list drops to 30 s and stays there through later successes while connected.
    onService([this] { service->setLiveServiceConnected(true); });
    script->failing = QStringList { "listFiles" };
    poll();
    EXPECT_EQ(timerInterval(), 30000);
    script->failing.clear();
    poll();
    // Two successes in a row, to show that the interval does not climb back to 120 s after some
    // recovery either.
    poll();
    EXPECT_EQ(timerInterval(), 30000);
    EXPECT_EQ(log.count("exception on FileShare fetchFileList call"), 1u);
    EXPECT_EQ(log.count("FileShare refresh interval changed"), 5u);
}

TEST_F(FileShareServiceTest, ConnectingBeforeTheFirstListKeepsThirtySeconds)
{
    setBackend();
    onService([this] { service->setLiveServiceConnected(true); });
    // Connecting schedules the quick poll here too. What differs from the test above is that no
    // list had succeeded at that moment, so the interval stays at 30 s even after two good polls.
    EXPECT_EQ(timerInterval(), 200);
    poll();
    poll();
    EXPECT_EQ(timerInterval(), 30000);
}

TEST_F(FileShareServiceTest, AFailedSettingsCallStillLists)
{
    QSignalSpy updated(service, &FileShareService::filesUpdated);
    QSignalSpy settingsChanged(service, &FileShareService::roomSettingsChanged);
    setBackend();
    script->files = { info("a") };
    script->failing = QStringList { "fetchRoomSettings" };
    poll();
    EXPECT_EQ(updated.count(), 1);
    // A failed fetch must not be reported as changed settings.
    EXPECT_EQ(settingsChanged.count(), 0);
    const auto warnings = log.withMessage("exception on FileShare fetchRoomSettings call");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings.at(0).level, flog::WARN);
    EXPECT_FALSE(warnings.at(0).field("obj").empty());
    // The name comes from callFailure(), so the record describes the exception that was thrown and
    // not just some failure.
    EXPECT_EQ(warnings.at(0).field("callName"), "fetchRoomSettings");
}

TEST_F(FileShareServiceTest, RemovalsAreLocalFirstAndComeBackOnFailure)
{
    QSignalSpy updated(service, &FileShareService::filesUpdated);
    QSignalSpy removed(service, &FileShareService::filesRemoved);
    QSignalSpy failed(service, &FileShareService::filesRemovalFailed);
    setBackend();
    script->files = { info("a"), info("b") };
    poll();

    // "a" is in the cache and "x" is not: the signal names only "a", while the backend is asked to
    // remove both.
    onService([this] { service->removeFiles({ "a", "x" }); });
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.at(0).at(0).toStringList(), QStringList { "a" });
    EXPECT_EQ(script->idArguments.last(), (QStringList { "a", "x" }));
    EXPECT_EQ(log.count("removeFiles: file not found in cache"), 1u);
    EXPECT_EQ(log.withMessage("removeFiles: file not found in cache").at(0).field("fileId"), "x");
    // A poll follows soon, so the cache is compared with the server after the write.
    EXPECT_EQ(timerInterval(), 200);
    EXPECT_EQ(failed.count(), 0);

    script->failing = QStringList { "removeFiles" };
    // Fails at the backend. "b" is reported as removed first and then comes back through
    // filesUpdated; "y" was never cached, so there is nothing to restore for it.
    onService([this] { service->removeFiles({ "b", "y" }); });
    ASSERT_EQ(removed.count(), 2);
    ASSERT_EQ(updated.count(), 2);
    EXPECT_EQ(updated.at(1).at(0).value<QList<FileShareInfo>>(), QList<FileShareInfo> { info("b") });
    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(failed.at(0).at(0).toStringList(), (QStringList { "b", "y" }));

    // Nothing known: no local removal, but the failure still names every id.
    onService([this] { service->removeFiles({ "z" }); });
    EXPECT_EQ(removed.count(), 2);
    EXPECT_EQ(updated.count(), 2);
    ASSERT_EQ(failed.count(), 2);
    EXPECT_EQ(failed.at(1).at(0).toStringList(), QStringList { "z" });

    // "b" came back into the cache: a list without it removes it again.
    script->failing.clear();
    // The cache holds only "b" now, since the removal of "a" went through. An empty list must
    // therefore report exactly "b".
    script->files = {};
    poll();
    ASSERT_EQ(removed.count(), 3);
    EXPECT_EQ(removed.at(2).at(0).toStringList(), QStringList { "b" });
}

TEST_F(FileShareServiceTest, FileChangesRollBackOnFailure)
{
    QSignalSpy updated(service, &FileShareService::filesUpdated);
    setBackend();
    FileShareInfo lobby = info("c");
    lobby.displayedInLobby = true;
    script->files = { info("a"), info("b"), lobby };
    poll();
    ASSERT_EQ(updated.count(), 1);

    // Reads the newest signal at the time of each call, so it must be called again after every
    // step.
    const auto lastUpdate = [&] { return updated.last().at(0).value<QList<FileShareInfo>>(); };

    // A level a file already has: no local change, but the call and a poll.
    onService([this] { service->setFileAccessLevel({ "a" }, FileShareAccessLevel::VisibleForParticipants); });
    EXPECT_EQ(updated.count(), 1);
    EXPECT_EQ(script->calls.last(), "setFileAccessLevel");
    EXPECT_EQ(timerInterval(), 200);

    // "x" is not in the cache: the local change covers "a" and "b" in the order given, while the
    // backend still receives all three ids.
    onService([this] { service->setFileAccessLevel({ "a", "x", "b" }, FileShareAccessLevel::HiddenForParticipants); });
    ASSERT_EQ(updated.count(), 2);
    EXPECT_EQ(idsOf(lastUpdate()), (QStringList { "a", "b" }));
    EXPECT_EQ(lastUpdate().at(0).accessLevel, FileShareAccessLevel::HiddenForParticipants);
    EXPECT_EQ(script->idArguments.last(), (QStringList { "a", "x", "b" }));

    script->failing = QStringList { "setFileAccessLevel", "displayFilesInLobby" };
    onService([this] {
        service->setFileAccessLevel({ "a", "c" }, FileShareAccessLevel::VisibleDownloadableForParticipants);
    });
    // Two more signals, from 2 to 4: the local change and then its roll-back.
    ASSERT_EQ(updated.count(), 4);
    QList<FileShareInfo> reverted = lastUpdate();
    // Sorted by id, so that index 0 is "a" and index 1 is "c" whatever order the roll-back used.
    std::sort(reverted.begin(), reverted.end(), [](auto& l, auto& r) { return l.id < r.id; });
    ASSERT_EQ(reverted.size(), 2);
    EXPECT_EQ(reverted.at(0).accessLevel, FileShareAccessLevel::HiddenForParticipants);
    // "c" had another level than "a" before the call. The roll-back has to restore the level of
    // each file and not one level for all.
    EXPECT_EQ(reverted.at(1).accessLevel, FileShareAccessLevel::VisibleForParticipants);
    EXPECT_EQ(log.count("exception on FileShare setFileAccessLevel call"), 1u);

    onService([this] { service->displayFilesInLobby({ "c", "a" }, true); });
    ASSERT_EQ(updated.count(), 6);
    // "c" is shown in the lobby already, so only "a" changes locally and only "a" is rolled back.
    EXPECT_EQ(idsOf(lastUpdate()), QStringList { "a" });
    EXPECT_FALSE(lastUpdate().at(0).displayedInLobby);
    EXPECT_EQ(log.count("exception on FileShare displayFilesInLobby call"), 1u);

    // A level the service does not know is refused by the backend: rolled back like a failed call.
    script->failing.clear();
    onService([this] { service->setFileAccessLevel({ "b" }, static_cast<FileShareAccessLevel::Enum>(3)); });
    ASSERT_EQ(updated.count(), 8);
    EXPECT_EQ(lastUpdate().at(0).accessLevel, FileShareAccessLevel::HiddenForParticipants);
    const auto refused = startingWith(log, "exception on FileShare setFileAccessLevel call");
    ASSERT_EQ(refused.size(), 2u);
    // Index 0 is the call that failed further up; the refused level is the second record with this
    // beginning.
    EXPECT_EQ(refused.at(1).field("accessLevel"), "3");
    EXPECT_EQ(refused.at(1).message, "exception on FileShare setFileAccessLevel call: invalid access level");

    // The server's view after the failures: the next list reports no difference.
    script->files[0].accessLevel = FileShareAccessLevel::HiddenForParticipants;
    script->files[1].accessLevel = FileShareAccessLevel::HiddenForParticipants;
    poll();
    // A roll-back that left a wrong level or lobby flag in the cache would show up here as a ninth
    // signal.
    EXPECT_EQ(updated.count(), 8);
}

TEST_F(FileShareServiceTest, RoomSettingWrites)
{
    QSignalSpy settingsChanged(service, &FileShareService::roomSettingsChanged);
    setBackend();
    script->settings.enabled = true;
    poll();
    ASSERT_EQ(settingsChanged.count(), 1);

    // Unchanged value: nothing at all. Locked company wide: only the record.
    onService([this] { service->setEnabled(true); });
    onService([this] { service->setEnabled(false); });
    // Neither step reaches the backend: the first asks for the current value, and the second is
    // blocked while canChangeEnabled is not set.
    EXPECT_EQ(script->calls.count("setEnabled"), 0);
    EXPECT_EQ(log.count("cannot change enabled flag of FileShare in this room because it is locked company wide"), 1u);

    script->settings.canChangeEnabled = true;
    poll();
    ASSERT_EQ(settingsChanged.count(), 2);
    onService([this] { service->setEnabled(false); });
    EXPECT_EQ(script->calls.count("setEnabled"), 1);
    // No local change is made for this flag, unlike the upload right below. The new value would
    // arrive with the next poll, which is scheduled in 200 ms.
    EXPECT_EQ(settingsChanged.count(), 2);
    EXPECT_EQ(timerInterval(), 200);
    script->failing = QStringList { "setEnabled", "setParticipantsCanUpload" };
    // The cached flag is still true because no poll has run since, so asking for false again
    // counts as a change and is sent.
    onService([this] { service->setEnabled(false); });
    // The log calls this operation setFeatureEnabled, while the script fails it under the name
    // setEnabled.
    EXPECT_EQ(log.count("exception on FileShare setFeatureEnabled call"), 1u);

    // The participants' upload right: local change, then its roll-back.
    onService([this] { service->setParticipantsCanUpload(true); });
    ASSERT_EQ(settingsChanged.count(), 4);
    EXPECT_TRUE(settingsChanged.at(2).at(0).value<FileShareRoomSettings>().participantsCanUpload);
    EXPECT_FALSE(settingsChanged.at(3).at(0).value<FileShareRoomSettings>().participantsCanUpload);

    // The same value still sends the call.
    script->failing.clear();
    onService([this] { service->setParticipantsCanUpload(false); });
    EXPECT_EQ(settingsChanged.count(), 4);
    // The failed call and this one. No signal came with the second, as the rolled-back value was
    // false already.
    EXPECT_EQ(script->calls.count("setParticipantsCanUpload"), 2);
}

TEST_F(FileShareServiceTest, DownloadAddressesAnswerEveryRequest)
{
    QSignalSpy ready(service, &FileShareService::downloadUrlReady);
    // No backend is set yet. The caller still gets its answer, with an empty address in place of
    // one.
    onService([this] { service->generateDownloadUrl(info("a")); });
    ASSERT_EQ(ready.count(), 1);
    EXPECT_EQ(ready.at(0).at(1).toString(), QString());
    EXPECT_EQ(log.count("backend not valid for generateDownloadUrl call"), 1u);

    setBackend();
    onService([this] { service->generateDownloadUrl(info("a")); });
    ASSERT_EQ(ready.count(), 2);
    // The file comes back with the address, so a receiver can match the answer to its request.
    EXPECT_EQ(ready.at(1).at(0).value<FileShareInfo>(), info("a"));
    EXPECT_EQ(ready.at(1).at(1).toString(), "https://files.example.invalid/x");

    script->downloadUrl.clear();
    onService([this] { service->generateDownloadUrl(info("a")); });
    EXPECT_EQ(ready.at(2).at(1).toString(), QString());
    const auto empty = log.withMessage("empty download URL returned from backend");
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_EQ(empty.at(0).field("fileInfo.id"), "a");

    script->failing = QStringList { "generateDownloadUrl" };
    // Not empty on purpose: the empty answer expected below can then only come from the failed
    // call.
    script->downloadUrl = QStringLiteral("https://files.example.invalid/y");
    onService([this] { service->generateDownloadUrl(info("a")); });
    ASSERT_EQ(ready.count(), 4);
    EXPECT_EQ(ready.at(3).at(1).toString(), QString());
    EXPECT_EQ(log.count("exception generating download URL"), 1u);
    // No poll follows a download address.
    EXPECT_EQ(timerInterval(), -1);
}

TEST_F(FileShareServiceTest, WritesWithoutBackendOnlyLog)
{
    onService([this] {
        service->removeFiles({ "a" });
        service->setFileAccessLevel({ "a" }, FileShareAccessLevel::HiddenForParticipants);
        service->displayFilesInLobby({ "a" }, true);
        service->setParticipantsCanUpload(true);
        service->performPolling();
    });
    for (const char* text : { "backend not valid for removeFiles call", "backend not valid for setFileAccessLevel call",
             "backend not valid for displayFilesInLobby call", "backend not valid for setParticipantsCanUpload call" })
        EXPECT_EQ(log.count(text), 1u) << text;
    // A poll without a backend is silent, whereas each write leaves one record.
    EXPECT_EQ(log.count("backend not valid for fetchFileList call"), 0u);
}

TEST_F(FileShareServiceTest, ABackendThatGoesAwayEmptiesTheCache)
{
    QSignalSpy removed(service, &FileShareService::filesRemoved);
    QSignalSpy updated(service, &FileShareService::filesUpdated);
    setBackend();
    script->files = { info("a"), info("b") };
    poll();

    // A new backend keeps the cache: its first list is compared with it.
    setBackend();
    // The replaced backend is gone once the new one is in place, so the two do not pile up.
    EXPECT_EQ(script->backendsAlive, 1);
    poll();
    EXPECT_EQ(updated.count(), 1);

    onService([this] { service->setBackendCreator([] { return std::unique_ptr<FileShareBaseBackend>(); }); });
    // A creator that returns null is a valid answer. The old backend is dropped, and every cached
    // file is reported as removed.
    EXPECT_EQ(script->backendsAlive, 0);
    ASSERT_EQ(removed.count(), 1);
    QStringList ids = removed.at(0).at(0).toStringList();
    ids.sort();
    EXPECT_EQ(ids, (QStringList { "a", "b" }));
    onService([this] { EXPECT_FALSE(service->lastRefreshSuccessful()); });

    // Later ticks do nothing; another empty creator changes nothing.
    const int calls = int(script->calls.size());
    poll();
    // An empty function this time, which must not be called, as opposed to one that returns null.
    onService([this] { service->setBackendCreator(FileShareBackendCreator()); });
    EXPECT_EQ(script->calls.size(), calls);
    EXPECT_EQ(removed.count(), 1);
}

TEST_F(FileShareServiceTest, SignalsReachTheMainThreadAsCopies)
{
    QList<FileShareInfo> received;
    QThread* receivedOn = nullptr;
    // Lives on the main thread, so the automatic connection becomes a queued one and the lambda
    // runs in this thread's event loop. It is declared after the variables the lambda writes to,
    // so it is destroyed and disconnected before they go.
    QObject receiver;
    QObject::connect(service, &FileShareService::filesUpdated, &receiver, [&](QList<FileShareInfo> infos) {
        received = infos;
        receivedOn = QThread::currentThread();
    });
    QString threadName;
    QMetaObject::invokeMethod(
        service, [&] { threadName = QThread::currentThread()->objectName(); }, Qt::BlockingQueuedConnection);
    EXPECT_EQ(threadName, "FileShareServiceThread");

    script->files = { info("a") };
    const FileShareBackendCreator creator = [s = script] { return std::make_unique<ScriptedBackend>(s); };
    // Does not go through onService(), which would stop the timer. This test needs the timer to
    // fire on its own.
    QMetaObject::invokeMethod(
        service, [s = service, creator] { s->setBackendCreator(creator); }, Qt::QueuedConnection);
    // The timer's first poll, one second after the backend came.
    const QDeadlineTimer deadline(10000);
    // The queued signal is only delivered while this thread handles events, so the loop has to
    // keep doing that and not just sleep. The limit of 10 s keeps a missing signal from hanging
    // the test.
    while (received.isEmpty() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(received, QList<FileShareInfo> { info("a") });
    EXPECT_EQ(receivedOn, QThread::currentThread());
}
