import QtQuick
import Zentra
import Corvane.Assets.Icons
import Corvane.Components
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// Asks for the passcode of a room. The passcode goes to the room connection
// and leaves the field at once; a wrong one keeps the view with a message,
// and repeated wrong ones make the user wait.
PanelAppStateView {
    id: root

    readonly property bool backoffActive: App.clientService.passcodeBackoffActive
    // Whole seconds, rounded up; at least 1 while the wait lasts and never
    // more than a day, whatever the service reports.
    readonly property int backoffSeconds: Math.max(1, Math.min(86400, Math.ceil(App.clientService.passcodeBackoffRemainingMs / 1000)))
    readonly property bool passcodeInvalid: App.clientService.errorCode === ServiceError.RoomPasscodeInvalid
    property bool submitting: false

    function submit() {
        if (!joinButton.enabled)
            return;
        submitting = true;
        App.clientService.requestRoomEnter(passcodeField.text);
        // Setting the text (not clear()) also drops the undo history.
        passcodeField.text = "";
    }

    allowGoBackAction: true

    onGoBack: {
        App.clientService.clearErrorCode();
        App.clientService.leaveRoom();
    }

    Connections {
        function onErrorCodeChanged(errorCode) {
            if (errorCode !== ServiceError.NoError)
                root.submitting = false;
        }

        target: App.clientService
    }

    Column {
        anchors.left: parent ? parent.left : undefined
        anchors.leftMargin: DesignTokens.sizeSpacingMedium
        anchors.right: parent ? parent.right : undefined
        anchors.rightMargin: DesignTokens.sizeSpacingMedium

        SpacingMedium {}
        TextH3 {
            text: I18n.dTr("roomerror", "tr_room_passcode_required_title")
            width: parent.width
            wrapMode: Text.Wrap
        }
        SpacingXSmall {}
        TextSecondary {
            objectName: "RoomPasscodeView description"
            text: root.backoffActive ? I18n.dTr("roomerror", "tr_room_passcode_retry_in_%1s").arg(root.backoffSeconds)
                                     : I18n.dTr("roomerror", "tr_room_passcode_required_desc")
            width: parent.width
            wrapMode: Text.Wrap
        }
        SpacingSmall {}
        TextField {
            id: passcodeField

            displayError: root.passcodeInvalid
            input.echoMode: TextInput.Password
            input.inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
            input.maximumLength: 512
            leadingIcon.source: Icons.iconLock
            objectName: "RoomPasscodeView passcode field"
            placeholder.text: I18n.dTr("control", "tr_passcode")
            width: parent.width

            Component.onCompleted: {
                if (Platform.primaryInputDeviceMouse)
                    input.forceActiveFocus();
            }
            onTextChanged: {
                if (root.passcodeInvalid)
                    App.clientService.clearErrorCode();
            }
            onTextInputKeyPressed: event => {
                if (event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter)
                    return;
                event.accepted = true;
                root.submit();
            }
        }
        SpacingSmall {
            visible: errorMessage.text === ""
        }
        Column {
            visible: errorMessage.text !== ""
            width: parent.width

            ErrorMessage {
                id: errorMessage

                objectName: "RoomPasscodeView error"
                text: !root.passcodeInvalid ? ""
                      : App.clientService.passcodeAutoSubmitted ? I18n.dTr("roomerror", "tr_room_passcode_invalid_stored")
                                                                : I18n.dTr("roomerror", "tr_room_passcode_invalid")
            }
            SpacingSmall {}
        }
        ButtonAccent {
            id: joinButton

            boldLabel: true
            busy: root.submitting || root.backoffActive
            enabled: passcodeField.text !== "" && !root.submitting && !root.backoffActive
            implicitHeight: DesignTokens.sizeHeightButtonXxxLarge
            objectName: "RoomPasscodeView join button"
            preferredWidth: parent.width
            text: I18n.dTr("control", "tr_join_room")

            onClicked: root.submit()
        }
        SpacingMedium {}
    }
}
