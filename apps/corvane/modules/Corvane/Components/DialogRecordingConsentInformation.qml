import QtQuick
import Zentra
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// The legal notice acknowledged before a local recording or live stream
// starts. "Continue" runs the stored callback; any other way out runs nothing.
// The acknowledgement is asked again at every opening.
DialogLoader {
    id: root

    property var callback: null

    function open(onConfirmCallback) {
        callback = onConfirmCallback === undefined ? null : onConfirmCallback;
        active = true;
        if (dialog && dialog.popup)
            dialog.popup.open();
    }

    sourceComponent: DialogAlert {
        id: alert

        description.size: DesignTokens.sizeFontSmall
        description.text: I18n.dTr("dialog", "tr_recording_consent_info_description")
        icon.color: DesignTokens.colorFeedbackInfoBase
        icon.name: Icons.iconPolicy
        preferredWidth: 512
        title.horizontalAlignment: Text.AlignHCenter
        title.text: I18n.dTr("dialog", "tr_recording_consent_info_title")

        ButtonAccent {
            parent: alert.dialogActions.primaryRow
            enabled: consentBox.checked
            implicitHeight: DesignTokens.sizeHeightButtonXxLarge
            objectName: "DialogRecordingConsentInformation continue"
            preferredWidth: DesignTokens.sizeWidthButtonMinWidthXxLarge
            text: I18n.dTr("control", "tr_continue")

            onClicked: {
                const callback = root.callback;
                root.callback = null;
                root.close();
                if (typeof callback === "function")
                    callback();
            }
        }
        footerColumn.children: ListItemCheckBox {
            id: consentBox

            objectName: "DialogRecordingConsentInformation box"
            text: I18n.dTr("dialog", "tr_recording_consent_checkbox")
            width: parent ? parent.width : 0

            onClicked: checked = !checked
        }

        ButtonRoundClose {
            anchors.right: parent ? parent.right : undefined
            anchors.rightMargin: DesignTokens.sizeSpacingXSmall
            anchors.top: parent ? parent.top : undefined
            anchors.topMargin: DesignTokens.sizeSpacingXSmall
            flat: true
            objectName: "DialogRecordingConsentInformation close"
            parent: alert.panel
            z: 1

            onClicked: root.close()
        }
    }

    onActiveChanged: {
        if (!active)
            callback = null;
    }

    Connections {
        function onViewStateChanged() {
            root.close();
        }

        target: App.appState
    }
}
