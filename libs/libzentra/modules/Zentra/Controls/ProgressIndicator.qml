import QtQuick
import QtQuick.Shapes
import Zentra

// Progress as an arc over a faint ring, from twelve o'clock clockwise; at 100 %
// with showCompletionState a filled badge with an icon replaces it. Progress
// outside 0..100 draws as the nearest end. The drawing items exist only while
// shown.
Item {
    id: root

    property color backgroundColor: Qt.rgba(color.r, color.g, color.b, 0.08)
    property real borderWidth: 1
    property color color
    property color completionBackgroundColor: "#128F47"
    property color completionIconColor: "white"
    property string completionIconSource: ""
    property int progress: 0
    property bool showCompletionState: false
    readonly property bool showingCompletionState: progress >= 100 && showCompletionState && visible
    property real size: 48

    Accessible.ignored: !visible || DialogCheck.isBehindDialog
    Accessible.role: Accessible.ProgressBar
    implicitHeight: size
    implicitWidth: size

    Loader {
        active: root.visible && !root.showingCompletionState
        anchors.centerIn: parent

        sourceComponent: Item {
            id: arc

            readonly property real radius: (root.size - root.borderWidth) / 2
            readonly property real sweep: Math.min(Math.max(root.progress, 0), 100) / 100 * 360

            width: root.size
            height: root.size

            Rectangle {
                anchors.centerIn: parent
                border.color: root.backgroundColor
                border.width: root.borderWidth
                color: "transparent"
                width: arc.radius * 2 + root.borderWidth
                height: width
                radius: width / 2
            }

            // The default renderer, antialiased by the shape's own samples (the
            // curve renderer is not available here).
            Shape {
                anchors.fill: parent
                antialiasing: true
                layer.enabled: true
                layer.samples: 4
                visible: arc.sweep > 0

                ShapePath {
                    capStyle: ShapePath.RoundCap
                    fillColor: "transparent"
                    strokeColor: root.color
                    strokeWidth: root.borderWidth

                    PathAngleArc {
                        centerX: root.size / 2
                        centerY: root.size / 2
                        radiusX: arc.radius
                        radiusY: arc.radius
                        startAngle: -90
                        sweepAngle: arc.sweep
                    }
                }
            }
        }
    }

    Loader {
        active: root.showingCompletionState
        anchors.centerIn: parent

        sourceComponent: Rectangle {
            color: root.completionBackgroundColor
            width: root.size
            height: root.size
            radius: width / 2

            Icon {
                anchors.centerIn: parent
                color: root.completionIconColor
                size: 0.6 * root.size
                source: root.completionIconSource
            }
        }
    }
}
