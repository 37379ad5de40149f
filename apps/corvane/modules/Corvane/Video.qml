import QtQuick
import Zentra
import Zentra as Zentra
import Corvane.Components
import Corvane.UIKit
import Corvane.Util
import ruzazu

// The in-room video machinery of the interface: the device lists, the face
// camera captures and the one capture of every media share, the two encoders
// and their quality controllers. It decides which device each capture uses,
// when the face and screen upstreams run, how a share starts, switches and
// stops, when the mini window takes over during a screen share, and it tells
// the user of cameras plugged in and out.
Object {
    id: root

    readonly property int applicationCaptureDeviceCount: applicationCaptureDeviceProxyModelObject.size
    readonly property alias applicationCaptureDeviceProxyModel: applicationCaptureDeviceProxyModelObject
    readonly property bool applicationCaptureSupported: !!App.videoDeviceManager
                                                        && App.videoDeviceManager.applicationCaptureSupported
    readonly property bool actionCamInputPossible: screenInputPossible && cameraCaptureDeviceCount > 0
                                                   && faceCameraAccessIsAuthorized
    readonly property alias actionCamQuality: actionCamQualityObject
    readonly property bool audioSharingIsRunning: screenCaptureObject.isAudioCaptureAvailable
                                                  && screenCaptureObject.captureAudio
                                                  && (enableApplicationInput || enableScreenInput)
    readonly property alias cameraAccessChecker: cameraAccessCheckerObject
    readonly property int cameraCaptureDeviceCount: cameraDeviceProxyModelObject.size
    readonly property alias cameraDeviceProxyModel: cameraDeviceProxyModelObject
    readonly property bool currentRoomUsesSixteenByNine: !!app.currentRoom && app.currentRoom.sixteenByNineVideos
    property bool currentRoomUsesSixteenByNineWithHysteresis: currentRoomUsesSixteenByNine
    property bool enableApplicationInput: false
    property bool enableScreenInput: false
    property bool enableSecondCamInput: false
    readonly property bool faceCameraAccessIsAuthorized: cameraAccessCheckerObject.isAuthorized
    readonly property alias faceCameraModeHandler: faceCameraModeHandlerObject
    readonly property bool faceCameraUpstreamAllowed: App.clientService.connected && !App.clientService.coffeeBreak
                                                      && selfUserEnabledUpstream && selfUserIsAllowedToUpstream
    readonly property bool faceCameraVideoUpstreamPossible: faceCameraUpstreamAllowed && faceCamerasAvailable
    readonly property bool faceCamerasAvailable: hasVideoInputDevices && faceCameraAccessIsAuthorized
    property real faceVideoAspectRatio: 4 / 3
    readonly property alias faceVideoCaptureDeviceAccessController: accessControllerObject
    readonly property alias faceVideoCaptureEncoder: faceEncoderObject
    readonly property alias faceVideoVirtualBackground: faceVideoVirtualBackgroundObject
    readonly property bool flatScreenCaptureSupported: Platform.osAndroid || Platform.osWasm
    readonly property bool forceVP8: !!app.currentRoom && app.currentRoom.allowWebviewer
    readonly property bool hasVideoInputDevices: cameraCaptureDeviceCount > 0
    readonly property alias localFaceVideoCapture: localCaptureObject
    readonly property bool mediaShareInputEnabled: (enableScreenInput && screenCaptureObject.captureActive)
                                                   || enableSecondCamInput || enableApplicationInput
    readonly property bool multiScreenCaptureSupported: Platform.deviceNativeDesktop
    readonly property int regionCaptureDeviceCount: regionShareCaptureDeviceProxyModelObject.size
    // The region window places itself in global coordinates, which only X11
    // lets a client do.
    readonly property bool regionCaptureSupported: Platform.deviceDesktop && Platform.osSupportsMultiWindow
                                                   && Platform.windowSystemX11
    readonly property alias regionShareCaptureDeviceProxyModel: regionShareCaptureDeviceProxyModelObject
    readonly property bool screenCapturingCorrectly: !!screenCaptureObject.device
                                                     && screenCaptureObject.status === CaptureDeviceBase.Capturing
                                                     && !screenCaptureObject.captureTimedOut
    readonly property alias screenCapture: screenCaptureObject
    readonly property int screenCaptureDeviceCount: screenCaptureDeviceProxyModelObject.size
    readonly property alias screenCaptureDeviceProxyModel: screenCaptureDeviceProxyModelObject
    readonly property alias screenCaptureEncoder: screenEncoderObject
    readonly property bool screenInputPossible: App.clientService.connected && !App.clientService.coffeeBreak
                                                && !!app.selfUser && app.selfUser.canScreenshare
                                                && !!app.uiFeatureAccessManager
                                                && app.uiFeatureAccessManager.featureMediaShareAvailable === true
    readonly property alias screenQuality: screenQualityObject
    readonly property int secondCameraCaptureDeviceCount: secondCameraCaptureSupported ? cameraCaptureDeviceCount : 0
    readonly property bool secondCameraCaptureSupported: Platform.deviceNativeDesktop
    property VideoDeviceInfo selectedApplicationCaptureDevice: null
    readonly property int selectedApplicationCaptureDeviceType: selectedApplicationCaptureDevice
                                                                ? selectedApplicationCaptureDevice.type
                                                                : VideoDeviceInfo.Invalid
    readonly property VideoDeviceInfo selectedFaceVideoCameraCaptureDevice: internal.faceCamera
    property VideoDeviceInfo selectedScreenCaptureDevice: null
    readonly property int selectedScreenCaptureDeviceType: selectedScreenCaptureDevice
                                                           ? selectedScreenCaptureDevice.type : VideoDeviceInfo.Invalid
    readonly property int selectedSecondCameraCaptureDeviceType: selectedSecondCamCaptureDevice
                                                                 ? selectedSecondCamCaptureDevice.type
                                                                 : VideoDeviceInfo.Invalid
    property VideoDeviceInfo selectedSecondCamCaptureDevice: null
    readonly property bool selfUserEnabledUpstream: App.bandwidthManager.bandwidthSavingMode !== BandwidthManager.Minimum
    readonly property bool selfUserIsAllowedToUpstream: !!app.selfUser && app.selfUser.videoAllowed
    readonly property alias upstreamFaceVideoCapture: upstreamCaptureObject
    readonly property bool useHDVideo: currentRoomUsesSixteenByNineWithHysteresis
    readonly property bool videoCapturingCorrectly: upstreamCaptureObject.status === CaptureDeviceBase.Capturing
                                                    && !upstreamCaptureObject.captureTimedOut
    readonly property alias videoQuality: videoQualityObject

    function handleMiniWindowOnMainAppScreenShare() {
        if (!Platform.osSupportsMultiWindow || !app.uiFeatureAccessManager
                || !app.uiFeatureAccessManager.featureMiniWindowAvailable
                || !app.settings.enableMiniWindowOnMainAppScreenShare.value || !selectedScreenCaptureDevice)
            return;
        const screens = Qt.application.screens;
        const shared = screens[selectedScreenCaptureDevice.index];
        const own = app.screen;
        if (!shared || !own)
            return;
        if (shared.virtualX === own.virtualX && shared.virtualY === own.virtualY && shared.width === own.width
                && shared.height === own.height)
            app.activateMiniWindowMode();
    }

    function setFaceCameraDevice(videoDeviceInfo) {
        app.settings.lastSelectedVideoDevice.value = videoDeviceInfo ? videoDeviceInfo.uniqueName : "";
        internal.faceCamera = videoDeviceInfo || null;
    }

    function shouldMirrorLocalVideo(device) {
        return app.settings.mirrorLocalVideo.value === true
                && (!device || device.position !== CameraPosition.BackFace);
    }

    function startApplicationInput() {
        if (selectedApplicationCaptureDeviceType !== VideoDeviceInfo.Application) {
            console.warn("selected application device is invalid! returning!", "device:",
                         selectedApplicationCaptureDeviceType);
            return;
        }
        // (Only Windows raises the shared window; nothing is raised here.)
        enableApplicationInput = true;
        const capture = internal.systemAudioCapture;
        if (!capture || !capture.isFeatureAvailable)
            return;
        if (capture.typeForApplicationSharing === SystemAudioCapture.SingleApplication)
            capture.startApplicationCapture(selectedApplicationCaptureDevice.index);
        else if (capture.typeForApplicationSharing === SystemAudioCapture.AllApplications)
            capture.startSystemCapture();
    }

    function startScreenInput() {
        const type = selectedScreenCaptureDeviceType;
        if (type !== VideoDeviceInfo.Screen && type !== VideoDeviceInfo.Region
                && type !== VideoDeviceInfo.Extension) {
            console.warn("selected screen input device is invalid! returning!", "device:", type);
            return;
        }
        if (type === VideoDeviceInfo.Region) {
            app.regionSelectionWindowOpen = true;
            return;
        }
        enableScreenInput = true;
        const capture = internal.systemAudioCapture;
        if (capture && capture.isFeatureAvailable
                && capture.typeForScreenSharing === SystemAudioCapture.AllApplications)
            capture.startSystemCapture();
        handleMiniWindowOnMainAppScreenShare();
    }

    function startSecondCamInput() {
        if (!internal.isCameraType(selectedSecondCameraCaptureDeviceType)) {
            console.warn("selected second camera device is invalid! returning!", "device:",
                         selectedSecondCameraCaptureDeviceType);
            return;
        }
        enableSecondCamInput = true;
        const capture = internal.systemAudioCapture;
        if (capture && capture.isFeatureAvailable
                && capture.typeForActionCamSharing === SystemAudioCapture.AllApplications)
            capture.startSystemCapture();
    }

    function stopAndResetMediaInput() {
        stopMediaInput();
        selectedScreenCaptureDevice = null;
        selectedApplicationCaptureDevice = null;
        selectedSecondCamCaptureDevice = null;
    }

    function stopMediaInput() {
        enableSecondCamInput = false;
        enableScreenInput = false;
        enableApplicationInput = false;
        app.regionSelectionWindowOpen = false;
    }

    function stopRegionShare() {
        if (selectedScreenCaptureDeviceType === VideoDeviceInfo.Region)
            enableScreenInput = false;
    }

    function stopScreenShare() {
        if (selectedScreenCaptureDeviceType === VideoDeviceInfo.Screen)
            enableScreenInput = false;
    }

    // The entry point of every share menu: starts a share of the device, or
    // stops the running one when it is chosen again (then false).
    function toggleMediaDeviceInput(videoDeviceInfo) {
        const stopping = !videoDeviceInfo
                       || (mediaShareInputEnabled && (videoDeviceInfo === selectedScreenCaptureDevice
                                                      || videoDeviceInfo === selectedApplicationCaptureDevice
                                                      || videoDeviceInfo === selectedSecondCamCaptureDevice));
        stopAndResetMediaInput();
        if (stopping)
            return false;
        const type = videoDeviceInfo.type;
        if (type === VideoDeviceInfo.Screen || type === VideoDeviceInfo.Region) {
            selectedScreenCaptureDevice = videoDeviceInfo;
            const dialog = app.dialogScreenShareSensitiveInformation || null;
            if (type === VideoDeviceInfo.Screen && app.settings.showFullScreenShareInfo.value
                    && !Platform.osAndroid && dialog) {
                if (app.showMiniWindow) {
                    if (app.helpers)
                        app.helpers.bringAppToForeground();
                    else
                        app.raise();
                }
                dialog.open();
            } else {
                startScreenInput();
            }
            return true;
        }
        if (internal.isCameraType(type)) {
            selectedSecondCamCaptureDevice = videoDeviceInfo;
            startSecondCamInput();
            return true;
        }
        if (type === VideoDeviceInfo.Application) {
            selectedApplicationCaptureDevice = videoDeviceInfo;
            startApplicationInput();
            return true;
        }
        return undefined;
    }

    Component.onCompleted: {
        faceVideoAspectRatio = useHDVideo ? 16 / 9 : 4 / 3;
        internal.setUserPreferredFaceCameraDevice();
        App.streamManager.videoFaceUpstreamHandler.setVideoEncoder(faceEncoderObject);
        App.streamManager.videoScreenUpstreamHandler.setVideoEncoder(screenEncoderObject);
        internal.attachRelaySources();
        internal.devicesSetAt = Date.now();
    }
    onCurrentRoomUsesSixteenByNineChanged: aspectHysteresisTimer.restart()
    onMediaShareInputEnabledChanged: {
        const capture = internal.systemAudioCapture;
        if (!mediaShareInputEnabled && capture && capture.isFeatureAvailable)
            capture.stopCapture();
    }
    onSelectedApplicationCaptureDeviceTypeChanged: {
        if (selectedApplicationCaptureDeviceType === VideoDeviceInfo.Invalid && enableApplicationInput)
            stopAndResetMediaInput();
    }
    onSelectedScreenCaptureDeviceChanged: {
        if (selectedScreenCaptureDeviceType === VideoDeviceInfo.Region || app.regionSelectionWindowOpen)
            stopMediaInput();
    }
    onSelectedSecondCameraCaptureDeviceTypeChanged: {
        if (selectedSecondCameraCaptureDeviceType === VideoDeviceInfo.Invalid && enableSecondCamInput)
            stopAndResetMediaInput();
    }
    onUseHDVideoChanged: faceVideoAspectRatio = useHDVideo ? 16 / 9 : 4 / 3

    QtObject {
        id: internal

        readonly property var capturingDelayed: capturingDelayedFlag.value
        // When the first devices were set (Date.now()), 0 before: no camera
        // notifications in the 5 s after. The wall clock counts them: a Timer
        // runs on the animation clock, which the render loop moves on by one
        // frame's time per frame, so a busy user-interface thread stretches
        // it well beyond 5 s and the cameras plugged in meanwhile go unnoticed.
        property double devicesSetAt: 0
        property VideoDeviceInfo faceCamera: null
        // Only one camera captures at a time on iOS.
        readonly property bool forceStopCapture: Platform.osIOS && root.enableSecondCamInput
                                                 && root.selectedSecondCamCaptureDevice !== faceCamera
        property double lastSaturationEvent: 0
        // (Held untyped: the captures take whole-pixel sizes.)
        readonly property var preferredFaceResolution: root.useHDVideo ? Qt.size(1280, 720) : Qt.size(640, 480)
        readonly property var shareFrameSize: root.enableSecondCamInput ? actionCamQualityObject.maxFrameSize
                                                                        : screenQualityObject.maxFrameSize
        readonly property var shareResolution: root.enableSecondCamInput ? actionCamQualityObject.maxFrameSize
                                                                         : Qt.size(1920, 1440)
        readonly property var faceFrameSize: videoQualityObject.frameSize
        readonly property bool sendingUseful: (!!app.userProxyModelWithSpectators
                                               && app.userProxyModelWithSpectators.size > 1)
                                              || App.streamManager.selfVideoDownstreamEnabled
        readonly property var systemAudioCapture: app.audio ? app.audio.systemAudioCapture || null : null
        readonly property bool faceUpstreamLive: App.streamManager.videoFaceUpstreamHandler.state === StreamState.Live
                                                 || (!!App.streamManager.videoSkarnUpstream
                                                     && App.streamManager.videoSkarnUpstream.status
                                                     === SkarnStream.Live)
        readonly property bool screenUpstreamLive: App.streamManager.videoScreenUpstreamHandler.state
                                                   === StreamState.Live
                                                   || (!!App.streamManager.screenSkarnUpstream
                                                       && App.streamManager.screenSkarnUpstream.status
                                                       === SkarnStream.Live)
        // (A live system screen broadcast, which would come first, exists on iOS only.)
        readonly property var shareDevice: {
            if (root.enableApplicationInput)
                return root.selectedApplicationCaptureDevice;
            if (root.enableScreenInput)
                return root.selectedScreenCaptureDevice;
            if (root.enableSecondCamInput)
                return root.selectedSecondCamCaptureDevice;
            return null;
        }

        function attachRelaySources() {
            if (App.streamManager.videoSkarnUpstream)
                App.streamManager.videoSkarnUpstream.source = faceEncoderObject;
            if (App.streamManager.screenSkarnUpstream)
                App.streamManager.screenSkarnUpstream.source = screenEncoderObject;
        }

        // (A clock set back meanwhile ends the quiet time.)
        function inDeviceQuietTime() {
            const since = Date.now() - devicesSetAt;
            return devicesSetAt === 0 || (since >= 0 && since < 5000);
        }

        function isCameraType(type) {
            return type === VideoDeviceInfo.Camera || type === VideoDeviceInfo.BrokenDummy
                    || type === VideoDeviceInfo.FileSource || type === VideoDeviceInfo.RGBFlagGenerator
                    || type === VideoDeviceInfo.FrameInjectCaptureDevice;
        }

        function notifyDevice(device, connected) {
            if (inDeviceQuietTime() || !device || device.type !== VideoDeviceInfo.Camera)
                return;
            // (The queue shows messages as plain text.)
            App.notificationManager.notify(videoNotificationContext, NotificationInfo.Priority_High,
                                           connected ? I18n.dTr("infomessage", "tr_video_device_detected")
                                                     : I18n.dTr("infomessage", "tr_video_device_removed"),
                                           Zentra.Utils.shownName(device.name));
        }

        // The stored camera when it is listed, else the first camera.
        function setUserPreferredFaceCameraDevice() {
            const stored = app.settings.lastSelectedVideoDevice.value;
            const device = stored ? App.videoDeviceManager.getDeviceById(stored) : null;
            faceCamera = device && cameraDeviceProxyModelObject.indexOf(device) >= 0
                    ? device : cameraDeviceProxyModelObject.getFirstAvailable();
        }

        // Only the scheme and the host: a stream address may carry the stream's key.
        function streamOrigin(url) {
            const match = /^([A-Za-z][A-Za-z0-9+.-]*):\/\/(?:[^@\/?#]*@)?(\[[^\]\/?#]*\]|[^:\/?#]*)/.exec(String(url));
            return match ? match[1].toLowerCase() + "://" + match[2].toLowerCase() : "";
        }

        onFaceCameraChanged: console.info("face camera:", faceCamera ? faceCamera.name : "none")
    }

    NotificationContext {
        id: videoNotificationContext

        name: "video"
    }

    VideoDeviceFilterProxyModel {
        id: cameraDeviceProxyModelObject

        allowedTypes: [VideoDeviceInfo.Camera, VideoDeviceInfo.FileSource, VideoDeviceInfo.BrokenDummy,
            VideoDeviceInfo.RGBFlagGenerator, VideoDeviceInfo.FrameInjectCaptureDevice]
        sortingMode: VideoDeviceFilterProxyModel.Name
        sourceModel: App.videoDeviceManager

        onAllowedTypesChanged: {
            if (isValidDevice(internal.faceCamera))
                return;
            internal.setUserPreferredFaceCameraDevice();
            if (!root.selectedSecondCamCaptureDevice || !isValidDevice(root.selectedSecondCamCaptureDevice))
                root.selectedSecondCamCaptureDevice = getFirstAvailable(internal.faceCamera);
        }
    }
    VideoDeviceFilterProxyModel {
        id: regionShareCaptureDeviceProxyModelObject

        allowedTypes: [VideoDeviceInfo.Region]
        sourceModel: root.regionCaptureSupported ? App.videoDeviceManager : null
    }
    VideoDeviceFilterProxyModel {
        id: screenCaptureDeviceProxyModelObject

        allowedTypes: [Platform.osIOS ? VideoDeviceInfo.Extension : VideoDeviceInfo.Screen]
        sourceModel: App.videoDeviceManager
    }
    VideoDeviceFilterProxyModel {
        id: applicationCaptureDeviceProxyModelObject

        allowedTypes: [VideoDeviceInfo.Application]
        sortingMode: VideoDeviceFilterProxyModel.Name
        sourceModel: root.applicationCaptureSupported ? App.videoDeviceManager : null
    }

    CameraAccessChecker {
        id: cameraAccessCheckerObject
    }
    FaceVideoCaptureDeviceAccessController {
        id: accessControllerObject

        readonly property VideoDeviceInfo device: !open || cameraAccessCheckerObject.isDenied
                                                  ? null : root.selectedFaceVideoCameraCaptureDevice
    }
    FaceVideoCaptureEnabler {
        active: App.appState.viewState === AppState.Stage && root.faceCameraUpstreamAllowed
    }
    FaceCameraModeHandler {
        id: faceCameraModeHandlerObject
    }

    VideoQuality {
        id: videoQualityObject
    }
    ScreenQuality {
        id: screenQualityObject

        quality: App.screenshareQualityOverride ? App.screenshareQualityOverride
                                                : app.settings.screenShareQuality.value
    }
    ActionCamQuality {
        id: actionCamQualityObject
    }

    VideoVirtualBackground {
        id: faceVideoVirtualBackgroundObject
    }

    VideoCapture {
        id: upstreamCaptureObject

        readonly property bool mirrorLocalVideo: root.shouldMirrorLocalVideo(device)

        backgroundBlurSettings: faceVideoVirtualBackgroundObject.settings
        device: !root.faceCameraUpstreamAllowed || internal.forceStopCapture || App.clientService.coffeeBreak
                || internal.preferredFaceResolution.height < 0 ? null : accessControllerObject.device
        fps: videoQualityObject.fps
        frameSize: internal.faceFrameSize
        mlBackgroundFilterRequired: true
        pauseCapture: videoQualityObject.saturated
        preferredResolution: internal.preferredFaceResolution
        wasmMaxCanvasWidth: app.settings.wasmMaxCanvasWidth.value

        onDeviceChanged: console.info("[VideoCapture](upstream) device changed", device ? device.name : "none")
    }
    VideoCapture {
        id: localCaptureObject

        readonly property bool mirrorLocalVideo: root.shouldMirrorLocalVideo(device)

        backgroundBlurSettings: faceVideoVirtualBackgroundObject.settings
        device: Platform.osWasm && upstreamCaptureObject.device ? null : accessControllerObject.device
        freezeCapture: upstreamCaptureObject.freezeCapture
        mlBackgroundFilterRequired: true
        preferredResolution: internal.preferredFaceResolution

        onDeviceChanged: console.info("[VideoCapture](local) device changed", device ? device.name : "none")
    }
    VideoCapture {
        id: screenCaptureObject

        readonly property bool captureActive: App.clientService.connected && !!app.selfUser
                                              && app.selfUser.canScreenshare && !!internal.shareDevice

        device: captureActive ? internal.shareDevice : null
        drawCursor: true
        fps: root.enableSecondCamInput ? actionCamQualityObject.fps : screenQualityObject.fps
        maxFrameSize: internal.shareFrameSize
        pauseCapture: screenQualityObject.saturated
        preferredResolution: internal.shareResolution
        screenFrameWidth: 2
        timeoutInterval: 5000

        onStatusChanged: status => {
            if (status !== CaptureDeviceBase.Stopped || !device)
                return;
            if (device.type === VideoDeviceInfo.Application)
                root.stopAndResetMediaInput();
            else if (device.type === VideoDeviceInfo.Screen && (Platform.osAndroid || Platform.osWasm))
                root.stopAndResetMediaInput();
        }
    }

    // Every frame-size change costs the encoder a keyframe: at most one a second.
    Loader {
        id: sizeLimiterLoader

        active: screenEncoderObject.enabled && !Platform.osWasm

        sourceComponent: VideoSizeChangeLimiter {
            maxChangesPerSecond: 1
            videoSource: screenCaptureObject
        }
    }

    VideoEncoder {
        id: faceEncoderObject

        bitrate: videoQualityObject.bitrate
        codec: videoQualityObject.codec
        enabled: internal.faceUpstreamLive && internal.sendingUseful
        fps: videoQualityObject.fps
        initialDelay: 750
        videoSource: upstreamCaptureObject
        vpxConfig.temporalScalabilityEnabled: !!app.currentRoom && app.currentRoom.useMediaServerVideo
    }
    VideoEncoder {
        id: screenEncoderObject

        bitrate: root.enableSecondCamInput ? actionCamQualityObject.bitrate : screenQualityObject.bitrate
        codec: root.enableSecondCamInput ? actionCamQualityObject.codec : screenQualityObject.codec
        enabled: internal.screenUpstreamLive && internal.sendingUseful
        fps: root.enableSecondCamInput ? actionCamQualityObject.fps : screenQualityObject.fps
        initialDelay: 750
        videoSource: sizeLimiterLoader.item ? (sizeLimiterLoader.item as VideoSizeChangeLimiter).out : screenCaptureObject
        vpxConfig.temporalScalabilityEnabled: !!app.currentRoom && app.currentRoom.useMediaServerVideo
    }

    // Follows the capture at once when it starts and 5 s late when it stops,
    // so a camera switch does not tear the upstream down.
    DelayedFlag {
        id: capturingDelayedFlag

        delayOff: upstreamCaptureObject.device ? 5000 : 0
        delayOn: 0
        targetValue: root.videoCapturingCorrectly
    }

    Binding {
        property: "enabled"
        target: App.streamManager.videoFaceUpstreamHandler
        value: !!app.currentRoom && app.currentRoom.useMediaServerVideo && root.faceCameraVideoUpstreamPossible
               && capturingDelayedFlag.value
    }
    Binding {
        property: "videoUpstreamEnabled"
        target: App.streamManager
        value: root.faceCameraVideoUpstreamPossible && capturingDelayedFlag.value
    }
    Binding {
        property: "enabled"
        target: App.streamManager.videoScreenUpstreamHandler
        value: !!app.currentRoom && app.currentRoom.useMediaServerVideo && root.screenInputPossible
               && root.screenCapturingCorrectly
    }
    Binding {
        property: "screenUpstreamEnabled"
        target: App.streamManager
        value: root.screenInputPossible && root.screenCapturingCorrectly
    }
    Binding {
        property: "enableDebugCaptureDevices"
        target: App.videoDeviceManager
        value: app.settingsDev.developerVideoDevices.value === true
    }
    Binding {
        property: "enableLegacyMode"
        target: App.videoDeviceManager
        value: app.settings.enableLegacyCameraAPI.value === true
    }

    // Written by the timer only once it has run: from then on the room's
    // flag reaches the captures at most once a second, after its last change.
    Timer {
        id: aspectHysteresisTimer

        interval: 1000

        onTriggered: root.currentRoomUsesSixteenByNineWithHysteresis = root.currentRoomUsesSixteenByNine
    }
    Connections {
        function onDeviceAdded(device) {
            if (!internal.faceCamera || App.appState.viewState !== AppState.Stage)
                internal.setUserPreferredFaceCameraDevice();
            internal.notifyDevice(device, true);
        }

        function onDeviceRemoved(device) {
            if (device === internal.faceCamera) {
                internal.faceCamera = null;
                internal.setUserPreferredFaceCameraDevice();
            }
            if (device && device.type === VideoDeviceInfo.Screen) {
                root.stopScreenShare();
                root.stopRegionShare();
            }
            internal.notifyDevice(device, false);
        }

        target: App.videoDeviceManager
    }
    Connections {
        function onViewStateChanged() {
            if (App.appState.viewState === AppState.QuickSetup || App.appState.viewState === AppState.Stage)
                internal.setUserPreferredFaceCameraDevice();
        }

        target: App.appState
    }
    Connections {
        function onConnectedChanged() {
            root.stopAndResetMediaInput();
        }

        target: App.clientService
    }
    Connections {
        function onScreenSkarnUpstreamChanged() {
            internal.attachRelaySources();
        }

        function onVideoSkarnUpstreamChanged() {
            internal.attachRelaySources();
        }

        target: App.streamManager
    }
    Connections {
        function onErrorSocketOccurred(socketError) {
            const stream = App.streamManager.videoSkarnUpstream;
            const properties = {
                "SkarnStreamUrl": internal.streamOrigin(stream.streamUrl),
                "SkarnStreamId": stream.streamId,
                "SkarnVersion": stream.skarnVersion,
                "SkarnName": stream.skarnName
            };
            properties["SkarnUpstreamSocketError" + "Value"] = socketError;
            const netInfo = NetworkInformationHelper.netInfo;
            for (const key in netInfo)
                properties[key] = netInfo[key];
            app.analytics.trackAppEvent("SkarnUpstreamSocketError", properties);
        }

        target: App.streamManager.videoSkarnUpstream
    }
    Connections {
        function onSaturatedChanged() {
            if (!videoQualityObject.saturated)
                return;
            const now = Date.now();
            if (internal.lastSaturationEvent > 0 && now - internal.lastSaturationEvent < 60000)
                return;
            internal.lastSaturationEvent = now;
            const selector = videoQualityObject.bandwidthSelector;
            const chosen = videoQualityObject.encoderSettingsSelector.encoderSettings;
            app.analytics.trackAppEvent("FaceVideoSaturated", {
                "Video.Quality.Value": selector.quality,
                "Video.Quality.Profile": selector.profile,
                "Video.Quality.Index": chosen ? chosen.index : -1,
                "Video.Quality.Bitrate": videoQualityObject.bitrate,
                "Video.Quality.UPMS": app.userProxyModel ? app.userProxyModel.size : 0
            });
        }

        target: videoQualityObject
    }
}
