import QtQuick
import Corvane.Style.Tokens

// Stand-in: replaced by the real type later.
// Four small bars that rise and fall while it is enabled, to show that a
// sound plays.
Row {
    id: root

    spacing: 2

    Repeater {
        model: 4

        Rectangle {
            id: bar

            required property int index
            property real level

            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            color: DesignTokens.colorIconSecondary
            height: DesignTokens.sizeIconXSmall * Math.max(level, 0.25)
            radius: width / 2
            width: 3

            SequentialAnimation on level {
                loops: Animation.Infinite
                running: root.enabled && root.visible

                NumberAnimation {
                    duration: 200 + bar.index * 70
                    to: 1
                }
                NumberAnimation {
                    duration: 200 + bar.index * 70
                    to: 0.25
                }
            }
        }
    }
}
