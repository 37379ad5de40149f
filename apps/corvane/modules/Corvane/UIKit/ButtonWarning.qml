import QtQuick
import Corvane.UIKit

// A button in the warning colours, with a bold label while enabled.
Button {
    type: ComponentStyle.ButtonType.Warning
}
