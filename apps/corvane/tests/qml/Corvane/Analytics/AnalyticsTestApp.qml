import QtQuick
import Corvane.Settings
import CorvaneTest

// The main window as the analytics documents read it: the application
// settings in the test's own data folder, the name of the view shown and the
// room's size. A test puts its Analytics inside and names it "analytics".
AppStub {
    id: root

    property QtObject helpers: QtObject {
        property string appStateString: "Home"
    }
    readonly property alias settings: settingsObject
    property QtObject userProxyModel: QtObject {
        property int size: 3
    }

    DynSettingsApp {
        id: settingsObject
    }
}
