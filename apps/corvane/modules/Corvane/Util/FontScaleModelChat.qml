import QtQml.Models
import Corvane.UIKit

// The font scale factors of chat messages (setting "FontScaleFactorChat"):
// the automatic entry, -1, follows the global factor.
ListModel {
    ListElement {
        getName: function () {
            return I18n.dTr("control", "tr_automatic");
        }
        value: -1
    }
    ListElement {
        getName: function () {
            return "120%";
        }
        value: 1.2
    }
    ListElement {
        getName: function () {
            return "150%";
        }
        value: 1.5
    }
    ListElement {
        getName: function () {
            return "200%";
        }
        value: 2
    }
}
