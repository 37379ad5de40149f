import QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// One channel of the network check: a dot in the colour of its result and
// the channel's name. While the channel is under test the dot pulses; a
// pulse under way when the test ends is finished, so the dot rests opaque.
Row {
    id: root

    property bool busy: false
    // A PortCheckerChannel state; it takes the place of the item's state name.
    property int state: PortCheckerChannel.NotStarted
    property alias text: label.text

    spacing: DesignTokens.sizeSpacingSmall

    Accessible.name: text
    Accessible.role: Accessible.StaticText

    Rectangle {
        id: dot

        anchors.verticalCenter: parent.verticalCenter
        color: DesignTokens.colorFeedbackInfoBase
        height: DesignTokens.sizeIconSmall
        objectName: "PortCheckerItem dot"
        radius: height / 2
        width: height

        states: [
            State {
                name: "failed"
                when: root.state === PortCheckerChannel.Failed

                PropertyChanges {
                    dot.color: DesignTokens.colorFeedbackDangerBase
                    label.font.weight: DesignTokens.weightFontMedium
                }
            },
            State {
                name: "passed"
                when: root.state === PortCheckerChannel.Passed

                PropertyChanges {
                    dot.color: DesignTokens.colorFeedbackSuccessBase
                }
            }
        ]
    }
    Text {
        id: label

        anchors.verticalCenter: parent.verticalCenter
        font.weight: DesignTokens.weightFontNormal
        objectName: "PortCheckerItem label"
    }
    // (A loop that is stopped still finishes its round: alwaysRunToEnd.)
    SequentialAnimation {
        id: pulse

        alwaysRunToEnd: true
        loops: Animation.Infinite
        running: root.visible && root.busy

        NumberAnimation {
            property: "opacity"
            target: dot
            to: 0.7
        }
        NumberAnimation {
            property: "opacity"
            target: dot
            to: 1
        }
    }
}
