import QtQml.Models
import Corvane.UIKit

// The global font scale factors (setting "FontScaleFactor").
ListModel {
    ListElement {
        getName: function () {
            return I18n.dTr("control", "tr_default");
        }
        value: 1
    }
    ListElement {
        getName: function () {
            return "120%";
        }
        value: 1.2
    }
    ListElement {
        getName: function () {
            return "135%";
        }
        value: 1.35
    }
    ListElement {
        getName: function () {
            return "150%";
        }
        value: 1.5
    }
}
