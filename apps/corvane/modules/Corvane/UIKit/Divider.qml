import QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit

// A line across its parent, inset by its paddings.
DividerFullBleed {
    property int leftPadding: padding
    property int padding: DesignTokens.sizeSpacingSmall
    property int rightPadding: padding

    anchors.leftMargin: leftPadding
    anchors.rightMargin: rightPadding
    height: DesignTokens.sizeHeightDividerBase
}
