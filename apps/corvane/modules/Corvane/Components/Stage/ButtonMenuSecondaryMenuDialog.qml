import QtQuick
import Zentra
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit

// The secondary menu's overflow button: opens a dialog with the panel buttons
// that no longer fit into the header. Its badge adds up the counts of the
// buttons in that dialog.
ButtonMenu {
    id: root

    readonly property alias dialogSecondaryMenu: dialog
    property bool dialogShownDelayed: false

    accessibleName: I18n.dTr("control", "tr_sidebar_secondary_menu")
    icon.name: Icons.iconMoreHoriz
    objectName: "ButtonMenuSecondaryMenuDialog"
    remoteChecked: dialog.isOpen || dialogShownDelayed
    style: ButtonMenu.Style.Default
    text: tooltipText
    tooltipText: remoteChecked ? I18n.dTr("tooltip", "tr_close_secondary_menu") : I18n.dTr("tooltip", "tr_open_secondary_menu")

    onClicked: {
        if (dialog.isOpen) {
            dialog.close();
            return;
        }
        if (Platform.devicePhone && app.contentPanelManager)
            app.contentPanelManager.hideContent();
        dialog.open();
    }
    onVisibleChanged: {
        if (!visible)
            dialog.close();
    }

    NotificationBadge {
        readonly property var notifications: app.stageNotificationManager ? app.stageNotificationManager : null

        anchors.right: parent.right
        anchors.rightMargin: DesignTokens.sizeSpacingXxSmall
        anchors.top: parent.top
        anchors.topMargin: DesignTokens.sizeSpacingXxSmall
        count: {
            if (!notifications)
                return 0;
            let sum = 0;
            if (dialog.includeParticipants)
                sum += Math.max(0, notifications.participantNotificationCount);
            if (dialog.includeChat)
                sum += Math.max(0, notifications.chatNotificationCount);
            if (dialog.includeSettings)
                sum += Math.max(0, notifications.settingsNotificationCount);
            return sum;
        }
        displayCount: true
        objectName: "ButtonMenuSecondaryMenuDialog badge"
    }
    DialogMenuStageSecondary {
        id: dialog

        attachedTarget: root

        onIsOpenChanged: {
            if (isOpen) {
                delay.stop();
                root.dialogShownDelayed = true;
            } else {
                delay.restart();
            }
        }
    }
    // The checked look outlasts the dialog by a moment, so that a click on the
    // button that closed the dialog does not open it again.
    Timer {
        id: delay

        interval: 100

        onTriggered: root.dialogShownDelayed = false
    }
}
