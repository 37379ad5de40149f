import QtQuick
import QtQuick.Shapes

// Fills, in color, the part of its square outside a quarter circle of the
// radius: laid over the bottom-left corner of rectangular content in the
// colour behind it, the corner looks rounded. Where the scene is drawn by
// the GPU the arc's edge is smoothed by a band one device pixel wide just
// inside the quarter circle, half covered in the colour: it is plain
// geometry of the same kind as the fill, so the masks of many tiles are
// drawn together (a multisampled layer per mask would be a texture and a
// draw of its own each). The software renderer smooths the path itself.
Shape {
    id: root

    property color color
    property int radius

    antialiasing: true
    height: radius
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
    ShapePath {
        id: edge

        // The band between the arc and a concentric arc one device pixel
        // nearer the circle's centre (the square's top-right corner).
        readonly property real inner: Math.max(0, path.r - 1 / Math.max(1, Screen.devicePixelRatio))

        fillColor: root.GraphicsInfo.api === GraphicsInfo.Software ? "transparent"
                                                              : Qt.rgba(root.color.r, root.color.g, root.color.b,
                                                                        root.color.a / 2)
        startX: 0
        startY: 0
        strokeWidth: -1

        PathLine {
            x: path.r - edge.inner
            y: 0
        }
        PathArc {
            direction: PathArc.Counterclockwise
            radiusX: edge.inner
            radiusY: edge.inner
            x: path.r
            y: edge.inner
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
