import QtQuick
import QtTest
import Zentra
import Corvane
import Corvane.Settings
import CorvaneTest
import ruzazu

// Regions are offered only where the region window can place itself: on X11.
// This runs on the offscreen platform, where the list stays empty.
TestCase {
    id: testCase

    name: "RegionCaptureSupport"
    when: windowShown

    function test_no_regions_off_x11() {
        compare(Platform.windowSystemX11, false);
        const video = videoComponent.createObject(app);
        verify(video);
        app.video = video;
        compare(video.regionCaptureSupported, false);
        compare(video.regionCaptureDeviceCount, 0);
        compare(video.regionShareCaptureDeviceProxyModel.getFirstAvailable(), null);
        app.video = null;
        video.destroy();
    }

    Component {
        id: videoComponent

        Video {}
    }

    DynSettingsApp {
        id: settings
    }

    AppStub {
        id: app

        property QtObject analytics: QtObject {
            property var events: []

            function trackAppEvent(name, properties) {
                events = events.concat([{ name: name, properties: properties }]);
            }
        }
        readonly property var audio: null
        property var currentRoom: room
        property QtObject dialogScreenShareSensitiveInformation: QtObject {
            id: dialog

            property int opened: 0

            function open() {
                opened += 1;
            }
        }
        readonly property var helpers: null
        property int miniWindowActivations: 0
        property bool regionSelectionWindowOpen: false
        property var screen: null
        readonly property var selfUser: App.userModel.self
        readonly property alias settings: settings
        readonly property QtObject settingsDev: QtObject {
            readonly property QtObject developerVideoDevices: QtObject {
                property bool value: false
            }
        }
        property bool showMiniWindow: false
        property QtObject userProxyModelStageVideo: QtObject {
            property int size: 2
        }
        property QtObject userProxyModelWithSpectators: QtObject {
            property int size: 2
        }
        property QtObject vipUserProxyModel: QtObject {
            property int size: 0
        }
        property var video: null

        function activateMiniWindowMode() {
            miniWindowActivations += 1;
        }

        uiFeatureAccessManager: UIFeatureAccessManager {}

        QtObject {
            id: room

            property bool allowSpectators: false
            property bool allowWebviewer: false
            property bool disableMiniWindow: false
            property bool hideCameraOffOption: false
            property string name: "Team room"
            property bool sixteenByNineVideos: false
            property bool useMediaServerVideo: true
        }
    }
}
