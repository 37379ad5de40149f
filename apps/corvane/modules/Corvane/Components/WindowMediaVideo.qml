import QtQuick
import Corvane.UIKit
import ruzazu

// The pop-out window of a participant's shared screen. It follows the
// participant's mediaVideoPoppedOut flag and clears it when the window is
// closed, its picture double-clicked, or the share goes away.
WindowPopoutContentLoader {
    id: root

    required property User user

    active: !!root.user && root.user.mediaVideoPoppedOut
    objectName: "WindowMediaVideo"
    windowHeight: windowWidth / app.video.faceVideoAspectRatio
    windowMinimumHeight: 0.1 * (app.screen ? app.screen.availableGeometry.height : 0)
    windowMinimumWidth: windowMinimumHeight
    windowTitle: I18n.dTr("media", "tr_popout_window_title") + " – " + (root.user ? root.user.name : "")

    content: Item {
        anchors.fill: parent

        UserVideoElement {
            anchors.fill: parent
            objectName: "WindowMediaVideo video"
            radius: 0
            type: UserVideoElement.Type.TypeScreen
            user: root.user
        }
        MouseArea {
            anchors.fill: parent
            objectName: "WindowMediaVideo area"

            onDoubleClicked: {
                if (root.user)
                    root.user.mediaVideoPoppedOut = false;
            }
        }
    }

    onClosing: {
        if (root.user)
            root.user.mediaVideoPoppedOut = false;
    }

    // Another participant's window closes when they change subroom or stop sharing.
    Connections {
        function onSubroomIdChanged() {
            root.user.mediaVideoPoppedOut = false;
        }
        function onVideoScreenChanged() {
            if (!root.user.videoScreen)
                root.user.mediaVideoPoppedOut = false;
        }

        enabled: root.active && !!root.user && !root.user.self
        target: root.user
    }
    // The self user's window closes when their own share stops.
    Connections {
        function onMediaShareInputEnabledChanged() {
            if (!app.video.mediaShareInputEnabled)
                root.user.mediaVideoPoppedOut = false;
        }

        enabled: root.active && !!root.user && root.user.self
        target: app.video
    }
}
