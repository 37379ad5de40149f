import QtQuick
import Corvane.UIKit

// A button in the accent colours, with a bold label while enabled.
Button {
    type: ComponentStyle.ButtonType.Accent
}
