import QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit
import Corvane.Util
import ruzazu

// A row of dots lit by the microphone's level, coloured against the voice
// activation level: below it red, just above it orange, well above it blue.
Item {
    id: root

    property int animationDuration: DesignTokens.timeDurationXxFast
    readonly property bool isActive: enabled && visible && decibelEnabler.status === Loader.Ready
    property real minIndicatorWidth: DesignTokens.sizeIconXSmall
    property real minSpacing: DesignTokens.sizeSpacingXxSmall
    property real warningBuffer: 0.2

    implicitHeight: parent ? parent.height : 0
    implicitWidth: parent ? parent.width : 0
    opacity: enabled ? 1 : 0.5

    Behavior on opacity {
        NumberAnimation {}
    }

    QtObject {
        id: internal

        readonly property real dotSize: count > 0 ? (root.width - root.minSpacing * (count - 1)) / count : 0
        readonly property int count: Math.max(Math.floor((root.width - root.minSpacing) / (root.minIndicatorWidth + root.minSpacing)), 3)
        readonly property real level: {
            const manager = App.audioDeviceManager;
            if (!root.isActive || !manager || !(manager.vadLevelMaximum > 0))
                return 0;
            return Math.min(manager.decibel / manager.vadLevelMaximum, 1.0);
        }
        readonly property real vad: {
            const settings = app.settingsAudioInputDevice;
            return settings && settings.levelVAD ? settings.levelVAD.value : 0.4;
        }
    }

    DecibelUpdateEnabler {
        id: decibelEnabler

        enabled: root.enabled
        visible: root.visible
    }
    Row {
        anchors.verticalCenter: parent.verticalCenter
        spacing: root.minSpacing

        Repeater {
            id: dots

            model: internal.count

            Item {
                id: dot

                required property int index
                readonly property bool lit: internal.level > 0 && x <= internal.level * root.width
                readonly property real position: internal.count > 1 ? index / (internal.count - 1) : 0
                // "inactive", "veryLow", "low" or "good".
                readonly property string look: !lit ? "inactive"
                                                     : position < internal.vad ? "veryLow"
                                                     : position <= internal.vad + root.warningBuffer ? "low" : "good"

                height: internal.dotSize
                objectName: "IndicatorMicrophoneInputLevel dot"
                width: internal.dotSize

                Rectangle {
                    anchors.fill: parent
                    anchors.margins: 2
                    border.color: {
                        switch (dot.look) {
                        case "veryLow":
                            return DesignTokens.colorFeedbackDangerDark2;
                        case "low":
                            return DesignTokens.colorFeedbackWarningDark2;
                        case "good":
                            return DesignTokens.colorFeedbackInfoDark2;
                        default:
                            return DesignTokens.colorBorderInputBase;
                        }
                    }
                    border.width: 1
                    color: {
                        switch (dot.look) {
                        case "veryLow":
                            return DesignTokens.colorFeedbackDangerBase;
                        case "low":
                            return DesignTokens.colorFeedbackWarningBase;
                        case "good":
                            return DesignTokens.colorFeedbackInfoLight1;
                        default:
                            return DesignTokens.colorBackgroundButtonDefaultBase;
                        }
                    }
                    radius: height / 2

                    Behavior on border.color {
                        ColorAnimation {
                            duration: root.animationDuration
                        }
                    }
                    Behavior on color {
                        ColorAnimation {
                            duration: root.animationDuration
                        }
                    }
                }
            }
        }
    }
}
