import QtQuick
import Zentra.Controls as ZentraControls
import Corvane.Assets.Icons
import Corvane.Style.Tokens

// A radio button with its label; its state is its owner's (remoteChecked,
// wantsToggle).
ZentraControls.RadioButton {
    colorIndicatorChecked: DesignTokens.colorBackgroundCheckboxCheckedInfo
    colorIndicatorDisabled: DesignTokens.colorBackgroundCheckboxDisabled
    colorText: DesignTokens.colorFontSecondary
    colorTextChecked: DesignTokens.colorFontPrimary
    colorTextDisabled: DesignTokens.colorFontHint
    colorUnchecked: DesignTokens.colorBackgroundCheckboxBase
    linkColor: DesignTokens.colorFeedbackInfoDark2
    sizeIcon: DesignTokens.sizeIconMedium
    sizeText: DesignTokens.sizeFontMedium
    sourceIndicatorChecked: Icons.iconRadioButtonCheckedVariant
    sourceIndicatorUnchecked: Icons.iconRadioButtonUnchecked
    spacing: DesignTokens.sizeSpacingXSmall
    weightFont: DesignTokens.weightFontNormal
}
