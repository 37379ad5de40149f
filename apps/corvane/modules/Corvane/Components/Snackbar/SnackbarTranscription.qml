import QtQuick
import QtQuick.Layouts
import Zentra
import Corvane
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// When transcription becomes available in the room: which language to speak
// (or, for the digital interpreter, where to choose one), with a way to open
// the transcription. With its panel open only the close button remains.
SnackbarMessageLoader {
    id: root

    readonly property bool digitalInterpreter: App.transcriptionManager.userSpokenLanguageOverrideAllowed === true
    readonly property bool panelOpen: !!app.contentPanelManager
                                      && (app.contentPanelManager.contentType === ContentPanelManager.Transcription
                                          || app.contentPanelManager.contentType === ContentPanelManager.Translation)
    readonly property bool serviceAvailable: serviceRuns && !!app.uiFeatureAccessManager
                                             && app.uiFeatureAccessManager.featureTranscriptionAvailable === true
                                             && App.subroomModel.isInLobby === true
    readonly property bool serviceRuns: App.transcriptionManager.active === true && App.transcriptionManager.serviceAvailable === true
    property bool showPreferred: true
    property bool wasShown: false

    function close() {
        showPreferred = false;
        wasShown = true;
    }
    function resetShow() {
        showPreferred = true;
        wasShown = false;
    }

    load: serviceAvailable && !wasShown && showPreferred
    objectName: "SnackbarTranscription"

    Component.onCompleted: {
        if (active && app.stageNotificationManager)
            app.stageNotificationManager.onTranscriptionEnabled();
    }
    onActiveChanged: {
        if (active && app.stageNotificationManager)
            app.stageNotificationManager.onTranscriptionEnabled();
    }
    onDigitalInterpreterChanged: resetShow()
    onServiceAvailableChanged: {
        if (serviceAvailable)
            resetShow();
    }

    snackbar: Snackbar {
        id: card

        closeButton.visible: root.panelOpen
        // (The language's name is our own catalogue's, escaped as any inserted text.)
        description.text: root.digitalInterpreter ? I18n.dTr("infomessage", "tr_transcription_digital_interpreter_on_description")
                          : I18n.dTr("infomessage", "tr_transcription_on_description").arg(
                                Utils.escapeHtml(I18n.dTr("language", "tr_" + App.transcriptionManager.roomSpokenLanguage)))
        icon.source: root.digitalInterpreter ? Icons.iconDigitalInterpreter : Icons.iconTranscription
        show: root.load
        title.text: root.digitalInterpreter ? I18n.dTr("infomessage", "tr_transcription_digital_interpreter_on_title")
                                            : I18n.dTr("infomessage", "tr_transcription_on_title")

        closeButton.onClicked: root.close()

        additionalControls: SnackbarButtonRow {
            id: buttons

            card: card
            objectName: "SnackbarTranscription buttons"
            singleColumnBelow: 400
            visible: !root.panelOpen

            Button {
                Layout.preferredHeight: DesignTokens.sizeHeightButtonLarge
                Layout.preferredWidth: buttons.cellWidth
                preferredWidth: buttons.cellWidth
                objectName: "SnackbarTranscription not now"
                text: I18n.dTr("control", "tr_not_now")

                onClicked: root.close()
            }
            ButtonAccent {
                Layout.preferredHeight: DesignTokens.sizeHeightButtonLarge
                Layout.preferredWidth: buttons.cellWidth
                preferredWidth: buttons.cellWidth
                objectName: "SnackbarTranscription show"
                text: root.digitalInterpreter ? I18n.dTr("control", "tr_open_sidebar") : I18n.dTr("control", "tr_show_transcription")

                onClicked: {
                    app.contentPanelManager.toggleContentType(ContentPanelManager.Transcription);
                    root.close();
                }
            }
        }
    }
}
