import QtQuick
import Corvane.Style.Tokens

// A square gap of the spacing scale, between the items of a row or column.
Item {
    height: width
    width: DesignTokens.sizeSpacingXxSmall
}
