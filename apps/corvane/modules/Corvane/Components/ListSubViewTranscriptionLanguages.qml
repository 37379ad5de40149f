import QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// The meeting language page: the languages the service can transcribe, one
// of them the room's spoken language. A pick asks the service; the radio
// moves once the room reports the new language.
ListSubView {
    id: root

    autoSizeHeight: false
    objectName: "ListSubViewTranscriptionLanguages"
    title: I18n.dTr("transcription", "tr_meeting_language")

    Item {
        height: parent ? parent.height : 0
        width: parent ? parent.width : 0

        ListView {
            id: list

            boundsBehavior: Flickable.StopAtBounds
            clip: true
            height: Math.min(parent.height, contentHeight)
            model: !!App.transcriptionManager ? App.transcriptionManager.languageProxyModel : null
            objectName: "ListSubViewTranscriptionLanguages list"
            width: parent.width

            delegate: ListItemSelectMenuRadioButton {
                required property string language

                checked: !!App.transcriptionManager && App.transcriptionManager.roomSpokenLanguage === language
                highlightWhenChecked: false
                objectName: "ListSubViewTranscriptionLanguages " + language
                text: I18n.dTr("language", "tr_" + language)
                width: list.width

                onClicked: {
                    if (App.transcriptionManager)
                        App.transcriptionManager.roomSpokenLanguage = language;
                }
            }
        }
    }
}
