import QtQuick
import QtQuick.Shapes

// Fills, in color, the part of its square outside a quarter circle of the
// radius: laid over the bottom-left corner of rectangular content in the
// colour behind it, the corner looks rounded. The outline runs from the
// top-left corner down to the bottom-left corner, right to the bottom-right
// corner and back along a clockwise arc of the radius, centred on the
// square's top-right corner.
//
// Where the scene is drawn by the GPU the arc is smoothed by geometry alone:
// the fill ends three eighths of a device pixel outside the arc, and three
// more fills of the same outline, each reaching a quarter of a device pixel
// further in and partly covered, build a ramp of 1, 3/4, 1/2 and 1/4 across
// the device pixel around the arc. All of it is plain coloured geometry, so
// the masks of many tiles are drawn together (a multisampled layer per mask
// would be a texture and a draw of its own each). The software renderer
// smooths the exact outline itself.
Shape {
    id: root

    component Fill: ShapePath {
        id: fill

        required property real coverage
        // The distance of the outline's arc from the circle's centre.
        required property real reach
        readonly property real r: Math.max(1, root.radius)
        // Where the arc meets the square's edges: on the top and right edges
        // while it lies inside the radius, on the left and bottom edges beyond it.
        readonly property real beyond: reach > r ? Math.sqrt(reach * reach - r * r) : 0
        readonly property point arcEnd: reach > r ? Qt.point(0, beyond) : Qt.point(r - reach, 0)
        readonly property point arcStart: reach > r ? Qt.point(r - beyond, r) : Qt.point(r, reach)

        fillColor: coverage > 0 ? Qt.rgba(root.color.r, root.color.g, root.color.b, root.color.a * coverage)
                                : "transparent"
        startX: fill.arcEnd.x
        startY: fill.arcEnd.y
        strokeWidth: -1

        PathLine {
            x: 0
            y: Math.min(fill.arcEnd.y, fill.r)
        }
        PathLine {
            x: 0
            y: fill.r
        }
        PathLine {
            x: fill.arcStart.x
            y: fill.r
        }
        PathLine {
            x: fill.arcStart.x
            y: fill.arcStart.y
        }
        PathArc {
            direction: PathArc.Clockwise
            radiusX: fill.reach
            radiusY: fill.reach
            x: fill.arcEnd.x
            y: fill.arcEnd.y
        }
    }

    property color color
    readonly property real devicePixel: 1 / Math.max(1, Screen.devicePixelRatio)
    property int radius
    readonly property bool smoothedByGeometry: GraphicsInfo.api !== GraphicsInfo.Software

    antialiasing: true
    height: radius
    visible: radius > 0
    width: radius

    // Painted over each other: coverages 1, 1/2, 1/3 and 1/4 give the ramp.
    Fill {
        coverage: 1
        reach: Math.max(1, root.radius) + (root.smoothedByGeometry ? 0.375 * root.devicePixel : 0)
    }
    Fill {
        coverage: root.smoothedByGeometry ? 1 / 2 : 0
        reach: Math.max(1, root.radius) + 0.125 * root.devicePixel
    }
    Fill {
        coverage: root.smoothedByGeometry ? 1 / 3 : 0
        reach: Math.max(1, root.radius) - 0.125 * root.devicePixel
    }
    Fill {
        coverage: root.smoothedByGeometry ? 1 / 4 : 0
        reach: Math.max(1, root.radius) - 0.375 * root.devicePixel
    }
}
