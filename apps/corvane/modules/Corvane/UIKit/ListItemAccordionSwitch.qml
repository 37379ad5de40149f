import QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit

// A switch row nested in an accordion.
ListItemSwitch {
    preferredHeight: DesignTokens.sizeHeightListItemXSmall
    style: ComponentStyle.ListItem.Accordion
}
