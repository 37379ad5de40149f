import QtQuick
import Corvane.Components.StageEffects
import Corvane.Settings
import Corvane.Util

// The main window as the stage effects and their chips see it: the real
// application and development settings, with the feature flags, the self
// user, the analytics, the update flag and the participant lists' sizes as
// doubles the test sets.
Item {
    id: app

    property int activeStageLayout: app.settings.stageLayout.value
    readonly property QtObject analytics: QtObject {
        property var events: []

        function trackAppEvent(name, properties) {
            events = events.concat([{
                    "kind": "app",
                    "name": name,
                    "properties": properties
                }]);
        }
        function trackUsageEvent(name, properties) {
            events = events.concat([{
                    "kind": "usage",
                    "name": name,
                    "properties": properties
                }]);
        }
    }
    property var currentRoom: null
    property var selfUser: null
    readonly property alias settings: settingsObject
    readonly property alias settingsDev: settingsDevObject
    readonly property QtObject uiFeatureAccessManager: QtObject {
        property bool featureHostToolsAvailable: true
        property bool featureJoinAndLeaveNotificationsAvailable: true
        property bool featureStageEffectsAvailable: true
        property bool featureStageLayoutSelectionAvailable: true
    }
    property bool updateAvailable: false
    // The participant lists as the join and leave sounds count them.
    readonly property QtObject userProxyModel: QtObject {
        property int size: 0
    }
    readonly property QtObject userProxyModelStageVideo: QtObject {
        property int size: 0
    }

    DynSettingsApp {
        id: settingsObject
    }
    DynSettingsDevelopment {
        id: settingsDevObject
    }
}
