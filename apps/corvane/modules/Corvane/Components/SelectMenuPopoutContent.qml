import QtQuick
import Zentra
import Zentra.Controls as ZentraControls
import Corvane.Assets.Icons
import Corvane.UIKit

// Stand-in: replaced by the real type later.
// A one-entry menu at its parent, or at a point of an item (openAtPoint):
// "Pop in" while checked, else "Pop out".
DialogLoader {
    id: root

    property bool checked: false
    // Where openAtPoint placed the menu: the item and the point as fractions
    // of its size; no item while the menu opens at its parent.
    property Item pointTarget: null
    property point pointOffset: Qt.point(0, 0)

    signal clicked(var mouse)

    // Opens the menu at point (in targetItem's coordinates) of targetItem.
    function openAtPoint(targetItem, point) {
        if (!targetItem) {
            open();
            return;
        }
        const w = Math.max(1, targetItem.width);
        const h = Math.max(1, targetItem.height);
        pointOffset = Qt.point(Math.min(Math.max(point.x / w, 0), 1), Math.min(Math.max(point.y / h, 0), 1));
        pointTarget = targetItem;
        open();
    }

    sourceComponent: SelectMenu {
        behavior.attached.pointMode: root.pointTarget !== null
        behavior.attached.target: root.pointTarget
        behavior.attached.targetOffset: root.pointOffset
        behavior.attached.verticalMargin: 0
        behavior.attached.verticalStrategy: ZentraControls.DialogStyleAttached.Strict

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

    onActiveChanged: {
        if (!active)
            pointTarget = null;
    }
}
