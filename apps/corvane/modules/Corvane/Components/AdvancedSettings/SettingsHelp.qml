import QtQuick
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import Corvane.Util
import ruzazu

// The help page: two knowledge-base articles and the technical support box
// with the debug-logging switch and the log folder.
SettingsBase {
    id: root

    readonly property alias debugLogsCheckBox: debugLogsCheckBoxItem

    Component.onCompleted: firstStepsCard.forceActiveFocus()

    Text {
        parent: root.leftColumn
        text: I18n.dTr("help", "tr_knowledge_base")
        weight: DesignTokens.weightFontMedium
    }
    Row {
        parent: root.leftColumn
        spacing: DesignTokens.sizeSpacingXSmall
        width: root.leftColumn.width

        HelpCard {
            id: firstStepsCard

            desc: I18n.dTr("help", "tr_first_steps_description")
            icon: Icons.iconAssignmentTurnedIn
            objectName: "SettingsHelp first steps"
            text: I18n.dTr("help", "tr_first_steps")
            width: (parent.width - parent.spacing) / 2

            onClicked: ExternalLink.supportCenter(ExternalLink.supportFirstStepsYourStartInCorvane)
        }
        HelpCard {
            desc: I18n.dTr("help", "tr_corvane_in_detail_description")
            icon: Icons.iconHeadsetMic
            objectName: "SettingsHelp in detail"
            text: I18n.dTr("help", "tr_corvane_in_detail")
            width: firstStepsCard.width

            onClicked: ExternalLink.supportCenter(ExternalLink.supportCorvaneInDetail)
        }
    }
    Text {
        parent: root.leftColumn
        text: I18n.dTr("help", "tr_technical_support")
        weight: DesignTokens.weightFontMedium
    }
    Rectangle {
        border.color: DesignTokens.colorBackgroundBase
        border.width: 1
        color: "transparent"
        height: 140
        parent: root.leftColumn
        radius: DesignTokens.sizeRadiusMedium
        width: root.leftColumn.width

        Icon {
            id: supportIcon

            anchors.left: parent.left
            anchors.leftMargin: DesignTokens.sizeSpacingMedium
            anchors.top: parent.top
            anchors.topMargin: DesignTokens.sizeSpacingMedium
            color: DesignTokens.colorIconSecondary
            name: Icons.iconContactSupport
            size: DesignTokens.sizeIconXLarge
        }
        Column {
            anchors.left: supportIcon.right
            anchors.leftMargin: DesignTokens.sizeSpacingMedium
            anchors.right: parent.right
            anchors.rightMargin: DesignTokens.sizeSpacingMedium
            anchors.top: parent.top
            anchors.topMargin: DesignTokens.sizeSpacingMedium
            spacing: DesignTokens.sizeSpacingXSmall

            Text {
                color: DesignTokens.colorFontSecondary
                text: I18n.dTr("help", "tr_technical_support_description")
                width: parent.width
                wrapMode: Text.Wrap
            }
            Row {
                spacing: DesignTokens.sizeSpacingMedium

                CheckBox {
                    id: debugLogsCheckBoxItem

                    anchors.verticalCenter: parent.verticalCenter
                    enabled: App.specialDeployChannel === ""
                    objectName: "SettingsHelp debug logs"
                    remoteChecked: App.verboseLogs
                    text: I18n.dTr("setting", "tr_debug_logs")

                    onWantsToggle: App.verboseLogs = !App.verboseLogs
                }
                Button {
                    objectName: "SettingsHelp log files"
                    text: I18n.dTr("setting", "tr_show_log_files")

                    onReleased: App.openLogFolder()
                }
            }
        }
    }
}
