import QtQuick
import Zentra
import ruzazu

// Whether the face camera is on for everyone, on for VIPs only or off, and
// whether the user may turn it on: the user's choice together with the room's
// rules and the devices, written as the application's bandwidth saving mode
// (the camera is sent only while that mode is not the strongest one).
Item {
    id: root

    readonly property bool canTurnOnCamera: {
        if (internal.permissionState === "B")
            return true;
        if (internal.permissionState === "C")
            return false;
        return internal.armed && internal.camerasPresent && !internal.coffeeBreak && !internal.accessDenied;
    }
    readonly property bool selectedFaceCameraModeOff: internal.selectedMode === FaceCameraMode.CameraOff

    function turnCameraOff() {
        internal.selectedMode = FaceCameraMode.CameraOff;
    }

    function turnCameraOn() {
        if (canTurnOnCamera)
            internal.selectedMode = FaceCameraMode.CameraOn;
    }

    function turnCameraToVIPOnly() {
        if (canTurnOnCamera)
            internal.selectedMode = FaceCameraMode.CameraToVIPOnly;
    }

    visible: false

    Component.onCompleted: {
        internal.enterModeState();
        internal.enterPermissionState();
    }

    QtObject {
        id: internal

        readonly property bool accessDenied: !!app.video && app.video.cameraAccessChecker.isDenied
        // Set once the quick setup (or the end of a room) armed the camera.
        property bool armed: false
        readonly property bool camerasPresent: !!app.video && app.video.hasVideoInputDevices
        readonly property bool coffeeBreak: App.clientService.coffeeBreak
        readonly property bool connected: App.clientService.connected
        readonly property bool mobileInactive: Platform.deviceMobile && Platform.mobileDeviceUtils.mobileAppInactive
        // The first state whose condition holds, with the bandwidth saving mode it writes.
        // The self user's flags are read here, not through the bindings below:
        // when the self user arrives, this binding may run before theirs, and a
        // passing "noVideo" would turn the camera off for good.
        readonly property string modeState: {
            const self = app.selfUser;
            if (mobileInactive)
                return "mobileInactive";
            if (!!app.currentRoom && app.currentRoom.allowSpectators && !!self && self.spectator)
                return "spectator";
            if (accessDenied && connected)
                return "accessDenied";
            if (!!self && !self.videoAllowed)
                return "noVideo";
            if (selectedMode === FaceCameraMode.CameraToVIPOnly)
                return "vipOnly";
            if (selectedMode === FaceCameraMode.CameraOn)
                return "cameraOn";
            return "cameraOff";
        }
        readonly property string permissionState: {
            const video = !!app.selfUser && app.selfUser.videoAllowed;
            if ((App.clientService.roomId === "" && connected) || App.appState.viewState === AppState.QuickSetup)
                return "A";
            if (video && camerasPresent && !coffeeBreak && !accessDenied && !mobileInactive)
                return "B";
            if (!video && connected)
                return "C";
            return "none";
        }
        readonly property bool roomRelatedState: App.appState.state === AppState.StateConnectingRoom
                                                 || App.appState.state === AppState.StateInRoom
        property int selectedMode: FaceCameraMode.CameraOn

        function enterModeState() {
            let mode = BandwidthManager.Minimum;
            if (modeState === "spectator" || modeState === "cameraOn")
                mode = BandwidthManager.Normal;
            else if (modeState === "vipOnly")
                mode = BandwidthManager.Reduced;
            if (modeState === "spectator" || modeState === "accessDenied" || modeState === "noVideo"
                    || modeState === "cameraOff")
                selectedMode = FaceCameraMode.CameraOff;
            App.bandwidthManager.bandwidthSavingMode = mode;
        }

        function enterPermissionState() {
            if (permissionState !== "A")
                return;
            armed = true;
            root.turnCameraOn();
        }

        onCamerasPresentChanged: {
            if (!camerasPresent && roomRelatedState && !Platform.osWasm)
                root.turnCameraOff();
        }
        onConnectedChanged: {
            if (connected && !!app.video && !app.video.selectedFaceVideoCameraCaptureDevice)
                root.turnCameraOff();
        }
        onModeStateChanged: enterModeState()
        onPermissionStateChanged: enterPermissionState()
    }

    Connections {
        function onDeviceRemoved(device) {
            if (!!app.video && device === app.video.selectedFaceVideoCameraCaptureDevice && internal.roomRelatedState)
                root.turnCameraOff();
        }

        target: App.videoDeviceManager
    }
}
