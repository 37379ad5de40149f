import QtQuick
import Zentra
import Corvane.Components
import Corvane.Style.Tokens
import ruzazu

// The shared screen in the mini window, with the speaker as a small square
// picture in its bottom-right corner. It fades in while enabled with media
// shown; the speaker picture slides out to the right when the media goes.
Rectangle {
    id: root

    property User speaker: null
    property alias selectedUser: mediaElement.user
    readonly property bool showMedia: !!selectedUser

    color: DesignTokens.colorBackgroundBase
    objectName: "MiniWindowMediaView"
    opacity: enabled && showMedia ? 1 : 0
    visible: opacity > 0

    Behavior on opacity {
        NumberAnimation {
            duration: DesignTokens.timeDurationFast
        }
    }

    UserVideoElement {
        id: mediaElement

        anchors.fill: parent
        backgroundColor: DesignTokens.colorBackgroundBase
        interactive: false
        objectName: "MiniWindowMediaView media"
        radius: 0
        type: UserVideoElement.Type.TypeScreen
    }
    Item {
        id: pip

        readonly property real side: Math.max(0.2 * root.height, 32)

        anchors.bottom: parent.bottom
        anchors.bottomMargin: DesignTokens.sizeSpacingXSmall
        height: side
        objectName: "MiniWindowMediaView speaker"
        opacity: root.showMedia ? 1 : 0
        visible: opacity > 0
        width: side
        x: root.showMedia ? root.width - width - DesignTokens.sizeSpacingXSmall : root.width

        Behavior on opacity {
            NumberAnimation {
                duration: DesignTokens.timeDurationFast
            }
        }
        Behavior on x {
            NumberAnimation {
                duration: DesignTokens.timeDurationFast
            }
        }

        SpeakerVideo {
            id: speakerVideo

            anchors.fill: parent
            assignedUser: pip.visible ? root.speaker : null
            enableNameLabel: false
            enableRadiusLayerMask: true
            interactive: false
            objectName: "MiniWindowMediaView speaker video"
            radiusOverlay.radius: 0.1 * width
        }
    }
}
