import QtQuick
import Zentra
import Corvane.UIKit

// A developer dialog that hosts the developer settings panel, when one is
// supplied at its path; without it the dialog opens empty.
DialogLoader {
    sourceComponent: Dialog {
        id: dialog

        objectName: "DialogDeveloperSettings dialog"
        preferredWidth: 640

        Loader {
            height: dialog.panel.maximumContentHeight
            objectName: "DialogDeveloperSettings panel"
            source: "qrc:/qt/qml/Dev/PanelSidebarDevSettings.qml"
            width: parent ? parent.width : 0
        }
    }
}
