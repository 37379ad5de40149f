import QtQuick
import Corvane.UIKit

// Rounds the corners of rectangular content (such as video) without clipping
// it: four corner masks in the colour of the background behind it.
Loader {
    id: root

    property color color
    property int radius: 9

    active: radius > 0

    sourceComponent: Item {
        ShapeCornerMask {
            color: root.color
            radius: root.radius
            x: 0
            y: parent.height - height
        }
        ShapeCornerMask {
            color: root.color
            radius: root.radius
            rotation: 90
            x: 0
            y: 0
        }
        ShapeCornerMask {
            color: root.color
            radius: root.radius
            rotation: 180
            x: parent.width - width
            y: 0
        }
        ShapeCornerMask {
            color: root.color
            radius: root.radius
            rotation: 270
            x: parent.width - width
            y: parent.height - height
        }
    }
}
