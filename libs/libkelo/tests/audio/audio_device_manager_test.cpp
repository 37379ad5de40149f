// The device manager on the null engine: device choice and the requests it
// sends, the backend's answers with their retries, removed devices and the
// "Default" fallback, the list switches, and the hold on the shutdown.
#include "audio_manager_fixture.h"
#include "log_capture.h"
#include "shell/system_utilities.h"

#include <QSignalSpy>
#include <atomic>

using namespace audio_manager_testing;

namespace {

// One request as the backend receives it: the device id and whether it is to be open. A request
// with open = false is a request to close.
struct Request {
    QString id;
    bool open = false;
};

// The requests the manager sends to the backend for one direction.
class Requests {
public:
    Requests(BassAudioBackend* backend, bool output)
    {
        // The device name is ignored. The lambda holds a pointer to this object, so a recorder
        // must stay where it was created; its QObject member already forbids copying.
        auto record = [this](const QString& id, const QString&, bool open) { list.append({ id, open }); };
        if (output)
            QObject::connect(backend, &BassAudioBackend::requestOutputDeviceChange, &context, record);
        else
            QObject::connect(backend, &BassAudioBackend::requestInputDeviceChange, &context, record);
    }
    QList<Request> list;

private:
    // Receiver of the connection. As the last member it is destroyed first, which cuts the
    // connection while the list still exists; the backend may therefore outlive the recorder.
    QObject context;
};

} // namespace

TEST_F(ManagerTest, ChoosesTheDefaultEntriesAndRequestsOnEveryWrite)
{
    // Three rows are the "Default" entry and two devices. "Default" is an entry of its own that
    // points to the system default through mappedDevice().
    ASSERT_EQ(manager->inputDeviceModel()->rowCount(), 3);
    ASSERT_EQ(manager->outputDeviceModel()->rowCount(), 3);
    ASSERT_NE(manager->inputDevice(), nullptr);
    EXPECT_EQ(manager->inputDevice()->name(), "Default");
    EXPECT_EQ(manager->inputDevice()->mappedDevice(), input("mic1"));
    EXPECT_EQ(manager->outputDevice()->name(), "Default");
    EXPECT_EQ(manager->inputState(), AudioDeviceManager::Closed);
    EXPECT_FALSE(manager->userInteractionRequired());

    // A device written while the input is not wanted open is still requested, closed.
    Requests requests(manager->backend(), false);
    QSignalSpy changed(manager.get(), &AudioDeviceManager::inputDeviceChanged);
    manager->setInputDevice(input("mic2"));
    ASSERT_EQ(requests.list.size(), 1);
    EXPECT_EQ(requests.list[0].id, "mic2");
    EXPECT_FALSE(requests.list[0].open);
    manager->setInputDevice(input("mic2"));
    EXPECT_EQ(changed.count(), 1) << "the same device again changes nothing";

    QSignalSpy ready(manager.get(), &AudioDeviceManager::inputDeviceReady);
    manager->setInputOpen(true);
    // Two in total, the first write and this one: writing the same device again sent no request
    // either.
    ASSERT_EQ(requests.list.size(), 2);
    EXPECT_TRUE(requests.list[1].open);
    ASSERT_TRUE(waitInputState(AudioDeviceManager::Open));
    EXPECT_EQ(ready.count(), 1);
    EXPECT_NE(manager->backend()->recordChannel(), 0u);

    manager->setInputOpen(false);
    ASSERT_TRUE(waitInputState(AudioDeviceManager::Closed));
    // 0 is BASS's "no channel", so the recording is really gone and not just reported as closed.
    EXPECT_EQ(manager->backend()->recordChannel(), 0u);
}

