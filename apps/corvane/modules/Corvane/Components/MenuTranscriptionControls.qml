import QtQuick
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// The bar under the transcription messages. Everyone gets three round
// buttons for the list shown above it: cycle the text size, copy the messages,
// hide or show one's own messages. A moderator also gets the options menu and
// the button that starts or stops the room's transcription; that button only
// asks the service and changes when the service reports the new state.
ListItemSingleLine {
    id: root

    readonly property bool denseLayout: width - 2 * DesignTokens.sizeSpacingSmall < 300
    readonly property bool hideSelfUserText: internal.hideSelfUserText
    readonly property bool listPopulated: !!internal.model && internal.model.size > 0
    // Where the copy confirmation is posted (the panel's); null: nowhere.
    property var notificationContext: null
    readonly property bool selfUserCanModerateTranscription: !!app.selfUser && app.selfUser.canPromote === true
    property bool show: true
    // A TranscriptionViewType value: the view of the page.
    property int viewType: TranscriptionViewType.Transcription

    signal goToAvailableDILanguagesList
    signal goToAvailableTranslationLanguagesList
    signal goToRoomTranscriptionLanguagesOptions

    // The next size of the cycle after the stored one; a size outside the
    // cycle (or no number at all) starts it again.
    function nextFontSize(current) {
        const sizes = internal.fontSizes;
        const index = sizes.indexOf(Number(current));
        return sizes[(index + 1) % sizes.length];
    }

    Accessible.role: Accessible.ToolBar
    displayPrimaryPreferred: false
    objectName: "MenuTranscriptionControls"
    secondary.visible: selfUserCanModerateTranscription
    visible: show
    width: parent ? parent.width : 0

    content.children: Row {
        id: leftButtons

        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
        height: DesignTokens.sizeHeightListItemSmall
        objectName: "MenuTranscriptionControls left"
        spacing: root.denseLayout ? DesignTokens.sizeSpacingXxxSmall : DesignTokens.sizeSpacingXSmall

        ButtonRound {
            anchors.verticalCenter: parent.verticalCenter
            enabled: root.listPopulated
            icon.name: Icons.iconFormatSize
            iconSize: DesignTokens.sizeIconSmall
            objectName: "MenuTranscriptionControls font size"
            text: I18n.dTr("control", "tr_change_font_size")

            onClicked: {
                if (app.settings)
                    app.settings.transcriptionFontSize.value = root.nextFontSize(app.settings.transcriptionFontSize.value);
            }
        }
        ButtonRound {
            anchors.verticalCenter: parent.verticalCenter
            enabled: root.listPopulated
            icon.name: Icons.iconFileCopy
            iconSize: DesignTokens.sizeIconSmall
            objectName: "MenuTranscriptionControls copy"
            text: I18n.dTr("control", "tr_copy_to_clipboard")

            onClicked: internal.copy()
        }
        ButtonRound {
            anchors.verticalCenter: parent.verticalCenter
            enabled: root.listPopulated
            icon.name: root.hideSelfUserText ? Icons.iconVisibilityOff : Icons.iconVisibility
            iconSize: DesignTokens.sizeIconSmall
            objectName: "MenuTranscriptionControls hide own text"
            text: root.hideSelfUserText ? I18n.dTr("control", "tr_show_self_user_text")
                                        : I18n.dTr("control", "tr_hide_self_user_text")
            type: root.hideSelfUserText ? ComponentStyle.ButtonType.Accent : ComponentStyle.ButtonType.Base

            onClicked: internal.hideSelfUserText = !internal.hideSelfUserText
        }
    }
    secondary.children: Row {
        height: DesignTokens.sizeHeightListItemSmall
        objectName: "MenuTranscriptionControls right"
        spacing: leftButtons.spacing

        ButtonRound {
            id: optionsButton

            anchors.verticalCenter: parent.verticalCenter
            icon.name: Icons.iconMoreVert
            iconSize: DesignTokens.sizeIconSmall
            objectName: "MenuTranscriptionControls options"
            text: root.viewType === TranscriptionViewType.Translation
                  ? I18n.dTr("transcription", "tr_translation_options")
                  : I18n.dTr("transcription", "tr_transcription_options")
            visible: root.selfUserCanModerateTranscription

            onClicked: optionsMenu.toggle()

            DialogTranscriptionSettings {
                id: optionsMenu

                viewType: root.viewType

                onGoToAvailableDILanguagesList: root.goToAvailableDILanguagesList()
                onGoToAvailableTranslationLanguagesList: root.goToAvailableTranslationLanguagesList()
                onGoToRoomTranscriptionLanguagesOptions: root.goToRoomTranscriptionLanguagesOptions()
            }
        }
        Button {
            id: buttonToggleTranscription

            readonly property bool transcriptionActive: !!App.transcriptionManager && App.transcriptionManager.active === true

            anchors.verticalCenter: parent.verticalCenter
            implicitHeight: DesignTokens.sizeHeightButtonMedium
            objectName: "MenuTranscriptionControls toggle"
            preferredWidth: root.denseLayout ? DesignTokens.sizeWidthButtonMinWidthSmall
                                             : DesignTokens.sizeWidthButtonMinWidthMedium
            text: transcriptionActive ? I18n.dTr("control", "tr_stop") : I18n.dTr("control", "tr_start")
            type: transcriptionActive ? ComponentStyle.ButtonType.Warning : ComponentStyle.ButtonType.Accent
            visible: !!App.transcriptionManager

            onClicked: {
                if (App.transcriptionManager)
                    App.transcriptionManager.active = !transcriptionActive;
            }
        }
    }

    QtObject {
        id: internal

        readonly property var fontSizes: [DesignTokens.sizeFontMedium, DesignTokens.sizeFontLarge,
            DesignTokens.sizeFontXLarge, DesignTokens.sizeFontXxxLarge, 46]
        property bool hideSelfUserText: false
        readonly property var model: {
            if (typeof app === "undefined" || !app)
                return null;
            switch (root.viewType) {
            case TranscriptionViewType.Translation:
                return app.translationProxyModel || null;
            case TranscriptionViewType.DigitalInterpreter:
                return app.digitalInterpreterProxyModel || null;
            default:
                return app.transcriptionProxyModel || null;
            }
        }

        function copy() {
            if (!model)
                return;
            model.copyToClipboard("Transcribed by corvane");
            if (root.notificationContext)
                App.notificationManager.notify(root.notificationContext, NotificationInfo.Priority_High,
                                               I18n.dTr("infomessage", "tr_messages_copied"), "");
        }
    }
}
