import QtQml
import QtQml.Models

// The capture qualities the settings offer; the last one is a developer choice.
// The labels are technical names and stay the same in every language.
ListModel {
    ListElement {
        frameRate: 30
        height: 720
        name: function () {
            return "720p 30 FPS";
        }
        width: 1280
    }
    ListElement {
        frameRate: 30
        height: 1080
        name: function () {
            return "1080p 30 FPS";
        }
        width: 1920
    }
    ListElement {
        frameRate: 60
        height: 1080
        name: function () {
            return "1080p 60 FPS";
        }
        width: 1920
    }
    ListElement {
        frameRate: 90
        height: 2160
        name: function () {
            return "[DEV] 4k 90 FPS";
        }
        width: 3840
    }
}
