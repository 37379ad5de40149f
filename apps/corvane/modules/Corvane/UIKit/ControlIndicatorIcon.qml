import QtQuick
import Zentra as Zentra
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit

// The bare glyph of a check box or, with style RadioButton, of a radio button,
// for the leading slot of a row.
Zentra.ControlIndicatorIcon {
    property int style: ComponentStyle.Checkable.CheckBox

    colorChecked: DesignTokens.colorBackgroundCheckboxCheckedInfo
    colorDisabled: DesignTokens.colorBackgroundCheckboxDisabled
    colorUnchecked: DesignTokens.colorBackgroundCheckboxBase
    size: DesignTokens.sizeIconMedium
    sourceChecked: style === ComponentStyle.Checkable.RadioButton ? Icons.iconRadioButtonCheckedVariant : Icons.iconCheckBox
    sourcePartiallyChecked: style === ComponentStyle.Checkable.RadioButton ? "" : Icons.iconIndeterminateCheckBox
    sourceUnchecked: style === ComponentStyle.Checkable.RadioButton ? Icons.iconRadioButtonUnchecked
                                                                    : Icons.iconCheckBoxOutlineBlank
}
