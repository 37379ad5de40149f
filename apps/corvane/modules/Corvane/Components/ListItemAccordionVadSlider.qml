import QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit

// The voice activation level as a row nested in an accordion.
ListItemVadSlider {
    slider.colorHandleBorder: DesignTokens.colorBackgroundPanelAccordionListItemExpanded
    style: ComponentStyle.ListItem.Accordion
}
