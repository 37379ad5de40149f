import QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit

// A two-line row nested in an accordion.
ListItemTwoLine {
    contentLeftMargin: 0
    preferredHeight: DesignTokens.sizeHeightListItemXSmall
    style: ComponentStyle.ListItem.Accordion
}
