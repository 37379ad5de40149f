import QtQuick
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import Corvane.Util

// "Language": one radio row per interface language.
ListItemAccordion {
    id: root

    readonly property string language: app.settings.language ? String(app.settings.language.value) : ""
    // The language the interface shows: the core loads the English catalogue for a code it has none for.
    readonly property string languageInForce: {
        for (let i = 0; i < languages.count; ++i) {
            if (languages.get(i).code === root.language)
                return root.language;
        }
        return "en";
    }

    description: I18n.dTr("setting", "tr_language_" + root.languageInForce)
    icon.name: Icons.iconLanguage
    objectName: "ListItemLanguageSelection"
    text: I18n.dTr("setting", "tr_language")
    width: parent ? parent.width : 0

    Repeater {
        model: UILanguageModel {
            id: languages
        }

        ListItemAccordionRadioButton {
            required property var model

            checked: root.languageInForce === model.code
            contentLeftMargin: 0
            multilineText: false
            objectName: "ListItemLanguageSelection " + model.code
            preferredHeight: DesignTokens.sizeHeightListItemXSmall
            text: model.name()
            width: parent ? parent.width : 0

            onClicked: app.settings.language.value = model.code
        }
    }
}
