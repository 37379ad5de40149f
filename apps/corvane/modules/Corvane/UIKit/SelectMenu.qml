import QtQuick
import Zentra.Controls as ZentraControls
import Corvane.Style.Tokens
import Corvane.UIKit as UIKit

// The menu of select fields and menu buttons: a panel of rows beside its
// target on desktops, a bottom sheet on phones. Fade-outs at the top and the
// bottom hint at rows scrolled out of view.
ZentraControls.SelectMenu {
    id: root

    property bool enableBottomFadeout: true
    property bool enableTopFadeout: true
    property bool enableTopPadding: true
    readonly property UIKit.PanelFadeout bottomFadeout: UIKit.PanelFadeout {
        anchors.bottom: parent.bottom
        fadeoutColor: DesignTokens.colorBackgroundPanelSelectMenu
        invert: true
        parent: root.panel.foregroundLayerItem
        show: root.enableBottomFadeout && !root.menuFlickable.atYEnd
    }
    readonly property UIKit.PanelFadeout topFadeout: UIKit.PanelFadeout {
        anchors.top: parent.top
        fadeoutColor: DesignTokens.colorBackgroundPanelSelectMenu
        parent: root.panel.foregroundLayerItem
        show: root.enableTopFadeout && !root.menuFlickable.atYBeginning
    }

    animatorOverlayOpacity: UIKit.NumberAnimation {}
    behavior.preferredStyleDesktop: ZentraControls.DialogBehavior.Attached
    behavior.preferredStylePhone: ZentraControls.DialogBehavior.BottomSheet
    // (The attach target is the menu itself unless an owner set one.)
    behavior.preferredStyleTablet: behavior.attached.target && behavior.attached.target !== root
                                   ? ZentraControls.DialogBehavior.Attached : ZentraControls.DialogBehavior.PopupCentered
    bottomSheetPadding: DesignTokens.sizeSpacingXSmall
    colorOverlay: behavior.currentStyle === ZentraControls.DialogBehavior.Attached
                  ? DesignTokens.colorBaseTransparent : DesignTokens.colorBackgroundModalOverlayBase
    leftRightMargin: DesignTokens.sizeSpacingSmall
    menuFlickable.bottomPadding: DesignTokens.sizeSpacingXSmall
    menuFlickable.topPadding: enableTopPadding ? DesignTokens.sizeSpacingXSmall : 0
    panel.background.color: DesignTokens.colorBackgroundPanelSelectMenu
    panel.borderColor: DesignTokens.colorBorderPanelMenu
    panel.borderWidth: DesignTokens.sizeBorderPanelMenu
    panel.dropShadowBlur: DesignTokens.sizeShadowLargeBlur
    panel.dropShadowColor: DesignTokens.colorShadowLarge
    panel.dropShadowHorizontalOffset: DesignTokens.sizeShadowLargeHOffset
    panel.dropShadowVerticalOffset: DesignTokens.sizeShadowLargeVOffset
    panel.enableDropShadow: DesignTokens.sizeShadowLargeBlur > 0
    panel.radius: DesignTokens.sizeRadiusLarge
    // Always in its pressed colour and at its full width.
    scrollBar: UIKit.ScrollBarStyled {
        colorUp: DesignTokens.colorBackgroundScrollbarPressed
        disableSlimMode: true
    }
    topBottomMargin: DesignTokens.sizeSpacingSmall
}
