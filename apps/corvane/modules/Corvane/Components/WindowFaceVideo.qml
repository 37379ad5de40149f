import QtQuick
import ruzazu

// The pop-out window of a participant's camera picture. It follows the
// participant's faceVideoPoppedOut flag and clears it when the window is
// closed or the participant may no longer be popped out.
WindowPopoutContentLoader {
    id: root

    readonly property bool userCanBePoppedOut: app.helpers.userCanBePoppedOut(root.user)
    required property User user

    active: root.userCanBePoppedOut && !!root.user && root.user.faceVideoPoppedOut
    objectName: "WindowFaceVideo"
    windowHeight: windowWidth / app.video.faceVideoAspectRatio
    windowTitle: root.user ? root.user.name : ""

    content: UserVideoElement {
        anchors.fill: parent
        style: UserVideoElement.Style.StyleFacePopout
        user: root.user
    }

    onClosing: {
        if (root.user)
            root.user.faceVideoPoppedOut = false;
    }
    onUserCanBePoppedOutChanged: {
        if (!root.userCanBePoppedOut && root.user)
            root.user.faceVideoPoppedOut = false;
    }

    Connections {
        function onInSameSubroomChanged() {
            if (root.user.faceVideoPoppedOut && !root.user.inSameSubroom)
                root.user.faceVideoPoppedOut = false;
        }

        target: root.user
    }
}
