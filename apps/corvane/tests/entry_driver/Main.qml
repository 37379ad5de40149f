import QtQuick
import QtQuick.Window
import ruzazu 1.0

// The driver's main document: one window showing the state machine's view.
Window {
    id: window
    objectName: "driverWindow"
    width: 320
    height: 120
    visible: true
    title: "Entry driver"

    Text {
        anchors.centerIn: parent
        text: "view " + App.appState.viewState + App.languageChangeMarker
        Accessible.name: "view state"
    }
}
