import QtQuick
import Zentra.Controls as ZentraControls
import Corvane.Assets.Icons
import Corvane.Style.Tokens

// A check box with its label; its state is its owner's (remoteChecked,
// wantsToggle).
ZentraControls.CheckBox {
    colorIndicatorChecked: DesignTokens.colorBackgroundCheckboxCheckedInfo
    colorIndicatorDisabled: DesignTokens.colorBackgroundCheckboxDisabled
    colorText: DesignTokens.colorFontSecondary
    colorTextChecked: DesignTokens.colorFontPrimary
    colorTextDisabled: DesignTokens.colorFontHint
    colorUnchecked: DesignTokens.colorBackgroundCheckboxBase
    linkColor: DesignTokens.colorFeedbackInfoDark2
    sizeIcon: DesignTokens.sizeIconMedium
    sizeText: DesignTokens.sizeFontMedium
    sourceIndicatorChecked: Icons.iconCheckBox
    sourceIndicatorPartiallyChecked: Icons.iconIndeterminateCheckBox
    sourceIndicatorUnchecked: Icons.iconCheckBoxOutlineBlank
    spacing: DesignTokens.sizeSpacingXSmall
    weightFont: DesignTokens.weightFontNormal
}