TEST_F(ManagerTest, LibraryVersionsOtherThanTwoPointFourAreOnlyLogged)
{
    const struct {
        unsigned version;
        bool expected;
        const char* text;
    } cases[] = {
        { 0x02041100, true, "2.4.17.0" },
        { 0x02040000, true, "2.4.0.0" },
        { 0x0204ffff, true, "2.4.255.255" },
        { 0x02050000, false, "2.5.0.0" },
        { 0x03000000, false, "3.0.0.0" },
        { 0x02030f01, false, "2.3.15.1" },
    };
    for (const auto& c : cases) {
        LogCapture log;
        EXPECT_EQ(manager->checkLibraryVersion(c.version), c.expected) << c.text;
        const auto info = log.withMessage("BASS version");
        ASSERT_EQ(info.size(), 1u);
        EXPECT_EQ(info[0].field("version"), c.text);
        const auto warnings = log.withMessage("Unexpected BASS version");
        ASSERT_EQ(warnings.size(), c.expected ? 0u : 1u) << c.text;
        if (!c.expected) {
            // The warning carries plain decimal numbers: the whole version word, and 516 = 0x0204
            // for the version the code was built against.
            EXPECT_EQ(warnings[0].field("libraryVersion"), std::to_string(c.version));
            EXPECT_EQ(warnings[0].field("headerVersion"), "516");
        }
    }
}

TEST_F(ManagerTest, RefusedMicrophoneIsRetriedEveryIntervalUntilItOpens)
{
    // Set before the first refusal, so the wait it starts is already the short one.
    manager->setRetryInterval(30ms);
    // Atomic, because the backend may call the check from another thread while the test changes
    // the answer.
    std::atomic<bool> denied { true };
    BassAudioBackend::setMicrophoneAccessCheck([&denied] {
        return denied.load() ? SystemUtilities::DeviceAccessDenied : SystemUtilities::DeviceAccessAuthorized;
    });
    Requests requests(manager->backend(), false);
    QSignalSpy deniedChanged(manager.get(), &AudioDeviceManager::microphoneAccessDeniedChanged);
    manager->setInputOpen(true);
    // A refusal has no state of its own. It shows as Error, and the flag tells it apart from other
    // failures.
    ASSERT_TRUE(waitInputState(AudioDeviceManager::Error));
    EXPECT_TRUE(manager->microphoneAccessDenied());
    // Each retry sends the open request again and is refused again.
    ASSERT_TRUE(waitUntil([&] { return requests.list.size() >= 4; }));
    for (const auto& request : requests.list)
        EXPECT_TRUE(request.open);
    EXPECT_EQ(deniedChanged.count(), 1) << "the flag stays set while the answers repeat";

    denied = false;
    ASSERT_TRUE(waitInputState(AudioDeviceManager::Open));
    EXPECT_FALSE(manager->microphoneAccessDenied());
    const auto sent = requests.list.size();
    // 100 ms covers three intervals of 30 ms, enough for a timer left running to show itself.
    spin(100ms);
    EXPECT_EQ(requests.list.size(), sent) << "no retry once open";
}

TEST_F(ManagerTest, AnswersSetStateFlagAndRetryWait)
{
    // A minute is longer than the test runs, so the timer never fires by itself; the test reads
    // whether it is active and how long it has left. The answers are emitted in the backend's
    // place.
    manager->setRetryInterval(60s);
    BassAudioBackend* backend = manager->backend();
    QTimer* retry = timer("inputRetryTimer");
    ASSERT_NE(retry, nullptr);
    QSignalSpy states(manager.get(), &AudioDeviceManager::inputStateChanged);

    emit backend->inputDeviceStateChanged(audio::AccessDenied);
    EXPECT_TRUE(manager->microphoneAccessDenied());
    EXPECT_EQ(manager->inputState(), AudioDeviceManager::Error);
    EXPECT_TRUE(retry->isActive());

    // A following Error clears the flag; the state stays, logged and signalled once.
    LogCapture log;
    // Lets the remaining time fall, so that a restarted wait shows as a larger value. Without the
    // pause both readings could be equal.
    spin(60ms);
    const int before = retry->remainingTime();
    emit backend->inputDeviceStateChanged(audio::Error);
    EXPECT_FALSE(manager->microphoneAccessDenied());
    EXPECT_GT(retry->remainingTime(), before) << "the wait starts again";
    emit backend->inputDeviceStateChanged(audio::Error);
    // The one change is the step to Error on the first answer. Both later errors find that state
    // already set.
    EXPECT_EQ(states.count(), 1);
    EXPECT_EQ(log.withMessage("input audio device state changed").size(), 0u);

    // The output's answers never touch the microphone flag.
    emit backend->inputDeviceStateChanged(audio::AccessDenied);
    emit backend->outputDeviceStateChanged(audio::Error);
    EXPECT_TRUE(manager->microphoneAccessDenied());
    EXPECT_EQ(manager->outputState(), AudioDeviceManager::Error);

    // Not wanted open: the next request clears the flag.
    Requests requests(backend, false);
    // The input has not been asked to open so far, so this request closes it. There is nothing
    // left to retry, and a refusal no longer matters.
    manager->updateInputDevice();
    EXPECT_FALSE(manager->microphoneAccessDenied());
    EXPECT_FALSE(retry->isActive());

    // A lost device is requested again at once.
    manager->setInputOpen(true);
    const auto sent = requests.list.size();
    emit backend->inputDeviceStateChanged(audio::DeviceLost);
    EXPECT_EQ(manager->inputState(), AudioDeviceManager::Error);
    // Unlike Error and AccessDenied, which wait for the timer, DeviceLost sends its request inside
    // the handling of the answer.
    EXPECT_EQ(requests.list.size(), sent + 1);
    EXPECT_FALSE(retry->isActive()) << "the request replaced the wait";

    // Opened: ready, and the open guard holds the shutdown.
    QSignalSpy ready(manager.get(), &AudioDeviceManager::inputDeviceReady);
    emit backend->inputDeviceStateChanged(audio::Opened);
    EXPECT_EQ(ready.count(), 1);
    EXPECT_EQ(manager->inputState(), AudioDeviceManager::Open);
    EXPECT_FALSE(retry->isActive());

    // A lost device reported by the program: a retry unless reopened at once.
    manager->onDeviceLost(AudioDeviceType::Input);
    EXPECT_EQ(manager->inputState(), AudioDeviceManager::Error);
    EXPECT_TRUE(retry->isActive());
    const auto beforeReopen = requests.list.size();
    manager->onDeviceLost(AudioDeviceType::Input, true);
    EXPECT_EQ(requests.list.size(), beforeReopen + 1);
    EXPECT_FALSE(retry->isActive());
}

