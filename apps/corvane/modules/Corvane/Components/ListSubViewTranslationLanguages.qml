import QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// The room's translation languages, chosen from every language the service can translate
// into.
// Each click asks the service to add or remove one language; the check mark
// follows the set the room reports.
ListSubView {
    id: root

    autoSizeHeight: false
    objectName: "ListSubViewTranslationLanguages"
    title: I18n.dTr("transcription", "tr_translation_languages")

    Item {
        height: parent ? parent.height : 0
        width: parent ? parent.width : 0

        ListView {
            id: list

            boundsBehavior: Flickable.StopAtBounds
            clip: true
            height: Math.min(parent.height, contentHeight)
            model: !!App.transcriptionManager ? App.transcriptionManager.allTranslationLanguageProxyModel : null
            objectName: "ListSubViewTranslationLanguages list"
            width: parent.width

            delegate: ListItemSingleLine {
                id: row

                required property string language

                Accessible.role: Accessible.CheckBox
                checkable: true
                checked: !!App.transcriptionManager && App.transcriptionManager.translationLanguageModel.contains(language)
                interactive: true
                objectName: "ListSubViewTranslationLanguages " + language
                text: I18n.dTr("language", "tr_" + language)
                width: list.width

                primary.children: ControlIndicatorIcon {
                    anchors.centerIn: parent
                    checked: row.checked
                }

                onClicked: {
                    if (!App.transcriptionManager)
                        return;
                    if (checked)
                        App.transcriptionManager.removeTranslationLanguage(language);
                    else
                        App.transcriptionManager.addTranslationLanguage(language);
                }
            }
        }
        PanelFadeout {
            anchors.top: list.top
            objectName: "ListSubViewTranslationLanguages top fadeout"
            show: !list.atYBeginning
        }
        PanelFadeout {
            anchors.bottom: list.bottom
            invert: true
            objectName: "ListSubViewTranslationLanguages bottom fadeout"
            show: !list.atYEnd
        }
    }
}
