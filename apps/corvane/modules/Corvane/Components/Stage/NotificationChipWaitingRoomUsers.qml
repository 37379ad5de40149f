import QtQuick
import Corvane.Assets.Icons
import Corvane.UIKit

// The waiting users this user may admit.
NotificationChip {
    count: app.stageNotificationManager ? Math.max(0, app.stageNotificationManager.waitingRoomUsersNotificationCount) : 0
    iconSource: Icons.iconWaitingRoom
    style: 3 // NotificationChip.Style.Danger
}
