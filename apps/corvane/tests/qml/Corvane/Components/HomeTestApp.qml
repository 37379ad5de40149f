import QtQuick
import Zentra
import Corvane
import Corvane.Settings
import CorvaneTest
import ruzazu

// The main window as the home view and its parts see it: the test stub with
// the settings, the window's real feature access, breakpoints, busy count,
// audio registrations and the members of the window the home view reads.
AppStub {
    id: root

    readonly property alias appStateViews: viewsStub
    property var audio: QtObject {
        property int decibelRegistrations: 0

        function registerDecibelUpdates() {
            decibelRegistrations += 1;
        }
        function registerInput() {}
        function unregisterDecibelUpdates() {
            decibelRegistrations -= 1;
        }
        function unregisterInput() {}
    }
    property bool autoShowCompanySwitchDialog: true
    readonly property bool denseLayout: breakpoints.widthBelowMD
    property var dialogMeetingContext: null
    property var dialogPlatformSearch: null
    property var dialogRoomContext: null
    readonly property alias screenBreakpointHelper: breakpoints
    property var selfUser: App.userModel ? App.userModel.self : null
    property bool selfUserIsInWaitingRoom: false
    readonly property alias settings: settingsObject
    readonly property alias settingsAudioInputDevice: inputSettingsObject
    readonly property alias settingsDev: devSettingsObject
    property int settingsSidebarToggles: 0

    function getSubroomName(subroom, room) {
        return subroom && room ? (subroom.name !== "" ? subroom.name : room.name) : "";
    }
    function toggleAppStateSettingsSidebar() {
        settingsSidebarToggles += 1;
    }

    uiFeatureAccessManager: UIFeatureAccessManager {}

    DynSettingsApp {
        id: settingsObject
    }
    DynSettingsDevelopment {
        id: devSettingsObject
    }
    DynSettingsAudioDeviceInput {
        id: inputSettingsObject
    }
    ScreenBreakpointHelper {
        id: breakpoints
    }
    // Counts the busy-indicator holds of what is under test.
    QtObject {
        id: viewsStub

        property int busyCount: 0

        function registerBusyIndicator() {
            busyCount += 1;
        }
        function unregisterBusyIndicator() {
            busyCount -= 1;
        }
    }
}
