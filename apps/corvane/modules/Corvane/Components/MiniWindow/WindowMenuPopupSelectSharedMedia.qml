import QtQuick
import Zentra
import Corvane.Components.Stage
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// The participants who share content, in a pop-up window: a pick shows that
// share in the mini window; "Hide shared content" puts it away. Either
// reports itemSelected(), and the opener then closes the window.
WindowMenuPopup {
    id: root

    property UserSelector userMediaSelector: app.userMediaSelector

    signal itemSelected

    name: I18n.dTr("window", "tr_name_select_shared_media")
    objectName: "WindowMenuPopupSelectSharedMedia"
    preferredHeight: Math.ceil(panel.implicitHeight)
    preferredWidth: 280

    PanelWindowMenuPopup {
        id: panel

        maximumAutoHeight: root.maxHeight

        footer: Column {
            visible: !!root.userMediaSelector && !!root.userMediaSelector.selectedUser
            width: parent ? parent.width : 0

            Divider {}
            ListItemSelectMenuSingleLine {
                objectName: "WindowMenuPopupSelectSharedMedia hide"
                text: I18n.dTr("control", "tr_hide_shared_content")
                width: parent.width

                onClicked: {
                    if (root.userMediaSelector)
                        root.userMediaSelector.deselectUser();
                    root.itemSelected();
                }
            }
        }

        Flickable {
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            contentHeight: list.height
            height: Math.min(contentHeight, panel.maximumContentHeight)
            interactive: contentHeight > height
            objectName: "WindowMenuPopupSelectSharedMedia list"
            width: parent ? parent.width : 0

            Column {
                id: list

                bottomPadding: DesignTokens.sizeSpacingXSmall
                topPadding: DesignTokens.sizeSpacingXSmall
                width: parent.width

                Repeater {
                    model: root.userMediaSelector ? root.userMediaSelector.model : null

                    ListItemMediaShare {
                        required property int index
                        required user

                        rowIndex: index
                        userMediaSelector: root.userMediaSelector
                        videoThumbRadiusOverlayColor: panel.background.color
                        width: list.width

                        onItemSelected: root.itemSelected()
                    }
                }
            }
        }
    }
}
