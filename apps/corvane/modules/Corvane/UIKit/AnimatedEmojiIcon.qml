import QtQuick as QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit

// An emoji that pops in when it is created (fade and spring) and pops out on
// startExitAnimation(), after which its owner removes it.
EmojiIcon {
    id: root

    property bool __exiting: false

    signal entranceAnimationStarted
    signal exitAnimationFinished

    function restartEntranceAnimation() {
        __exiting = false;
        exitAnimation.stop();
        entranceAnimation.restart();
    }

    function startExitAnimation() {
        entranceAnimation.stop();
        __exiting = true;
        exitAnimation.restart();
    }

    opacity: 0

    QtQuick.Component.onCompleted: restartEntranceAnimation()

    QtQuick.ParallelAnimation {
        id: entranceAnimation

        onStarted: root.entranceAnimationStarted()

        QtQuick.NumberAnimation {
            duration: DesignTokens.timeDurationFast
            easing.type: QtQuick.Easing.OutQuad
            from: 0
            property: "opacity"
            target: root
            to: 1
        }
        QtQuick.SpringAnimation {
            damping: 0.12
            from: 0.8
            property: "scale"
            spring: 3
            target: root
            to: 1
        }
    }

    QtQuick.ParallelAnimation {
        id: exitAnimation

        onFinished: {
            if (root.__exiting)
                root.exitAnimationFinished();
        }

        QtQuick.NumberAnimation {
            duration: DesignTokens.timeDurationFast
            easing.type: QtQuick.Easing.InQuad
            from: 1
            property: "opacity"
            target: root
            to: 0
        }
        QtQuick.SpringAnimation {
            damping: 0.3
            from: 1
            property: "scale"
            spring: 4
            target: root
            to: 0.8
        }
    }
}
