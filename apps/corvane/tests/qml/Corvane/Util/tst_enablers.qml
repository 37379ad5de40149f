import QtQuick
import QtTest
import Corvane.Util
import CorvaneTest
import ruzazu

// The enablers against an audio controller, a video controller and a view
// switcher that count calls, with the real delay controllers behind them and
// real timers.
TestCase {
    id: testCase

    name: "Enablers"
    when: windowShown

    AppStub {
        id: app

        property alias appStateViews: views
        property alias audio: audio
        property var currentRoom: ({ useMediaServerVideo: true })
        property alias video: video

        QtObject {
            id: audio

            property int decibelRegistrations: 0
            property alias handler: handler
            property int inputRegistrations: 0
            property int outputRegistrations: 0

            function registerDecibelUpdates() {
                decibelRegistrations += 1;
            }
            function registerInput() {
                inputRegistrations += 1;
                handler.registerInput();
            }
            function registerOutput() {
                outputRegistrations += 1;
                handler.registerOutput();
            }
            function unregisterDecibelUpdates() {
                decibelRegistrations -= 1;
            }
            function unregisterInput() {
                inputRegistrations -= 1;
                handler.unregisterInput();
            }
            function unregisterOutput() {
                outputRegistrations -= 1;
                handler.unregisterOutput();
            }
        }
        AudioDeviceOpenHandler {
            id: handler
        }
        QtObject {
            id: video

            property alias faceVideoCaptureDeviceAccessController: camera
        }
        FaceVideoCaptureDeviceAccessController {
            id: camera
        }
        QtObject {
            id: views

            property int busyCount: 0

            function registerBusyIndicator() {
                busyCount += 1;
            }
            function unregisterBusyIndicator() {
                busyCount -= 1;
            }
        }
    }

    Component {
        id: inputEnabler

        AudioInputEnabler {}
    }
    Component {
        id: outputEnabler

        AudioOutputEnabler {}
    }
    Component {
        id: cameraEnabler

        FaceVideoCaptureEnabler {}
    }
    Component {
        id: decibelEnabler

        DecibelUpdateEnabler {}
    }
    Component {
        id: busyEnabler

        AppStateBusyIndicatorEnabler {}
    }
    Component {
        id: qualityController

        StreamQualityController {}
    }
    Component {
        id: platformEnabler

        PlatformServiceEnabler {}
    }
    Component {
        id: testModeEnabler

        AudioTestModeEnabler {}
    }
    Component {
        id: cameraChecker

        CameraAccessChecker {}
    }
    Component {
        id: trustChecker

        MacOSProcessTrustChecker {}
    }

    SignalSpy {
        id: inputOpenSpy

        signalName: "inputOpenChanged"
        target: handler
    }
    SignalSpy {
        id: outputOpenSpy

        signalName: "outputOpenChanged"
        target: handler
    }
    SignalSpy {
        id: cameraOpenSpy

        signalName: "openChanged"
        target: camera
    }

    function init() {
        inputOpenSpy.clear();
        outputOpenSpy.clear();
        cameraOpenSpy.clear();
    }

    function cleanup() {
        tryCompare(handler, "inputOpen", false, 5000);
        tryCompare(handler, "outputOpen", false, 5000);
        tryCompare(camera, "open", false, 10000);
        compare(audio.inputRegistrations, 0);
        compare(audio.outputRegistrations, 0);
        compare(camera.refCount, 0);
        TestHelper.setDynamicProperty(App.systemUtilities, "cameraAccess", SystemUtilities.DeviceAccessNotDetermined);
    }

    // Each row a sequence of steps on the real delay controllers: "input+",
    // "input-", "output+", "output-", "camera+", "camera-", a number waits
    // that many milliseconds; then the expected number of changes of the
    // watched flag and its final value.
    function test_delays_data() {
        return [
            { tag: "microphone re-registered within 200 ms stays open", watch: "input",
                steps: ["input+", 100, "input-", 100, "input+", 400], within: [2, 4, 200], changes: 1, open: true,
                release: ["input-"] },
            { tag: "microphone opens at once and closes 200 ms after its release", watch: "input",
                steps: ["input+", "check-open", "input-", 100, "check-open", 400], within: [2, 4, 200], changes: 2,
                open: false },
            { tag: "speaker kept open across a hand-over within 200 ms", watch: "output",
                steps: ["output+", 400, "output-", 150, "output+", 400], within: [2, 4, 200], changes: 1, open: true,
                release: ["output-"] },
            { tag: "speaker registered for less than 200 ms never opens", watch: "output",
                steps: ["output+", 100, "output-", 400], within: [0, 2, 200], changes: 0, open: false },
            { tag: "camera registered for 900 ms never opens", watch: "camera",
                steps: ["camera+", 900, "camera-", 2500], within: [0, 2, 1000], changes: 0, open: false },
        ];
    }

    function test_delays(data) {
        const flag = () => data.watch === "input" ? handler.inputOpen : data.watch === "output" ? handler.outputOpen
                                                                                                 : camera.open;
        const spy = data.watch === "input" ? inputOpenSpy : data.watch === "output" ? outputOpenSpy : cameraOpenSpy;
        const times = [];
        for (const step of data.steps) {
            times.push(Date.now());
            if (typeof step === "number")
                wait(step);
            else if (step === "check-open")
                verify(flag(), "open at this point");
            else if (step === "input+")
                handler.registerInput();
            else if (step === "input-")
                handler.unregisterInput();
            else if (step === "output+")
                handler.registerOutput();
            else if (step === "output-")
                handler.unregisterOutput();
            else if (step === "camera+")
                camera.register();
            else if (step === "camera-")
                camera.unregister();
        }
        const release = () => {
            for (const step of data.release || []) {
                if (step === "input-")
                    handler.unregisterInput();
                else
                    handler.unregisterOutput();
            }
        };
        // The row shows something only if the steps it times came within the
        // controller's delay; a test thread held up longer tells nothing.
        const [from, to, limit] = data.within;
        if (times[to] - times[from] >= limit) {
            release();
            skip("the test thread was held up: " + (times[to] - times[from]) + " ms instead of less than " + limit);
        }
        compare(spy.count, data.changes);
        compare(flag(), data.open);
        release();
    }

    // (The delays are coarse timers, which may fire up to 5 % early.)
    function test_camera_held_for_1500_ms_opens_and_closes_2000_ms_after_release() {
        const enabler = createTemporaryObject(cameraEnabler, testCase);
        tryCompare(camera, "refCount", 1);
        const started = Date.now();
        tryCompare(camera, "open", true, 3000);
        verify(Date.now() - started >= 950, "opened after " + (Date.now() - started) + " ms");
        wait(1500 - (Date.now() - started));
        enabler.destroy();
        tryCompare(camera, "refCount", 0);
        const released = Date.now();
        wait(1500);
        if (Date.now() - released < 1900)
            verify(camera.open, "still open 1500 ms after the release");
        tryCompare(camera, "open", false, 3000);
        verify(Date.now() - released >= 1900, "closed after " + (Date.now() - released) + " ms");
        compare(cameraOpenSpy.count, 2);
    }

    function test_input_enabler_created_and_destroyed_in_one_pass_opens_nothing() {
        // As a view that is loaded and unloaded at once.
        const loader = createTemporaryQmlObject("import QtQuick; Loader { active: false }", testCase);
        loader.sourceComponent = inputEnabler;
        loader.active = true;
        verify(loader.item);
        loader.active = false;
        wait(300);
        compare(audio.inputRegistrations, 0);
        compare(inputOpenSpy.count, 0);
    }

    function test_input_enabler_registers_after_its_delay_and_follows_active() {
        const created = Date.now();
        const enabler = createTemporaryObject(inputEnabler, testCase, { initialDelay: 1000 });
        wait(100);
        compare(audio.inputRegistrations, 0);
        tryCompare(audio, "inputRegistrations", 1, 5000);
        verify(Date.now() - created >= 950, "registered after " + (Date.now() - created) + " ms");
        verify(handler.inputOpen);
        enabler.active = false;
        compare(audio.inputRegistrations, 0);
        enabler.active = true;
        compare(audio.inputRegistrations, 1, "the delay applies only after creation");
        enabler.destroy();
        tryCompare(audio, "inputRegistrations", 0);
    }

    function test_output_enabler_lives_with_its_registration() {
        const enabler = createTemporaryObject(outputEnabler, testCase);
        compare(audio.outputRegistrations, 1);
        tryCompare(handler, "outputOpen", true, 2000);
        enabler.destroy();
        tryCompare(audio, "outputRegistrations", 0);
    }

    function test_decibel_enabler_while_enabled_and_visible_with_its_microphone() {
        // (The test case itself is not visible.)
        const holder = createTemporaryQmlObject("import QtQuick; Item {}", testCase.Window.window.contentItem);
        const enabler = decibelEnabler.createObject(holder);
        compare(audio.decibelRegistrations, 1);
        tryCompare(audio, "inputRegistrations", 1);
        holder.visible = false;
        compare(audio.decibelRegistrations, 0);
        compare(audio.inputRegistrations, 0);
        holder.visible = true;
        enabler.enableAudioInput = false;
        compare(audio.decibelRegistrations, 1);
        wait(50);
        compare(audio.inputRegistrations, 0);
        enabler.enabled = false;
        compare(audio.decibelRegistrations, 0);
    }

    function test_busy_and_service_enablers_count_while_they_live() {
        const busy = busyEnabler.createObject(testCase);
        const platform = platformEnabler.createObject(testCase);
        const testMode = testModeEnabler.createObject(testCase);
        compare(views.busyCount, 1);
        compare(App.platformManager.refCounter, 1);
        verify(!App.audioDeviceManager.testModeRefCounter.isZero);
        busy.active = false;
        compare(views.busyCount, 0);
        busy.destroy();
        platform.destroy();
        testMode.destroy();
        wait(0);
        compare(App.platformManager.refCounter, 0);
        verify(App.audioDeviceManager.testModeRefCounter.isZero);
    }

    function test_invisible_tile_releases_its_quality_count_at_once() {
        const user = App.userModel.getUserById("u-alan");
        verify(user && user.videoFace && user.videoFace.streamQualitySelector, "a fixture user with video");
        const selector = user.videoFace.streamQualitySelector;
        const shown = testCase.Window.window.contentItem;
        const high = createTemporaryObject(qualityController, shown, { userMedia: user.videoFace });
        const medium = createTemporaryObject(qualityController, shown,
            { userMedia: user.videoFace, requestStreamQuality: StreamQuality.MediumQuality });
        compare(selector.streamQuality, StreamQuality.HighQuality);
        high.visible = false;
        compare(selector.streamQuality, StreamQuality.MediumQuality);
        medium.requestStreamQuality = StreamQuality.LowQuality;
        compare(selector.streamQuality, StreamQuality.LowQuality);
        high.visible = true;
        compare(selector.streamQuality, StreamQuality.HighQuality);
        app.currentRoom = { useMediaServerVideo: false };
        compare(selector.streamQuality, StreamQuality.LowQuality);
        app.currentRoom = { useMediaServerVideo: true };
        TestHelper.startMessageCapture();
        high.requestStreamQuality = 7;
        const messages = TestHelper.takeMessages();
        compare(selector.streamQuality, StreamQuality.LowQuality);
        verify(messages.some(m => m.indexOf("unsupported requestStreamQuality") >= 0), messages.join("\n"));
    }

    // An unregistration without a registration stays at zero (one warning
    // each), so the next registration still opens the device.
    function test_counts_never_go_below_zero() {
        TestHelper.startMessageCapture();
        handler.unregisterInput();
        handler.unregisterOutput();
        camera.unregister();
        camera.unregister();
        const warnings = TestHelper.takeMessages().filter(m => m.indexOf("without a matching") >= 0);
        compare(warnings.length, 4, warnings.join("\n"));
        compare(camera.refCount, 0);
        handler.registerInput();
        verify(handler.inputOpen);
        handler.registerOutput();
        tryCompare(handler, "outputOpen", true, 2000);
        camera.register();
        tryCompare(camera, "open", true, 3000);
        handler.unregisterInput();
        handler.unregisterOutput();
        camera.unregister();
    }

    function test_camera_access_polled_until_authorized_then_every_5000_ms() {
        TestHelper.setDynamicProperty(App.systemUtilities, "cameraAccess", SystemUtilities.DeviceAccessDenied);
        App.systemUtilities.clearCalls();
        const checker = createTemporaryObject(cameraChecker, testCase);
        verify(checker.isDenied);
        compare(App.systemUtilities.callsOf("getCameraAccess").length, 1);
        wait(1500);
        verify(checker.isDenied);
        verify(App.systemUtilities.callsOf("getCameraAccess").length >= 2, "polled while denied");
        TestHelper.setDynamicProperty(App.systemUtilities, "cameraAccess", SystemUtilities.DeviceAccessAuthorized);
        const changed = Date.now();
        tryCompare(checker, "isAuthorized", true, 3000);
        // One poll interval (1000 ms) and what the test thread lags behind.
        verify(Date.now() - changed <= 2500, "authorized " + (Date.now() - changed) + " ms after the change");
        App.systemUtilities.clearCalls();
        wait(3000);
        compare(App.systemUtilities.callsOf("getCameraAccess").length, 0, "no poll within 3 s once authorized");
        tryVerify(() => App.systemUtilities.callsOf("getCameraAccess").length === 1, 4000);
    }

    function test_trust_checker_never_polls_where_no_trust_is_needed() {
        App.systemUtilities.clearCalls();
        const checker = createTemporaryObject(trustChecker, testCase, { enabled: true });
        verify(!checker.__trustRequired);
        verify(!checker.running);
        verify(!checker.isUntrusted);
        wait(700);
        compare(App.systemUtilities.callsOf("isProcessTrusted").length, 0);
    }
}
