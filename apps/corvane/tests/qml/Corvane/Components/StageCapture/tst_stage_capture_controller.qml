import QtQuick
import QtTest
import Corvane.Components.StageCapture
import CorvaneTest
import ruzazu

// The capture controller over the test App: when its bundle loads and
// unloads, recording and streaming requests, the recorder's and streamer's
// messages, withdrawn permissions, subroom changes, the file's folder and
// name, the stream key, and the room's capture notifications.
AppStub {
    id: app

    readonly property var currentRoom: App.clientService.roomModel.currentRoom
    readonly property var selfUser: App.userModel.self
    readonly property bool selfUserIsInWaitingRoom: false

    function getSubroomName(subroom, room) {
        return subroom ? subroom.name : "";
    }

    uiFeatureAccessManager: QtObject {
        property bool featureLocalLiveStreamingAvailable: true
        property bool featureLocalRecordingAvailable: true
        property bool optimizePlatformListItemLoading: false
    }

    NotificationContext {
        id: context

        name: "capture"
    }
    Component {
        id: controllerComponent

        StageCapture {
            notificationContext: context
        }
    }
    SignalSpy {
        id: notifications

        signalName: "notificationReceived"
        target: App.notificationManager
    }

    TestCase {
        id: testCase

        property var controller: null

        name: "StageCaptureController"

        function initTestCase() {
            CaptureFixtures.startAudioBackend();
        }
        function init() {
            MediaFixtures.clearUsers();
            SettingsFiles.clear();
            OpenedUrls.install(["file"]);
            OpenedUrls.clear();
            app.uiFeatureAccessManager.featureLocalLiveStreamingAvailable = true;
            app.uiFeatureAccessManager.featureLocalRecordingAvailable = true;
            App.clientService.subroomId = "";
            AppFixtures.setCompanies([{ "id": "c1", "displayName": "Acme / Research.. Lab" }]);
            App.clientService.company = App.clientService.companyModel.getCompanyById("c1");
            AppFixtures.setCurrentRoom({ "id": "r1", "name": "Design review" });
            controller = createTemporaryObject(controllerComponent, testCase);
            notifications.clear();
        }
        function cleanup() {
            if (controller && controller.isCasting) {
                controller.stopRecording();
                controller.stopStreaming();
                tryCompare(controller, "isCasting", false, 5000);
            }
            controller = null;
            App.clientService.company = null;
            AppFixtures.setCurrentRoom({});
        }
        function titles() {
            return notifications.signalArguments.map(args => args[0].title);
        }
        function sound(name) {
            for (let i = 0; i < controller.data.length; ++i) {
                if (controller.data[i] && controller.data[i].objectName === name)
                    return controller.data[i];
            }
            return null;
        }

        function test_observers_load_after_a_while_and_unload_later() {
            compare(controller.mediaGenerator, null);
            controller.registerObserver();
            controller.unregisterObserver();
            wait(300);
            compare(controller.status, Loader.Null, "a menu open for less than 200 ms loads nothing");
            // Extra calls leave the count at 0: one observer then loads the bundle.
            controller.unregisterObserver();
            controller.unregisterObserver();
            controller.registerObserver();
            compare(controller.status, Loader.Null);
            tryCompare(controller, "status", Loader.Ready, 3000);
            verify(controller.mediaGenerator);
            verify(controller.recorder);
            verify(controller.streamer);
            verify(controller.previewWindow);
            controller.unregisterObserver();
            const released = Date.now();
            tryCompare(controller, "status", Loader.Null, 3000);
            verify(Date.now() - released >= 900, "unloaded after " + (Date.now() - released) + " ms");
            compare(controller.recorder, null);
        }

        function test_recording_loads_at_once_and_starts_once() {
            const startSpy = createTemporaryObject(spyComponent, testCase, { "target": controller, "signalName": "recorderChanged" });
            controller.startRecording();
            verify(controller.recorder, "loaded in the same call");
            compare(startSpy.count, 1);
            tryCompare(controller, "isRecording", true, 5000);
            compare(controller.isCasting, true);
            compare(App.clientService.localRecordingState, 1);
            // A second request starts nothing new.
            const location = controller.recorder.actualLocation;
            controller.startRecording();
            compare(controller.recorder.actualLocation, location);
            // Folder and name come from the sanitised product, company and room names.
            verify(location.indexOf("/corvane/acme_research_lab/") !== -1, location);
            verify(/_corvane_acme_research_lab_design_review$/.test(location.replace(/\.mp4$/, "")), location);
            verify(/^\d{4}-\d\d-\d\d \d\d-\d\d-\d\d - corvane - Acme \/ Research\.\. Lab - Design review$/
                   .test(controller.recorder.recordingTitle), controller.recorder.recordingTitle);
            wait(300);
            controller.stopRecording();
            tryCompare(controller, "isRecording", false, 5000);
            compare(App.clientService.localRecordingState, 0);
            // The folder of the file is opened.
            tryVerify(() => OpenedUrls.urls().length === 1, 3000);
            const opened = OpenedUrls.urls()[0];
            verify(opened.startsWith("file:///") && opened.endsWith("/corvane/acme_research_lab"), opened);
        }

        function test_folder_without_company() {
            App.clientService.company = null;
            controller.startRecording();
            tryCompare(controller, "isRecording", true, 5000);
            const location = controller.recorder.actualLocation;
            verify(/\/corvane\/\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d_corvane_design_review(\.mp4)?$/.test(location), location);
        }

        // Names of any length and with any characters give one short, safe file name.
        function test_hostile_names() {
            const longText = "x".repeat(1000);
            AppFixtures.setCompanies([{ "id": "c1", "displayName": "../../etc/\u0001" + longText }]);
            App.clientService.company = App.clientService.companyModel.getCompanyById("c1");
            AppFixtures.setCurrentRoom({ "id": "r1", "name": "/// \u0007 ..." + longText });
            controller.startRecording();
            tryCompare(controller, "isRecording", true, 5000);
            const location = decodeURIComponent(controller.recorder.actualLocation);
            const fileName = location.substring(location.lastIndexOf("/") + 1);
            verify(fileName.length < 255, fileName.length);
            verify(location.indexOf("/../") === -1, location);
            verify(/\/corvane\/etc[x]{61}\//.test(location), location);
        }

        function test_recorder_messages_data() {
            return [
                { tag: "frame", signal: "showFrameProcessErrorMessage", title: "The recording was stopped due to an error." },
                { tag: "start", signal: "showInitializationErrorMessage", title: "The recording could not be started due to an error." },
                { tag: "stop", signal: "showUnexpectedStopMessage", title: "The recording was stopped due to low system performance." },
                { tag: "stream frame", streamer: true, signal: "showFrameProcessErrorMessage",
                  title: "Live stream ended due to an error. Please check network connection." },
                { tag: "stream start", streamer: true, signal: "showInitializationErrorMessage",
                  title: "Live stream could not be started. Please check network connection." },
                { tag: "stream stop", streamer: true, signal: "showUnexpectedStopMessage",
                  title: "The live stream was stopped due to low system performance." }
            ];
        }
        function test_recorder_messages(data) {
            controller.showPreviewWindow = false;
            controller.registerObserver();
            tryCompare(controller, "status", Loader.Ready, 3000);
            const source = data.streamer ? controller.streamer : controller.recorder;
            source[data.signal]();
            compare(titles(), [data.title]);
            compare(notifications.signalArguments[0][0].message, "");
            compare(notifications.signalArguments[0][0].priority, NotificationInfo.Priority_High);
            controller.unregisterObserver();
        }

        function test_permission_withdrawn() {
            MediaFixtures.updateUser({ "id": "me", "name": "Me", "self": true });
            controller.startRecording();
            tryCompare(controller, "isRecording", true, 5000);
            app.uiFeatureAccessManager.featureLocalLiveStreamingAvailable = false;
            compare(titles(), [], "no stream runs");
            app.uiFeatureAccessManager.featureLocalRecordingAvailable = false;
            compare(titles(), ["Recording permission has been revoked."]);
            tryCompare(controller, "isRecording", false, 5000);
        }

        // A reconnection leaves the room without a self user for a moment, and
        // every permission reads off: no withdrawal. Back without the right, it is.
        function test_self_user_gone_for_a_moment_withdraws_nothing() {
            MediaFixtures.updateUser({ "id": "me", "name": "Me", "self": true });
            controller.startRecording();
            tryCompare(controller, "isRecording", true, 5000);
            MediaFixtures.clearUsers();
            app.uiFeatureAccessManager.featureLocalRecordingAvailable = false;
            wait(50);
            compare(titles(), [], "no self user: nothing withdrawn");
            verify(controller.isRecording);
            app.uiFeatureAccessManager.featureLocalRecordingAvailable = true;
            MediaFixtures.updateUser({ "id": "me", "name": "Me", "self": true });
            wait(50);
            compare(titles(), [], "back with the right");
            verify(controller.isRecording);
            MediaFixtures.clearUsers();
            app.uiFeatureAccessManager.featureLocalRecordingAvailable = false;
            MediaFixtures.updateUser({ "id": "me", "name": "Me", "self": true });
            tryVerify(() => titles().length === 1, 3000);
            compare(titles(), ["Recording permission has been revoked."], "back without the right");
            tryCompare(controller, "isRecording", false, 5000);
        }

        function test_subroom_change_stops_without_error() {
            controller.streamKey = "key";
            controller.startRecording();
            controller.startStreaming(RTMPStreamer.Custom);
            tryCompare(controller, "isRecording", true, 5000);
            App.clientService.subroomId = "other";
            tryCompare(controller, "isRecording", false, 5000);
            compare(controller.streamer ? controller.streamer.active : false, false);
            tryCompare(controller, "status", Loader.Null, 3000);
            compare(titles().filter(title => title.indexOf("error") !== -1), []);
        }

        function test_streaming_provider_changes() {
            controller.settings.streamEndpointCustom.value = "rtmp://127.0.0.1:9/live";
            controller.streamKey = "key";
            controller.startStreaming(RTMPStreamer.Custom);
            const streamer = controller.streamer;
            verify(streamer);
            compare(streamer.active, true);
            compare(streamer.provider, RTMPStreamer.Custom);
            const activeSpy = createTemporaryObject(spyComponent, testCase, { "target": streamer, "signalName": "activeChanged" });
            controller.startStreaming(RTMPStreamer.Custom);
            compare(activeSpy.count, 0, "the same provider changes nothing");
            controller.startStreaming(RTMPStreamer.Localhost);
            compare(activeSpy.count, 2, "stopped and started again");
            compare(streamer.provider, RTMPStreamer.Localhost);
            compare(controller.streamer, streamer);
            controller.stopStreaming();
        }

        // The key lives in the controller, so a bundle that unloads while the
        // user reads the consent dialog takes nothing with it.
        function test_stream_key_survives_unloading() {
            controller.registerObserver();
            tryCompare(controller, "status", Loader.Ready, 3000);
            controller.streamKey = "abcd-1234";
            controller.unregisterObserver();
            tryCompare(controller, "status", Loader.Null, 3000);
            controller.settings.streamEndpointCustom.value = "rtmp://127.0.0.1:9/live";
            controller.startStreaming(RTMPStreamer.Custom);
            compare(controller.streamer.streamKey, "abcd-1234");
            controller.stopStreaming();
            compare(SettingsFiles.text("feature_settings_recording.ini").indexOf("abcd-1234"), -1);
        }

        // The bundle made and dropped 100 times in a row, as a menu opened and
        // closed: each time its generator, preview window, recorder and
        // streamer go with it, and the run ends with no more threads than the
        // first load left. (The load and unload delays are cut to 0 here; their
        // timing is the first test's.)
        function test_a_hundred_loads_and_unloads_leave_nothing_behind() {
            let flag = null;
            for (let i = 0; i < controller.data.length && !flag; ++i) {
                if (controller.data[i] && controller.data[i].delayOff === 1000)
                    flag = controller.data[i];
            }
            verify(flag, "the load delay");
            flag.delayOn = 0;
            flag.delayOff = 0;
            let threads = -1;
            for (let cycle = 0; cycle < 100; ++cycle) {
                controller.registerObserver();
                tryCompare(controller, "status", Loader.Ready, 3000);
                const parts = [controller.mediaGenerator, controller.previewWindow, controller.recorder, controller.streamer];
                verify(parts.every(part => !!part), "cycle " + cycle);
                CaptureFixtures.forgetTracked();
                for (const part of parts)
                    CaptureFixtures.track(part);
                controller.unregisterObserver();
                tryCompare(controller, "status", Loader.Null, 3000);
                tryVerify(() => CaptureFixtures.liveTracked() === 0, 3000,
                          "cycle " + cycle + ": " + CaptureFixtures.liveTracked() + " of " + parts.length + " left");
                compare(controller.mediaGenerator, null);
                compare(controller.previewWindow, null);
                if (cycle === 0)
                    threads = CaptureFixtures.threadCount();
            }
            CaptureFixtures.forgetTracked();
            tryVerify(() => CaptureFixtures.threadCount() <= threads, 5000,
                      CaptureFixtures.threadCount() + " threads, " + threads + " after the first load");
        }

        function test_room_capture_notifications() {
            app.uiFeatureAccessManager.featureLocalRecordingAvailable = true;
            MediaFixtures.updateUser({ "id": "me", "name": "Me", "self": true });
            // Already recording when the self user arrives: announced too.
            MediaFixtures.updateUser({ "id": "ada", "name": "Ada <b>L</b>", "recording": UserStageCaptureState.Active });
            tryCompare(notifications, "count", 1, 3000);
            compare(titles(), ["Recording started"]);
            compare(notifications.signalArguments[0][0].message, "Ada <b>L</b> started a recording.");
            compare(sound("captureStartedSound").cooldownRunning, true, "the started sound played");
            const ada = { "id": "ada", "name": "Ada <b>L</b>", "recording": UserStageCaptureState.Active };
            MediaFixtures.updateUser(Object.assign({}, ada, { "live": UserStageCaptureState.Active }));
            MediaFixtures.updateUser(Object.assign({}, ada, { "live": UserStageCaptureState.Inactive }));
            MediaFixtures.updateUser(Object.assign({}, ada, { "recording": UserStageCaptureState.Inactive }));
            compare(titles(), ["Recording started", "Live stream started", "Live stream ended", "Recording ended"]);
            compare(notifications.signalArguments[3][0].message, "Ada <b>L</b> ended the recording.");
            compare(sound("captureStoppedSound").cooldownRunning, true);
            // Flipping many times: every change is told, in order.
            notifications.clear();
            for (let i = 0; i < 50; ++i)
                MediaFixtures.updateUser({ "id": "ada", "name": "Ada", "recording": i % 2 === 0 ? UserStageCaptureState.Active
                                                                                              : UserStageCaptureState.Inactive });
            compare(notifications.count, 50);
            for (let i = 0; i < 50; ++i)
                compare(titles()[i], i % 2 === 0 ? "Recording started" : "Recording ended", "notification " + i);
        }

        Component {
            id: spyComponent

            SignalSpy {
            }
        }
    }
}
