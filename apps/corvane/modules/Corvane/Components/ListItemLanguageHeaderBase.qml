import QtQuick
import QtQuick.Controls as QQC
import Zentra
import Zentra.Controls as ZentraControls
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// What the translation and the spoken-language header rows share: the row
// naming the language in use over the transcription feed, shown in the lobby
// only, and its button with the menu of languages. Languages the room does
// not offer are listed after a divider, greyed out and not selectable, with
// the reason as tooltip; which of them are listed, and what a choice sets,
// the derived row decides.
ListItemTwoLine {
    id: root

    // Whether the languages the room does not offer are listed (the chosen one
    // is decided by the derived row, with |chosen|).
    property var allowUnavailableEntry: (code, chosen) => false
    property bool buttonEnabled: true
    // The code in use; and whether it counts as no language chosen.
    property string code: ""
    readonly property bool denseLayout: width < 300
    property int dividerIndex: 0
    readonly property string languageName: code !== "" ? internal.nameOf(code) : ""
    property var menuModel: null
    property bool noLanguage: true
    // Limits the menu's height: 80 % of it; 0 for no limit.
    property real parentHeight: 0
    readonly property bool selfUserIsAdmin: !!app.selfUser && app.selfUser.admin === true
    readonly property bool selfUserCanPromote: !!app.selfUser && app.selfUser.canPromote === true
    readonly property alias languageButton: button
    readonly property alias languageMenu: menu

    // Called with the code of an offered language the user picked.
    signal languageChosen(string code)

    boldLabel: true
    contentLeftMargin: 0
    contentRightMargin: DesignTokens.sizeSpacingXxxSmall
    description: denseLayout ? "" : noLanguage ? I18n.dTr("transcription", "tr_select_language") : languageName
    multilineText: true
    visible: !!App.subroomModel && App.subroomModel.isInLobby
    width: parent ? parent.width : 0

    primary.children: Icon {
        anchors.centerIn: parent
        color: DesignTokens.colorIconSecondary
        size: DesignTokens.sizeIconMedium
        source: Icons.iconLanguage
    }
    secondary.children: Button {
        id: button

        Accessible.name: root.noLanguage ? I18n.dTr("control", "tr_select") : root.languageName
        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
        enabled: root.buttonEnabled
        implicitHeight: DesignTokens.sizeHeightButtonLarge
        maximumWidth: root.noLanguage ? (root.denseLayout ? DesignTokens.sizeWidthButtonMinWidthMedium
                                                          : DesignTokens.sizeWidthButtonMinWidthLarge) : Infinity
        objectName: root.objectName + " button"
        preferredWidth: DesignTokens.sizeWidthButtonMinWidthXSmall
        spacing: root.noLanguage ? 0 : DesignTokens.sizeSpacingXxSmall
        text: root.noLanguage ? I18n.dTr("control", "tr_select") : internal.shortCode(root.code)
        type: root.noLanguage ? ComponentStyle.ButtonType.Accent : ComponentStyle.ButtonType.Base

        trailing: Icon {
            color: button.enabled ? button.effectiveContentColor : button.colorContentDisabled
            size: DesignTokens.sizeIconSmall
            source: menu.isOpen ? Icons.iconArrowDropUp : Icons.iconArrowDropDown
        }

        onClicked: menu.open()

        SelectMenu {
            id: menu

            behavior.attached.horizontalPreference: ZentraControls.DialogStyleAttached.LeftOrTop
            behavior.attached.target: button
            behavior.attached.verticalMargin: button.height + DesignTokens.sizeSpacingXSmall
            behavior.attached.verticalPreference: ZentraControls.DialogStyleAttached.LeftOrTop
            closeOnSelect: false
            model: root.menuModel
            objectName: root.objectName + " menu"
            panel.maximumAutoHeight: root.parentHeight > 0 ? 0.8 * root.parentHeight : 1e9
            preferredWidth: 240

            delegate: ListItemAccordionRadioButton {
                id: entry

                required property int index
                required property string language
                readonly property bool offered: !!App.transcriptionManager
                                                && App.transcriptionManager.translationLanguageModel.contains(language)
                readonly property bool chosen: language === root.code

                Accessible.description: offered ? "" : internal.unavailableReason
                checkable: offered
                checked: chosen
                contentLeftMargin: 0
                height: visible ? implicitHeight : 0
                objectName: root.objectName + " entry " + language
                preferredHeight: DesignTokens.sizeHeightListItemXxSmall
                primaryText.color: offered ? DesignTokens.colorFontPrimary : DesignTokens.colorFontHint
                showPressedBackgroundColor: offered
                text: internal.nameOf(language) + " (" + internal.shortCode(language) + ")"
                visible: offered || root.allowUnavailableEntry(language, chosen)
                width: parent ? parent.width : 0

                onClicked: {
                    if (!offered)
                        return;
                    root.languageChosen(language);
                    closeTimer.restart();
                }

                Divider {
                    anchors.top: parent.top
                    objectName: root.objectName + " divider"
                    visible: entry.index > 0 && entry.index === root.dividerIndex
                    width: parent.width
                }
                Icon {
                    id: unavailableIcon

                    anchors.right: parent.right
                    anchors.rightMargin: DesignTokens.sizeSpacingSmall
                    anchors.verticalCenter: parent.verticalCenter
                    color: unavailableHover.hovered ? DesignTokens.colorIconPrimary : DesignTokens.colorIconHint
                    size: DesignTokens.sizeIconSmall
                    source: Icons.iconInfoOutline
                    visible: !entry.offered

                    QQC.ToolTip.text: internal.unavailableReason
                    QQC.ToolTip.visible: unavailableHover.hovered

                    HoverHandler {
                        id: unavailableHover
                    }
                }
                // The new check shows for a moment before the menu closes.
                Timer {
                    id: closeTimer

                    interval: 300

                    onTriggered: menu.close()
                }
            }
        }
    }

    QtObject {
        id: internal

        readonly property string unavailableReason: root.selfUserIsAdmin
                                                    ? I18n.dTr("transcription", "tr_language_unavailable_description_admin")
                                                    : I18n.dTr("transcription", "tr_language_unavailable_description_moderator")

        function nameOf(code) {
            return I18n.dTr("language", "tr_" + code);
        }
        // The language part of a code, in capitals: "DE" for "de-DE".
        function shortCode(code) {
            return String(code).split("-")[0].toUpperCase();
        }
    }
}
