import QtQuick
import Corvane
import Corvane.Components
import Corvane.Style.Tokens
import Corvane.UIKit

// A button of the stage's secondary menu that shows or hides one side panel
// (or a group of them). It is checked while its panel shows or its pop-out
// menu is open; a right-click or the Menu key offers to open the panel in a
// window of its own. A badge at its top-right corner counts what is new.
ButtonMenu {
    id: root

    property int badgeCount: 0
    property bool badgeShown: false
    // A ContentPanelManagerTypeGroup value, or -1 for a single panel.
    property int contentGroup: -1
    property int contentPanel: ContentPanelManager.Hidden
    readonly property var manager: app.contentPanelManager ? app.contentPanelManager : null
    readonly property alias notificationBadge: badge
    property var popoutContent: null
    readonly property alias popoutMenu: popoutMenuItem
    readonly property bool panelShown: {
        if (!manager)
            return false;
        if (contentGroup >= 0)
            return manager.groupItemIsShown(contentGroup);
        return manager.contentType === contentPanel;
    }
    property string tooltipChecked
    property string tooltipUnchecked

    actionAvailable: !!manager && manager.isContentTypeAvailable(contentPanel)
    remoteChecked: panelShown || popoutMenuItem.isOpen
    text: tooltipText
    tooltipText: remoteChecked ? tooltipChecked : tooltipUnchecked

    Keys.onMenuPressed: popoutMenuItem.toggle()
    onClicked: {
        if (!manager)
            return;
        if (contentGroup >= 0)
            manager.toggleContentTypeGroup(contentGroup);
        else
            manager.toggleContentType(contentPanel);
    }

    ContentPopoutMenu {
        id: popoutMenuItem

        popoutContent: root.popoutContent
    }
    NotificationBadge {
        id: badge

        anchors.right: parent.right
        anchors.rightMargin: DesignTokens.sizeSpacingXxSmall
        anchors.top: parent.top
        anchors.topMargin: DesignTokens.sizeSpacingXxSmall
        count: Math.max(0, Number(root.badgeCount) || 0)
        displayCount: true
        show: count > 0 || root.badgeShown
    }
}
