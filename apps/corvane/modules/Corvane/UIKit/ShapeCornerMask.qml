import QtQuick
import QtQuick.Shapes

// Fills, in color, the part of its square outside a quarter circle of the
// radius: laid over the bottom-left corner of rectangular content in the
// colour behind it, the corner looks rounded. Smoothed by multisampling
// its layer where the scene is drawn by the GPU (the software renderer
// smooths the path itself).
Shape {
    id: root

    property color color
    property int radius

    antialiasing: true
    height: radius
    layer.enabled: visible && GraphicsInfo.api !== GraphicsInfo.Software
    layer.samples: 4
    visible: radius > 0
    width: radius

    ShapePath {
        id: path

        readonly property real r: Math.max(1, root.radius)

        fillColor: root.color
        startX: 0
        startY: 0
        strokeWidth: -1

        PathLine {
            x: 0
            y: path.r
        }
        PathLine {
            x: path.r
            y: path.r
        }
        PathArc {
            direction: PathArc.Clockwise
            radiusX: path.r
            radiusY: path.r
            x: 0
            y: 0
        }
    }
}
