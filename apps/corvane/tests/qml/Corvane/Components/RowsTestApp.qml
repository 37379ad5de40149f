import QtQuick
import CorvaneTest

// The main window as the in-room rows see it: the in-room stub with the user
// and subroom context menus as recording doubles. Each double opens and
// closes as the real menu does and keeps its calls, oldest first, as
// "method" entries.
InRoomAppStub {
    id: root

    // The screen reader's read-outs of transcriptions, oldest first.
    readonly property alias accessibleAnnouncements: announcements
    // (The joined room stands for its directory entry.)
    readonly property var currentPlatformRoom: currentRoom
    property bool denseLayout: false
    readonly property alias dialogSubroomContext: subroomMenu
    readonly property alias dialogUserContext: userMenu
    property bool enableDebugTranscriptions: false

    QtObject {
        id: announcements

        property var announced: []
        property bool includeTranscriptionMessageLiveReadout: true

        function announceTranscriptionMessage(text) {
            if (includeTranscriptionMessageLiveReadout && !!text)
                announced = announced.concat([text]);
        }
        function clear() {
            announced = [];
        }
    }

    QtObject {
        id: userMenu

        property var calls: []
        property string category: ""
        property bool isOpen: false
        property var point: null
        property var targetItem: null
        property var user: null

        function clear() {
            close();
            calls = [];
        }
        function close() {
            if (isOpen)
                calls = calls.concat([{ method: "close" }]);
            isOpen = false;
            user = null;
            targetItem = null;
        }
        function openAtItem(user, item, category) {
            calls = calls.concat([{ method: "openAtItem", user: user, item: item, category: category }]);
            this.user = user;
            this.category = category;
            targetItem = item;
            point = null;
            isOpen = true;
        }
        function openAtPoint(user, item, point, category) {
            calls = calls.concat([{ method: "openAtPoint", user: user, item: item, category: category }]);
            this.user = user;
            this.category = category;
            this.point = point;
            targetItem = item;
            isOpen = true;
        }
        function updateTargetItem(item) {
            calls = calls.concat([{ method: "updateTargetItem", item: item }]);
            targetItem = item;
        }
    }
    QtObject {
        id: subroomMenu

        property var calls: []
        property string category: ""
        property bool isOpen: false
        property var subroom: null
        property var targetItem: null

        function clear() {
            close();
            calls = [];
        }
        function close() {
            if (isOpen)
                calls = calls.concat([{ method: "close" }]);
            isOpen = false;
            subroom = null;
            targetItem = null;
        }
        function openAtItem(subroom, item, category) {
            calls = calls.concat([{ method: "openAtItem", subroom: subroom, item: item, category: category }]);
            this.subroom = subroom;
            this.category = category || "";
            targetItem = item;
            isOpen = true;
        }
        function openAtPoint(subroom, item, point) {
            calls = calls.concat([{ method: "openAtPoint", subroom: subroom, item: item }]);
            this.subroom = subroom;
            targetItem = item;
            isOpen = true;
        }
        function updateTargetItem(item) {
            calls = calls.concat([{ method: "updateTargetItem", item: item }]);
            targetItem = item;
        }
    }
}
