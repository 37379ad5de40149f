import QtQuick
import Zentra.Controls as ZentraControls
import Corvane.Style.Tokens
import Corvane.UIKit

// An alert: icon, title and description over the action rows. In a window too
// narrow for its width it keeps smaller margins and centres its primary actions.
ZentraControls.DialogAlert {
    id: root

    readonly property real contentMargin: squeezedHorizontally ? DesignTokens.sizeSpacingSmall : DesignTokens.sizeSpacingMedium

    animatorOverlayOpacity: NumberAnimation {
        duration: DesignTokens.timeDurationXFast
    }
    colorOverlay: DesignTokens.colorBackgroundModalOverlayBase
    description.color: DesignTokens.colorFontSecondary
    description.leftPadding: contentMargin
    description.rightPadding: contentMargin
    description.size: DesignTokens.sizeFontMedium
    description.topPadding: DesignTokens.sizeSpacingSmall
    description.weight: DesignTokens.weightFontNormal
    dialogActions.anchors.left: dialogActions.parent ? dialogActions.parent.left : undefined
    dialogActions.anchors.leftMargin: contentMargin
    dialogActions.anchors.right: dialogActions.parent ? dialogActions.parent.right : undefined
    dialogActions.anchors.rightMargin: contentMargin
    dialogActions.bottomPadding: contentMargin
    dialogActions.primaryRow.spacing: DesignTokens.sizeSpacingXSmall
    dialogActions.secondaryRow.spacing: DesignTokens.sizeSpacingXSmall
    dialogActions.topPadding: contentMargin
    headerColumn.topPadding: contentMargin
    icon.color: DesignTokens.colorIconPrimary
    icon.size: DesignTokens.sizeIconXxLarge
    leftRightMargin: DesignTokens.sizeSpacingXSmall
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
    preferredWidth: DesignTokens.sizeWidthDialogSmall
    title.color: DesignTokens.colorFontPrimary
    title.leftPadding: contentMargin
    title.rightPadding: contentMargin
    title.size: DesignTokens.sizeFontXLarge
    title.topPadding: icon.sourceIsSet ? DesignTokens.sizeSpacingSmall : 0
    title.weight: DesignTokens.weightFontBold
    topBottomMargin: DesignTokens.sizeSpacingXSmall
}
