import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import ruzazu 1.0

// A window with one control of each kind the accessible-name check looks at,
// all of them named but one push button.
ApplicationWindow {
    id: window
    title: "Corvane harness: names"
    width: 480
    height: 460
    visible: true

    onClosing: (close) => {
        close.accepted = false
        App.shutdown()
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 8

        Button {
            text: "Named button"
        }
        CheckBox {
            text: "Remember me"
        }
        RadioButton {
            text: "Speaker view"
            checked: true
        }
        TextField {
            Layout.preferredWidth: 240
            Accessible.name: "Display name"
        }
        ListView {
            id: list
            Layout.preferredWidth: 240
            Layout.preferredHeight: 90
            model: ["First room", "Second room"]
            delegate: ItemDelegate {
                required property string modelData
                width: list.width
                text: modelData
            }
        }
        // Two buttons of one name: a test cannot tell which one it means.
        RowLayout {
            Button { text: "Twice" }
            Button { text: "Twice" }
        }
        // No text and no name: only a picture would tell a user what it does.
        Button {
            Layout.preferredWidth: 48
            Layout.preferredHeight: 32
            Accessible.description: "the button without a name"
        }
    }
}
