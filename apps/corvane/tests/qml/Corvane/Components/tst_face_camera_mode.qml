import QtQuick
import QtTest
import Zentra
import Corvane.Components
import CorvaneTest
import ruzazu

// The camera mode handler against a video-controller stub (cameras, access,
// chosen camera) and the test App's real participants and bandwidth manager.
TestCase {
    id: testCase

    property var handler: null

    name: "FaceCameraMode"
    when: windowShown

    function mode() {
        return App.bandwidthManager.bandwidthSavingMode;
    }

    // A participant of the room: the self user with the given rights.
    function setSelf(rights) {
        const user = { id: "me", name: "Me", self: true, audio: true, video: true };
        for (const key in rights)
            user[key] = rights[key];
        AppFixtures.setUsers([user]);
    }

    function init() {
        AppFixtures.setUsers([]);
        App.clientService.connected = false;
        App.clientService.coffeeBreak = false;
        App.clientService.roomId = "";
        App.appState.state = AppState.StateLaunch;
        App.appState.viewState = AppState.Home;
        Platform.forcedPlatform = Platform.ForcedPlatformOff;
        video.hasVideoInputDevices = true;
        video.cameraAccessChecker.isDenied = false;
        video.selectedFaceVideoCameraCaptureDevice = cameraObject;
        room.allowSpectators = false;
        handler = handlerComponent.createObject(app);
        verify(handler);
    }

    function cleanup() {
        handler.destroy();
        handler = null;
        Platform.forcedPlatform = Platform.ForcedPlatformOff;
        AppFixtures.setApplicationState(Qt.ApplicationActive);
    }

    // Quick setup arms the camera; joining the room goes on from there.
    function joinFromQuickSetup() {
        App.appState.viewState = AppState.QuickSetup;
        verify(handler.canTurnOnCamera, "quick setup arms the camera");
        App.appState.state = AppState.StateConnectingRoom;
        App.clientService.roomId = "room-1";
        App.clientService.connected = true;
        App.appState.state = AppState.StateInRoom;
        App.appState.viewState = AppState.Stage;
    }

    function test_starts_on_and_cannot_be_turned_on_before_it_was_armed() {
        compare(mode(), BandwidthManager.Normal);
        verify(!handler.selectedFaceCameraModeOff);
        verify(!handler.canTurnOnCamera);
        handler.turnCameraOff();
        compare(mode(), BandwidthManager.Minimum);
        handler.turnCameraOn();
        compare(mode(), BandwidthManager.Minimum, "not while it may not");
    }

    function test_a_withdrawn_camera_right_turns_the_camera_off_until_the_user_turns_it_on() {
        setSelf({});
        joinFromQuickSetup();
        compare(mode(), BandwidthManager.Normal);
        verify(handler.canTurnOnCamera);
        setSelf({ video: false });
        verify(handler.selectedFaceCameraModeOff);
        compare(mode(), BandwidthManager.Minimum);
        verify(!handler.canTurnOnCamera);
        setSelf({});
        verify(handler.selectedFaceCameraModeOff, "the camera stays off");
        compare(mode(), BandwidthManager.Minimum);
        verify(handler.canTurnOnCamera);
        handler.turnCameraOn();
        verify(!handler.selectedFaceCameraModeOff);
        compare(mode(), BandwidthManager.Normal);
    }

    // The room's first update brings the self user, with its rights, after
    // the connection: the camera stays on.
    function test_the_self_user_arriving_in_the_room_keeps_the_camera_on() {
        joinFromQuickSetup();
        compare(mode(), BandwidthManager.Normal);
        setSelf({});
        verify(!handler.selectedFaceCameraModeOff);
        compare(mode(), BandwidthManager.Normal);
        // A self user without the camera right, arriving the same way, turns it off.
        AppFixtures.setUsers([]);
        setSelf({ video: false });
        verify(handler.selectedFaceCameraModeOff);
        compare(mode(), BandwidthManager.Minimum);
    }

    function test_a_spectator_receives_every_video_with_the_camera_off() {
        room.allowSpectators = true;
        setSelf({});
        joinFromQuickSetup();
        // The room's limit makes the self user a spectator.
        setSelf({ audio: false, video: false });
        verify(App.userModel.self.spectator);
        compare(mode(), BandwidthManager.Normal);
        verify(handler.selectedFaceCameraModeOff);
    }

    function test_a_mobile_device_in_the_background_sends_nothing_and_resumes() {
        setSelf({});
        joinFromQuickSetup();
        compare(mode(), BandwidthManager.Normal);
        Platform.forcedPlatform = Platform.ForcedPlatformAndroid;
        verify(Platform.deviceMobile);
        AppFixtures.setApplicationState(Qt.ApplicationInactive);
        tryCompare(Platform.mobileDeviceUtils, "mobileAppInactive", true, 5000);
        compare(mode(), BandwidthManager.Minimum);
        verify(!handler.selectedFaceCameraModeOff, "the choice stays");
        AppFixtures.setApplicationState(Qt.ApplicationActive);
        tryCompare(Platform.mobileDeviceUtils, "mobileAppInactive", false, 5000);
        compare(mode(), BandwidthManager.Normal, "on again without the user");
    }

    function test_the_choices_follow_what_the_user_may() {
        // Each row: what makes turning on impossible, set and cleared.
        const rows = [
            { tag: "coffee break", set: () => App.clientService.coffeeBreak = true,
              clear: () => App.clientService.coffeeBreak = false },
            { tag: "no cameras", set: () => video.hasVideoInputDevices = false,
              clear: () => video.hasVideoInputDevices = true },
            { tag: "access denied", set: () => video.cameraAccessChecker.isDenied = true,
              clear: () => video.cameraAccessChecker.isDenied = false },
            { tag: "video not allowed", set: () => setSelf({ video: false }), clear: () => setSelf({}) }
        ];
        setSelf({});
        joinFromQuickSetup();
        for (const row of rows) {
            handler.turnCameraOff();
            row.set();
            verify(!handler.canTurnOnCamera, row.tag);
            handler.turnCameraOn();
            handler.turnCameraToVIPOnly();
            verify(handler.selectedFaceCameraModeOff, row.tag + ": ignored");
            compare(mode(), BandwidthManager.Minimum, row.tag);
            row.clear();
            verify(handler.canTurnOnCamera, row.tag + " cleared");
            handler.turnCameraToVIPOnly();
            compare(mode(), BandwidthManager.Reduced, row.tag + ": VIP only");
            handler.turnCameraOn();
            compare(mode(), BandwidthManager.Normal, row.tag + ": on");
            handler.turnCameraOff();
            compare(mode(), BandwidthManager.Minimum, row.tag + ": off always works");
        }
    }

    function test_entering_without_a_camera_ends_with_the_camera_off() {
        setSelf({});
        video.selectedFaceVideoCameraCaptureDevice = null;
        App.appState.viewState = AppState.QuickSetup;
        verify(!handler.selectedFaceCameraModeOff, "on in quick setup");
        App.clientService.roomId = "room-1";
        App.clientService.connected = true;
        verify(handler.selectedFaceCameraModeOff);
        compare(mode(), BandwidthManager.Minimum);
    }

    function test_unplugging_the_only_camera_at_home_and_in_a_room() {
        setSelf({});
        App.appState.viewState = AppState.QuickSetup;
        App.appState.viewState = AppState.Home;
        video.hasVideoInputDevices = false;
        verify(!handler.selectedFaceCameraModeOff, "at home the choice stays");
        video.hasVideoInputDevices = true;
        joinFromQuickSetup();
        video.hasVideoInputDevices = false;
        verify(handler.selectedFaceCameraModeOff, "in a room it turns off");
        compare(mode(), BandwidthManager.Minimum);
    }

    function test_two_handlers_in_one_turn_settle_on_the_last() {
        setSelf({});
        joinFromQuickSetup();
        const second = handlerComponent.createObject(app);
        second.turnCameraOff();
        compare(mode(), BandwidthManager.Minimum, "the last write wins");
        handler.turnCameraToVIPOnly();
        compare(mode(), BandwidthManager.Reduced);
        second.destroy();
    }

    Component {
        id: handlerComponent

        FaceCameraModeHandler {}
    }

    QtObject {
        id: cameraObject

        property string name: "Camera"
    }

    AppStub {
        id: app

        property var currentRoom: room
        readonly property var selfUser: App.userModel.self
        property alias video: video

        QtObject {
            id: room

            property bool allowSpectators: false
        }
        QtObject {
            id: video

            property QtObject cameraAccessChecker: QtObject {
                property bool isDenied: false
            }
            property bool hasVideoInputDevices: true
            property var selectedFaceVideoCameraCaptureDevice: null
        }
    }
}
