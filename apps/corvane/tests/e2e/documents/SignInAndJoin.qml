import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import ruzazu 1.0

// The harness's test document, until the product's main window exists: a
// sign-in form filled from the command line, the rooms of the directory and a
// join button. Every control has an accessible name for the harness to find.
ApplicationWindow {
    id: window
    title: "Corvane harness"
    width: 640
    height: 480
    visible: true

    // The view states this document shows.
    readonly property int viewState: App.appState.viewState
    readonly property int loginView: 9
    readonly property int homeView: 10
    readonly property int quickSetupView: 11
    readonly property int stageView: 14
    property string chosenRoom: ""
    property string chosenRoomName: ""
    property bool joining: false

    // Closing the window ends the client, as the product's main window does.
    onClosing: (close) => {
        close.accepted = false
        App.shutdown()
    }

    // The directory keeps the room list up to date while someone looks at it.
    Component.onCompleted: App.platformManager.refCounter = App.platformManager.refCounter + 1

    // The room's views would open the devices and the microphone's upstream:
    // here the join and the stage do.
    Connections {
        target: App.appState
        function onViewStateChanged() {
            if (window.joining && window.viewState === window.quickSetupView) {
                window.joining = false
                App.appState.enterRoom()
            }
            App.streamManager.audioUpstreamHandler.enabled = window.viewState === window.stageView
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12

        Label {
            text: "Corvane harness: view " + window.viewState
            font.pixelSize: 20
            Accessible.name: "view state"
        }

        // The sign-in form.
        ColumnLayout {
            visible: window.viewState === window.loginView
            spacing: 8
            Label { text: "E-mail" }
            TextField {
                id: email
                Layout.preferredWidth: 320
                text: App.username
                Accessible.name: "E-mail"
            }
            Label { text: "Password" }
            TextField {
                id: password
                Layout.preferredWidth: 320
                text: App.password
                echoMode: TextInput.Password
                Accessible.name: "Password"
            }
            Button {
                text: "Sign in"
                Accessible.name: "Sign in"
                onClicked: App.clientService.requestAuthentication(email.text, password.text)
            }
        }

        // The rooms of the directory and the join.
        ColumnLayout {
            visible: window.viewState === window.homeView || window.viewState === window.quickSetupView
            spacing: 8
            Layout.fillHeight: true
            Label { text: "Rooms" }
            ListView {
                id: rooms
                Layout.preferredWidth: 360
                Layout.fillHeight: true
                clip: true
                model: App.platformManager.roomModel
                Accessible.role: Accessible.List
                Accessible.name: "Rooms"
                delegate: ItemDelegate {
                    required property var room
                    width: rooms.width
                    text: room.name
                    highlighted: window.chosenRoom === room.id
                    Accessible.name: room.name
                    onClicked: {
                        window.chosenRoom = room.id
                        window.chosenRoomName = room.name
                    }
                }
            }
            Button {
                text: "Join"
                Accessible.name: "Join"
                enabled: window.chosenRoom !== "" && !window.joining
                onClicked: {
                    window.joining = true
                    App.audioDeviceManager.outputOpen = true
                    App.audioDeviceManager.inputOpen = true
                    App.audioDeviceManager.pushToTalkActive = true
                    App.clientService.joinRoom(window.chosenRoom)
                }
            }
        }

        // In the room.
        Label {
            visible: window.viewState === window.stageView
            text: "In the room " + window.chosenRoomName
            font.pixelSize: 18
            Accessible.name: "room"
        }

        Item { Layout.fillHeight: true }
    }
}
