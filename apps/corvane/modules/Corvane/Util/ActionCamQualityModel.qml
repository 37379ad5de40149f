import QtQuick

// The second-camera qualities the settings offer.
ListModel {
    ListElement {
        name: function () {
            return "480p";
        }
        quality: "low"
    }
    ListElement {
        name: function () {
            return "720p";
        }
        quality: "medium"
    }
    ListElement {
        name: function () {
            return "1080p";
        }
        quality: "high"
    }
}
