import QtQuick
import QtQuick.Controls as QQC
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// A participant's raised hand, with their place in the queue of raised hands
// while more than one hand is up. It waves when it appears and whenever the
// participant becomes first in the queue. A moderator lowers the hand with a
// tap.
AnimatedEmojiIcon {
    id: root

    readonly property bool hasQueue: queueLength > 1
    readonly property bool isNextInQueue: queuePosition === 1
    readonly property int queueLength: app.raisedHandsProxyModelAll ? app.raisedHandsProxyModelAll.size : 0
    // Read again whenever the queue's length changes.
    readonly property int queuePosition: app.raisedHandsProxyModelAll && user && queueLength >= 0
                                         ? app.raisedHandsProxyModelAll.getUserQueuePosition(user) : -1
    property User user: null

    readonly property bool __canLower: !!app.helpers && !!user && app.helpers.localUserCanLowerRaisedHandOfUser(user,
                                                                                                             true)
    readonly property string __lowerHandText: I18n.dTr("control", "tr_lower_hand")

    function __lowerHand() {
        if (__canLower)
            app.helpers.toggleUserHandState(user);
    }

    Accessible.name: __canLower ? __lowerHandText : ""
    Accessible.role: __canLower ? Accessible.Button : Accessible.Graphic
    QQC.ToolTip.text: __lowerHandText
    QQC.ToolTip.visible: __canLower && hoverHandler.hovered
    emojiIcon: EmojiIcons.raiseHand

    Accessible.onPressAction: __lowerHand()
    onEntranceAnimationStarted: wave.restart()
    onIsNextInQueueChanged: {
        if (isNextInQueue)
            wave.restart();
    }

    SequentialAnimation {
        id: wave

        PauseAnimation {
            duration: 250
        }
        NumberAnimation {
            duration: 200
            easing.type: Easing.InOutQuad
            from: 0
            property: "rotation"
            target: root
            to: -30
        }
        NumberAnimation {
            duration: 320
            easing.type: Easing.InOutQuad
            from: -30
            property: "rotation"
            target: root
            to: 0
        }
    }

    Text {
        id: queueNumber

        Accessible.ignored: true
        anchors.centerIn: parent
        anchors.horizontalCenterOffset: root.queuePosition >= 1 && root.queuePosition <= 9 ? -0.08 * root.size : 0
        anchors.verticalCenterOffset: 0.35 * root.size
        color: "#6E3A00"
        font.pixelSize: Math.max(1, Math.round(0.3 * root.size))
        font.weight: DesignTokens.weightFontBold
        objectName: "queueNumber"
        renderType: Text.QtRendering
        text: root.queuePosition
        visible: root.hasQueue && root.queuePosition > 0
    }

    HoverHandler {
        id: hoverHandler

        cursorShape: root.__canLower ? Qt.PointingHandCursor : Qt.ArrowCursor
    }

    TapHandler {
        enabled: root.__canLower

        onTapped: root.__lowerHand()
    }
}
