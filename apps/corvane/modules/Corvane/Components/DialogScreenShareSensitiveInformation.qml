import QtQuick
import QtQuick as QtQuick
import Zentra
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// The notice before the first share of a whole screen: not to show anything
// sensitive. "Start sharing" shares and is never asked again; any other way
// out (Escape, the close button, a press outside, a view change, a lost share
// right) drops the pending screen and asks again next time.
DialogLoader {
    id: root

    objectName: "DialogScreenShareSensitiveInformation"

    sourceComponent: DialogAlert {
        id: alert

        description.horizontalAlignment: Text.AlignHCenter
        // Its one action is centred under the centred title and text.
        dialogActions.horizontalCenterPrimaryRow: true
        description.text: I18n.dTr("dialog", "tr_fullscreen_share_sensitive_info_description")
        icon.color: DesignTokens.colorFeedbackInfoBase
        icon.name: Icons.iconSharedMedia
        preferredWidth: 388
        title.horizontalAlignment: Text.AlignHCenter
        title.text: I18n.dTr("dialog", "tr_fullscreen_share_sensitive_info_title")

        ButtonAccent {
            id: startButton

            function start() {
                if (app.settings)
                    app.settings.showFullScreenShareInfo.value = false;
                if (app.video)
                    app.video.startScreenInput();
                root.close();
            }

            implicitHeight: DesignTokens.sizeHeightButtonXxLarge
            leftPadding: DesignTokens.sizeSpacingMedium
            objectName: "DialogScreenShareSensitiveInformation start"
            parent: alert.dialogActions.primaryRow
            preferredWidth: DesignTokens.sizeWidthButtonMinWidthXxLarge
            rightPadding: DesignTokens.sizeSpacingMedium
            text: I18n.dTr("control", "tr_start_sharing")

            onClicked: start()
        }
        ButtonRoundClose {
            anchors.right: parent ? parent.right : undefined
            anchors.rightMargin: DesignTokens.sizeSpacingSmall
            anchors.top: parent ? parent.top : undefined
            anchors.topMargin: DesignTokens.sizeSpacingSmall
            flat: true
            objectName: "DialogScreenShareSensitiveInformation close"
            parent: alert.panel
            z: 1

            onClicked: root.close()
        }

        // Enter and Return start the share (held down: once).
        QtQuick.Shortcut {
            autoRepeat: false
            enabled: alert.isOpen && !alert.isAboutToHide
            sequences: ["Return", "Enter"]

            onActivated: startButton.start()
            onActivatedAmbiguously: startButton.start()
        }
    }

    // Closed by any means without the share started: the pending screen goes.
    onActiveChanged: {
        if (!active && !!app.video && !app.video.enableScreenInput)
            app.video.stopAndResetMediaInput();
    }

    Connections {
        function onViewStateChanged() {
            root.close();
        }

        target: App.appState
    }
    Connections {
        function onCanScreenshareChanged() {
            root.close();
        }

        target: app.selfUser || null
    }
}
