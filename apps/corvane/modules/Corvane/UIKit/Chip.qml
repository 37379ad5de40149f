import QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit

// A small rounded button for filters and toggles; of a colour type it shows the
// type's colours only while checked.
Button {
    implicitHeight: DesignTokens.sizeHeightChipMedium
    leftPadding: DesignTokens.sizeSpacingXSmall
    preferredWidth: 0
    rightPadding: DesignTokens.sizeSpacingXSmall
    shape: ComponentStyle.ButtonShape.Chip
    sizeFont: DesignTokens.sizeFontSmall
    spacing: 0
    text: ""
}
