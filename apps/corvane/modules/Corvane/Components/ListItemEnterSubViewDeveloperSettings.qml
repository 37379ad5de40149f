import QtQuick
import Corvane.Assets.Icons
import Corvane.UIKit
import ruzazu

// The entry of the developer settings, in developer mode only. A long press
// shows or hides the developer settings window.
ListItemEnterSubView {
    icon.name: Icons.iconCode
    objectName: "ListItemEnterSubViewDeveloperSettings"
    text: "Developer"
    visible: App.devMode
    width: parent ? parent.width : implicitWidth

    onPressAndHold: {
        if (app.settingsDev)
            app.settingsDev.showDevSettingsWindow.value = !(app.settingsDev.showDevSettingsWindow.value === true);
    }
}