TEST_F(ManagerTest, RemovedInputFallsBackToTheDefaultEntry)
{
    manager->setInputDevice(input("mic2"));
    AudioDevice* defaultEntry = manager->inputDeviceModel()->preferredDevice();
    ASSERT_EQ(defaultEntry->name(), "Default");
    QSignalSpy changed(manager.get(), &AudioDeviceManager::inputDeviceChanged);
    QSignalSpy lost(manager.get(), &AudioDeviceManager::currentInputDeviceLost);

    // The new list leaves out the chosen "mic2" and keeps "mic1" as the system default. The
    // manager learns of it through the rescan.
    audio_engine::testing::setNullDevices(false, { { "Mic One", "mic1", systemDefault } });
    rescan();
    ASSERT_TRUE(waitUntil([&] { return lost.count() == 1; }));
    // Straight to the "Default" entry, without passing through none.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].value<AudioDevice*>(), defaultEntry);
    EXPECT_EQ(manager->inputDevice(), defaultEntry);
}

TEST_F(ManagerTest, RemovedInputWithoutDefaultEntryPassesThroughNone)
{
    // Lists without a "Default" entry: the system default is preferred.
    BASS_SetConfig(BASS_CONFIG_REC_DEFAULT, 0);
    manager->setInputDevice(input("mic2"));
    rescan();
    ASSERT_TRUE(waitUntil([&] { return manager->inputDeviceModel()->rowCount() == 2; }));
    // The choice survives the disappearance of the "Default" entry; a rescan alone must not move
    // it.
    ASSERT_EQ(manager->inputDevice(), input("mic2"));

    QSignalSpy changed(manager.get(), &AudioDeviceManager::inputDeviceChanged);
    QSignalSpy lost(manager.get(), &AudioDeviceManager::currentInputDeviceLost);
    audio_engine::testing::setNullDevices(false, { { "Mic One", "mic1", systemDefault } });
    rescan();
    ASSERT_TRUE(waitUntil([&] { return lost.count() == 1; }));
    // Here the removal is signalled as null first and the fallback second, so a listener must be
    // ready for a null device. The loss is still reported once.
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed[0][0].value<AudioDevice*>(), nullptr);
    EXPECT_EQ(changed[1][0].value<AudioDevice*>(), input("mic1"));
    EXPECT_EQ(manager->inputDevice(), input("mic1"));
}

