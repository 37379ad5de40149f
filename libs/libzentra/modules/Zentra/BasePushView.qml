import QtQuick
import Zentra
import Zentra.Controls

// A container of sub-views with a horizontal slide: a push brings the
// container in from the right, a pop from the left. The slide runs only while
// enableAnimation is on (by default the library's push-view switch).
KeyboardControl {
    id: root

    property alias animator: animator
    property bool enableAnimation: ZentraConfig.enablePushViewAnimations
    readonly property bool isAnimationFinished: !animator.running
    default property alias subviews: viewContainer.data
    property alias transitionBezierCurve: animator.easing.bezierCurve
    property alias transitionDuration: animator.duration
    property alias transitionEasingType: animator.easing.type
    property alias viewContainer: viewContainer

    // Records the direction of the move; with animations on, (re)starts the
    // slide from that side.
    function animate(push = true) {
        internal.isPush = push;
        if (enableAnimation)
            animator.restart();
    }

    clip: animator.running

    Object {
        id: internal

        property bool isPush: false
    }

    FocusScope {
        id: viewContainer

        width: root.width
        height: root.height
    }

    // May run on the render thread; the container's x is 0 once it ends.
    XAnimator {
        id: animator

        duration: 250
        easing.type: Easing.Linear
        from: root.width * (internal.isPush ? 1 : -1)
        target: viewContainer
        to: 0
    }
}
