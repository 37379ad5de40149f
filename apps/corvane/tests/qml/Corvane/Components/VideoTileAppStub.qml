import QtQuick
import Zentra as Zentra
import Corvane.Models
import Corvane.Settings
import Corvane.Util
import CorvaneTest
import ruzazu

// The main window as the video tile tests see it: a recording stand-in of the
// user context dialog (dialogStub), scriptable rules, the raised-hand queue,
// the application settings, a room and the captures of the video controller.
// For the stage parts also the stage's participant and shared-content models,
// the pop-out state of the content window and the speaker-view settings.
AppStub {
    id: app

    property bool allowTopLayerMediaView: false
    // The main window's colour and screen, as the pop-out windows read them.
    property color color: "#202020"
    property bool displayTopLayerMediaView: false
    readonly property bool enableVideoGridAnimations: !settings.enableLegacyVideoGrid.value
                                                      && settings.enableVideoGridAnimations.value
                                                      && userProxyModelStageVideo.size <= 24
    property bool mediaWindowPoppedOut: false
    readonly property SpeakerViewSettings speakerViewSettings: SpeakerViewSettings {}
    readonly property UserSelector userMediaSelector: UserSelector {
        readonly property bool mediaAvailable: mediaCount > 0
        readonly property int mediaCount: app.userMediaSelectorProxyModel.size

        model: app.userMediaSelectorProxyModel
    }
    readonly property UserProxyModelUserMediaSelector userMediaSelectorProxyModel: UserProxyModelUserMediaSelector {}
    readonly property UserProxyModelStageVideo userProxyModelStageVideo: UserProxyModelStageVideo {}

    property bool contextDialogAllowed: true
    readonly property var currentRoom: ({
            "centeredVideoGrid": !!app.serviceRoom && app.serviceRoom.centeredVideoGrid,
            "name": app.serviceRoom ? app.serviceRoom.name : "",
            "raiseHands": app.raiseHands,
            "useMediaServerVideo": app.useMediaServerVideo
        })
    property QtObject dialogUserContext: dialogStub
    readonly property alias dialogStub: dialog
    readonly property QtObject helpers: QtObject {
        function canShowUserContextDialog(user) {
            return !!user && app.contextDialogAllowed;
        }
        function localUserCanLowerRaisedHandOfUser(user, checkHand) {
            return false;
        }
        function localUserIsAllowedToDisplayRaisedHands() {
            return app.raiseHands;
        }
        function toggleMediaPopOutWindow() {
            app.mediaWindowPoppedOut = !app.mediaWindowPoppedOut;
        }
        function toggleTopLayerMediaView() {
            app.displayTopLayerMediaView = !app.displayTopLayerMediaView;
        }
        function toggleUserHandState(user) {}
        function userCanBePoppedOut(user) {
            if (!user || !Zentra.Platform.osSupportsMultiWindow || !user.inSameSubroom || user.spectator)
                return false;
            return user.vip || user.self;
        }
        function userRaisedHand(user) {
            return !!user && user.handState === UserHandState.Raised;
        }
    }
    property bool raiseHands: true
    readonly property RaisedHandsProxyModelAll raisedHandsProxyModelAll: RaisedHandsProxyModelAll {}
    // A QScreen: the test's one screen.
    readonly property var screen: Zentra.ZentraUtils.primaryScreen
    readonly property var selfUser: App.userModel.self
    readonly property bool selfUserIsInWaitingRoom: false
    // The room of the client service (AppFixtures.setCurrentRoom).
    readonly property var serviceRoom: App.clientService.roomModel.currentRoom
    property DynSettingsApp settings: DynSettingsApp {}
    property bool useMediaServerVideo: true
    readonly property QtObject video: QtObject {
        property real faceVideoAspectRatio: 4 / 3
        readonly property QtObject localFaceVideoCapture: VideoCapture {}
        readonly property QtObject screenCapture: VideoCapture {}
        readonly property QtObject upstreamFaceVideoCapture: QtObject {
            property bool captureTimedOut: false
            property bool mirrorLocalVideo: true
            property int status: CaptureDeviceBase.Capturing
        }
        property bool mediaShareInputEnabled: true
    }

    // A participant record (see MediaFixtures.updateUser), an app participant unless told otherwise.
    function add(id, fields) {
        return MediaFixtures.updateUser(Object.assign({
                                                          "id": id,
                                                          "name": id,
                                                          "initials": app.initialsOf(fields && fields.name !== undefined
                                                                                 ? fields.name : id),
                                                          "source": UserSource.App,
                                                          "bandwidth": UserBandwidthMode.Normal
                                                      }, fields || {}));
    }

    function initialsOf(name) {
        return name.split(" ").filter(part => part !== "").slice(0, 2).map(part => part[0].toUpperCase()).join("");
    }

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

    // The user context dialog as the helpers see it: each call recorded.
    QtObject {
        id: dialog

        property var calls: []
        property string category: ""
        property bool isOpen: false
        property Item targetItem: null
        property User user: null

        function callsOf(method) {
            return calls.filter(call => call.method === method);
        }
        function clearCalls() {
            calls = [];
        }
        function close() {
            calls = calls.concat([{
                                      "method": "close"
                                  }]);
            isOpen = false;
            category = "";
            targetItem = null;
            user = null;
        }
        function openAtItem(user, targetItem, category) {
            calls = calls.concat([{
                                      "method": "openAtItem",
                                      "user": user,
                                      "target": targetItem,
                                      "category": category || "default"
                                  }]);
            if (!user || !targetItem)
                return;
            dialog.user = user;
            dialog.targetItem = targetItem;
            dialog.category = category || "default";
            isOpen = true;
        }
        function openAtPoint(user, targetItem, point, category, useLeftPlacement, dialogMargins) {
            calls = calls.concat([{
                                      "method": "openAtPoint",
                                      "user": user,
                                      "target": targetItem,
                                      "point": point,
                                      "category": category || "default",
                                      "useLeftPlacement": useLeftPlacement === true,
                                      "margins": dialogMargins
                                  }]);
            if (!user || !targetItem)
                return;
            dialog.user = user;
            dialog.targetItem = targetItem;
            dialog.category = category || "default";
            isOpen = true;
        }
        function reset() {
            close();
            calls = [];
        }
        function updateTargetItem(item) {
            calls = calls.concat([{
                                      "method": "updateTargetItem",
                                      "target": item
                                  }]);
            if (!item)
                close();
            else
                targetItem = item;
        }
    }
}
