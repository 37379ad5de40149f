import QtQuick
import QtTest
import Zentra
import Corvane
import Corvane.Settings
import CorvaneTest
import ruzazu

// The mini window needs X11 windows: it sits in a screen corner and opens its
// pop-ups beside their buttons. On this run's offscreen platform (no X11
// windows, as on Wayland) it is never available, even in a room that allows
// it with the feature switched on.
TestCase {
    id: testCase

    name: "MiniWindowFeature"

    function test_not_available_without_x11_windows() {
        compare(Qt.platform.pluginName, "offscreen");
        verify(!Platform.windowSystemX11);
        app.settings.enableFeatureMiniWindow.value = true;
        room.disableMiniWindow = false;
        app.currentRoom = room;
        // The settings page's switch stays, the feature does not.
        compare(app.uiFeatureAccessManager.featureMiniWindowSettingsAvailable, Platform.osSupportsMultiWindow);
        verify(!app.uiFeatureAccessManager.featureMiniWindowAvailable);
        app.currentRoom = null;
        verify(!app.uiFeatureAccessManager.featureMiniWindowAvailable);
    }

    AppStub {
        id: app

        property var currentRoom: null
        readonly property var selfUser: null
        readonly property alias settings: settingsObject

        uiFeatureAccessManager: UIFeatureAccessManager {}

        DynSettingsApp {
            id: settingsObject
        }
    }
    QtObject {
        id: room

        property bool disableMiniWindow: false
        property string name: "Team room"
    }
}
