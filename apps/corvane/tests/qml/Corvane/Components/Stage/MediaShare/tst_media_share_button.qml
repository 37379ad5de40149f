import QtQuick
import QtTest
import Zentra
import Zentra.Accessibility
import Corvane.Components.Stage
import Corvane.UIKit
import CorvaneTest
import ruzazu

// The stage's content button in the product's main window, over the real
// video controller: its shortcuts and the window's signal open and close the
// media share menu, it is in accent colours while a share runs, and sharing
// becoming impossible stops the share and closes the menu.
TestCase {
    id: testCase

    // The main window, reached as "app" by the button made here.
    property var app: null
    property var button: null
    property var window: null

    name: "MediaShareButton"
    when: windowShown

    function init() {
        SettingsFiles.clear();
        AppFixtures.setVideoDevices([{ type: VideoDeviceInfo.RGBFlagGenerator, name: "Flag camera", uniqueName: "flag" }]);
        AppFixtures.setUsers([{ id: "me", name: "Me", self: true, audio: true, video: true, screen: true }]);
        App.clientService.connected = true;
        App.clientService.coffeeBreak = false;
        const component = Qt.createComponent("MediaShareTestMain.qml");
        verify(component.status === Component.Ready, component.errorString());
        window = component.createObject(null, { width: 1200, height: 900 });
        tryCompare(window, "mainWindowStartupComplete", true);
        app = window;
        window.settings.showFullScreenShareInfo.value = false;
        button = buttonComponent.createObject(window.contentItem, { x: 500, y: 20 });
        window.requestActivate();
        tryCompare(window, "active", true);
        ZentraAccessibility.enableShortcuts = true;
    }
    function cleanup() {
        if (window && window.video)
            window.video.stopAndResetMediaInput();
        if (button && button.contextMenu)
            button.contextMenu.close();
        wait(50);
        if (button)
            button.destroy();
        button = null;
        wait(0);
        app = null;
        window.destroy();
        window = null;
        App.clientService.coffeeBreak = false;
        App.clientService.connected = false;
        AppFixtures.setUsers([]);
        AppFixtures.setVideoDevices([]);
        wait(0);
    }

    Component {
        id: buttonComponent

        ButtonMenuMediaShare {}
    }

    function test_the_shortcuts_and_the_window_toggle_the_menu_data() {
        return [{ tag: "Ctrl+S", sequence: "Ctrl+S" }, { tag: "F7", sequence: "F7" }, { tag: "the window's signal" }];
    }

    function test_the_shortcuts_and_the_window_toggle_the_menu(data) {
        verify(button.visible && button.buttonEnabled);
        compare(button.contextMenu, null, "made when it opens");
        const toggle = () => data.sequence ? keySequence(data.sequence) : window.toggleMediaShareContextMenu();
        toggle();
        tryVerify(() => button.contextMenu && button.contextMenu.isOpen);
        verify(button.remoteChecked);
        toggle();
        tryVerify(() => button.contextMenu === null, 3000, "dropped once closed");
        verify(!button.remoteChecked);
        // With the shortcuts switched off, nothing.
        if (data.sequence) {
            ZentraAccessibility.enableShortcuts = false;
            keySequence(data.sequence);
            wait(100);
            compare(button.contextMenu, null);
        }
    }

    function test_a_break_stops_the_share_and_closes_the_menu() {
        const video = window.video;
        mouseClick(button.button);
        tryVerify(() => button.contextMenu && button.contextMenu.isOpen);
        const screen = video.screenCaptureDeviceProxyModel.getFirstAvailable();
        verify(screen);
        compare(video.toggleMediaDeviceInput(screen), true);
        tryVerify(() => video.mediaShareInputEnabled, 5000);
        compare(button.style, ButtonMenu.Style.Accent);
        verify(button.remoteChecked);
        App.clientService.coffeeBreak = true;
        verify(!button.buttonEnabled);
        tryVerify(() => !video.mediaShareInputEnabled, 5000);
        tryVerify(() => button.contextMenu === null, 3000);
        compare(button.style, ButtonMenu.Style.Default);
    }
}
