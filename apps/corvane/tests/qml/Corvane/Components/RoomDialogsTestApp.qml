import QtQuick
import Corvane
import Corvane.Settings
import CorvaneTest
import ruzazu

// The main window as its dialogs and context menus see it: the in-room stub
// (real helpers, feature access and shared models over the test App) with the
// window's signals that the menus emit, the dense layout, the platform room
// the user is in, a recorded shutdown and a scripted audio controller.
InRoomAppStub {
    id: root

    property bool allowMicrophoneAlertDialog: true
    property var audio: QtObject {
        property bool inputEnabled: false
        property bool inputPossible: true
    }
    readonly property var currentPlatformRoom: App.platformManager.roomModel.currentRoom
    property bool denseLayout: false
    readonly property var directMessageProxyModel: null
    property var macOSProcessTrustChecker: QtObject {
        property bool isUntrusted: false
    }
    property int shutdowns: 0
    property var removeRequests: []
    property var roomDetailRequests: []

    signal openRemoveUserDialog(User user)
    signal openRoomDetailsDialog(Room room, int contentType)

    function getToolboxTranslation(source) {
        return "tb:" + source;
    }
    function performShutdown() {
        shutdowns += 1;
    }

    onOpenRemoveUserDialog: user => removeRequests = removeRequests.concat([user])
    onOpenRoomDetailsDialog: (room, contentType) => roomDetailRequests = roomDetailRequests.concat([{ room: room, contentType: contentType }])
}
