import QtQuick
import Zentra as Zentra
import Corvane.Style.Tokens

// A glyph of the icon font (a name of Icons) in the primary icon colour;
// hidden, and so taking no room in rows and columns, while it has none.
Zentra.Icon {
    color: DesignTokens.colorIconPrimary
    size: DesignTokens.sizeIconMedium
}
