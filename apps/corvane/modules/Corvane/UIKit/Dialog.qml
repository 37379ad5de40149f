import QtQuick
import Zentra.Controls as ZentraControls
import Corvane.Style.Tokens
import Corvane.UIKit

// The general dialog: a bordered panel with the large shadow over the dimmed
// window, growing in and fading out with the pop-up transitions.
ZentraControls.Dialog {
    animatorOverlayOpacity: NumberAnimation {}
    bottomSheetPadding: DesignTokens.sizeSpacingXSmall
    colorOverlay: DesignTokens.colorBackgroundModalOverlayBase
    leftRightMargin: DesignTokens.sizeSpacingSmall
    panel.background.border.color: DesignTokens.colorBorderPanelBase
    panel.background.border.width: DesignTokens.sizeBorderPanelBase
    panel.background.color: DesignTokens.colorBackgroundPanelBase
    panel.borderColor: DesignTokens.colorBorderPanelPopup
    panel.borderWidth: DesignTokens.sizeBorderPanelPopup
    panel.dropShadowBlur: DesignTokens.sizeShadowLargeBlur
    panel.dropShadowColor: DesignTokens.colorShadowLarge
    panel.dropShadowHorizontalOffset: DesignTokens.sizeShadowLargeHOffset
    panel.dropShadowVerticalOffset: DesignTokens.sizeShadowLargeVOffset
    panel.enableDropShadow: DesignTokens.sizeShadowLargeBlur > 0
    panel.radius: DesignTokens.sizeRadiusLarge
    popup.enter: TransitionPopupEnter {}
    popup.exit: TransitionPopupExit {}
    preferredWidth: DesignTokens.sizeWidthDialogMedium
    topBottomMargin: DesignTokens.sizeSpacingSmall
}
