import QtQuick
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit

// The entry of the release notes: the product icon, with a red dot and
// "New update available" while an update waits.
ListItemEnterSubView {
    id: root

    readonly property bool updateAvailable: app.updateAvailable === true

    description: updateAvailable ? I18n.dTr("update", "tr_update_available") : ""
    displayPrimaryPreferred: true
    objectName: "ListItemEnterSubViewNewsFeed"
    text: I18n.dTr("update", "tr_discover_whats_new")
    width: parent ? parent.width : implicitWidth

    primary.children: IconListItem {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.verticalCenter: parent.verticalCenter
        color: DesignTokens.colorIconSecondary
        name: Icons.iconCorvaneIcon

        Rectangle {
            anchors.right: parent.right
            anchors.top: parent.top
            border.color: DesignTokens.colorBackgroundPanelBase
            border.width: 1
            color: DesignTokens.colorFeedbackDangerBase
            height: 8
            objectName: "ListItemEnterSubViewNewsFeed badge"
            radius: 4
            visible: root.updateAvailable
            width: 8
        }
    }
}
