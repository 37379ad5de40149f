import QtQuick
import Corvane.Style.Tokens
import ruzazu

// The glow behind the microphone button while the self user speaks: in the
// room the room's talking flag, elsewhere the local voice detection. Each
// time it lights up a pulse runs three times outwards; going dark cuts the
// pulse off at once.
Loader {
    id: root

    property int borderWidth: 2
    property bool enablePulseAnimation: true
    readonly property bool lit: {
        if (!app.audio)
            return false;
        if (App.appState && App.appState.viewState === AppState.Stage)
            return app.audio.selfUserTalking === true;
        return app.audio.voiceActivityDetected === true;
    }
    property real pulseMaxScale: 1.45
    property real radius: DesignTokens.sizeRadiusLarge

    anchors.fill: parent

    sourceComponent: Item {
        readonly property alias pulse: pulseAnimation
        readonly property alias pulseRectangle: pulseItem

        Rectangle {
            id: pulseItem

            anchors.fill: parent
            color: DesignTokens.colorFeedbackInfoDark2
            opacity: 0
            radius: root.radius
            scale: 0
        }
        Rectangle {
            id: glow

            anchors.fill: parent
            border.color: DesignTokens.colorBackgroundBase
            border.width: root.lit ? root.borderWidth : 0
            color: DesignTokens.colorFeedbackInfoBase
            objectName: "IndicatorMicrophoneActivity glow"
            opacity: root.lit ? 1 : 0
            radius: root.radius
            visible: opacity > 0

            Behavior on border.width {
                NumberAnimation {
                    duration: DesignTokens.timeDurationSlow
                }
            }
            Behavior on opacity {
                NumberAnimation {
                    duration: DesignTokens.timeDurationSlow
                }
            }
        }
        SequentialAnimation {
            id: pulseAnimation

            alwaysRunToEnd: true
            loops: 3

            ParallelAnimation {
                NumberAnimation {
                    duration: 800
                    from: 1
                    property: "opacity"
                    target: pulseItem
                    to: 0
                }
                NumberAnimation {
                    duration: 800
                    from: 1
                    property: "scale"
                    target: pulseItem
                    to: root.pulseMaxScale
                }
            }
        }
        Connections {
            function onLitChanged() {
                update();
            }
            function onEnablePulseAnimationChanged() {
                update();
            }
            function update() {
                if (root.lit && root.enablePulseAnimation) {
                    // (A running pulse runs to its loop's end unless stopped first.)
                    pulseAnimation.alwaysRunToEnd = false;
                    pulseAnimation.stop();
                    pulseAnimation.alwaysRunToEnd = true;
                    pulseAnimation.start();
                } else {
                    pulseAnimation.alwaysRunToEnd = false;
                    pulseAnimation.stop();
                    pulseAnimation.alwaysRunToEnd = true;
                    pulseItem.opacity = 0;
                    pulseItem.scale = 0;
                }
            }

            target: root
        }
    }
}
