import QtQuick
import Zentra
import Zentra.Controls as ZentraControls
import Corvane.Style.Tokens
import Corvane.UIKit

// A right-click menu that lives as long as the area: its rows, then a divider
// and a column of additional options (hidden until a caller shows it). The
// menu is centred under the area; in very narrow windows it is attached to the
// window's content item instead.
ZentraControls.RightClickArea {
    id: root

    default property alias additionalOptions: additionalColumn.data
    readonly property alias behavior: menu.behavior
    property alias delegate: menu.delegate
    property alias header: menu.header
    readonly property alias isOpen: menu.isOpen
    readonly property alias items: menu.menuData
    readonly property alias menu: menu
    property alias model: menu.model
    readonly property bool modelNotEmpty: !!model && model.size > 0
    readonly property bool showAdditionalOptions: additionalColumn.visible

    function close() {
        menu.close();
    }
    function toggle() {
        if (visible && enabled)
            menu.toggle();
    }

    onClicked: toggle()
    onEnabledChanged: {
        if (!enabled)
            close();
    }
    onVisibleChanged: {
        if (!visible)
            close();
    }

    ScreenBreakpointHelper {
        id: breakpointHelper
    }
    SelectMenu {
        id: menu

        readonly property Item windowContent: root.Window.window ? root.Window.window.contentItem : null
        readonly property bool attachToWindow: breakpointHelper.widthBelowXS && !!windowContent

        behavior.attached.horizontalPreference: ZentraControls.DialogStyleAttached.Center
        behavior.attached.horizontalStrategy: ZentraControls.DialogStyleAttached.Push
        behavior.attached.target: attachToWindow ? windowContent : root
        behavior.attached.verticalMargin: root.height + DesignTokens.sizeSpacingXSmall
                                          + (attachToWindow ? root.mapToItem(windowContent, 0, 0).y : 0)
        behavior.attached.verticalPreference: ZentraControls.DialogStyleAttached.RightOrBottom
        behavior.attached.verticalStrategy: ZentraControls.DialogStyleAttached.Push
        closeOnSelect: false
        leftRightMargin: DesignTokens.sizeSpacingXSmall
        parent: root
        topBottomMargin: DesignTokens.sizeSpacingXSmall

        extraItemsBottom: [
            ListDivider {
                visible: additionalColumn.visible && additionalColumn.height > 0 && !!menu.model && menu.model.length > 0
            },
            Column {
                id: additionalColumn

                visible: false
                width: parent ? parent.width : 0
            }
        ]
    }
}
