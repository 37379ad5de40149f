import QtQuick
import ruzazu

// The self user's camera picture while waiting to be admitted; hidden for a
// spectator and while there is no self user.
UserVideoElement {
    id: root

    readonly property bool show: !!app.selfUser && !app.selfUser.spectator

    height: 200
    objectName: "WaitingViewUserVideoElement"
    opacity: show ? 1 : 0
    style: UserVideoElement.Style.StyleWaitingRoomPreview
    user: app.selfUser
    visible: opacity > 0
    width: Math.ceil(app.video.faceVideoAspectRatio * height)
}
