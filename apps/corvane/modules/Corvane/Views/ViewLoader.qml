import QtQuick
import Corvane.Style.Tokens
import Corvane.Util

// One view of the view switcher. When load turns true the view is created
// after loadDelay (the busy indicator shows meanwhile) and shown 300 ms after
// that, fading and scaling in; when load turns false it fades out at once and
// is destroyed once the fade has ended. A load that is taken back within the
// delay creates nothing.
Loader {
    id: root

    property bool load: false
    property int loadDelay: 500
    readonly property bool _show: status === Loader.Ready && load && internal.showDelayPassed

    active: internal.activated
    asynchronous: true
    opacity: _show ? 1 : 0
    scale: _show ? 1 : DesignTokens.scaleAnimationViewStart
    // A view is made over several frames; until it is whole it stays hidden,
    // so that neither a pointer nor a screen reader meets its parts while
    // they are still being placed.
    visible: active && status === Loader.Ready

    Behavior on opacity {
        NumberAnimation {
            id: opacityAnimation

            duration: DesignTokens.timeDurationNormal
        }
    }
    Behavior on scale {
        NumberAnimation {
            id: scaleAnimation

            duration: DesignTokens.timeDurationNormal
        }
    }

    Component.onCompleted: internal.loadChanged()
    onLoadChanged: internal.loadChanged()
    onLoaded: console.debug("view created:", internal.viewName())

    QtObject {
        id: internal

        property bool activated: false
        readonly property bool fading: opacityAnimation.running || scaleAnimation.running || root.opacity > 0
        property bool showDelayPassed: false
        // Wanted, or still fading out; once neither, the view goes and a
        // later load waits its whole delay again.
        readonly property bool wanted: root.load || fading

        onWantedChanged: {
            if (!wanted) {
                // A view taken back while it is still being made is finished
                // first, then let go: the engine loses track of a creation cut
                // short (the deferred parts its controls had begun stay
                // counted as in progress, their objects never freed).
                if (root.status === Loader.Loading)
                    root.asynchronous = false;
                activated = false;
                showDelayPassed = false;
            }
        }

        function loadChanged() {
            if (!root.load) {
                loadDelayTimer.stop();
            } else if (!activated) {
                console.debug("view waits for its load delay:", internal.viewName(), root.loadDelay, "ms");
                loadDelayTimer.restart();
            }
        }

        function viewName() {
            const path = String(root.source);
            return path ? path.substring(path.lastIndexOf("/") + 1) : root.objectName;
        }
    }

    Timer {
        id: loadDelayTimer

        interval: root.loadDelay
        repeat: false

        onTriggered: {
            root.asynchronous = true;
            internal.activated = true;
            showDelayTimer.restart();
        }
    }

    Timer {
        id: showDelayTimer

        interval: 300
        repeat: false

        onTriggered: internal.showDelayPassed = true
    }

    // The central busy indicator bridges the delay.
    AppStateBusyIndicatorEnabler {
        active: loadDelayTimer.running
    }
}
