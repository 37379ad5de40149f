import QtQuick
import Corvane.UIKit
import ruzazu

// The row over the digital interpreter feed: the language the user speaks,
// among the room's languages, and the menu to choose another. Languages the
// room does not offer are listed only for those who can promote. The row
// itself reads as a button named after the language.
ListItemLanguageHeaderBase {
    id: root

    allowUnavailableEntry: (language, chosen) => root.selfUserCanPromote
    buttonEnabled: selfUserCanPromote || (!!App.transcriptionManager && App.transcriptionManager.translationLanguageModel.size > 0)
    code: !!App.transcriptionManager ? App.transcriptionManager.userSpokenLanguage : ""
    dividerIndex: internal.offeredCount
    menuModel: !!App.transcriptionManager ? App.transcriptionManager.languageProxyModelSorted : null
    noLanguage: !App.transcriptionManager || !App.transcriptionManager.translationLanguageModel.contains(code)
    objectName: "ListItemDigInterpreterHeader"
    text: I18n.dTr("transcription", "tr_your_spoken_language")

    Accessible.name: noLanguage ? I18n.dTr("transcription", "tr_select_language") : languageName
    Accessible.role: Accessible.Button

    Component.onCompleted: internal.count()
    onLanguageChosen: language => {
        if (App.transcriptionManager)
            App.transcriptionManager.userSpokenLanguage = language;
    }

    Connections {
        function onSizeChanged() {
            internal.count();
        }

        target: !!App.transcriptionManager ? App.transcriptionManager.translationLanguageModel : null
    }
    QtObject {
        id: internal

        property int offeredCount: 0

        // The listed spoken languages the room offers, which come first.
        function count() {
            const manager = App.transcriptionManager;
            const listed = manager ? manager.languageProxyModelSorted : null;
            let offered = 0;
            if (listed) {
                for (let row = 0; row < listed.rowCount(); ++row) {
                    const code = listed.data(listed.index(row, 0), 0);
                    if (manager.translationLanguageModel.contains(code))
                        ++offered;
                }
            }
            offeredCount = offered;
        }
    }
}
