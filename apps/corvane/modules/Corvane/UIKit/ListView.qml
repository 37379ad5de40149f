import QtQuick
import QtQuick.Templates as T
import Zentra as Zentra
import Corvane.UIKit as UIKit

// A list of model rows with the design system's scroll bar.
Zentra.ListView {
    T.ScrollBar.vertical: UIKit.ScrollBarStyled {}
}
