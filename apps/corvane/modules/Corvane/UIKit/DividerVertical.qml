import QtQuick
import Corvane.Style.Tokens

// An upright line between the items of a row.
Rectangle {
    Accessible.ignored: true
    Accessible.role: Accessible.Separator
    color: DesignTokens.colorBackgroundDividerBase
    implicitHeight: DesignTokens.sizeHeightListItemXxxSmall
    implicitWidth: 1
}
