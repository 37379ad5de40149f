import QtQuick
import Corvane.Assets.Icons
import Corvane.Components
import Corvane.Style.Tokens
import Corvane.UIKit

// The "More" page of a file's menu: the way to report the file.
ListSubView {
    id: root

    signal reportRequested

    autoSizeHeight: true
    preferredHeaderHeight: DesignTokens.sizeHeightListItemXxSmall
    title: I18n.dTr("control", "tr_more")

    Column {
        width: parent ? parent.width : 0

        ListItemSelectMenuSingleLine {
            objectName: "FileShareMenuMore report"
            text: I18n.dTr("file_share", "tr_file_share_context_menu_report")
            width: parent.width

            onClicked: root.reportRequested()

            primary.children: IconListItem {
                anchors.centerIn: parent
                name: Icons.iconOutlinedFlag
                size: DesignTokens.sizeIconSmall
            }
            secondary.children: Icon {
                anchors.verticalCenter: parent.verticalCenter
                color: DesignTokens.colorIconHint
                name: Icons.iconChevronRight
                size: DesignTokens.sizeIconSmall
            }
        }
    }
}
