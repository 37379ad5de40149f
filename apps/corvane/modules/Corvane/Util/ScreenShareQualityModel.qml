import QtQuick
import Corvane.UIKit

// The screen-share qualities the settings offer.
ListModel {
    ListElement {
        name: function () {
            return I18n.dTr("control", "tr_reduced");
        }
        quality: "low"
    }
    ListElement {
        name: function () {
            return I18n.dTr("control", "tr_normal");
        }
        quality: "medium"
    }
}
