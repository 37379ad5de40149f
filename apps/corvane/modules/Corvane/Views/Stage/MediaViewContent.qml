import QtQuick
import Zentra
import Corvane.Components
import Corvane.Components.Stage
import Corvane.Style.Tokens

// The media part of the media view: the selected share large and, with more
// than one share, the selector below it, fading in.
Item {
    id: root

    property bool displayThumbVideos: true
    readonly property alias media: mediaElement
    property bool multiMedia: false
    readonly property var selector: selectorLoader.status === Loader.Ready ? selectorLoader.item : null
    readonly property real selectorHeight: selector ? selector.height + selectorLoader.anchors.bottomMargin : 0
    property int thumbSize: 72
    property bool windowedMode: false

    signal toggleThumbVideos

    state: windowedMode ? "windowed_mode" : ""

    states: State {
        name: "windowed_mode"

        PropertyChanges {
            mediaElement.anchors.bottomMargin: root.multiMedia ? root.selectorHeight : 0
            mediaElement.floating: false
            mediaElement.radius: 0
            mediaElement.restrictControlContainerToMediaSize: false
            selectorLoader.anchors.bottomMargin: DesignTokens.sizeSpacingSmall
            selectorLoader.anchors.leftMargin: DesignTokens.sizeSpacingSmall
            selectorLoader.anchors.rightMargin: DesignTokens.sizeSpacingSmall
        }
    }

    MediaVideoElement {
        id: mediaElement

        anchors.bottomMargin: root.multiMedia ? DesignTokens.sizeSpacingXSmall + root.selectorHeight : 0
        anchors.fill: parent
        objectName: "MediaView large media"
        restrictMaskSize: Platform.osWasm
        user: app.userMediaSelector ? app.userMediaSelector.selectedUser : null
        wasmMaxFPS: Platform.osWasm ? 24 : 0

        Behavior on anchors.bottomMargin {
            enabled: !root.selector || !root.selector.heightAnimationRunning

            NumberAnimation {
                duration: DesignTokens.timeDurationNormal
            }
        }
    }
    MediaDisplayControls {
        anchors.right: parent ? parent.right : undefined
        anchors.rightMargin: DesignTokens.sizeSpacingXSmall
        anchors.top: parent ? parent.top : undefined
        anchors.topMargin: DesignTokens.sizeSpacingXSmall
        objectName: "MediaView display controls"
        parent: mediaElement.controlContainer
    }
    Loader {
        id: selectorLoader

        active: root.multiMedia
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        clip: true
        objectName: "MediaView selector"
        opacity: status === Loader.Ready ? 1 : 0

        sourceComponent: MediaViewSelector {
            displayThumbVideos: root.displayThumbVideos
            thumbSize: root.thumbSize
            windowedMode: root.windowedMode

            onToggleThumbVideos: root.toggleThumbVideos()
        }

        Behavior on anchors.bottomMargin {
            NumberAnimation {
                duration: DesignTokens.timeDurationNormal
            }
        }
        Behavior on opacity {
            NumberAnimation {}
        }
    }
}
