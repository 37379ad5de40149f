import QtQml.Models
import Corvane.UIKit

// The notification levels (setting "NotificationStyle"): Off silences the
// notification sounds and the stage notifications.
ListModel {
    id: root

    enum Style {
        Off,
        Discreet,
        Normal
    }

    ListElement {
        name: function () {
            return I18n.dTr("setting", "tr_notifications_off");
        }
        style: function () {
            return NotificationLevelModel.Off;
        }
    }
    ListElement {
        name: function () {
            return I18n.dTr("setting", "tr_notifications_discreet");
        }
        style: function () {
            return NotificationLevelModel.Discreet;
        }
    }
    ListElement {
        name: function () {
            return I18n.dTr("setting", "tr_notifications_normal");
        }
        style: function () {
            return NotificationLevelModel.Normal;
        }
    }
}
