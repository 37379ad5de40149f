import QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit

// The grey count beside a list section's title; hidden while it is empty or "0".
Rectangle {
    id: root

    // The text shown (a count, or any other short text).
    property string count: ""

    color: DesignTokens.colorBackgroundChipNotificationSectionCountBase
    implicitHeight: DesignTokens.sizeHeightChipSmall
    implicitWidth: Math.max(height, label.implicitWidth + DesignTokens.sizeSpacingSmall)
    radius: DesignTokens.sizeRadiusChipSmall
    visible: count !== "" && count !== "0"

    Text {
        id: label

        anchors.centerIn: parent
        color: DesignTokens.colorFontSecondary
        font.pixelSize: DesignTokens.sizeFontSmall
        font.weight: DesignTokens.weightFontMedium
        text: root.count
    }
}
