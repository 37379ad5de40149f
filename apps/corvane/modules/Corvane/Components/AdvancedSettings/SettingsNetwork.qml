import QtQuick
import Zentra
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu
import "ProxyInput.js" as ProxyInput

// The network page: the three proxy modes on cards, the manual proxy editor
// with its test, the proxy auto-detection chose, and the notice after a
// failed test. Leaving the page reverts the proxy manager to the settings in
// force, except while the network check shows (its error stays).
SettingsBase {
    id: root

    readonly property bool busy: !!manager && manager.state !== ProxyManager.Finished
    property bool componentCompleted: false
    readonly property bool dirty: !!manager && (hostField.text !== manager.manualHostname
                                                || portField.text !== internal.storedPortText
                                                || userField.text !== manager.manualUsername
                                                || passwordField.text !== manager.manualPassword)
    readonly property bool editorVisible: !!manager && manager.testingMode === ProxyManager.ManualMode
                                          && (!error || showOverError)
    readonly property bool emptyManualConfiguration: !manager || manager.manualHostname === "" || manager.manualPort === 0
    readonly property bool error: !!manager && manager.state === ProxyManager.Finished
                                  && manager.statusCode === ProxyManager.Error
    readonly property bool hostValid: ProxyInput.hostAccepted(hostField.text)
    readonly property alias hostInput: hostField
    readonly property var manager: App.proxyManager
    readonly property alias passwordInput: passwordField
    readonly property alias portInput: portField
    readonly property bool portValid: ProxyInput.portAccepted(portField.text)
    property bool showInputErrors: false
    property bool showOverError: false
    readonly property alias userInput: userField
    readonly property bool valid: hostValid && portValid

    function applyMode(mode) {
        if (!manager || (busy && manager.testingMode === mode))
            return;
        manager.cancel();
        if (mode === ProxyManager.AutoDetectMode)
            manager.applyAutoDetect();
        else if (mode === ProxyManager.ManualMode)
            manager.applyManualProxy(hostField.text, portField.text === "" ? 0 : parseInt(portField.text, 10),
                                     userField.text, passwordField.text);
        else
            manager.applyNoProxy();
    }

    function connectManual() {
        if (!valid) {
            showInputErrors = true;
            return;
        }
        showOverError = false;
        manager.cancel();
        manager.applyManualProxy(hostField.text, parseInt(portField.text, 10), userField.text, passwordField.text);
        hostField.input.forceActiveFocus();
    }

    function resetFields() {
        if (!manager)
            return;
        hostField.text = manager.manualHostname;
        portField.text = internal.storedPortText;
        userField.text = manager.manualUsername;
        passwordField.text = manager.manualPassword;
    }

    function revertChanges() {
        showOverError = false;
        manager.revert();
        resetFields();
        manager.reapply();
    }

    function __cardState(mode) {
        return manager && manager.testingMode === mode ? networkCardState : NetworkCard.Empty;
    }

    function __typed(field) {
        if (field.input.activeFocus && busy)
            manager.cancel();
    }

    // The state the tested mode's card shows.
    readonly property int networkCardState: {
        if (busy)
            return NetworkCard.Busy;
        if (error)
            return NetworkCard.Error;
        if (editorVisible && (emptyManualConfiguration || dirty))
            return NetworkCard.Editing;
        return NetworkCard.Checked;
    }

    Component.onCompleted: {
        resetFields();
        componentCompleted = true;
        automaticCard.forceActiveFocus();
    }
    Component.onDestruction: {
        if (manager && App.appState.state !== AppState.StateNetworkCheck)
            manager.revert();
    }
    onEditorVisibleChanged: {
        if (editorVisible)
            hostField.input.forceActiveFocus();
    }

    QtObject {
        id: internal

        readonly property string storedPortText: root.manager && root.manager.manualPort > 0
                                                 ? String(root.manager.manualPort) : ""
    }
    Connections {
        function onProxySettingsChanged() {
            root.resetFields();
        }

        function onStateChanged() {
            root.showOverError = false;
            if (root.manager.state === ProxyManager.Finished && root.manager.statusCode !== ProxyManager.Error)
                root.resetFields();
        }

        function onTestingModeChanged() {
            root.resetFields();
            if (root.manager.testingMode === ProxyManager.ManualMode)
                root.showInputErrors = !root.emptyManualConfiguration;
        }

        ignoreUnknownSignals: true
        target: root.manager
    }
    // Window-wide while the page exists.
    Shortcut {
        enabled: !!root.manager && root.manager.testingMode === ProxyManager.ManualMode && !root.busy
                 && root.editorVisible
        sequences: ["Return", "Enter"]

        onActivated: root.connectManual()
    }
    Shortcut {
        enabled: root.busy
        sequences: [StandardKey.Cancel]

        onActivated: root.manager.cancel()
    }

    Text {
        parent: root.leftColumn
        text: I18n.dTr("setting", "tr_proxy_settings")
        weight: DesignTokens.weightFontMedium
    }
    Row {
        parent: root.leftColumn
        spacing: DesignTokens.sizeSpacingSmall
        width: root.leftColumn.width

        NetworkCard {
            id: automaticCard

            cardState: root.__cardState(ProxyManager.AutoDetectMode)
            desc: I18n.dTr("setting", "tr_proxy_automatic_description")
            objectName: "SettingsNetwork automatic"
            text: I18n.dTr("setting", "tr_proxy_automatic")
            width: (parent.width - 2 * parent.spacing) / 3

            onClicked: root.applyMode(ProxyManager.AutoDetectMode)
        }
        NetworkCard {
            cardState: root.__cardState(ProxyManager.ManualMode)
            desc: I18n.dTr("setting", "tr_proxy_manual_description")
            objectName: "SettingsNetwork manual"
            text: I18n.dTr("setting", "tr_proxy_manual")
            width: automaticCard.width

            onClicked: root.applyMode(ProxyManager.ManualMode)
        }
        NetworkCard {
            cardState: root.__cardState(ProxyManager.NoProxyMode)
            desc: I18n.dTr("setting", "tr_no_proxy_description")
            objectName: "SettingsNetwork none"
            text: I18n.dTr("setting", "tr_no_proxy")
            width: automaticCard.width

            onClicked: root.applyMode(ProxyManager.NoProxyMode)
        }
    }
    Column {
        parent: root.leftColumn
        spacing: DesignTokens.sizeSpacingXSmall
        visible: !!root.manager && root.manager.testingMode === ProxyManager.AutoDetectMode
        width: root.leftColumn.width

        CheckBox {
            objectName: "SettingsNetwork prefer proxy"
            remoteChecked: !!root.manager && root.manager.preferProxyConnections
            text: I18n.dTr("setting", "tr_prefer_http_proxy_connections")

            onWantsToggle: {
                root.manager.cancel();
                root.manager.preferProxyConnections = !root.manager.preferProxyConnections;
                root.manager.applyAutoDetect();
            }
        }
        Row {
            visible: !root.error && !root.busy && !!root.manager && root.manager.proxyUsed

            Text {
                color: DesignTokens.colorFontSecondary
                text: I18n.dTr("setting", "tr_proxy_server") + ": "
            }
            Text {
                objectName: "SettingsNetwork proxy host"
                text: root.manager ? root.manager.proxyHost : ""
                textFormat: Text.PlainText
            }
            Text {
                color: DesignTokens.colorFontSecondary
                text: root.manager ? ":" + root.manager.proxyPort : ""
            }
        }
    }
    Column {
        id: editor

        objectName: "SettingsNetwork editor"
        parent: root.leftColumn
        spacing: DesignTokens.sizeSpacingXSmall
        visible: root.editorVisible
        width: root.leftColumn.width * 0.7

        Text {
            text: I18n.dTr("setting", "tr_manual_proxy_configuration")
            weight: DesignTokens.weightFontMedium
        }
        Row {
            spacing: DesignTokens.sizeSpacingXSmall

            TextField {
                id: hostField

                Accessible.name: I18n.dTr("control", "tr_host")
                displayError: root.showInputErrors && !root.hostValid
                input.maximumLength: ProxyInput.maximumHostLength
                objectName: "SettingsNetwork host"
                placeholder.text: I18n.dTr("control", "tr_host")
                width: editor.width / 2

                onTextChanged: root.__typed(hostField)
            }
            TextField {
                id: portField

                Accessible.name: I18n.dTr("control", "tr_port")
                displayError: root.showInputErrors && !root.portValid
                input.inputMethodHints: Qt.ImhDigitsOnly
                // Longer than a port may be, so that a mistyped number is marked rather than cut.
                input.maximumLength: 16
                objectName: "SettingsNetwork port"
                placeholder.text: I18n.dTr("control", "tr_port")
                width: editor.width / 4

                onTextChanged: root.__typed(portField)
            }
        }
        Row {
            spacing: DesignTokens.sizeSpacingXSmall

            TextField {
                id: userField

                Accessible.name: I18n.dTr("control", "tr_username")
                input.maximumLength: ProxyInput.maximumCredentialLength
                objectName: "SettingsNetwork username"
                placeholder.text: I18n.dTr("control", "tr_username")
                width: editor.width / 2 - parent.spacing / 2

                onTextChanged: root.__typed(userField)
            }
            TextField {
                id: passwordField

                // The field's name only: the password is never an accessible value.
                Accessible.name: I18n.dTr("control", "tr_password")
                input.echoMode: TextInput.Password
                input.maximumLength: ProxyInput.maximumCredentialLength
                objectName: "SettingsNetwork password"
                placeholder.text: I18n.dTr("control", "tr_password")
                width: editor.width / 2 - parent.spacing / 2

                onTextChanged: root.__typed(passwordField)
            }
        }
        Item {
            height: connectButton.height
            width: editor.width

            Button {
                anchors.left: parent.left
                objectName: "SettingsNetwork revert"
                text: I18n.dTr("control", "tr_revert_changes")
                visible: root.componentCompleted && root.dirty && !root.busy

                onClicked: root.revertChanges()
            }
            Row {
                anchors.right: parent.right
                spacing: DesignTokens.sizeSpacingXSmall

                Button {
                    objectName: "SettingsNetwork cancel"
                    text: I18n.dTr("control", "tr_cancel")
                    visible: root.busy

                    onClicked: root.manager.cancel()
                }
                ButtonAccent {
                    id: connectButton

                    busy: root.busy
                    objectName: "SettingsNetwork connect"
                    text: !!root.manager && root.manager.mode === ProxyManager.ManualMode && !root.dirty && !root.error
                          ? I18n.dTr("control", "tr_connected") : I18n.dTr("control", "tr_connect")

                    onClicked: root.connectManual()
                }
            }
        }
    }
    DialogInline {
        objectName: "SettingsNetwork error notice"
        parent: root.leftColumn
        text: I18n.dTr("setting", "tr_proxy_test_generic_error") + " "
              + I18n.dTr("setting", "tr_proxy_test_user_connecting_error")
        visible: root.error && !root.editorVisible

        primaryActions: [
            Button {
                objectName: "SettingsNetwork abort"
                text: I18n.dTr("control", "tr_abort")

                onClicked: {
                    root.manager.revert();
                    root.manager.reapply();
                    root.resetFields();
                }
            },
            ButtonDanger {
                objectName: "SettingsNetwork apply anyway"
                text: I18n.dTr("control", "tr_apply_anyway")

                onClicked: root.manager.forceApplyLastTestedSettings()
            }
        ]
        secondaryActions: [
            Button {
                objectName: "SettingsNetwork edit configuration"
                text: I18n.dTr("setting", "tr_edit_configuration")
                visible: !!root.manager && root.manager.testingMode === ProxyManager.ManualMode

                onClicked: root.showOverError = true
            }
        ]
    }
}
