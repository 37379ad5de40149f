import QtQuick
import Corvane.Assets.Icons
import Corvane.UIKit
import Corvane.Util

// "Notification sounds": one radio row per notification level.
ListItemAccordion {
    id: root

    readonly property int notificationStyle: Number(app.settings.notificationStyle.value)

    icon.name: root.notificationStyle === NotificationLevelModel.Off ? Icons.iconNotificationsOff : Icons.iconNotificationsActive
    objectName: "ListItemNotificationSounds"
    text: I18n.dTr("setting", "tr_notifications_title")
    width: parent ? parent.width : 0

    Repeater {
        model: NotificationLevelModel {}

        ListItemAccordionRadioButton {
            required property var model

            checked: root.notificationStyle === model.style()
            multilineText: false
            objectName: "ListItemNotificationSounds " + model.style()
            text: model.name()
            width: parent ? parent.width : 0

            onClicked: app.settings.notificationStyle.value = model.style()
        }
    }
}
