import QtQuick
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit

// The header line above the list of shared contents: a divider, the label and
// an icon; the label gives way when the header gets too narrow.
Row {
    id: root

    spacing: DesignTokens.sizeSpacingXSmall
    state: label.implicitWidth + icon.width > width - DesignTokens.sizeSpacingMedium ? "dense" : ""

    states: State {
        name: "dense"

        PropertyChanges {
            label.visible: false
        }
    }

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        color: DesignTokens.colorBackgroundDividerBase
        height: 1
        width: Math.max(0, root.width - (label.visible ? label.width + root.spacing : 0) - icon.width - root.spacing)
    }
    Text {
        id: label

        anchors.verticalCenter: parent.verticalCenter
        color: DesignTokens.colorFontHint
        size: DesignTokens.sizeFontMedium
        objectName: "MediaPreviewHeader label"
        text: I18n.dTr("media", "tr_shared_screens")
    }
    Icon {
        id: icon

        anchors.verticalCenter: parent.verticalCenter
        color: DesignTokens.colorIconHint
        name: Icons.iconDesktopWindows
        size: DesignTokens.sizeIconXSmall
    }
}
