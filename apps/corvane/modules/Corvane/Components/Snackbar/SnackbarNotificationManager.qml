import QtQuick
import Corvane.Style.Tokens
import ruzazu

// The queue of the core's notifications: at most five cards, oldest first. A
// notification whose id is queued already is dropped; a sixth pushes out the
// oldest card that is neither high nor maximum priority, or else the oldest.
// Each card goes after its priority's time-out, or at once on a click.
Column {
    id: root

    readonly property int maxNotifications: 5
    readonly property alias model: rows
    // The time-outs by priority (Priority_Min … Priority_Max), and for any
    // other value.
    property var timeouts: [2000, 3000, 5000, 8000, 12000]
    property int timeoutOther: 5000

    // Removes the first row with the id; nothing when there is none.
    function removeNotification(notificationId) {
        for (let i = 0; i < rows.count; ++i) {
            if (rows.get(i).notificationId === notificationId) {
                rows.remove(i);
                return;
            }
        }
    }
    function timeoutDuration(priority) {
        return Number.isInteger(priority) && priority >= 0 && priority < timeouts.length ? timeouts[priority] : timeoutOther;
    }

    spacing: DesignTokens.sizeSpacingXSmall
    width: parent ? parent.width : 0

    QtObject {
        id: internal

        function isHigh(priority) {
            return priority === NotificationInfo.Priority_High || priority === NotificationInfo.Priority_Max;
        }
        function text(value) {
            return typeof value === "string" ? value : "";
        }
        function receive(notification) {
            if (!notification)
                return;
            const id = internal.text(notification.id);
            for (let i = 0; i < rows.count; ++i) {
                if (rows.get(i).notificationId === id)
                    return;
            }
            while (rows.count >= root.maxNotifications) {
                let victim = 0;
                for (let i = 0; i < rows.count; ++i) {
                    if (!isHigh(rows.get(i).priority)) {
                        victim = i;
                        break;
                    }
                }
                rows.remove(victim);
            }
            const priority = Number(notification.priority);
            const type = Number(notification.type);
            rows.append({
                "notificationId": id,
                "priority": Number.isInteger(priority) ? priority : NotificationInfo.Priority_Default,
                "title": internal.text(notification.title),
                "message": internal.text(notification.message),
                "icon": internal.text(notification.icon),
                "type": Number.isInteger(type) ? type : NotificationType.Discreet,
                "requiresConfirmation": notification.requiresConfirmation === true
            });
        }
    }
    ListModel {
        id: rows

        dynamicRoles: false
    }
    Connections {
        function onNotificationReceived(notification) {
            internal.receive(notification);
        }

        target: App.notificationManager
    }
    Repeater {
        model: rows

        Snackbar {
            id: card

            readonly property alias hideTimer: hideTimer
            // The row's fields (its roles' names are the card's own).
            required property var model
            readonly property string notificationId: model.notificationId
            readonly property int priority: model.priority

            closeButton.visible: model.requiresConfirmation
            description.text: model.message
            // Notifications carry names from outside (files, devices, people): plain text.
            description.textFormat: Text.PlainText
            icon.source: model.icon
            interactive: true
            objectName: "SnackbarNotificationManager card"
            title.text: model.title
            type: model.type

            closeButton.onClicked: root.removeNotification(card.notificationId)
            onClicked: root.removeNotification(card.notificationId)

            Timer {
                id: hideTimer

                interval: root.timeoutDuration(card.priority)
                objectName: "SnackbarNotificationManager hideTimer"
                running: true

                onTriggered: root.removeNotification(card.notificationId)
            }
        }
    }
}
