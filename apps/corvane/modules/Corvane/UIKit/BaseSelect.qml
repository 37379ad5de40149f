import QtQuick
import Zentra.Controls as ZentraControls
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit as UIKit

// The select field of the design system: shows the current choice and opens
// its selectMenu. A mouse click and the interaction keys toggle the menu (a
// click that the keyboard produces does not, so that a key toggles it once),
// Right opens it, Left closes it, and disabling the field closes it.
ZentraControls.Select {
    id: root

    property UIKit.SelectMenu selectMenu: null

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
    colorDropDownIcon: DesignTokens.colorIconSecondary
    colorDropDownIconDisabled: DesignTokens.colorIconHint
    colorDropDownIconFocused: DesignTokens.colorIconPrimary
    colorError: DesignTokens.colorFeedbackDangerBase
    colorIcon: DesignTokens.colorIconSecondary
    colorIconDisabled: DesignTokens.colorIconHint
    colorIconFocused: DesignTokens.colorIconPrimary
    colorSecondaryText: DesignTokens.colorFontSecondary
    colorSecondaryTextDisabled: DesignTokens.colorFontHint
    colorSecondaryTextFocused: DesignTokens.colorFontSecondary
    colorSupplementaryText: DesignTokens.colorFontSecondary
    colorSupplementaryTextDisabled: DesignTokens.colorFontHint
    colorText: DesignTokens.colorFontPrimary
    colorTextDisabled: DesignTokens.colorFontHint
    colorTextFocused: DesignTokens.colorFontPrimary
    dropDownIcon.source: Icons.iconArrowDropDown
    error.leftPadding: DesignTokens.sizeSpacingSmall
    error.size: DesignTokens.sizeFontSmall
    error.weight: DesignTokens.weightFontNormal
    help.leftPadding: DesignTokens.sizeSpacingSmall
    help.size: DesignTokens.sizeFontSmall
    help.weight: DesignTokens.weightFontNormal
    isOpen: !!selectMenu && (selectMenu.isAboutToShow || selectMenu.isOpen)
    primaryText.size: DesignTokens.sizeFontMedium
    primaryText.weight: DesignTokens.weightFontNormal
    secondaryText.size: DesignTokens.sizeFontSmall
    secondaryText.weight: DesignTokens.weightFontNormal
    spacing: DesignTokens.sizeSpacingSmall
    supplementaryTextMargin: DesignTokens.sizeSpacingXSmall
    targetHeight: DesignTokens.sizeHeightInputLarge
    widthBorderError: DesignTokens.sizeBorderInputError
    widthBorderFocused: DesignTokens.sizeBorderInputFocused
    widthBorderUp: DesignTokens.sizeBorderInputBase

    onClicked: mouse => {
        if (mouse && selectMenu)
            selectMenu.toggle();
    }
    onEnabledChanged: {
        if (!enabled && selectMenu)
            selectMenu.close();
    }
    onKeyInteractPressed: {
        if (selectMenu)
            selectMenu.toggle();
    }
    onKeyLeftPressed: event => {
        event.accepted = true;
        if (selectMenu)
            selectMenu.close();
    }
    onKeyRightPressed: event => {
        event.accepted = true;
        if (selectMenu)
            selectMenu.open();
    }
}
