import QtQuick
import Zentra
import Corvane.Components
import Corvane.Style.Tokens
import Corvane.UIKit
import Corvane.Util

// Tells a guest that the invitation link is the way into a meeting.
ListSubView {
    id: root

    showTitleInHeader: false

    footer: Column {
        Divider {
            visible: root.autoSizeHeight
            width: parent.width
        }
        SpacingSmall {
            visible: root.autoSizeHeight
        }
        Text {
            color: DesignTokens.colorFontSecondary
            horizontalAlignment: Text.AlignHCenter
            text: I18n.dTr("control", "tr_need_help")
            width: parent.width
            wrapMode: Text.Wrap
        }
        SpacingXxxSmall {}
        TextLink {
            anchors.horizontalCenter: parent.horizontalCenter
            color: DesignTokens.colorFeedbackInfoDark2
            linkText: I18n.dTr("control", "tr_open_support_center")
            objectName: "GuestJoinInfoView support link"
            weight: DesignTokens.weightFontMedium

            onClicked: ExternalLink.supportCenter(ExternalLink.supportFirstStepsJoinAnCorvaneRoom)
        }
        SpacingMedium {}
    }

    Column {
        TextH3 {
            anchors.horizontalCenter: parent.horizontalCenter
            horizontalAlignment: Text.AlignHCenter
            text: I18n.dTr("entry", "tr_guest_join_info_title")
            width: parent.width - 2 * DesignTokens.sizeSpacingMedium
            wrapMode: Text.Wrap
        }
        SpacingSmall {}
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            color: DesignTokens.colorBackgroundInfobox
            height: instruction.implicitHeight + 2 * DesignTokens.sizeSpacingSmall
            radius: DesignTokens.sizeRadiusSmall
            width: parent.width - 2 * DesignTokens.sizeSpacingMedium

            RichText {
                id: instruction

                anchors.fill: parent
                anchors.margins: DesignTokens.sizeSpacingSmall
                color: DesignTokens.colorFontPrimary
                richText: I18n.dTr("entry", "tr_guest_join_info_instruction")
                wrapMode: Text.Wrap
            }
        }
        SpacingMedium {}
    }
}
