import QtQuick
import Zentra.Controls as ZentraControls
import Corvane.Style.Tokens

// A miniature of the client drawn in the colours of |style|: a side bar and
// a grid of nine tiles; framed while selected or hovered.
ZentraControls.BaseControl {
    id: root

    property bool selected: false
    property var style: DesignTokens

    acceptedButtons: Qt.LeftButton
    height: Math.round(width * 0.6180339887)
    hoverEnabled: true

    Accessible.role: Accessible.RadioButton
    Accessible.checked: selected

    Keys.onReturnPressed: clicked(null)
    Keys.onSpacePressed: clicked(null)

    Rectangle {
        anchors.fill: parent
        anchors.margins: -1 - DesignTokens.sizeBorderInputFocused
        border.color: DesignTokens.colorFeedbackInfoBase
        border.width: DesignTokens.sizeBorderInputFocused
        color: "transparent"
        opacity: root.selected || root.isHovered ? 1 : 0
        radius: DesignTokens.sizeRadiusMedium + 1 + DesignTokens.sizeBorderInputFocused

        Behavior on opacity {
            NumberAnimation {
                duration: DesignTokens.timeDurationXxFast
            }
        }
    }
    Rectangle {
        anchors.fill: parent
        clip: true
        color: root.style.colorBackgroundBase
        radius: DesignTokens.sizeRadiusMedium

        Rectangle {
            id: sideBar

            anchors.bottom: parent.bottom
            anchors.margins: DesignTokens.sizeSpacingXSmall
            anchors.right: parent.right
            anchors.top: parent.top
            color: root.style.colorBackgroundPanelBase
            radius: DesignTokens.sizeRadiusSmall
            width: root.width * 0.18
        }
        Grid {
            anchors.centerIn: parent
            anchors.horizontalCenterOffset: -(sideBar.width + DesignTokens.sizeSpacingXSmall) / 2
            columns: 3
            spacing: DesignTokens.sizeSpacingXxxSmall

            Repeater {
                model: 9

                Rectangle {
                    color: root.style.colorBackgroundPanelBase
                    height: width * 0.75
                    radius: DesignTokens.sizeRadiusSmall / 2
                    width: root.width * 0.2
                }
            }
        }
    }
}
