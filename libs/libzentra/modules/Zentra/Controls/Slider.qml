import QtQuick
import QtQuick.Controls as QQC
import Zentra
import Zentra.Accessibility
import Zentra.Controls

// A track slider. In its normal mode the track alone shows the value (filled
// to the left, no handle); in input-level mode a handle marks the value and
// the track also shows a live level, such as a microphone's, from 0 to 1 of
// its width. Every part of the track has rounded outer ends.
QQC.Slider {
    id: root

    property Animation animatorOpacityHalo: null
    property Animation animatorScaleHalo: null
    property Animation animatorScaleHandle: null
    property color colorHandle: "green"
    property color colorHandleBorder: colorHandle
    property color colorHandleDisabled
    property color colorTrack: "grey"
    property color colorTrackBackgroundLeft: colorTrack
    property color colorTrackDisabled
    property color colorTrackInputLevelRight: colorTrack
    property color colorTrackLeft: colorHandle
    property color colorTrackRight: colorTrack
    property bool displayHalo: true
    readonly property bool hasKeyboardFocus: FocusTool.isKeyboardLastFocusReason && enabled && activeFocus
    property real heightHandle: 18
    property real heightTrack: inputLevelMode ? 8 : 12
    property bool inputLevelMode: false
    property real inputLevelValue: 0
    property real opacityHalo: 0.15
    property real radiusHandle: heightHandle / 2
    property real radiusTrack: heightTrack / 2
    property real scaleHalo: 2
    property real scaleHaloPressed: scaleHalo
    property real scaleThumbPressed: 1.2
    property real sizeHandleBorder: 0
    property real sizeHandleBorderMinValue: 2
    property real widthHandle: heightHandle

    Accessible.ignored: !enabled || DialogCheck.isBehindDialog
    leftPadding: 0
    rightPadding: 0

    Accessible.onDecreaseAction: root.decrease()
    Accessible.onIncreaseAction: root.increase()

    // The first state whose condition holds applies. The ring at the minimum
    // is the handle's own state (below), so that it shows in input-level mode,
    // the only mode that draws a handle.
    states: [
        State {
            name: "disabled"
            when: !root.enabled

            PropertyChanges {
                target: track
                spacing: 4
            }
            PropertyChanges {
                target: rightPart
                color: root.colorTrackDisabled
            }
            PropertyChanges {
                target: filledPart
                color: root.colorHandleDisabled
            }
            PropertyChanges {
                target: handleShape
                color: root.colorHandleDisabled
                border.color: root.colorHandleDisabled
            }
        },
        State {
            name: "input_level_mode"
            when: root.inputLevelMode
        }
    ]

    background: track
    handle: handleItem

    Item {
        id: track

        // Left open between the handle and the right part.
        property real spacing: 0
        readonly property real p: root.visualPosition
        readonly property real level: Math.min(Math.max(root.inputLevelValue, 0), 1) * width

        implicitHeight: root.heightTrack
        implicitWidth: 200
        // Drawn into a layer masked by the rounded track, so that every part
        // ends rounded at the track's ends.
        layer.enabled: true
        layer.effect: OpacityMask {
            // (The track's parts change under the mask: nothing to cache.)
            cached: false
            maskSource: trackMask
        }
        width: root.availableWidth
        height: root.heightTrack
        x: root.leftPadding
        y: root.topPadding + (root.availableHeight - height) / 2

        // Normal mode: the rest under the filled part's rounded end, then the filled part.
        // Input-level mode: background left of the handle, the level up to the
        // handle, the level beyond it, and the rest right of the handle.
        Rectangle {
            id: trackMask

            anchors.fill: parent
            radius: root.radiusTrack
            visible: false
        }

        Rectangle {
            id: rightPart

            readonly property real wished: root.inputLevelMode
                                           ? track.width - track.p * track.width - (1 - track.p) * root.widthHandle + radius - track.spacing
                                           : track.width - (filledPart.wished - filledPart.radius)

            anchors.right: parent.right
            color: root.colorTrackRight
            height: parent.height
            radius: root.radiusTrack
            visible: wished >= 2
            width: Math.max(0, wished)
        }

        Rectangle {
            id: backgroundLeftPart

            readonly property real wished: track.p * track.width - track.p * root.widthHandle

            color: root.colorTrackBackgroundLeft
            height: parent.height
            visible: root.inputLevelMode && wished >= 2
            width: Math.max(0, wished)
        }

        Rectangle {
            id: levelRightPart

            readonly property real wished: track.level - filledPart.wished - root.widthHandle

            color: root.colorTrackInputLevelRight
            height: parent.height
            visible: root.inputLevelMode && wished >= 2
            width: Math.max(0, wished)
            x: track.p * track.width + (1 - track.p) * root.widthHandle
        }

        Rectangle {
            id: filledPart

            readonly property real wished: root.inputLevelMode
                                           ? Math.min(track.level, track.p * track.width - track.p * root.widthHandle)
                                           : track.p * track.width

            color: root.colorTrackLeft
            height: parent.height
            radius: root.inputLevelMode ? 0 : root.radiusTrack
            visible: wished >= 2
            width: Math.max(0, wished)
        }
    }

    Item {
        id: handleItem

        readonly property real handleWidth: root.widthHandle + root.sizeHandleBorder

        implicitHeight: root.heightHandle + root.sizeHandleBorder
        implicitWidth: handleWidth
        visible: root.inputLevelMode
        x: root.leftPadding + root.visualPosition * (root.availableWidth - root.widthHandle)
        y: root.topPadding + (root.availableHeight - height) / 2

        StateGroup {
            states: State {
                name: "minimum"
                when: root.enabled && root.value === root.from

                PropertyChanges {
                    target: handleShape
                    border.color: root.colorHandleDisabled
                    border.width: root.sizeHandleBorderMinValue
                    color: "transparent"
                }
            }
        }

        Rectangle {
            id: halo

            anchors.centerIn: parent
            color: root.colorHandle
            opacity: root.opacityHalo
            radius: width / 2
            scale: root.pressed ? root.scaleHaloPressed : root.scaleHalo
            visible: root.displayHalo && ((track.level > 0 && track.level >= backgroundLeftPart.wished) || root.pressed || root.hovered || root.hasKeyboardFocus)
            width: handleShape.width
            height: handleShape.height

            Behavior on opacity {
                animation: root.animatorOpacityHalo
                enabled: root.animatorOpacityHalo !== null
            }
            Behavior on scale {
                animation: root.animatorScaleHalo
                enabled: root.animatorScaleHalo !== null
            }
        }

        Rectangle {
            id: handleShape

            anchors.fill: parent
            border.color: root.colorHandleBorder
            border.width: root.sizeHandleBorder
            color: root.colorHandle
            radius: root.radiusHandle + root.sizeHandleBorder
            scale: root.pressed ? root.scaleThumbPressed : 1

            Behavior on scale {
                animation: root.animatorScaleHandle
                enabled: root.animatorScaleHandle !== null
            }
        }
    }

    CursorShapeArea {
        active: Platform.deviceDesktop
        anchors.fill: parent
        shape: Qt.PointingHandCursor
    }

    VisualFocusIndicator {
        anchors.margins: -4
        target: root
    }
}
