import QtQuick
import Corvane.UIKit

// A button in the danger colours, with a bold label while enabled.
Button {
    type: ComponentStyle.ButtonType.Danger
}
