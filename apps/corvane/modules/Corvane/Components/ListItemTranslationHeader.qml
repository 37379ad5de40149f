import QtQuick
import Corvane.UIKit
import ruzazu

// The row over the translation feed: the translation language the user reads
// and the menu to choose another. The room's translation languages come
// first; the others are listed for those who can promote (to see what an
// administrator may add), and the chosen one is listed even when the room no
// longer offers it. The choice is the user's own and applies at once.
ListItemLanguageHeaderBase {
    id: root

    readonly property bool emptyTranslationLanguage: code === "-"
    readonly property bool isTranslationLanguageAvailable: !!App.transcriptionManager
                                                           && App.transcriptionManager.translationLanguageModel.contains(code)

    allowUnavailableEntry: (language, chosen) => root.selfUserCanPromote || chosen
    buttonEnabled: selfUserCanPromote || (!!App.transcriptionManager && App.transcriptionManager.translationLanguageProxyModel.size > 0)
    code: !!App.transcriptionManager ? App.transcriptionManager.translationLanguage : "-"
    description: denseLayout ? "" : isTranslationLanguageAvailable ? languageName : I18n.dTr("transcription", "tr_select_language")
    dividerIndex: !!App.transcriptionManager ? App.transcriptionManager.translationLanguageProxyModel.size : 0
    menuModel: !!App.transcriptionManager ? App.transcriptionManager.allTranslationLanguageProxyModelSorted : null
    noLanguage: emptyTranslationLanguage
    objectName: "ListItemTranslationHeader"
    text: I18n.dTr("transcription", "tr_translation_language")

    onLanguageChosen: language => {
        if (App.transcriptionManager)
            App.transcriptionManager.translationLanguage = language;
    }
}
