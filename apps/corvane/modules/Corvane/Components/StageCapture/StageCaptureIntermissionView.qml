import QtQuick
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit

// The capture picture while the broadcast pauses or the stage has nothing to
// show: the product's icon and word mark on the moving brand background.
Rectangle {
    id: root

    readonly property alias background: background

    color: DesignTokens.colorBrandDark1
    implicitHeight: 600
    implicitWidth: 800

    DynamicBackground {
        id: background

        anchors.fill: parent
        enabled: true
    }
    Column {
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10
        width: parent.width

        Icon {
            anchors.horizontalCenter: parent.horizontalCenter
            color: DesignTokens.colorBaseWhite
            // The glyph's pixel size is whole; the item keeps the exact height.
            height: root.height * 0.14
            horizontalAlignment: Text.AlignHCenter
            name: Icons.iconCorvaneIcon
            objectName: "intermissionIcon"
            size: Math.round(height)
            verticalAlignment: Text.AlignVCenter
            width: height
        }
        LogoStock {
            anchors.horizontalCenter: parent.horizontalCenter
            color: DesignTokens.colorBaseWhite
            height: root.height * 0.04
            objectName: "intermissionWordMark"
        }
    }
}
