import QtQuick
import QtQuick.Window
import Zentra
import "picture_failures.js" as PictureFailures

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

    // The image takes the SVG's size as it is created, so it loads once, at the
    // decode size, and not again for every step of a settling size. A picture
    // that failed to load anywhere is not tried again, and while this one has
    // failed its decode size stays (a new size would load the file again).
    component Picture: Image {
        property bool failed: false
        property size failedSize

        source: width > 0 && height > 0 && PictureFailures.mayLoad(root.source) ? root.source : ""
        sourceSize.height: failed ? failedSize.height : Math.trunc(height * Screen.devicePixelRatio)
        sourceSize.width: failed ? failedSize.width : Math.trunc(width * Screen.devicePixelRatio)

        onSourceChanged: failed = false
        onStatusChanged: {
            if (status !== Image.Error)
                return;
            failedSize = Qt.size(sourceSize.width, sourceSize.height);
            failed = true;
            PictureFailures.loadFailed(source);
        }
    }

    Component {
        id: plainImageComponent

        Picture {
            height: root.height
            width: root.width
        }
    }

    Component {
        id: colorOverlayComponent

        ColorOverlay {
            id: overlay

            color: Qt.rgba(root.color.r, root.color.g, root.color.b, 1)
            height: root.height
            opacity: root.color.a
            source: tintedImage
            width: root.width

            Picture {
                id: tintedImage

                height: overlay.height
                visible: false
                width: overlay.width
            }
        }
    }
}
