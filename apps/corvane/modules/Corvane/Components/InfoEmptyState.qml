import QtQuick
import Zentra
import Corvane.Style.Tokens
import Corvane.UIKit

// What a list shows while it is empty: an icon, a title and a description,
// centred. Parts without text take no room; in a very low window the icon
// is left out too. The block fades in and out with show.
Column {
    id: root

    property alias description: descriptionText.text
    property int descriptionPreferredWidth: 275
    readonly property alias icon: iconItem
    readonly property alias iconContainer: iconContainerItem
    property real iconSize: DesignTokens.sizeIconEmptyStateBase
    readonly property alias primaryText: titleText
    readonly property alias secondaryText: descriptionText
    property bool show: true
    property alias text: titleText.text

    opacity: show ? 1 : 0
    visible: opacity > 0

    Behavior on opacity {
        NumberAnimation {}
    }

    ScreenBreakpointHelper {
        id: breakpoints

        visible: false
    }

    Item {
        id: iconContainerItem

        anchors.horizontalCenter: parent.horizontalCenter
        height: root.iconSize
        objectName: "InfoEmptyState icon"
        opacity: 0.5
        visible: !breakpoints.heightBelowSM
        width: root.iconSize

        Icon {
            id: iconItem

            anchors.centerIn: parent
            color: DesignTokens.colorIconHint
            size: root.iconSize
        }
    }

    Item {
        height: DesignTokens.sizeSpacingXSmall
        visible: titleText.text !== ""
        width: 1
    }

    TextH4 {
        id: titleText

        color: DesignTokens.colorFontPrimary
        horizontalAlignment: Text.AlignHCenter
        visible: text !== ""
        weight: DesignTokens.weightFontMedium
        width: root.width
        wrapMode: Text.Wrap
    }

    Item {
        height: DesignTokens.sizeSpacingXxSmall
        visible: descriptionText.text !== ""
        width: 1
    }

    Text {
        id: descriptionText

        anchors.horizontalCenter: parent.horizontalCenter
        color: DesignTokens.colorFontSecondary
        horizontalAlignment: Text.AlignHCenter
        size: DesignTokens.sizeFontSmall
        visible: text !== ""
        width: Math.min(root.width, root.descriptionPreferredWidth * SystemFont.fontScaleFactor)
        wrapMode: Text.Wrap
    }
}
