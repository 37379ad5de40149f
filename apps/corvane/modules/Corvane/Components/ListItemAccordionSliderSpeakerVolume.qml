import QtQuick
import Corvane.UIKit

// The speaker volume as a row nested in an accordion.
ListItemSliderSpeakerVolume {
    style: ComponentStyle.ListItem.Accordion
}
