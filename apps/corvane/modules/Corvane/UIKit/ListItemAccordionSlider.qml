import QtQuick
import Corvane.UIKit

// A slider row nested in an accordion.
ListItemSlider {
    style: ComponentStyle.ListItem.Accordion
}
