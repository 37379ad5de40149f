import QtQuick
import QtQuick.Controls as QQC
import Corvane.Assets.Icons
import Corvane.UIKit

// The raised hands of the room (the self user's included), and on hover their
// share of the participants in per cent.
NotificationChip {
    id: root

    // The share of the participants with a raised hand, a whole number from 0
    // to 100: no participants (or no count) read as 0.
    readonly property int percentage: {
        const hands = Math.max(0, Number(count) || 0);
        const users = app.userProxyModel ? Number(app.userProxyModel.size) || 0 : 0;
        if (users <= 0)
            return 0;
        return Math.min(100, Math.round(hands * 100 / users));
    }

    QQC.ToolTip.text: percentage + "%"
    QQC.ToolTip.visible: hoverArea.containsMouse
    count: app.stageNotificationManager ? Math.max(0, app.stageNotificationManager.raisedHandNotificationCount) : 0
    emojiIcon: EmojiIcons.raiseHand
    style: 2 // NotificationChip.Style.Warning

    MouseArea {
        id: hoverArea

        acceptedButtons: Qt.NoButton
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        hoverEnabled: true
    }
}
