import QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit

// The footer row of the sidebar room list, with its layout toggle.
ListItemSingleLine {
    preferredHeight: DesignTokens.sizeHeightListItemXSmall
    secondary.spacing: DesignTokens.sizeSpacingXSmall

    secondary.children: ButtonRoundRoomListLayout {
        anchors.verticalCenter: parent.verticalCenter
        setting: app.settings ? app.settings.layoutTypeSidebarRoomList : null
    }
}
