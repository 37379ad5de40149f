import QtQuick
import QtTest
import Zentra
import Corvane.Components.Stage
import Corvane.Style.Tokens
import CorvaneTest
import ruzazu

// Pictures of the header and the status row at 1280 and at 500 pixels wide,
// with a side panel open and closed, and the name walk over each.
TestCase {
    id: testCase

    property var window: null

    name: "StageHeaderPictures"
    when: windowShown

    StageMenusTestApp {
        id: app

        audio: QtObject {
            property bool hasAudioDevices: true
            property bool inputEnabled: true
            property bool inputIsDisabled: false
            property bool inputIsPTT: false
            property bool isMediaSharingWithAudio: false
            property bool selfUserTalking: true
            property bool voiceActivityDetected: false
        }
        video: QtObject {
            readonly property QtObject faceCameraModeHandler: QtObject {
                property bool canTurnOnCamera: true
                property bool selectedFaceCameraModeOff: false
            }
            property bool hasVideoInputDevices: true
            property bool mediaShareInputEnabled: false
            property bool screenInputPossible: true

            function stopMediaInput() {}
        }
    }
    Component {
        id: windowComponent

        ZentraWindow {
            id: win

            property bool panelOpen: false
            readonly property int panelWidth: 320

            color: DesignTokens.colorBackgroundBase
            height: 360
            visible: true

            HeaderStage {
                id: header

                denseLayout: win.width < 640 && leftContentHidden
                horizontalOffset: win.panelOpen ? -Math.round(win.panelWidth / 2) : 0
                maximumWidth: width
                objectName: "pictures header"
                width: win.width - 2 * DesignTokens.sizeSpacingSmall
                x: DesignTokens.sizeSpacingSmall
                y: DesignTokens.sizeSpacingSmall
            }
            Rectangle {
                anchors.bottom: parent.bottom
                anchors.right: parent.right
                anchors.top: header.bottom
                anchors.topMargin: DesignTokens.sizeSpacingSmall
                color: DesignTokens.colorBackgroundPanelBase
                radius: DesignTokens.sizeRadiusLarge
                visible: win.panelOpen
                width: win.panelWidth
            }
            ToolMenu {
                anchors.bottom: parent.bottom
                anchors.bottomMargin: DesignTokens.sizeSpacingSmall
                height: DesignTokens.sizeHeightChipMedium
                objectName: "pictures tool menu"
                width: Math.min(implicitWidth, win.width - 2 * DesignTokens.sizeSpacingSmall)
                x: DesignTokens.sizeSpacingSmall
            }
        }
    }

    function init() {
        const users = [{ id: "me", name: "Me", self: true, subroomId: "s1", promote: true, screen: true,
                         localRecording: true, localLiveStreaming: true, handState: UserHandState.Raised, audio: true }];
        for (let i = 1; i < 12; ++i)
            users.push({ id: "u" + i, name: "User " + i, subroomId: "s1", audio: true,
                         handState: i < 3 ? UserHandState.Raised : UserHandState.Lowered });
        for (let i = 0; i < 4; ++i)
            users.push({ id: "w" + i, name: "Waiting " + i, subroomId: "s1", inWaitingRoom: true });
        App.fileShareManager.enabled = true;
        App.transcriptionManager.serviceAvailable = true;
        App.clientService.loggedIn = true;
        AppFixtures.setCurrentRoom({ id: "r1", name: "Room one", raiseHands: true });
        AppFixtures.setUsers(users);
        App.clientService.connected = true;
        app.updateAvailable = true;
    }

    function cleanup() {
        app.updateAvailable = false;
        App.clientService.connected = false;
        App.clientService.loggedIn = false;
        App.fileShareManager.enabled = false;
        App.transcriptionManager.serviceAvailable = false;
        AppFixtures.setUsers([]);
        AppFixtures.setCurrentRoom({});
    }

    function picture_data() {
        return [
            { tag: "1280, panel closed", width: 1280, panel: false, name: "header_1280" },
            { tag: "1280, panel open", width: 1280, panel: true, name: "header_1280_panel" },
            { tag: "500, panel closed", width: 500, panel: false, name: "header_500" },
            { tag: "500, panel open", width: 500, panel: true, name: "header_500_panel" }
        ];
    }

    function test_picture_data() {
        return picture_data();
    }

    function test_picture(data) {
        const win = createTemporaryObject(windowComponent, testCase, { width: data.width, panelOpen: data.panel });
        win.requestActivate();
        tryCompare(win, "active", true, 10000);
        const folder = TestHelper.screenshotFolder("stage_header");
        verify(folder !== "", "CORVANE_SCREENSHOT_DIR is set");
        wait(500);
        waitForRendering(win.contentItem);
        const path = folder + "/" + data.name + ".png";
        verify(TestHelper.grabWindow(win, path), path);
        compare(TestHelper.unnamedControls(win.contentItem), [], data.name);
    }
}
