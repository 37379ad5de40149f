import QtQml
import Corvane.UIKit as UIKit
import ruzazu

// Which promotional dialogs the user has dismissed, in "marketing_settings.ini".
UIKit.Object {
    id: root

    // The web build's invitation to install the desktop client was closed with
    // one of its buttons; it is never shown again. The desktop client never writes it.
    readonly property alias webToAppDialogDismissed: webToAppDialogDismissedSetting

    DynSettings {
        filename: "marketing_settings.ini"

        Setting {
            id: webToAppDialogDismissedSetting

            key: "WebToAppDialogDismissed"
            type: Setting.Bool
            defaultValue: false
        }
    }
}
