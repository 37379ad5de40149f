import QtQuick
import Zentra
import Corvane
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// "Technical support": what the log files are for, the debug-logging switch,
// the log folder on desktops and, where supported, resetting every setting
// after a confirmation (the application then restarts).
Column {
    id: root

    objectName: "ListItemTechnicalSupport"
    width: parent ? parent.width : 0

    Rectangle {
        border.color: DesignTokens.colorBackgroundDividerBase
        border.width: 1
        color: "transparent"
        height: frame.implicitHeight
        radius: DesignTokens.sizeRadiusMedium
        width: root.width - root.leftPadding - root.rightPadding

        Column {
            id: frame

            bottomPadding: logsButton.visible ? DesignTokens.sizeSpacingSmall : DesignTokens.sizeSpacingXxSmall
            padding: DesignTokens.sizeSpacingXSmall
            spacing: DesignTokens.sizeSpacingXSmall
            width: parent.width

            Text {
                leftPadding: DesignTokens.sizeSpacingXSmall
                objectName: "ListItemTechnicalSupport title"
                text: I18n.dTr("help", "tr_technical_support")
                textFormat: Text.PlainText
                width: frame.width - frame.leftPadding - frame.rightPadding
                wrapMode: Text.Wrap
            }
            Text {
                color: DesignTokens.colorFontSecondary
                leftPadding: DesignTokens.sizeSpacingXSmall
                objectName: "ListItemTechnicalSupport description"
                rightPadding: DesignTokens.sizeSpacingXSmall
                size: DesignTokens.sizeFontSmall
                text: I18n.dTr("help", "tr_technical_support_description")
                textFormat: Text.PlainText
                width: frame.width - frame.leftPadding - frame.rightPadding
                wrapMode: Text.Wrap
            }
            ListItemSwitch {
                checked: App.verboseLogs === true
                icon.name: Icons.iconBugReport
                objectName: "ListItemTechnicalSupport debug logs"
                preferredHeight: DesignTokens.sizeHeightListItemXSmall
                text: I18n.dTr("setting", "tr_debug_logs")
                width: frame.width - frame.leftPadding - frame.rightPadding

                onClicked: App.verboseLogs = !(App.verboseLogs === true)
            }
            Button {
                id: logsButton

                anchors.horizontalCenter: parent.horizontalCenter
                height: DesignTokens.sizeHeightButtonXLarge
                objectName: "ListItemTechnicalSupport show log files"
                preferredWidth: frame.width * 0.8
                text: I18n.dTr("setting", "tr_show_log_files")
                type: hovered ? ComponentStyle.ButtonType.Accent : ComponentStyle.ButtonType.Base
                visible: Platform.deviceDesktop

                onClicked: App.openLogFolder()
            }
            Divider {
                visible: resetButton.visible
                width: frame.width - frame.leftPadding - frame.rightPadding
            }
            Button {
                id: resetButton

                anchors.horizontalCenter: parent.horizontalCenter
                flat: true
                objectName: "ListItemTechnicalSupport reset"
                text: I18n.dTr("setting", "tr_reset_all_settings")
                type: hovered ? ComponentStyle.ButtonType.Danger : ComponentStyle.ButtonType.Base
                visible: PlatformUIFeatures.settingsResetSupport

                onClicked: resetDialog.open()
            }
        }
    }

    DialogLoader {
        id: resetDialog

        objectName: "ListItemTechnicalSupport reset dialog"

        sourceComponent: DialogAlert {
            id: alert

            description.text: I18n.dTr("setting", "tr_reset_dialog_description")
            objectName: "ListItemTechnicalSupport reset alert"
            title.text: I18n.dTr("setting", "tr_reset_dialog_title")

            Button {
                objectName: "ListItemTechnicalSupport reset cancel"
                parent: alert.dialogActions.primaryRow
                text: I18n.dTr("control", "tr_cancel")

                onClicked: resetDialog.close()
            }
            ButtonDanger {
                objectName: "ListItemTechnicalSupport reset restart"
                parent: alert.dialogActions.primaryRow
                text: I18n.dTr("control", "tr_restart")

                onClicked: {
                    resetDialog.close();
                    App.resetSettings();
                }
            }
        }
    }
}
