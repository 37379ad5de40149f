import QtQuick
import Zentra
import Zentra.Controls as ZentraControls
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit

// The one-row menu "Pop out", or "Pop in" while the content is popped out,
// beside its target or, through openAtPoint, at a clicked point of an item.
// It is built when opened, dropped when closed, and closes when its target is
// hidden.
DialogLoader {
    id: root

    property bool checked: false
    // Where openAtPoint placed the menu: the point as fractions of the target's size.
    readonly property point pointOffset: internal.offset
    property Item target: parent

    signal clicked(var mouse)

    // Opens the menu at point (in targetItem's coordinates) of targetItem.
    function openAtPoint(targetItem, point) {
        if (!targetItem)
            return;
        active = false;
        target = targetItem;
        const w = Math.max(1, targetItem.width);
        const h = Math.max(1, targetItem.height);
        internal.offset = Qt.point(Math.min(Math.max(point.x / w, 0), 1), Math.min(Math.max(point.y / h, 0), 1));
        internal.preferLeftPlacement = false;
        internal.marginsOverride = 0;
        internal.pointMode = true;
        open();
    }

    onActiveChanged: {
        if (active)
            return;
        // Point mode lasts one opening.
        internal.pointMode = false;
        internal.offset = Qt.point(0, 0);
        internal.preferLeftPlacement = true;
        internal.marginsOverride = -1;
    }

    QtObject {
        id: internal

        readonly property real dialogMargins: marginsOverride >= 0 ? marginsOverride
                                              : root.active && root.target ? root.target.height + DesignTokens.sizeSpacingXSmall : 0
        property real marginsOverride: -1
        property point offset: Qt.point(0, 0)
        property bool pointMode: false
        property bool preferLeftPlacement: true
    }

    sourceComponent: SelectMenu {
        id: menu

        // The menu closes when its target is hidden.
        readonly property bool targetVisible: !!root.target && root.target.visible

        behavior.attached.horizontalPreference: internal.preferLeftPlacement ? ZentraControls.DialogStyleAttached.LeftOrTop
                                                                             : ZentraControls.DialogStyleAttached.RightOrBottom
        behavior.attached.pointMode: internal.pointMode
        behavior.attached.target: root.target
        behavior.attached.targetOffset: internal.offset
        behavior.attached.verticalMargin: internal.dialogMargins
        objectName: "SelectMenuPopoutContent menu"
        preferredWidth: DesignTokens.sizeWidthContextMenuXxSmall

        onTargetVisibleChanged: {
            if (!targetVisible)
                menu.close();
        }

        ListItemSelectMenuSingleLine {
            id: entry

            interactive: true
            objectName: "SelectMenuPopoutContent entry"
            text: root.checked ? I18n.dTr("dialog", "tr_pop_in") : I18n.dTr("dialog", "tr_pop_out")

            onClicked: mouse => {
                root.clicked(mouse);
                root.close();
            }

            primary.children: IconListItem {
                anchors.centerIn: parent
                color: entry.enabled ? DesignTokens.colorIconSecondary : DesignTokens.colorIconHint
                name: Icons.iconPopout
            }
        }
    }
}
