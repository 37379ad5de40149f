import QtQuick
import Zentra.Controls as ZentraControls
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit as UIKit

// The one-line form field of the design system. A help or error text below it
// grows it, animated; Escape takes the focus away.
ZentraControls.TextField {
    animationBorderColor: UIKit.ColorAnimation {
        duration: DesignTokens.timeDurationXxFast
    }
    animationHeight: UIKit.NumberAnimation {
        duration: DesignTokens.timeDurationXFast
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
    help.leftPadding: DesignTokens.sizeSpacingSmall
    help.size: DesignTokens.sizeFontSmall
    help.weight: DesignTokens.weightFontNormal
    // (Qt's limit of 32767 would cut a long paste short.)
    input.maximumLength: 1 << 20
    input.size: DesignTokens.sizeFontMedium
    input.textSelectionColor: DesignTokens.colorFeedbackInfoDark2
    input.weight: DesignTokens.weightFontNormal
    placeholder.size: DesignTokens.sizeFontMedium
    placeholder.weight: DesignTokens.weightFontNormal
    removeControlCharacters: true
    spacing: DesignTokens.sizeSpacingSmall
    supplementaryTextMargin: DesignTokens.sizeSpacingXSmall
    targetHeight: DesignTokens.sizeHeightInputLarge
    widthBorderError: DesignTokens.sizeBorderInputError
    widthBorderFocused: DesignTokens.sizeBorderInputFocused
    widthBorderUp: DesignTokens.sizeBorderInputBase
}
