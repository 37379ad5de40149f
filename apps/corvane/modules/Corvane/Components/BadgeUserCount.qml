import QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit

// The count bubble on a user badge; one digit makes a circle. A ring in the
// panel colour sets it off from what lies below.
Item {
    id: root

    property alias count: label.text
    property bool infoStyle: true

    implicitHeight: pill.height
    implicitWidth: pill.width

    Rectangle {
        id: pill

        readonly property real borderWidth: 2

        border.color: DesignTokens.colorBackgroundPanelBase
        border.width: borderWidth
        color: root.infoStyle ? DesignTokens.colorFeedbackInfoBase : DesignTokens.colorIconPrimary
        height: label.implicitHeight + DesignTokens.sizeSpacingXSmall + borderWidth
        radius: height / 2
        width: Math.max(label.implicitWidth + DesignTokens.sizeSpacingXSmall + borderWidth, height)

        Text {
            id: label

            accessible: false
            anchors.centerIn: parent
            color: root.infoStyle ? "white" : DesignTokens.colorBackgroundPanelBase
            size: DesignTokens.sizeFontXSmall
            weight: DesignTokens.weightFontMedium
        }
    }
}
