import QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit

// The loader of a context menu that exists at most once in the application.
// Every opening drops the menu shown before and builds a new one at its own
// place; the loader moves to the target item while open, so the menu goes
// with the row that opened it. It closes when allowedToStayOpen turns false
// or its target goes.
Loader {
    id: root

    property bool allowedToStayOpen: true
    readonly property string category: internal.category
    readonly property SelectMenu dialog: item instanceof SelectMenu ? item : null
    readonly property point dialogMargins: internal.dialogMargins
    readonly property bool isOpen: !!dialog && dialog.isOpen
    readonly property point offset: internal.offset
    readonly property bool pointMode: internal.pointMode
    readonly property bool preferLeftPlacement: internal.preferLeftPlacement
    readonly property Item targetItem: internal.targetItem

    signal closed
    signal opened

    // Opens just below the target's lower right corner, hanging to the left.
    function baseOpenAtItem(targetItem, category = "default") {
        if (!targetItem)
            return false;
        return baseOpenInstanceAtPoint(targetItem, Qt.point(targetItem.width, targetItem.height + DesignTokens.sizeSpacingXSmall),
                                       category, true, Qt.point(0, 0));
    }

    function baseOpenInstanceAtPoint(targetItem, point = null, category = "default", preferLeftPlacement = false,
                                     dialogMargins = null) {
        if (!targetItem)
            return false;
        const at = point ? point : Qt.point(0, 0);
        const margins = dialogMargins ? dialogMargins : Qt.point(0, 0);
        active = false;
        internal.offset = Qt.point(targetItem.width > 0 ? at.x / targetItem.width : 0,
                                   targetItem.height > 0 ? at.y / targetItem.height : 0);
        internal.targetItem = targetItem;
        internal.preferLeftPlacement = preferLeftPlacement;
        internal.dialogMargins = Qt.point(margins.x, margins.y);
        internal.pointMode = true;
        internal.category = category !== undefined && category !== null ? category : "default";
        parent = targetItem;
        active = true;
        if (dialog)
            dialog.open();
        return true;
    }

    function close() {
        if (dialog)
            dialog.close();
    }

    // A recycled row that now shows the menu's subject passes itself; no
    // target closes the menu.
    function updateTargetItem(targetItem) {
        if (!targetItem) {
            close();
            return;
        }
        internal.targetItem = targetItem;
        if (active)
            parent = targetItem;
    }

    active: false

    onAllowedToStayOpenChanged: {
        if (!allowedToStayOpen)
            close();
    }
    onLoaded: opened()

    QtObject {
        id: internal

        property string category: ""
        property point dialogMargins: Qt.point(0, 0)
        property point offset: Qt.point(0, 0)
        property bool pointMode: false
        property bool preferLeftPlacement: false
        property Item targetItem: null

        function reset() {
            root.active = false;
            targetItem = null;
            category = "";
            root.closed();
        }
    }

    // The target's row went away: the menu goes with it.
    Connections {
        function onTargetItemChanged() {
            if (!internal.targetItem && root.active)
                internal.reset();
        }

        target: internal
    }
    Connections {
        function onClosed() {
            internal.reset();
        }

        target: root.dialog ? root.dialog.popup : null
    }
}
