import QtQuick
import Corvane
import Corvane.Models
import Corvane.Settings
import Corvane.Util
import CorvaneTest
import ruzazu

// The main window as the stage tests see it: the shared models over real
// participants of App.userModel, the application and speaker-view settings,
// the window conditions the layouts read (scriptable), the video controller's
// aspect ratios and recorded pop-out and top-layer calls.
AppStub {
    id: app

    property int activeStageLayout: StageLayout.GalleryView
    property bool allowMicrophoneAlertDialog: false
    property bool allowTopLayerMediaView: false
    // No audio controller: the header's microphone shows switched off.
    property var audio: null
    property QtObject contentPanelManager: null
    property bool contextDialogAllowed: true
    readonly property var currentRoom: roomObject
    property QtObject dialogUserContext: null
    property bool displayTopLayerMediaView: false
    property bool enableVideoGridAnimations: false
    readonly property QtObject helpers: QtObject {
        property int mediaPopOutToggles: 0

        function canShowUserContextDialog(user) {
            return false;
        }
        function localUserCanLowerRaisedHandOfUser(user, checkHand) {
            return false;
        }
        function localUserIsAllowedToDisplayRaisedHands() {
            return true;
        }
        function toggleMediaPopOutWindow() {
            mediaPopOutToggles += 1;
            app.settings.mediaWindowPoppedOut.value = !app.settings.mediaWindowPoppedOut.value;
        }
        function toggleTopLayerMediaView() {
            app.displayTopLayerMediaView = !app.displayTopLayerMediaView;
        }
        function toggleUserHandState(user) {}
        function userCanBePoppedOut(user) {
            return !!user;
        }
        function userRaisedHand(user) {
            return !!user && user.handState === UserHandState.Raised;
        }
    }
    property Item keyboardControl: keyboardControlItem
    readonly property bool mediaWindowPoppedOut: settings.mediaWindowPoppedOut.value === true
    readonly property alias notificationContext: context
    property QtObject popoutWindows: null
    readonly property RaisedHandsProxyModelAll raisedHandsProxyModelAll: models.raisedHandsProxyModelAll
    readonly property var selfUser: App.userModel.self
    readonly property bool selfUserIsInWaitingRoom: !!selfUser && selfUser.inWaitingRoom === true
    readonly property alias settings: settingsObject
    property bool slimWindowMode: false
    readonly property alias speakerViewSettings: speakerViewSettingsObject
    property QtObject stageNotificationManager: null
    readonly property alias userMediaSelector: models.userMediaSelector
    readonly property alias userProxyModelStageVideo: models.userProxyModelStageVideo
    readonly property alias vipUserProxyModel: models.vipUserProxyModel
    readonly property QtObject video: QtObject {
        property bool currentRoomUsesSixteenByNine: false
        readonly property real faceVideoAspectRatio: currentRoomUsesSixteenByNine ? 16 / 9 : 4 / 3
        readonly property QtObject localFaceVideoCapture: VideoCapture {}
        property bool mediaShareInputEnabled: false
        readonly property QtObject screenCapture: VideoCapture {}
        readonly property QtObject upstreamFaceVideoCapture: QtObject {
            property bool captureTimedOut: false
            property bool mirrorLocalVideo: true
            property int status: CaptureDeviceBase.Capturing
        }
    }
    property bool windowHasFocus: false

    // A participant (see MediaFixtures.updateUser) named as its id.
    function add(id, fields) {
        return MediaFixtures.updateUser(Object.assign({
                                                          "id": id,
                                                          "name": id,
                                                          "source": UserSource.App,
                                                          "bandwidth": UserBandwidthMode.Normal
                                                      }, fields || {}));
    }
    // A participant who shares a screen.
    function addSharer(id, fields) {
        return add(id, Object.assign({
                                         "screenUrl": MediaFixtures.silentStreamUrl()
                                     }, fields || {}));
    }
    // The first item below |item| (itself included) of |objectName|.
    function findNamed(item, objectName) {
        if (!item)
            return null;
        if (item.objectName === objectName)
            return item;
        const children = item.children || [];
        for (let i = 0; i < children.length; ++i) {
            const found = app.findNamed(children[i], objectName);
            if (found)
                return found;
        }
        return null;
    }
    // Back to the window's defaults after a test.
    function reset() {
        activeStageLayout = StageLayout.GalleryView;
        displayTopLayerMediaView = false;
        slimWindowMode = false;
        video.currentRoomUsesSixteenByNine = false;
        settings.mediaWindowPoppedOut.value = false;
        settings.speakerViewLeftColumnWidth.value = 250;
        helpers.mediaPopOutToggles = 0;
        keyboardControl = keyboardControlItem;
        MediaFixtures.clearUsers();
    }

    QtObject {
        id: roomObject

        property bool centeredVideoGrid: false
        property string name: "Design review"
        property int maxVideoGridTiles: 0
        property bool raiseHands: true
        property bool sortVideoGridAlphabetically: true
        property bool useMediaServerVideo: true
    }
    DynSettingsApp {
        id: settingsObject
    }
    SpeakerViewSettings {
        id: speakerViewSettingsObject
    }
    NotificationContext {
        id: context

        name: "app"
    }
    SharedModels {
        id: models
    }
    Item {
        id: keyboardControlItem

        activeFocusOnTab: true
        objectName: "app keyboard control"
    }
}
