import QtQuick
import QtTest
import Zentra
import Corvane
import Corvane.Assets.Icons
import Corvane.Components.MiniWindow
import Corvane.Util
import Corvane.Style.Tokens
import Corvane.UIKit
import CorvaneTest
import ruzazu
import "../Stage"

// The mini window's parts over the real feature access and shared models with
// doubles of the audio and video controllers, on the Xvfb screen: the status
// bar's share status, the two chips and the shared-content pop-up, the menu
// and what closes or keeps its pop-ups.
TestCase {
    id: testCase

    height: 400
    name: "MiniWindowParts"
    visible: true
    when: windowShown
    width: 800

    StageMenusTestApp {
        id: app

        // The chosen devices' settings as the audio menu's rows read them.
        readonly property QtObject settingsAudioInputDevice: QtObject {
            readonly property QtObject enableDenoiser: QtObject {
                property var value: false
            }
        }
        readonly property QtObject settingsAudioOutputDevice: QtObject {
            readonly property QtObject enableAEC: QtObject {
                property var value: true
            }
            readonly property QtObject levelVolume: QtObject {
                property var value: 1
            }
        }
        readonly property var userMediaSelectorProxyModel: sharedModels.userMediaSelectorProxyModel

        audio: audioStub
        video: videoStub
    }
    QtObject {
        id: audioStub

        property bool hasAudioDevices: false
        readonly property bool hasInputAndOutputDevices: hasAudioDevices
        readonly property bool hasInputDevicesOnly: false
        readonly property bool hasOutputDevicesOnly: false
        readonly property var inputDeviceProxyModel: null
        readonly property bool inputDevicesAvailable: hasAudioDevices
        property bool inputEnabled: false
        property bool inputIsDisabled: false
        property bool inputIsPTT: false
        property bool inputPossible: true
        property bool isMediaSharingWithAudio: false
        readonly property var linkedAudioDeviceProxyModel: null
        readonly property bool linkedAudioDevicesAvailable: false
        readonly property bool outputDeviceHasCompanion: false
        readonly property var outputDeviceProxyModel: null
        readonly property bool outputDevicesAvailable: hasAudioDevices
        property bool selfUserTalking: false
        property bool voiceActivityDetected: false

        function registerDecibelUpdates() {}
        function registerInput() {}
        function registerOutput() {}
        function setInputDevice(device) {}
        function setOutputDevice(device) {}
        function setOutputDeviceWithCompanion(device) {}
        function unregisterDecibelUpdates() {}
        function unregisterInput() {}
        function unregisterOutput() {}
    }
    QtObject {
        id: videoStub

        readonly property var cameraDeviceProxyModel: null
        readonly property QtObject faceCameraModeHandler: QtObject {
            property bool canTurnOnCamera: true
            property bool selectedFaceCameraModeOff: false
        }
        property bool hasVideoInputDevices: false
        property bool mediaShareInputEnabled: false
        property bool screenInputPossible: true
        property bool videoCapturingCorrectly: true

        function stopMediaInput() {
            mediaShareInputEnabled = false;
        }
    }
    Column {
        id: holder

        x: 200
        y: 60
        spacing: 20

        MiniWindowStatusBar {
            id: statusBar
        }
        MiniWindowControls {
            id: controls

            userMediaSelector: mediaController.userMediaSelector
        }
        MiniWindowMenu {
            id: menu
        }
    }
    MiniWindowMediaController {
        id: mediaController
    }

    function init() {
        TestHelper.startMessageCapture();
        App.clientService.loggedIn = true;
        App.clientService.coffeeBreak = false;
        AppFixtures.setCurrentRoom({ id: "r1", name: "Room one", raiseHands: true });
        MediaFixtures.clearUsers();
        App.clientService.connected = true;
        audioStub.hasAudioDevices = false;
        audioStub.inputEnabled = false;
        audioStub.inputIsDisabled = false;
        audioStub.inputIsPTT = false;
        videoStub.faceCameraModeHandler.canTurnOnCamera = true;
        videoStub.videoCapturingCorrectly = true;
        videoStub.mediaShareInputEnabled = false;
        App.bandwidthManager.bandwidthSavingMode = BandwidthManager.Normal;
        app.settings.miniWindowStageLayout.value = StageLayout.SpeakerView;
        controls.displayLayoutSelector = true;
        controls.mediaIsShown = false;
        statusBar.displayShareStatus = true;
    }

    function cleanup() {
        for (const loader of [menu.audioDevicePopup, menu.cameraSharePopup, menu.cameraDevicePopup, menu.mediaSharePopup,
                              menu.reactionPopup, controls.sharedMediaPopupLoader])
            loader.active = false;
        wait(350);
        App.clientService.connected = false;
        App.clientService.loggedIn = false;
        App.clientService.coffeeBreak = false;
        MediaFixtures.clearUsers();
        AppFixtures.setCurrentRoom({});
        compare(TestHelper.takeMessages().filter(m => m.startsWith("warning") || m.startsWith("critical")), []);
    }

    function test_microphone_status_data() {
        return [
            { tag: "off", shown: false },
            { tag: "on", on: true, shown: true, color: DesignTokens.colorFeedbackInfoBase, icon: Icons.iconMic },
            { tag: "push-to-talk", on: true, ptt: true, shown: true, color: DesignTokens.colorFeedbackWarningBase,
              icon: Icons.iconMicOff },
            { tag: "input disabled", on: true, disabled: true, shown: false },
        ];
    }
    function test_microphone_status(data) {
        audioStub.inputEnabled = !!data.on;
        audioStub.inputIsPTT = !!data.ptt;
        audioStub.inputIsDisabled = !!data.disabled;
        const indicator = statusBar.microphoneStatus;
        compare(indicator.visible, data.shown);
        if (!data.shown)
            return;
        verify(Qt.colorEqual(indicator.background.color, data.color), String(indicator.background.color));
        compare(indicator.icon.name, data.icon);
    }

    function test_camera_status_data() {
        return [
            { tag: "normal", mode: BandwidthManager.Normal, shown: true, icon: Icons.iconVideocam },
            { tag: "reduced", mode: BandwidthManager.Reduced, shown: true, icon: Icons.iconVideocamVip },
            { tag: "minimum", mode: BandwidthManager.Minimum, shown: false },
            { tag: "cannot be turned on", mode: BandwidthManager.Normal, cannot: true, shown: false },
            { tag: "not capturing", mode: BandwidthManager.Normal, failing: true, shown: false },
        ];
    }
    function test_camera_status(data) {
        App.bandwidthManager.bandwidthSavingMode = data.mode;
        videoStub.faceCameraModeHandler.canTurnOnCamera = !data.cannot;
        videoStub.videoCapturingCorrectly = !data.failing;
        compare(statusBar.cameraStatus.visible, data.shown);
        if (data.shown)
            compare(statusBar.cameraStatus.icon.name, data.icon);
    }

    function test_share_status_hides_on_a_break_and_when_asked() {
        videoStub.mediaShareInputEnabled = true;
        verify(statusBar.mediaShareStatus.visible);
        App.clientService.coffeeBreak = true;
        verify(!statusBar.mediaShareStatus.visible);
        App.clientService.coffeeBreak = false;
        verify(statusBar.mediaShareStatus.visible);
        statusBar.displayShareStatus = false;
        verify(!statusBar.mediaShareStatus.visible);
        videoStub.mediaShareInputEnabled = false;
        statusBar.displayShareStatus = true;
        verify(!statusBar.mediaShareStatus.visible);
    }

    function test_layout_chip() {
        const chip = controls.layoutChip;
        verify(chip.visible);
        compare(chip.text, "Switch to gallery view");
        compare(TestHelper.accessibleName(chip), "Switch to gallery view");
        compare(chip.icon.name, Icons.iconGalleryViewVariant);
        waitForRendering(chip);
        mouseClick(chip);
        compare(app.settings.miniWindowStageLayout.value, StageLayout.GalleryView);
        compare(chip.text, "Switch to speaker view");
        compare(chip.icon.name, Icons.iconSpeakerViewVariant);
        mouseClick(chip);
        compare(app.settings.miniWindowStageLayout.value, StageLayout.SpeakerView);
        controls.mediaIsShown = true;
        tryCompare(chip, "visible", false, 1000);
        controls.mediaIsShown = false;
        controls.displayLayoutSelector = false;
        tryCompare(chip, "visible", false, 1000);
    }

    function sharers(ids) {
        MediaFixtures.clearUsers();
        for (const id of ids)
            MediaFixtures.updateUser({ id: id, name: id, source: UserSource.App, bandwidth: UserBandwidthMode.Normal,
                                       screenUrl: MediaFixtures.silentStreamUrl() });
    }

    function test_shared_content_chip_with_one_share() {
        const chip = controls.sharedMediaChip;
        verify(!chip.visible);
        sharers(["Ada"]);
        tryCompare(chip, "visible", true, 3000);
        compare(chip.text, "1");
        compare(TestHelper.accessibleName(chip), "Shared content");
        const selector = mediaController.userMediaSelector;
        verify(!selector.selectedUser);
        waitForRendering(chip);
        mouseClick(chip);
        verify(selector.selectedUser);
        compare(selector.selectedUser.name, "Ada");
        mouseClick(chip);
        verify(!selector.selectedUser);
        verify(!controls.sharedMediaPopupLoader.active);
    }

    function test_shared_content_chip_with_two_shares_opens_the_popup() {
        const chip = controls.sharedMediaChip;
        sharers(["Ada", "Bo"]);
        tryCompare(chip, "text", "2", 3000);
        compare(TestHelper.accessibleName(chip), "Select shared content");
        waitForRendering(chip);
        mouseClick(chip);
        const loader = controls.sharedMediaPopupLoader;
        verify(loader.isOpen);
        verify(controls.hasOpenDialogs);
        const popup = loader.menuPopup;
        compare(popup.title, "Selection for shared content - " + App.appInfo.productDisplayName);
        compare(popup.preferredWidth, 280);
        tryCompare(findChild(popup.contentItem, "MenuPopup KeyboardControl"), "opacity", 1, 3000);
        const rows = [];
        const collect = item => {
            if (item.objectName === "ListItemMediaShare")
                rows.push(item);
            const children = item.children || [];
            for (let i = 0; i < children.length; ++i)
                collect(children[i]);
        };
        collect(popup.contentItem);
        compare(rows.map(row => row.text).sort(), ["Ada", "Bo"]);
        // No footer while nothing is shown.
        const hide = findChild(popup.contentItem, "WindowMenuPopupSelectSharedMedia hide");
        verify(!hide.parent.visible);
        rows[1].select();
        tryCompare(loader, "isOpen", false, 3000);
        verify(mediaController.userMediaSelector.selectedUser);
        // Opened again, the footer row puts the share away.
        tryCompare(loader.openFreezeTimer, "running", false, 1000);
        loader.open();
        const again = loader.menuPopup;
        const hideAgain = findChild(again.contentItem, "WindowMenuPopupSelectSharedMedia hide");
        verify(hideAgain.parent.visible);
        compare(hideAgain.text, "Hide shared content");
        tryCompare(findChild(again.contentItem, "MenuPopup KeyboardControl"), "opacity", 1, 3000);
        waitForRendering(hideAgain);
        mouseClick(hideAgain);
        tryCompare(loader, "isOpen", false, 3000);
        verify(!mediaController.userMediaSelector.selectedUser);
    }

    function test_media_controller_suspend_and_resume() {
        sharers(["Ada"]);
        const selector = mediaController.userMediaSelector;
        tryCompare(selector.model, "size", 1, 3000);
        selector.selectIndex(0);
        const ada = selector.selectedUser;
        verify(mediaController.showMedia);
        mediaController.suspend();
        verify(!mediaController.showMedia);
        mediaController.resume();
        compare(selector.selectedUser, ada);
        // A remembered share that ends is not brought back, nor one whose sharer left.
        mediaController.suspend();
        MediaFixtures.updateUser({ id: "Ada", name: "Ada", source: UserSource.App, bandwidth: UserBandwidthMode.Normal });
        tryCompare(selector.model, "size", 0, 3000);
        mediaController.resume();
        verify(!selector.selectedUser);
        sharers(["Bo"]);
        tryCompare(selector.model, "size", 1, 3000);
        selector.selectIndex(0);
        mediaController.suspend();
        sharers([]);
        tryCompare(selector.model, "size", 0, 3000);
        mediaController.resume();
        verify(!selector.selectedUser);
    }

    function test_menu_buttons() {
        verify(!menu.showMainWindowButton.visible, "no way back to the main window from here on Linux");
        compare(menu.handButton.text, "Raise hand & reactions");
        verify(menu.handButton.buttonEnabled);
        App.clientService.coffeeBreak = true;
        verify(!menu.handButton.buttonEnabled);
        App.clientService.coffeeBreak = false;
        for (const button of [menu.microphoneButton, menu.cameraButton, menu.mediaShareButton, menu.handButton])
            compare(button.size, DesignTokens.sizeHeightButtonXxxLarge);
        compare(TestHelper.unnamedControls(menu), []);
        verify(!menu.microphoneDropdown.visible, "no audio devices");
    }

    function test_reaction_popup_closes_on_a_choice() {
        waitForRendering(menu);
        mouseClick(menu.handButton.button);
        const loader = menu.reactionPopup;
        verify(loader.isOpen);
        verify(menu.hasOpenDialogs);
        const popup = loader.menuPopup;
        compare(popup.title, "Reaction options - " + App.appInfo.productDisplayName);
        compare(popup.targetItem, menu.handButton);
        tryCompare(findChild(popup.contentItem, "MenuPopup KeyboardControl"), "opacity", 1, 3000);
        const hand = findChild(popup.contentItem, "ColumnReactionOptions hand");
        verify(hand);
        waitForRendering(hand);
        mouseClick(hand);
        tryCompare(loader, "isOpen", false, 3000);
        verify(!menu.hasOpenDialogs);
    }

    function test_audio_popup_closes_when_the_dropdown_is_disabled() {
        audioStub.hasAudioDevices = true;
        verify(menu.microphoneDropdown.visible);
        verify(menu.microphoneDropdown.enabled);
        waitForRendering(menu);
        const loader = menu.audioDevicePopup;
        mouseClick(menu.microphoneDropdown);
        verify(loader.isOpen);
        compare(loader.menuPopup.title, "Selection for audio devices - " + App.appInfo.productDisplayName);
        compare(menu.microphoneDropdown.targetIsOpen, true);
        audioStub.hasAudioDevices = false;
        verify(!loader.isOpen);
    }

    // The audio device pop-up under the microphone button, in both themes.
    function test_audio_popup_picture() {
        audioStub.hasAudioDevices = true;
        const folder = TestHelper.screenshotFolder("tst_mini_window_parts");
        verify(folder !== "", "CORVANE_SCREENSHOT_DIR is set");
        for (const dark of [false, true]) {
            DesignTokens.darkTheme = dark;
            const loader = menu.audioDevicePopup;
            tryCompare(loader.openFreezeTimer, "running", false, 1000);
            loader.open();
            const popup = loader.menuPopup;
            tryCompare(findChild(popup.contentItem, "MenuPopup KeyboardControl"), "opacity", 1, 3000);
            const origin = menu.microphoneButton.mapToGlobal(0, 0);
            verify(popup.y >= origin.y + menu.microphoneButton.height, "under its button: " + popup.y);
            compare(popup.x, Math.round(origin.x + Math.round((menu.microphoneButton.width - popup.width) / 2)));
            wait(300);
            waitForRendering(popup.contentItem);
            const path = folder + "/audio_popup_" + (dark ? "dark" : "light") + ".png";
            verify(TestHelper.grabWindow(popup, path), path);
            loader.close();
        }
        DesignTokens.darkTheme = false;
    }

    function test_camera_share_popup_closes_when_the_camera_cannot_be_used() {
        waitForRendering(menu);
        mouseClick(menu.cameraButton.button);
        const loader = menu.cameraSharePopup;
        verify(loader.isOpen);
        compare(loader.menuPopup.title, "Options for sharing the camera - " + App.appInfo.productDisplayName);
        verify(menu.cameraButton.menuOpen);
        videoStub.faceCameraModeHandler.canTurnOnCamera = false;
        verify(!loader.isOpen);
    }

    // A pick in a device list leaves the window open.
    function test_device_popup_stays_open_on_a_pick() {
        const popup = createTemporaryObject(devicePopupComponent, testCase);
        verify(popup);
        tryCompare(findChild(popup.contentItem, "MenuPopup KeyboardControl"), "opacity", 1, 3000);
        compare(popup.title, "Selection for camera devices - " + App.appInfo.productDisplayName);
        const row = findChild(popup.contentItem, "device row 1");
        verify(row);
        waitForRendering(row);
        mouseClick(row);
        compare(popup.picked, "Camera 1");
        verify(popup.visible);
        compare(popup.preferredWidth, DesignTokens.sizeWidthContextMenuXLarge);
    }

    Component {
        id: devicePopupComponent

        WindowMenuPopupSelectInputDevice {
            id: devicePopup

            property string picked: ""

            model: ["Camera 0", "Camera 1"]
            name: I18n.dTr("window", "tr_name_camera_device_options")
            parentScreen: ZentraUtils.primaryScreen
            targetItem: menu.cameraButton

            delegate: ListItemSelectMenuRadioButton {
                required property int index
                required property string modelData

                objectName: "device row " + index
                text: modelData
                width: parent ? parent.width : implicitWidth

                onClicked: devicePopup.picked = modelData
            }
        }
    }
}
