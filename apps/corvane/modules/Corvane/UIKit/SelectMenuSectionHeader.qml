import QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit as UIKit

// A small grey heading between the rows of a select menu.
Column {
    property alias text: label.text

    spacing: DesignTokens.sizeSpacingXxSmall
    width: parent ? parent.width : 0

    UIKit.SpacingXxSmall {}

    UIKit.Text {
        id: label

        color: DesignTokens.colorFontSecondary
        leftPadding: DesignTokens.sizeSpacingSmall
        size: DesignTokens.sizeFontSmall
        width: parent.width
    }

    UIKit.SpacingXxSmall {}
}
