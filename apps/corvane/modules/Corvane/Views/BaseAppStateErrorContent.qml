import QtQuick
import Zentra
import Corvane.Style.Tokens
import Corvane.UIKit

// The column of the error and info views: title, description, icon, busy
// indicator, a primary and a secondary button and a help block with a text
// and a link. Each part shows only when the view gives it something.
Column {
    id: root

    readonly property real buttonSideMargin: width > 500 ? DesignTokens.sizeSpacingMedium : DesignTokens.sizeSpacingSmall
    readonly property alias busyIndicator: busyIndicatorItem
    readonly property alias description: descriptionText
    property int descriptionPreferredWidth: 380
    readonly property alias icon: iconItem
    readonly property alias infoDescription: infoDescriptionText
    readonly property alias infoTextLink: infoLink
    readonly property alias primaryButton: primaryButtonItem
    readonly property alias secondaryButton: secondaryButtonItem
    readonly property alias title: titleText
    property int titlePreferredWidth: 380

    anchors.left: parent ? parent.left : undefined
    anchors.leftMargin: DesignTokens.sizeSpacingMedium
    anchors.right: parent ? parent.right : undefined
    anchors.rightMargin: DesignTokens.sizeSpacingMedium

    SpacingMedium {}
    TextH3 {
        id: titleText

        anchors.horizontalCenter: parent.horizontalCenter
        horizontalAlignment: Text.AlignHCenter
        visible: text !== ""
        width: Math.min(root.width, root.titlePreferredWidth * SystemFont.fontScaleFactor)
        wrapMode: Text.Wrap

        Component.onCompleted: forceActiveFocus()
    }
    SpacingSmall {
        visible: descriptionText.visible
    }
    Text {
        id: descriptionText

        anchors.horizontalCenter: parent.horizontalCenter
        color: DesignTokens.colorFontSecondary
        horizontalAlignment: Text.AlignHCenter
        visible: text !== ""
        width: Math.min(root.width, root.descriptionPreferredWidth * SystemFont.fontScaleFactor)
        wrapMode: Text.Wrap
    }
    SpacingMedium {
        visible: iconItem.sourceIsSet
    }
    Icon {
        id: iconItem

        anchors.horizontalCenter: parent.horizontalCenter
        color: DesignTokens.colorIconSecondary
        size: DesignTokens.sizeIconXxLarge
        visible: sourceIsSet
    }
    SpacingMedium {
        visible: busyIndicatorItem.visible
    }
    BusyIndicator {
        id: busyIndicatorItem

        anchors.horizontalCenter: parent.horizontalCenter
        visible: false

        Accessible.name: I18n.dTr("accessible", "tr_connecting")
    }
    SpacingMedium {
        visible: primaryButtonItem.visible
    }
    ButtonAccent {
        id: primaryButtonItem

        anchors.horizontalCenter: parent.horizontalCenter
        boldLabel: true
        implicitHeight: DesignTokens.sizeHeightButtonXxxLarge
        leftPadding: DesignTokens.sizeSpacingMedium
        maximumWidth: root.width - 2 * root.buttonSideMargin
        objectName: "BaseAppStateErrorContent primary button"
        preferredWidth: root.width - 2 * root.buttonSideMargin
        rightPadding: DesignTokens.sizeSpacingMedium
        visible: text !== ""
    }
    SpacingXSmall {
        visible: primaryButtonItem.visible && secondaryButtonItem.visible
    }
    Button {
        id: secondaryButtonItem

        anchors.horizontalCenter: parent.horizontalCenter
        implicitHeight: DesignTokens.sizeHeightButtonXxxLarge
        leftPadding: DesignTokens.sizeSpacingMedium
        maximumWidth: root.width - 2 * root.buttonSideMargin
        preferredWidth: primaryButtonItem.preferredWidth
        rightPadding: DesignTokens.sizeSpacingMedium
        visible: text !== ""
    }
    Column {
        id: helpBlock

        visible: infoDescriptionText.text !== "" || infoLink.linkText !== ""
        width: root.width

        SpacingMedium {}
        DividerFullBleed {
            width: parent.width
        }
        SpacingSmall {}
        Text {
            id: infoDescriptionText

            color: DesignTokens.colorFontSecondary
            horizontalAlignment: Text.AlignHCenter
            width: parent.width
            wrapMode: Text.Wrap
        }
        SpacingXxxSmall {}
        TextLink {
            id: infoLink

            color: DesignTokens.colorFeedbackInfoDark2
            horizontalAlignment: Text.AlignHCenter
            weight: DesignTokens.weightFontMedium
            width: parent.width
            wrapMode: Text.Wrap
        }
        SpacingMedium {}
    }
}
