import QtQuick
import Corvane.UIKit

// A single-line row nested in an accordion.
ListItemSingleLine {
    style: ComponentStyle.ListItem.Accordion
}
