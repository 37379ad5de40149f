import QtQuick
import Corvane.UIKit

// The room's name and the camera's aspect ratio, kept while there is no room
// any more, so a view leaving the room keeps its title and picture size
// while it fades out.
Object {
    id: root

    readonly property real faceVideoAspectRatio: internal.faceVideoAspectRatio
    readonly property string roomName: internal.roomName

    Component.onCompleted: internal.refresh()

    QtObject {
        id: internal

        readonly property real currentAspectRatio: app.video ? app.video.faceVideoAspectRatio : 0
        readonly property string currentRoomName: app.currentRoom ? app.currentRoom.name : ""
        property real faceVideoAspectRatio: 0
        property string roomName: "-"

        function refresh() {
            if (faceVideoAspectRatio === 0)
                faceVideoAspectRatio = currentAspectRatio;
            if (!app.currentRoom)
                return;
            roomName = app.currentRoom.name;
            faceVideoAspectRatio = currentAspectRatio;
        }

        onCurrentAspectRatioChanged: refresh()
        onCurrentRoomNameChanged: refresh()
    }
}
