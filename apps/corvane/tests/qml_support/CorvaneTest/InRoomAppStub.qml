import QtQuick
import Corvane
import Corvane.Settings
import Corvane.Util
import ruzazu

// The main window as the in-room panels see it: the test stub with the real
// settings, shared models, helpers, feature access and content panel manager
// over the test App, and a usage-event recorder in place of the analytics. A
// test gives it the id "app" and puts its panel inside:
//     InRoomAppStub { id: app; PanelSidebarGroupChat { ... } }
AppStub {
    id: root

    readonly property alias analytics: analyticsObject
    readonly property alias contentPanelManager: contentPanelManagerObject
    readonly property var currentRoom: App.clientService.roomModel.currentRoom
    property bool displayTopLayerMediaView: false
    readonly property alias helpers: helpersObject
    property bool mediaWindowPoppedOut: false
    readonly property alias notificationContext: context
    property var popoutWindows: null
    readonly property var selfUser: App.userModel.self
    readonly property bool selfUserIsInWaitingRoom: !!selfUser && selfUser.inWaitingRoom === true
    readonly property alias settings: settingsObject
    readonly property alias settingsDev: settingsDevObject
    readonly property alias sharedModels: models
    readonly property alias spectatorUtilities: spectatorUtilitiesObject
    readonly property var stageNotificationManager: null
    property var video: null
    property bool windowHasFocus: false

    readonly property var groupChatMasterProxyModel: models.groupChatMasterProxyModel
    readonly property var groupChatUnreadProxyModel: models.groupChatUnreadProxyModel
    readonly property var raisedHandsProxyModelAll: models.raisedHandsProxyModelAll
    readonly property var raisedHandsProxyModelWithoutSelf: models.raisedHandsProxyModelWithoutSelf
    readonly property var subroomProxyModel: models.subroomProxyModel
    readonly property var userProxyModel: models.userProxyModel
    readonly property var userProxyModelWithSpectators: models.userProxyModelWithSpectators
    readonly property var waitingNonAdminProxyModel: models.waitingNonAdminProxyModel
    readonly property var waitingUserSubroomModel: models.waitingUserSubroomModel
    readonly property var waitingUserSubroomProxyModel: models.waitingUserSubroomProxyModel
    readonly property var transcriptionProxyModel: models.transcriptionProxyModel
    readonly property var translationProxyModel: models.translationProxyModel
    readonly property var digitalInterpreterProxyModel: models.digitalInterpreterProxyModel
    readonly property var directMessageProxyModel: models.directMessageProxyModel

    signal hidePopoutMediaView
    signal showPopoutMediaView

    function getSubroomName(subroom, room) {
        if (!subroom || !room)
            return "";
        return App.resolveSubroomName ? App.resolveSubroomName(subroom, room.name) : subroom.name;
    }

    uiFeatureAccessManager: UIFeatureAccessManager {}

    // The usage events and page views the window would send, oldest first;
    // both kinds of event are on (an insider installation).
    QtObject {
        id: analyticsObject

        property bool appUsageEventsEnabled: true
        property bool enableSidebarActivationEvents: true
        property var events: []
        property var pageViews: []

        function clear() {
            events = [];
            pageViews = [];
        }
        function trackAppEvent(name, properties) {
            events = events.concat([name]);
        }
        function trackPageView(name, properties, suffix) {
            pageViews = pageViews.concat([name]);
        }
    }
    DynSettingsApp {
        id: settingsObject
    }
    DynSettingsDevelopment {
        id: settingsDevObject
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
    ContentPanelManager {
        id: contentPanelManagerObject
    }
}
