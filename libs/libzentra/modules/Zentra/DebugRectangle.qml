import QtQuick
import Zentra

// A translucent box with a solid 1-pixel outline over |target| (the parent by
// default, or a sibling), optionally with its size. Index 0 to 5 picks a preset
// colour (red, blue, green, yellow, purple, cyan); any other index uses |color|.
Loader {
    id: root

    property color color
    property int index: 0
    property real maxOpacity: 1
    property bool show: true
    property bool showSize: false
    property Item target: parent

    active: show

    sourceComponent: Item {
        width: root.target ? root.target.width : 0
        height: root.target ? root.target.height : 0
        x: !root.target || root.target === root.parent ? 0 : root.target.x
        y: !root.target || root.target === root.parent ? 0 : root.target.y

        Rectangle {
            id: background

            anchors.fill: parent
            color: root.color
            opacity: Math.min(ZentraDebug.debugOverlayOpacity, root.maxOpacity)
            visible: !!root.target && root.target.visible

            states: [
                State {
                    name: "red"
                    when: root.index === 0
                    PropertyChanges { target: root; color: "red" }
                },
                State {
                    name: "blue"
                    when: root.index === 1
                    PropertyChanges { target: root; color: "blue" }
                },
                State {
                    name: "green"
                    when: root.index === 2
                    PropertyChanges { target: root; color: "green" }
                },
                State {
                    name: "yellow"
                    when: root.index === 3
                    PropertyChanges { target: root; color: "yellow" }
                },
                State {
                    name: "purple"
                    when: root.index === 4
                    PropertyChanges { target: root; color: "purple" }
                },
                State {
                    name: "cyan"
                    when: root.index === 5
                    PropertyChanges { target: root; color: "cyan" }
                }
            ]
        }

        Rectangle {
            anchors.fill: parent
            color: "transparent"
            border.width: 1
            border.color: background.color
        }

        Loader {
            anchors.bottom: parent.bottom
            width: parent.width
            active: root.showSize

            sourceComponent: Text {
                color: "#ffffff"
                font.pixelSize: 12
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 4
                horizontalAlignment: Text.AlignRight
                text: parent ? parent.width + "x" + parent.height : ""
            }
        }
    }
}
