import QtQml.Models
import Corvane.UIKit

// The interface languages: the values of the core setting "Language".
ListModel {
    ListElement {
        code: "en"
        name: function () {
            return I18n.dTr("setting", "tr_language_en");
        }
    }
    ListElement {
        code: "de"
        name: function () {
            return I18n.dTr("setting", "tr_language_de");
        }
    }
}
