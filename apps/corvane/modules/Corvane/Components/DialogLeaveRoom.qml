import QtQuick
import QtQuick.Controls as QQC
import Zentra
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// Asks before leaving the room; also shown when the main window is closed
// while connected (closeMainWindowAfterRoomLeave). After such a leave the
// application ends once the connection is down, or after five seconds at the
// latest, without asking again. A connection lost meanwhile closes the dialog.
DialogLoader {
    id: root

    property bool closeMainWindowAfterRoomLeave: false
    // How long an accepted leave before closing waits for the connection to end.
    property int shutdownWaitMs: 5000
    readonly property bool waitingForShutdown: internal.shutdownPending

    function leave() {
        const closeWindow = closeMainWindowAfterRoomLeave;
        App.clientService.leaveRoom();
        if (closeWindow) {
            internal.shutdownPending = true;
            if (!App.clientService.connected)
                internal.shutdown();
            else
                shutdownTimer.start();
        }
        close();
    }

    onActiveChanged: {
        if (!active)
            closeMainWindowAfterRoomLeave = false;
    }

    QtObject {
        id: internal

        property bool shutdownPending: false

        function shutdown() {
            if (!shutdownPending)
                return;
            shutdownPending = false;
            shutdownTimer.stop();
            app.performShutdown();
        }
    }
    Timer {
        id: shutdownTimer

        interval: root.shutdownWaitMs

        onTriggered: {
            console.warn("the connection did not end in time after leaving the room; the application ends anyway");
            internal.shutdown();
        }
    }
    Connections {
        function onConnectedChanged() {
            if (App.clientService.connected)
                return;
            internal.shutdown();
            root.close();
        }

        target: App.clientService
    }

    sourceComponent: DialogAlert {
        id: alert

        description.text: I18n.dTr("dialog", "tr_leave_room_description")
        objectName: "DialogLeaveRoom alert"
        preferredWidth: DesignTokens.sizeWidthDialogMedium
        title.text: I18n.dTr("dialog", "tr_leave_room_title")

        Button {
            id: cancelButton

            implicitHeight: DesignTokens.sizeHeightButtonXLarge
            objectName: "DialogLeaveRoom cancel"
            parent: alert.dialogActions.primaryRow
            text: I18n.dTr("control", "tr_cancel")

            onClicked: root.close()
        }
        ButtonDanger {
            Accessible.defaultButton: true
            display: alert.squeezedHorizontally ? QQC.AbstractButton.TextOnly : QQC.AbstractButton.TextBesideIcon
            icon.name: Icons.iconCallEnd
            implicitHeight: DesignTokens.sizeHeightButtonXLarge
            maximumWidth: Math.max(0, alert.dialogActions.width - cancelButton.width - alert.dialogActions.primaryRow.spacing)
            objectName: "DialogLeaveRoom leave"
            parent: alert.dialogActions.primaryRow
            text: I18n.dTr("dialog", "tr_leave_room")

            onClicked: root.leave()
        }
        // Below the description; choosing the survey leaves as "Leave" does.
        ListItemSurveyDisruptor {
            bottomPadding: alert.squeezedHorizontally ? 0 : DesignTokens.sizeSpacingSmall
            leftPadding: alert.squeezedHorizontally ? 0 : DesignTokens.sizeSpacingSmall
            objectName: "DialogLeaveRoom survey"
            parent: alert.footerColumn
            rightPadding: alert.squeezedHorizontally ? 0 : DesignTokens.sizeSpacingSmall
            topPadding: alert.squeezedHorizontally ? 0 : DesignTokens.sizeSpacingSmall

            onClicked: root.leave()
        }
    }
}
