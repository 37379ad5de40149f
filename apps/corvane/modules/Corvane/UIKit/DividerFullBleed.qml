import QtQuick
import Zentra as Zentra
import Corvane.Style.Tokens

// A line across the whole width of its parent.
Zentra.Divider {
    Accessible.ignored: true
    Accessible.role: Accessible.Separator
    color: DesignTokens.colorBackgroundDividerBase
}
