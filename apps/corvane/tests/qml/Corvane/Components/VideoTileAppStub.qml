import QtQuick
import Corvane.Models
import Corvane.Settings
import CorvaneTest
import ruzazu

// The main window as the video tile tests see it: a recording stand-in of the
// user context dialog (dialogStub), scriptable rules, the raised-hand queue,
// the application settings, a room and the captures of the video controller.
AppStub {
    id: app

    property bool contextDialogAllowed: true
    readonly property var currentRoom: ({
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
        function toggleUserHandState(user) {}
        function userRaisedHand(user) {
            return !!user && user.handState === UserHandState.Raised;
        }
    }
    property bool raiseHands: true
    readonly property RaisedHandsProxyModelAll raisedHandsProxyModelAll: RaisedHandsProxyModelAll {}
    readonly property var selfUser: App.userModel.self
    readonly property bool selfUserIsInWaitingRoom: false
    property DynSettingsApp settings: DynSettingsApp {}
    property bool useMediaServerVideo: true
    readonly property QtObject video: QtObject {
        readonly property QtObject localFaceVideoCapture: VideoCapture {}
        readonly property QtObject screenCapture: VideoCapture {}
        readonly property QtObject upstreamFaceVideoCapture: QtObject {
            property bool captureTimedOut: false
            property bool mirrorLocalVideo: true
            property int status: CaptureDeviceBase.Capturing
        }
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
