import QtQuick
import Zentra.Controls as ZentraControls
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit as UIKit

// The multi-line field of the design system (chat and message composition):
// one input line high at least, growing with its text; buttons go into the
// footer bar below a divider.
ZentraControls.TextFieldMultiline {
    id: root

    animationBorderColor: UIKit.ColorAnimation {
        duration: DesignTokens.timeDurationXxFast
    }
    animatorErrorTextOpacity: UIKit.OpacityAnimator {
        duration: DesignTokens.timeDurationXxFast
    }
    animatorHelpTextOpacity: UIKit.OpacityAnimator {
        duration: DesignTokens.timeDurationXxFast
    }
    background.radius: DesignTokens.sizeRadiusInputMedium
    colorBorder.focused: DesignTokens.colorBorderInputFocused
    colorBorder.hover: DesignTokens.colorBorderInputHover
    colorBorder.up: DesignTokens.colorBorderInputBase
    colorBorderDisabled: DesignTokens.colorBorderInputDisabled
    colorError: DesignTokens.colorFeedbackDangerBase
    colorIcon: DesignTokens.colorIconSecondary
    colorIconDisabled: DesignTokens.colorIconHint
    colorIconFocused: DesignTokens.colorIconPrimary
    colorInputText: DesignTokens.colorFontPrimary
    colorInputTextDisabled: DesignTokens.colorFontHint
    colorPlaceholder: DesignTokens.colorFontSecondary
    colorPlaceholderDisabled: DesignTokens.colorFontHint
    colorSupplementaryText: DesignTokens.colorFontSecondary
    colorSupplementaryTextDisabled: DesignTokens.colorFontHint
    error.leftPadding: DesignTokens.sizeSpacingSmall
    error.size: DesignTokens.sizeFontSmall
    error.weight: DesignTokens.weightFontNormal
    errorIcon.source: Icons.iconError
    footerBar.height: DesignTokens.sizeHeightListItemXxSmall
    footerBarDivider.color: DesignTokens.colorBorderPanelBase
    help.leftPadding: DesignTokens.sizeSpacingSmall
    help.size: DesignTokens.sizeFontSmall
    help.weight: DesignTokens.weightFontNormal
    input.bottomPadding: DesignTokens.sizeSpacingXSmall
    input.size: DesignTokens.sizeFontMedium
    input.textSelectionColor: DesignTokens.colorFeedbackInfoDark2
    input.topPadding: DesignTokens.sizeSpacingXSmall
    input.weight: DesignTokens.weightFontNormal
    placeholder.size: DesignTokens.sizeFontMedium
    placeholder.weight: DesignTokens.weightFontNormal
    removeControlCharacters: true
    scrollBar: UIKit.ScrollBarStyled {}
    spacing: DesignTokens.sizeSpacingSmall
    supplementaryTextMargin: DesignTokens.sizeSpacingXSmall
    // The text's height with sizeSpacingSmall of empty space (the input's
    // paddings), the footer bar while it shows (held above the bottom border
    // by the border's width). (The input's own height,
    // which is that sum once laid out, follows its content height: it
    // counts too, so that the text never outgrows the field in between and
    // makes it scroll for a moment.)
    targetHeight: Math.max(DesignTokens.sizeHeightInputLarge,
                           Math.max(input.contentHeight + DesignTokens.sizeSpacingSmall, input.height)
                           + (footerBar.visible ? footerBar.height + background.border.width : 0))
    widthBorderError: DesignTokens.sizeBorderInputError
    widthBorderFocused: DesignTokens.sizeBorderInputFocused
    widthBorderUp: DesignTokens.sizeBorderInputBase
}
