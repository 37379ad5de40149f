import QtQuick
import QtQuick.Templates as T
import Zentra as Zentra
import Corvane.Style.Tokens
import Corvane.UIKit as UIKit

// The column that holds rows, one pixel apart, with the design system's
// scroll bar (exposed as scrollbar); a focused row scrolled into view keeps
// sizeSpacingMedium of space around it.
Zentra.ListItemColumn {
    id: root

    readonly property UIKit.ScrollBarStyled scrollbar: UIKit.ScrollBarStyled {
        parent: root
    }

    T.ScrollBar.vertical: scrollbar
    scrollToItemPadding: DesignTokens.sizeSpacingMedium
    spacing: 1
}
