import QtQuick
import Corvane.Components.Stage
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// The list of shared contents in the speaker view's split layout: one row per
// participant who shares.
Column {
    id: root

    property bool allowMediaPopoutContextMenu: false
    property bool onStage: false

    spacing: 1

    Repeater {
        model: app.userMediaSelector ? app.userMediaSelector.model : null

        delegate: Item {
            id: cell

            required property int index
            required property User user

            height: row.height
            width: root.width

            ListItemMediaShare {
                id: row

                allowPopoutContextMenu: root.allowMediaPopoutContextMenu
                background.anchors.leftMargin: 0
                background.anchors.rightMargin: 0
                leftPadding: DesignTokens.sizeSpacingXSmall
                objectName: "ListViewMediaSelection row " + cell.index
                rightPadding: DesignTokens.sizeSpacingSmall
                rowIndex: cell.index
                style: root.onStage ? ComponentStyle.ListItem.Stage : ComponentStyle.ListItem.Base
                user: cell.user
                width: parent.width
            }
        }
    }
}
