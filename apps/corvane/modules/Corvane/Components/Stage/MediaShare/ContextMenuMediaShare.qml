import QtQuick
import Zentra.Controls as ZentraControls
import Corvane.Style.Tokens
import Corvane.UIKit

// The media share menu: what the self user can share into the room, hung
// below the content-sharing button. It closes once a source is chosen and
// when its window loses the focus, and opens again at its root page.
ZentraControls.Dialog {
    id: root

    readonly property real maxHeight: Math.max(0, popupMaxHeight - (primaryAttachedTarget ? primaryAttachedTarget.height : 0)
                                                   - behavior.attached.verticalMargin)
    property Item primaryAttachedTarget: null
    readonly property alias footerView: footerViewItem
    readonly property alias screenIndexInfo: screenIndexInfoLoader
    readonly property alias stackView: stackViewItem
    readonly property var window: primaryAttachedTarget ? primaryAttachedTarget.Window.window : null
    readonly property bool windowActive: !!window && window.active
    property bool windowCloseOnFocusLost: true

    function close() {
        popup.close();
    }

    function open() {
        popup.open();
    }

    function toggle() {
        if (popup.opened)
            close();
        else
            open();
    }

    animatorOverlayOpacity: NumberAnimation {}
    behavior.attached.horizontalPreference: ZentraControls.DialogStyleAttached.Center
    behavior.attached.target: primaryAttachedTarget
    behavior.attached.verticalMargin: (primaryAttachedTarget ? primaryAttachedTarget.height : 0)
                                      + DesignTokens.sizeSpacingXSmall
    behavior.attached.verticalStrategy: ZentraControls.DialogStyleAttached.Push
    behavior.preferredStyleDesktop: ZentraControls.DialogBehavior.Attached
    behavior.preferredStyleTablet: ZentraControls.DialogBehavior.Attached
    colorOverlay: DesignTokens.colorBaseTransparent
    extraVerticalOffset: (primaryAttachedTarget && window && window.contentItem
                          ? primaryAttachedTarget.mapToItem(window.contentItem, 0, 0).y : 0)
                         + behavior.attached.verticalMargin
    leftRightMargin: DesignTokens.sizeSpacingSmall
    objectName: "ContextMenuMediaShare"
    panel.autoSizeHeight: true
    panel.background.color: DesignTokens.colorBackgroundPanelSelectMenu
    panel.borderColor: DesignTokens.colorBorderPanelMenu
    panel.borderWidth: DesignTokens.sizeBorderPanelMenu
    panel.dropShadowBlur: DesignTokens.sizeShadowLargeBlur
    panel.dropShadowColor: DesignTokens.colorShadowLarge
    panel.dropShadowHorizontalOffset: DesignTokens.sizeShadowLargeHOffset
    panel.dropShadowVerticalOffset: DesignTokens.sizeShadowLargeVOffset
    panel.enableDropShadow: DesignTokens.sizeShadowLargeBlur > 0
    panel.maximumAutoHeight: maxHeight
    panel.radius: DesignTokens.sizeRadiusLarge
    preferredWidth: stackViewItem.preferredWidth
    topBottomMargin: DesignTokens.sizeSpacingSmall

    footer: FooterMediaShare {
        id: footerViewItem

        visible: !!app.video && app.video.mediaShareInputEnabled && stackViewItem.atRoot
        width: parent ? parent.width : 0

        onStopped: root.close()
    }

    onIsOpenChanged: {
        if (!isOpen)
            stackViewItem.popToRoot(false);
    }
    onWindowActiveChanged: {
        if (!windowActive && windowCloseOnFocusLost && isOpen)
            root.close();
    }

    StackViewMediaShare {
        id: stackViewItem

        maxHeight: root.panel.maximumContentHeight > 0 ? root.panel.maximumContentHeight : root.maxHeight
        width: parent ? parent.width : 0

        onItemSelected: root.close()
    }
    ScreenIndexInfoLoader {
        id: screenIndexInfoLoader

        highlightIndex: stackViewItem.highlightScreenIndex
        load: root.isOpen && !root.isAboutToHide
        show: stackViewItem.showScreenIndexInfo
    }
}
