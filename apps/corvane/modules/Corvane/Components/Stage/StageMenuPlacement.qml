import QtQuick
import Zentra
import Zentra.Controls as ZentraControls
import Corvane.Style.Tokens

// Where the device and reaction menus of the main menu's buttons open: below
// their button and centred on it, or on narrow windows across the window's
// content at the button's height.
QtObject {
    id: root

    required property Item button
    readonly property bool narrow: !!screenHelper && screenHelper.widthBelowXS === true
    readonly property var screenHelper: typeof app !== "undefined" && app ? app.screenBreakpointHelper : null
    readonly property Item target: {
        const window = button ? button.Window.window : null;
        return narrow && window && window.contentItem ? window.contentItem : button;
    }
    readonly property real verticalMargin: {
        if (!button)
            return 0;
        if (target !== button)
            return button.mapToItem(target, 0, 0).y + button.height + DesignTokens.sizeSpacingXSmall;
        return button.height + DesignTokens.sizeSpacingXSmall;
    }

    // Applies the placement to a menu.
    function place(menu) {
        menu.behavior.attached.horizontalPreference = ZentraControls.DialogStyleAttached.Center;
        menu.behavior.attached.target = Qt.binding(() => root.target);
        menu.behavior.attached.verticalMargin = Qt.binding(() => root.verticalMargin);
        menu.behavior.attached.verticalStrategy = ZentraControls.DialogStyleAttached.Push;
        menu.leftRightMargin = DesignTokens.sizeSpacingXSmall;
        menu.topBottomMargin = DesignTokens.sizeSpacingXSmall;
    }
}
