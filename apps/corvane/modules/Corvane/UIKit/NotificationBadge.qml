import QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit

// The red badge of a menu button: a dot, or with displayCount the count
// ("99+" above 99). It scales and fades in and out, and pulses whenever the
// count changes to more than one.
Rectangle {
    id: root

    readonly property bool __pulsing: pulse.running
    property bool animated: true
    property int count: 0
    property bool displayCount: false
    property bool show: count > 0

    color: DesignTokens.colorFeedbackDangerBase
    implicitHeight: DesignTokens.sizeWidthNotificationBadgeMedium
    implicitWidth: displayCount ? Math.max(implicitHeight, label.implicitWidth) : implicitHeight
    opacity: show ? 1 : 0
    radius: DesignTokens.sizeRadiusNotificationBadgeMedium
    scale: show ? 1 : 0.5
    visible: opacity > 0

    Behavior on opacity {
        enabled: root.animated

        NumberAnimation {
        }
    }
    Behavior on scale {
        enabled: root.animated

        NumberAnimation {
        }
    }

    onCountChanged: {
        if (count > 1)
            pulse.restart();
    }

    // The pulse: a copy behind the badge that grows and fades.
    Rectangle {
        id: pulseCopy

        anchors.fill: parent
        color: root.color
        opacity: 0
        radius: root.radius
        z: -1
    }

    ParallelAnimation {
        id: pulse

        NumberAnimation {
            duration: 600
            from: 1
            property: "opacity"
            target: pulseCopy
            to: 0
        }
        NumberAnimation {
            duration: 600
            from: 1
            property: "scale"
            target: pulseCopy
            to: 2
        }
    }

    Text {
        id: label

        anchors.centerIn: parent
        color: DesignTokens.colorBaseWhite
        font.pixelSize: DesignTokens.sizeFontXSmall
        font.weight: DesignTokens.weightFontMedium
        leftPadding: DesignTokens.sizeSpacingXxSmall
        rightPadding: DesignTokens.sizeSpacingXxSmall
        text: root.count > 99 ? "99+" : String(root.count)
        visible: root.show && root.displayCount
    }
}
