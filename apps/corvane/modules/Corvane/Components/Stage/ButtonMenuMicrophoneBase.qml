import QtQuick
import Corvane
import Corvane.Assets.Icons
import Corvane.UIKit

// The microphone switch of the main menu, without its device menu: on, off,
// push-to-talk waiting for its key (warning colours) or disabled. A glow
// behind it shows the self user speaking.
ButtonStagePrimaryMenu {
    id: root

    readonly property alias activityIndicator: indicator

    accessibleName: I18n.dTr("control", "tr_microphone")
    buttonEnabled: !(app.audio && app.audio.inputIsDisabled)
    icon.name: Icons.iconMicOff
    objectName: "ButtonMenuMicrophone"
    remoteChecked: !!app.audio && app.audio.inputEnabled === true
    shortcut: UserShortcuts.microphoneMuteToggle
    state: {
        if (!app.audio)
            return "";
        if (app.audio.inputIsDisabled)
            return "disabled";
        if (app.audio.inputIsPTT)
            return "push_to_talk";
        if (app.audio.inputEnabled)
            return "on";
        return "";
    }
    style: ButtonMenu.Style.Accent
    text: tooltipText
    tooltipText: remoteChecked ? I18n.dTr("tooltip", "tr_turn_off_microphone") : I18n.dTr("tooltip", "tr_turn_on_microphone")

    states: [
        State {
            name: "disabled"

            PropertyChanges {
                root.icon.name: Icons.iconMicOff
            }
        },
        State {
            name: "push_to_talk"

            PropertyChanges {
                root.icon.name: Icons.iconMicOff
                root.style: ButtonMenu.Style.Warning
            }
        },
        State {
            name: "on"

            PropertyChanges {
                root.icon.name: Icons.iconMic
            }
        }
    ]

    onClicked: {
        if (app.audio)
            app.audio.inputEnabled = !app.audio.inputEnabled;
    }

    IndicatorMicrophoneActivity {
        id: indicator

        anchors.margins: borderWidth
        parent: root.backgroundRectangle
        radius: root.backgroundRectangle ? Math.max(0, root.backgroundRectangle.radius - borderWidth) : 0
        active: !!app.audio && app.audio.inputEnabled === true
    }
}
