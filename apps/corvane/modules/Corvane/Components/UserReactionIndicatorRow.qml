import QtQuick
import Corvane.Style.Tokens
import ruzazu

// A participant's raised hand and current reaction at a tile's top-left
// corner, sized from the tile's width. Each indicator plays its exit
// animation before it goes; coming back during the exit plays the entrance
// again.
Row {
    id: root

    property bool displayReactionIndicators: true
    property real tileWidth: 0
    property User user: null

    function __updateHand() {
        const show = displayReactionIndicators && !!app.helpers && app.helpers.userRaisedHand(user)
                   && app.helpers.localUserIsAllowedToDisplayRaisedHands();
        if (show) {
            const exiting = internal.handAnimatingOut;
            internal.handAnimatingOut = false;
            internal.handActive = true;
            if (exiting && handLoader.item)
                handLoader.item.restartEntranceAnimation();
        } else {
            if (handLoader.item && !internal.handAnimatingOut) {
                internal.handAnimatingOut = true;
                handLoader.item.startExitAnimation();
            }
            internal.handActive = false;
        }
    }

    function __updateReaction() {
        if (!!user && user.hasActiveReaction) {
            const exiting = internal.reactionAnimatingOut;
            internal.reactionAnimatingOut = false;
            internal.reactionActive = true;
            if (exiting && reactionLoader.item)
                reactionLoader.item.restartEntranceAnimation();
        } else {
            if (reactionLoader.item && !internal.reactionAnimatingOut) {
                internal.reactionAnimatingOut = true;
                reactionLoader.item.startExitAnimation();
            }
            internal.reactionActive = false;
        }
    }

    spacing: Math.round(0.01 * tileWidth)

    move: Transition {
        NumberAnimation {
            duration: DesignTokens.timeDurationFast
            easing.type: Easing.OutQuad
            properties: "x"
        }
    }

    Component.onCompleted: {
        __updateHand();
        __updateReaction();
    }
    onUserChanged: {
        __updateHand();
        __updateReaction();
    }

    Connections {
        function onActiveReactionChanged() {
            root.__updateReaction();
        }
        function onHandStateChanged() {
            root.__updateHand();
        }

        ignoreUnknownSignals: true
        target: root.user
    }

    QtObject {
        id: internal

        property real animatedSize: indicatorSize
        property bool handActive: false
        property bool handAnimatingOut: false
        readonly property int indicatorSize: {
            const base = 0.15 * root.tileWidth;
            const hand = handLoader.item;
            const behind = !!hand && hand.hasQueue && hand.queuePosition !== 1;
            const size = behind ? base * 0.7 : base;
            return Math.floor(Math.min(Math.max(size, 32), 64));
        }
        property bool reactionActive: false
        property bool reactionAnimatingOut: false

        Behavior on animatedSize {
            NumberAnimation {
                duration: DesignTokens.timeDurationFast
                easing.type: Easing.OutQuad
            }
        }
    }

    Loader {
        id: handLoader

        active: internal.handActive || internal.handAnimatingOut
        objectName: "handIndicator"
        visible: active

        sourceComponent: ReactionHandRaise {
            size: Math.floor(internal.animatedSize)
            user: root.user

            onExitAnimationFinished: internal.handAnimatingOut = false
        }
    }

    Loader {
        id: reactionLoader

        active: internal.reactionActive || internal.reactionAnimatingOut
        objectName: "reactionIndicator"
        visible: active

        sourceComponent: ReactionIndicator {
            reaction: root.user ? root.user.activeReaction : null
            size: Math.floor(internal.animatedSize)

            onExitAnimationFinished: internal.reactionAnimatingOut = false
        }
    }
}
