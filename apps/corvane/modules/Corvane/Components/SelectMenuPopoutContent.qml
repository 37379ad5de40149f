import QtQuick
import Zentra
import Corvane.Assets.Icons
import Corvane.UIKit

// Stand-in: replaced by the real type later.
// A one-entry menu at its parent: "Pop in" while checked, else "Pop out".
DialogLoader {
    id: root

    property bool checked: false

    signal clicked(var mouse)

    sourceComponent: SelectMenu {
        ListItemSelectMenuSingleLine {
            interactive: true
            objectName: "SelectMenuPopoutContent entry"
            text: root.checked ? I18n.dTr("dialog", "tr_pop_in") : I18n.dTr("dialog", "tr_pop_out")

            onClicked: mouse => {
                root.clicked(mouse);
                root.close();
            }

            primary.children: IconListItem {
                anchors.centerIn: parent
                name: Icons.iconPopout
            }
        }
    }
}
