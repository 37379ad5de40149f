import QtQuick
import QtTest
import Corvane.Components.Stage.MediaShare
import Corvane.Style.Tokens
import CorvaneTest
import ruzazu

// The numbered screen badges of the media share menu. Qt lists one screen
// under Xvfb (its RandR reports one output, also with two screens joined by
// Xinerama), so the badges get two screens of the test's own: the left and
// the right half of the display, and the device list a second screen.
TestCase {
    id: testCase

    property var button: null
    property var menu: null
    // The main window, reached as "app" by the menus made here.
    property var app: null
    property var window: null

    name: "MediaShareBadges"
    when: windowShown

    function init() {
        AppFixtures.setUsers([{ id: "me", name: "Me", self: true, audio: true, video: true, screen: true }]);
        App.clientService.connected = true;
        const component = Qt.createComponent("MediaShareTestMain.qml");
        verify(component.status === Component.Ready, component.errorString());
        window = component.createObject(null, { width: 900, height: 700 });
        tryCompare(window, "mainWindowStartupComplete", true);
        app = window;
        button = buttonComponent.createObject(window.contentItem);
        menu = menuComponent.createObject(window.contentItem, { primaryAttachedTarget: button });
    }
    function cleanup() {
        menu.close();
        wait(50);
        menu.destroy();
        button.destroy();
        wait(0);
        app = null;
        window.destroy();
        window = null;
        App.clientService.connected = false;
        AppFixtures.setUsers([]);
        wait(0);
    }

    function test_two_screens_two_badges() {
        const system = window.video.screenCaptureDeviceCount;
        if (system !== 1)
            skip("the display lists " + system + " screens");
        AppFixtures.setVideoDevices([{ type: VideoDeviceInfo.Screen, name: "Screen", uniqueName: "second-screen",
                                       index: 1 }]);
        tryCompare(window.video, "screenCaptureDeviceCount", 2);
        const loader = menu.screenIndexInfo;
        loader.screens = [{ virtualX: 0, virtualY: 0 }, { virtualX: 640, virtualY: 0 }];
        menu.open();
        tryVerify(() => menu.isOpen);
        verify(!loader.active, "not on the root without a flat list");
        const stack = menu.stackView;
        stack.push(stack.screenSelection, false);
        const pushed = Date.now();
        tryVerify(() => loader.active && loader.status === Loader.Ready, 2000);
        verify(Date.now() - pushed >= 190, "made after the delay: " + (Date.now() - pushed));
        const badges = loader.item.badges;
        compare(badges.count, 2);
        const first = badges.objectAt(0);
        const second = badges.objectAt(1);
        tryVerify(() => first.visible && second.visible);
        compare(first.title, "1");
        compare(second.title, "2");
        compare(first.x, DesignTokens.sizeSpacingSmall);
        compare(first.y, DesignTokens.sizeSpacingSmall);
        compare(second.x, 640 + DesignTokens.sizeSpacingSmall);
        compare(first.width, 72 + 2 * DesignTokens.sizeShadowMediumBlur + Math.abs(DesignTokens.sizeShadowMediumHOffset));
        // Hovering a screen tile highlights its badge.
        tryVerify(() => stack.screenSelection.item && findChild(stack.screenSelection.item,
                                                                 "LayoutGridVideoDeviceSelectionDelegate"));
        const grid = findChild(stack.screenSelection.item, "LayoutGridVideoDeviceSelection");
        const tile = findChild(grid, "LayoutGridVideoDeviceSelectionDelegate");
        mouseMove(tile, tile.width / 2, tile.height / 3);
        tryVerify(() => stack.highlightScreenIndex === tile.device.index);
        tryVerify(() => badges.objectAt(tile.device.index).highlighted);
        verify(!badges.objectAt(1 - tile.device.index).highlighted);
        // The badges go as soon as the menu starts to close.
        menu.close();
        verify(!loader.active);
        AppFixtures.setVideoDevices([]);
    }

    Component {
        id: buttonComponent

        Rectangle {
            height: 40
            width: 40
            x: 430
            y: 8
        }
    }
    Component {
        id: menuComponent

        ContextMenuMediaShare {}
    }
}
