import QtQuick
import Corvane.Components.Stage.MediaShare
import Corvane.Style.Tokens
import Corvane.UIKit

// What the self user can share, in a pop-up window, with the running share's
// stop button below while the menu is at its root page. A chosen source or
// the stop button closes it.
WindowMenuPopup {
    id: root

    readonly property alias stackView: stackViewItem

    name: I18n.dTr("window", "tr_name_media_share_options")
    objectName: "WindowMenuPopupSelectMediaShare"
    preferredHeight: Math.ceil(panel.implicitHeight)
    preferredWidth: Math.ceil(stackViewItem.preferredWidth)

    PanelWindowMenuPopup {
        id: panel

        maximumAutoHeight: root.maxHeight

        footer: FooterMediaShare {
            visible: !!app.video && app.video.mediaShareInputEnabled === true && stackViewItem.atRoot
            width: parent ? parent.width : 0

            onStopped: root.close()
        }

        StackViewMediaShare {
            id: stackViewItem

            maxHeight: panel.maximumContentHeight > 0 ? panel.maximumContentHeight : root.maxHeight
            width: parent ? parent.width : 0

            onItemSelected: root.close()
        }
    }
}
