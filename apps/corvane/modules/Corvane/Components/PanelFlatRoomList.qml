import QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit

// A home-view section panel with a flat room list, 8 above and below it; the
// home view filters it to the favourites.
PanelHomeViewSection {
    id: root

    property bool allowMoreOptionsContextMenu: false
    property bool denseLayout: false
    readonly property alias roomProxyModel: list.model

    // As wide as the section that holds it unless the host says otherwise.
    implicitWidth: parent ? parent.width : 0

    Item {
        height: list.implicitHeight + 2 * DesignTokens.sizeSpacingXSmall
        objectName: "PanelFlatRoomList content"
        width: root.width

        RoomListFlat {
            id: list

            allowMoreOptionsContextMenu: root.allowMoreOptionsContextMenu
            anchors.verticalCenter: parent.verticalCenter
            denseLayout: root.denseLayout
            width: parent.width
        }
    }
}
