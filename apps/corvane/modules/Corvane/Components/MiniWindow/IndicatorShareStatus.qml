import QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit

// One light of the mini window's share status: a small circle with an icon.
Item {
    id: root

    readonly property alias background: circle
    readonly property alias icon: iconItem
    property bool show: true

    height: DesignTokens.sizeIconMedium
    visible: show
    width: DesignTokens.sizeIconMedium

    Rectangle {
        id: circle

        anchors.fill: parent
        color: DesignTokens.colorFeedbackInfoBase
        radius: width / 2
    }
    Icon {
        id: iconItem

        anchors.centerIn: parent
        color: DesignTokens.colorBaseWhite
        size: DesignTokens.sizeIconXSmall
    }
}
