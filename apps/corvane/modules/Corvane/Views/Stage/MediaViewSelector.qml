import QtQuick
import Zentra
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// The selector of the media view: a heading with the switch between live
// thumbnails and name buttons, and a row of the shares.
Column {
    id: root

    property bool displayThumbVideos: true
    readonly property real flickableWidth: displayThumbVideos ? thumbRow.width : buttonRow.width
    readonly property bool heightAnimationRunning: heightAnimation.running
    property int thumbSize: 72
    property bool windowedMode: false

    signal toggleThumbVideos

    // Pops the share of |user| out of the stage or back in, where windows can be opened.
    function togglePopout(user) {
        if (user && Platform.osSupportsMultiWindow)
            user.mediaVideoPoppedOut = !user.mediaVideoPoppedOut;
    }

    spacing: displayThumbVideos ? DesignTokens.sizeSpacingSmall : DesignTokens.sizeSpacingXSmall
    state: displayThumbVideos ? "" : "button_selector_mode"

    states: State {
        name: "button_selector_mode"

        PropertyChanges {
            buttonRow.visible: true
            thumbRow.visible: false
        }
    }

    Behavior on height {
        NumberAnimation {
            id: heightAnimation
        }
    }

    FontMetrics {
        id: nameMetrics

        font.pixelSize: DesignTokens.sizeFontSmall
    }

    Item {
        id: heading

        height: Math.max(headingText.implicitHeight, expandButton.visible ? expandButton.height : 0)
        width: parent.width

        Rectangle {
            anchors.left: parent.left
            anchors.right: headingText.left
            anchors.rightMargin: DesignTokens.sizeSpacingSmall
            anchors.verticalCenter: parent.verticalCenter
            color: DesignTokens.colorBackgroundDividerBase
            height: 1
        }
        Text {
            id: headingText

            anchors.right: expandButton.visible ? expandButton.left : parent.right
            anchors.rightMargin: expandButton.visible ? DesignTokens.sizeSpacingXSmall : 0
            anchors.verticalCenter: parent.verticalCenter
            color: headingArea.containsMouse ? DesignTokens.colorFontSecondary : DesignTokens.colorFontHint
            size: DesignTokens.sizeFontMedium
            objectName: "MediaView selector heading"
            text: I18n.dTr("media", "tr_shared_screens")

            MouseArea {
                id: headingArea

                anchors.fill: parent
                anchors.bottomMargin: -DesignTokens.sizeSpacingSmall
                anchors.topMargin: -DesignTokens.sizeSpacingSmall
                cursorShape: Qt.PointingHandCursor
                enabled: !Platform.osWasm
                hoverEnabled: true

                onClicked: root.toggleThumbVideos()
            }
        }
        ButtonRoundExpand {
            id: expandButton

            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            colorContentFlat: DesignTokens.colorIconSecondary
            expanded: root.displayThumbVideos
            flat: true
            objectName: "MediaView selector expand"
            radius: size / 2
            rotation: root.displayThumbVideos ? 0 : 180
            size: DesignTokens.sizeHeightButtonSmall
            upDown: true
            visible: !Platform.osWasm

            onClicked: root.toggleThumbVideos()

            Behavior on rotation {
                RotationAnimation {
                    direction: RotationAnimation.Shortest
                    duration: DesignTokens.timeDurationNormal
                }
            }
        }
    }
    Flickable {
        id: thumbRow

        anchors.right: parent.right
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        contentWidth: thumbs.width
        flickableDirection: Flickable.HorizontalFlick
        // Fixed, so that the selector keeps its height while thumbnails load;
        // with the name's whole line, whose descenders the font size alone cuts off.
        height: root.thumbSize + DesignTokens.sizeSpacingSmall + Math.max(DesignTokens.sizeFontSmall, nameMetrics.height)
        objectName: "MediaView selector thumbnails"
        width: Math.min(thumbs.width, root.width)

        Row {
            id: thumbs

            spacing: DesignTokens.sizeSpacingSmall

            Repeater {
                model: thumbRow.visible && app.userMediaSelector ? app.userMediaSelector.model : null

                delegate: MediaViewSelectorThumb {
                    required property int index
                    required property User user

                    selected: !!user && app.userMediaSelector.selectedUser === user
                    sharer: user
                    thumbSize: root.thumbSize

                    onActivated: app.userMediaSelector.selectIndex(index)
                    onPopoutToggled: root.togglePopout(user)
                }
            }
        }
    }
    Flickable {
        id: buttonRow

        anchors.right: parent.right
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        contentWidth: buttons.width
        flickableDirection: Flickable.HorizontalFlick
        height: buttons.height
        objectName: "MediaView selector buttons"
        opacity: visible ? 1 : 0
        visible: false
        width: Math.min(buttons.width, root.width)

        Behavior on opacity {
            NumberAnimation {}
        }

        Row {
            id: buttons

            spacing: DesignTokens.sizeSpacingXSmall

            Repeater {
                model: buttonRow.visible && app.userMediaSelector ? app.userMediaSelector.model : null

                delegate: Button {
                    id: shareButton

                    required property int index
                    required property User user
                    readonly property bool selected: !!user && app.userMediaSelector.selectedUser === user

                    colorBackground.hover: selected ? DesignTokens.colorBackgroundButtonAccentHover : DesignTokens.colorBackgroundButtonDefaultHover
                    colorBackground.pressed: selected ? DesignTokens.colorBackgroundButtonAccentPressed : DesignTokens.colorBackgroundButtonDefaultPressed
                    colorBackground.up: selected ? DesignTokens.colorBackgroundButtonAccentBase : DesignTokens.colorBackgroundButtonDefaultBase
                    colorContent: selected ? DesignTokens.colorFontButtonAccent : DesignTokens.colorFontButtonDefault
                    implicitHeight: DesignTokens.sizeHeightButtonSmall
                    objectName: "MediaView selector button " + index
                    preferredWidth: 0
                    text: user ? Utils.shownName(user.name) : ""

                    onClicked: app.userMediaSelector.selectIndex(index)
                    onDoubleClicked: root.togglePopout(user)

                    MediaViewPopoutMenuArea {
                        sharer: shareButton.user
                    }
                }
            }
        }
    }
}
