import QtQuick
import Zentra as Zentra

// Test double of the design kit's text: the library's Text in the kit's primary
// font colour, medium size and normal weight; users override each.
Zentra.Text {
    color: "#111827"
    size: 16
    weight: 400
}
