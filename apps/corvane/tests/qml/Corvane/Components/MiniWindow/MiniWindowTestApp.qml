import QtQuick
import Zentra
import Corvane.Models
import ruzazu
import "../../Views/Stage"

// The main window as the mini window sees it: the stage's test window with
// the mini window's mode (recorded activations), the sharers' filter, the
// main window's screen and a feature switch.
StageTestApp {
    id: app

    property int deactivations: 0
    property bool miniWindowAvailable: true
    // (A QScreen.)
    property var screen: ZentraUtils.primaryScreen
    property bool showMiniWindow: false
    readonly property alias userMediaSelectorProxyModel: selectorModels.userMediaSelectorProxyModel
    // The room's users, whom the status bar counts.
    readonly property alias userProxyModel: roomUsers

    function activateMiniWindowMode() {
        showMiniWindow = true;
    }
    function deactivateMiniWindowMode() {
        ++deactivations;
        showMiniWindow = false;
    }

    uiFeatureAccessManager: QtObject {
        readonly property bool featureCoffeeBreakAvailable: true
        readonly property bool featureHandRaiseAvailable: true
        readonly property bool featureMediaShareAvailable: true
        readonly property bool featureMiniWindowAvailable: app.miniWindowAvailable
        readonly property bool featureSpectatorIndicationAvailable: false
        readonly property bool featureUserCountIndicationAvailable: true
        property bool optimizePlatformListItemLoading: false
    }

    UserProxyModelBase {
        id: roomUsers
    }
    QtObject {
        id: selectorModels

        readonly property var userMediaSelectorProxyModel: app.userMediaSelector ? app.userMediaSelector.model : null
    }
}
