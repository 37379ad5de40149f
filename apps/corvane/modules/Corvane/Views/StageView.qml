import QtQuick
import Zentra.Controls as ZentraControls
import Corvane.Components
import Corvane.Views.Stage.Responsive
import ruzazu

// The view inside a room: the stage fills it. The back key closes the open
// content panel and never leaves the room; the start and end of a coffee
// break sound unless notifications are off.
ZentraControls.KeyboardControl {
    id: root

    activeFocusOnTab: true
    anchors.fill: parent
    focus: true

    Component.onCompleted: forceActiveFocus()
    onKeyBackPressed: event => {
        event.accepted = true;
        // (0: the content panel manager's Hidden.)
        const panels = app.contentPanelManager;
        if (panels && panels.contentType !== 0)
            panels.hideContent();
    }

    Connections {
        function onCoffeeBreakChanged(coffeeBreak) {
            if (coffeeBreak)
                breakEnterSound.play();
            else
                breakExitSound.play();
        }

        target: App.clientService
    }

    SoundEffect {
        id: breakEnterSound

        objectName: "StageView break enter sound"
        filename: "qrc:/qt/qml/Corvane/Assets/Sounds/break_enter.wav"
        requiresNotificationSoundsToBeOn: true
    }
    SoundEffect {
        id: breakExitSound

        objectName: "StageView break exit sound"
        filename: "qrc:/qt/qml/Corvane/Assets/Sounds/break_exit.wav"
        requiresNotificationSoundsToBeOn: true
    }

    StageViewResponsive {
        anchors.fill: parent
    }
}
