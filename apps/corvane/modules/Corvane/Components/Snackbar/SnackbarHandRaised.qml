import QtQuick
import Corvane.Assets.Icons
import Corvane.UIKit
import ruzazu

// On the stage, when the first hand goes up (or hands were up before the
// stage showed), for users who may see raised hands; it goes when the last
// hand is lowered, on a click, or after a while.
SnackbarMessageLoader {
    id: root

    readonly property bool available: !!app.uiFeatureAccessManager && app.uiFeatureAccessManager.featureHandRaiseNotificationsAvailable === true
    readonly property int count: app.raisedHandsProxyModelWithoutSelf ? app.raisedHandsProxyModelWithoutSelf.size : 0
    property int timeout: 20000
    property bool _shouldShow: false

    function hide() {
        _shouldShow = false;
    }
    function requestShow() {
        if (available)
            _shouldShow = true;
    }

    load: available && _shouldShow
    objectName: "SnackbarHandRaised"

    Component.onCompleted: {
        if (count >= 1)
            requestShow();
    }
    onCountChanged: {
        if (count === 0)
            hide();
    }

    Connections {
        function onUserRaisedHand(user, isFirst) {
            if (isFirst)
                root.requestShow();
        }

        ignoreUnknownSignals: true
        target: app.raisedHandsProxyModelWithoutSelf || null
    }

    snackbar: Snackbar {
        icon.emojiIcon: EmojiIcons.raiseHand
        interactive: true
        show: root.load
        title.text: I18n.dTr("infomessage", "tr_hands_raised_message")

        onClicked: root.hide()

        Timer {
            interval: root.timeout
            objectName: "messageTimeoutTimer"
            running: true

            onTriggered: root.hide()
        }
    }
}