TEST_F(ManagerTest, InputListSwitchedOffAndOnAgain)
{
    manager->setInputOpen(true);
    ASSERT_TRUE(waitInputState(AudioDeviceManager::Open));
    QSignalSpy states(manager.get(), &AudioDeviceManager::inputStateChanged);
    QSignalSpy updated(manager.get(), &AudioDeviceManager::audioDeviceListsUpdated);
    LogCapture log;

    manager->setEnableInputDeviceList(false);
    EXPECT_EQ(manager->inputDeviceModel()->rowCount(), 0);
    // The device becomes null together with the emptied list, so no pointer into the old list is
    // handed out any more.
    EXPECT_EQ(manager->inputDevice(), nullptr);
    EXPECT_GE(updated.count(), 1);
    EXPECT_GE(log.withMessage("audio input device list is disabled").size(), 1u);
    // Error at once, then Closed when the backend answers the close request.
    ASSERT_TRUE(waitInputState(AudioDeviceManager::Closed));
    // The list is switched off while the input is open, so the state passes through Error and
    // settles at Closed. More than two changes are tolerated; the first has to be Error.
    ASSERT_GE(states.count(), 2);
    EXPECT_EQ(states[0][0].value<AudioDeviceManager::State>(), AudioDeviceManager::Error);
    EXPECT_EQ(manager->outputDeviceModel()->rowCount(), 3) << "the other list stays";

    // Refilling the list chooses the default entry again. The wish to be open was kept throughout,
    // so the input opens without another setInputOpen(true).
    manager->setEnableInputDeviceList(true);
    EXPECT_EQ(manager->inputDeviceModel()->rowCount(), 3);
    ASSERT_NE(manager->inputDevice(), nullptr);
    EXPECT_EQ(manager->inputDevice()->name(), "Default");
    ASSERT_TRUE(waitInputState(AudioDeviceManager::Open)) << "still wanted open";
}

TEST_F(ManagerTest, OpenDevicesHoldTheShutdownUntilTheyClose)
{
    manager->setInputOpen(true);
    manager->setOutputOpen(true);
    ASSERT_TRUE(waitInputState(AudioDeviceManager::Open));
    ASSERT_TRUE(waitOutputState(AudioDeviceManager::Open));
    ShutdownMonitor* root = shutdown->registry()->rootMonitor();
    QSignalSpy completed(shutdown.get(), &ShutdownHandler::shutdownCompleted);
    Requests inputs(manager->backend(), false);

    // Returns before the shutdown is done. The open wishes are withdrawn and the enumerator is
    // gone at once, while completion waits until both devices have reported closed.
    shutdown->shutdown();
    EXPECT_FALSE(manager->inputOpen());
    EXPECT_FALSE(manager->outputOpen());
    EXPECT_EQ(manager->deviceEnumerator(), nullptr);
    EXPECT_FALSE(root->isShutdownCompleted()) << "devices still open";
    // Completion arrives through the event loop, and both states must be Closed by then. Finishing
    // earlier would let the program go on while devices are still open.
    ASSERT_TRUE(waitUntil([&] { return completed.count() == 1; }));
    EXPECT_EQ(manager->inputState(), AudioDeviceManager::Closed);
    EXPECT_EQ(manager->outputState(), AudioDeviceManager::Closed);

    // After the request nothing opens again.
    manager->setInputOpen(true);
    ASSERT_FALSE(inputs.list.isEmpty());
    EXPECT_FALSE(inputs.list.back().open);
    // Gives a wrongly started open the time to show up before the state is checked.
    spin(50ms);
    EXPECT_EQ(manager->inputState(), AudioDeviceManager::Closed);

    // An open asked for before the request that answers after it: its state is
    // taken, but no guard is offered to the monitor, which refuses objects then.
    LogCapture log;
    emit manager->backend()->outputDeviceStateChanged(audio::Opened);
    EXPECT_EQ(manager->outputState(), AudioDeviceManager::Open);
    EXPECT_EQ(log.withMessage("validateObject called while in shutdown sequence").size(), 0u);
    // The guard is looked up by its object name. Had one been created, it would hold a shutdown
    // that has already completed.
    EXPECT_EQ(manager->findChild<QObject*>(QStringLiteral("outputOpenGuard")), nullptr);
    // The closing answer must also work without a guard to release.
    emit manager->backend()->outputDeviceStateChanged(audio::Closed);
    EXPECT_EQ(manager->outputState(), AudioDeviceManager::Closed);
}
