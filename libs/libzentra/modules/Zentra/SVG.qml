import QtQuick
import QtQuick.Window
import Zentra

// One picture, normally an SVG file, decoded at the item's size in device
// pixels; in its own colours, or tinted in color (with color's alpha as the
// tint's opacity, so the picture keeps its own alpha). The image item exists
// only while a source is set and the SVG is visible. Callers give it its size:
// one given none stays 0 × 0 and decodes nothing. (A picture's declared size
// may be anything, and an item sized by its decoded picture would grow with
// every decode at a ratio above 1.)
Loader {
    id: root

    property color color
    property bool colorize: false
    property url source
    readonly property bool sourceIsSet: String(source) !== ""

    active: sourceIsSet && visible
    sourceComponent: colorize ? colorOverlayComponent : plainImageComponent

    Component {
        id: plainImageComponent

        Image {
            height: 0
            source: width > 0 && height > 0 ? root.source : ""
            sourceSize.height: Math.trunc(height * Screen.devicePixelRatio)
            sourceSize.width: Math.trunc(width * Screen.devicePixelRatio)
            width: 0
        }
    }

    Component {
        id: colorOverlayComponent

        ColorOverlay {
            id: overlay

            color: Qt.rgba(root.color.r, root.color.g, root.color.b, 1)
            height: 0
            opacity: root.color.a
            source: tintedImage
            width: 0

            Image {
                id: tintedImage

                height: overlay.height
                source: width > 0 && height > 0 ? root.source : ""
                sourceSize.height: Math.trunc(height * Screen.devicePixelRatio)
                sourceSize.width: Math.trunc(width * Screen.devicePixelRatio)
                visible: false
                width: overlay.width
            }
        }
    }
}
