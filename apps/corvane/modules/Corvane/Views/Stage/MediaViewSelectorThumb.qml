import QtQuick
import Zentra
import Zentra.Controls as ZentraControls
import Corvane.Components
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// One share of the media view's selector: a live thumbnail of the sharer's
// screen, framed while selected or hovered, with the sharer's name below.
Column {
    id: root

    property bool selected: false
    property User sharer: null
    property int thumbSize: 72

    signal activated
    signal popoutToggled

    spacing: 0
    width: thumbSize

    ZentraControls.KeyboardControl {
        id: control

        readonly property bool framed: root.selected || area.containsMouse || activeFocus

        Accessible.name: root.sharer ? Utils.shownName(root.sharer.name) : ""
        activeFocusOnTab: true
        height: root.thumbSize
        objectName: "MediaView selector thumb"
        width: root.thumbSize

        onKeyInteractPressed: event => {
            if (event)
                event.accepted = true;
            root.activated();
        }

        Rectangle {
            anchors.fill: parent
            color: DesignTokens.colorBackgroundPanelBase
            radius: DesignTokens.sizeRadiusMedium

            UserVideoElement {
                anchors.fill: parent
                radius: control.framed ? DesignTokens.sizeRadiusMedium + 1 : DesignTokens.sizeRadiusMedium
                requestStreamQuality: StreamQuality.LowQuality
                style: UserVideoElement.Style.StyleScreenThumb
                type: UserVideoElement.Type.TypeScreen
                user: root.sharer
            }
        }
        Rectangle {
            anchors.fill: parent
            border.color: DesignTokens.colorFeedbackInfoBase
            border.width: 2
            color: "transparent"
            objectName: "MediaView selector thumb frame"
            radius: DesignTokens.sizeRadiusMedium + 1
            visible: control.framed
        }
        MouseArea {
            id: area

            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            hoverEnabled: true

            onClicked: root.activated()
            onDoubleClicked: root.popoutToggled()
            onPressAndHold: root.popoutToggled()
        }
        MediaViewPopoutMenuArea {
            sharer: root.sharer
        }
        VisualFocusIndicator {}
    }
    Item {
        height: DesignTokens.sizeSpacingSmall
        width: 1
    }
    Text {
        color: root.selected ? DesignTokens.colorFontPrimary : DesignTokens.colorFontSecondary
        elide: Text.ElideRight
        size: DesignTokens.sizeFontSmall
        weight: root.selected ? DesignTokens.weightFontMedium : DesignTokens.weightFontNormal
        objectName: "MediaView selector thumb name"
        text: root.sharer ? Utils.shownName(root.sharer.name) : ""
        width: root.thumbSize
    }
}
