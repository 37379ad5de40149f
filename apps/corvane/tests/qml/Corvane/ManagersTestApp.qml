import QtQuick
import Corvane
import Corvane.Accessibility
import Corvane.Settings
import Corvane.Util
import ruzazu

// The main window as its managers see it: the real settings, shared models,
// rules, feature access, notifications, content panels and announcer over
// the test App, with a video controller, the window's focus and its alerts
// left to the test.
Item {
    id: app

    readonly property alias accessibleAnnouncements: announcementsObject
    property var alerts: []
    property var audio: null
    property var deviceCentral: null
    readonly property alias contentPanelManager: contentPanelManagerObject
    readonly property var currentRoom: App.clientService.roomModel.currentRoom
    property bool displayTopLayerMediaView: false
    readonly property alias fontScaleModelInterface: fontScaleModel
    readonly property alias helpers: helpersObject
    property bool mediaWindowPoppedOut: false
    readonly property alias notificationContext: context
    property var popoutWindows: null
    property bool regionSelectionWindowOpen: false
    readonly property var selfUser: App.userModel.self
    readonly property bool selfUserIsInWaitingRoom: !!selfUser && selfUser.inWaitingRoom === true
    readonly property alias settings: settingsObject
    readonly property alias settingsDev: settingsDevObject
    readonly property alias sharedModels: models
    readonly property alias spectatorUtilities: spectatorUtilitiesObject
    readonly property alias stageNotificationManager: stageNotificationManagerObject
    readonly property alias uiFeatureAccessManager: uiFeatureAccessManagerObject
    property bool updateAvailable: false
    property var video: null
    property bool windowHasFocus: false

    readonly property var directMessageProxyModel: models.directMessageProxyModel
    readonly property var groupChatMasterProxyModel: models.groupChatMasterProxyModel
    readonly property var groupChatUnreadProxyModel: models.groupChatUnreadProxyModel
    readonly property var raisedHandsProxyModelAll: models.raisedHandsProxyModelAll
    readonly property var raisedHandsProxyModelWithoutSelf: models.raisedHandsProxyModelWithoutSelf
    readonly property var userProxyModel: models.userProxyModel
    readonly property var userProxyModelWithSpectators: models.userProxyModelWithSpectators
    readonly property var waitingNonAdminProxyModel: models.waitingNonAdminProxyModel
    readonly property var waitingUserSubroomModel: models.waitingUserSubroomModel

    signal hidePopoutMediaView
    signal showPopoutMediaView

    // The window's alert, recorded.
    function alert(msec) {
        alerts = alerts.concat([msec]);
    }

    function getSubroomName(subroom, room) {
        if (!subroom || !room)
            return "";
        return App.resolveSubroomName ? App.resolveSubroomName(subroom, room.name) : subroom.name;
    }

    width: 100
    height: 100

    DynSettingsApp {
        id: settingsObject
    }
    DynSettingsDevelopment {
        id: settingsDevObject
    }
    FontScaleModelInterface {
        id: fontScaleModel
    }
    NotificationContext {
        id: context

        name: "app"
    }
    SpectatorUtilities {
        id: spectatorUtilitiesObject
    }
    Helpers {
        id: helpersObject
    }
    SharedModels {
        id: models
    }
    UIFeatureAccessManager {
        id: uiFeatureAccessManagerObject
    }
    StageNotificationManager {
        id: stageNotificationManagerObject
    }
    ContentPanelManager {
        id: contentPanelManagerObject
    }
    AccessibleAnnouncements {
        id: announcementsObject
    }
}
