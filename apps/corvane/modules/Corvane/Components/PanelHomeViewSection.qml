import QtQuick
import Corvane.UIKit

// The panel under each title of the home view: as high as its content, its
// controls kept out of the Tab chain unless full tab navigation is on, and
// the arrow keys move the focus between them.
Panel {
    allowTabShielding: true
    autoSizeHeight: true
    keyboardInteractionEnabled: true
}
