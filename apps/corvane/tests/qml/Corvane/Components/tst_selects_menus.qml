import QtQuick
import QtTest
import Zentra
import Corvane.Components
import Corvane.Style.Tokens
import Corvane.UIKit
import CorvaneTest
import ruzazu

// The camera effects select in the plain-blur selection, the camera share
// menu, the pop-out menu and the always-built right-click menu, over a small
// main window whose virtual background offers the blur effects.
TestCase {
    id: testCase

    // The main window as these menus read it.
    property QtObject app: QtObject {
        readonly property QtObject settings: QtObject {
            readonly property QtObject faceVideoBlurMode: QtObject {
                property var value: 0
            }
            readonly property QtObject faceVideoBlurSize: QtObject {
                property var value: 60
            }
            readonly property QtObject mirrorLocalVideo: QtObject {
                property var value: true
            }
        }
        readonly property QtObject video: QtObject {
            readonly property QtObject faceVideoVirtualBackground: QtObject {
                property bool cameraBackgroundBlurAvailable: true
                property bool nextGenBackgroundBlurAvailable: false
                readonly property var model: [0, 1, 2].map(mode => ({ "value": () => mode, "visible": () => true }))

                function localizedEffectName(mode) {
                    return ["Off", "Medium", "Strong"][mode];
                }
            }
        }
    }

    height: 600
    name: "SelectMenus"
    // (A test case is hidden unless told otherwise; the menus follow their targets' visibility.)
    visible: true
    when: windowShown
    width: 600

    function named(item, name) {
        if (!item)
            return null;
        if (item.objectName === name)
            return item;
        for (let i = 0; i < item.children.length; ++i) {
            const found = named(item.children[i], name);
            if (found)
                return found;
        }
        return null;
    }
    function rowNamed(item, text) {
        if (!item)
            return null;
        if (item.text === text && item.checkable !== undefined)
            return item;
        for (let i = 0; i < item.children.length; ++i) {
            const found = rowNamed(item.children[i], text);
            if (found)
                return found;
        }
        return null;
    }

    function init() {
        app.settings.faceVideoBlurMode.value = 0;
        app.video.faceVideoVirtualBackground.nextGenBackgroundBlurAvailable = false;
    }

    Rectangle {
        id: host

        color: DesignTokens.colorBackgroundPanelBase
        height: 600
        width: 600
    }
    Component {
        id: effectsComponent

        SelectFaceCameraEffects {
            width: 360
            x: 20
            y: 20
        }
    }
    Component {
        id: shareHost

        Item {
            readonly property alias menu: menuItem

            height: 40
            width: 40
            x: 100
            y: 100

            SelectMenuFaceCameraShare {
                id: menuItem
            }
        }
    }
    Component {
        id: popoutHost

        Rectangle {
            readonly property alias menu: menuItem

            color: "grey"
            height: 120
            width: 200
            x: 50
            y: 50

            SelectMenuPopoutContent {
                id: menuItem
            }
        }
    }

    function test_plain_blur_shows_the_focus_area_only_while_a_blur_is_chosen() {
        const select = createTemporaryObject(effectsComponent, host);
        compare(select.useLegacySelection, true);
        compare(select.text, "Camera effects");
        select.selectMenu.open();
        tryVerify(() => select.selectMenu.isOpen && select.selectMenu.popup.opened, 3000);
        waitForRendering(select.selectMenu.panel);
        const focusArea = named(select.selectMenu.panel, "SelectFaceCameraEffects focus area");
        verify(focusArea);
        compare(focusArea.visible, false, "blur off: no focus area");
        const medium = rowNamed(select.selectMenu.panel, "Medium");
        verify(medium, "the effect rows");
        verify(rowNamed(select.selectMenu.panel, "Off").checked);
        mouseClick(medium);
        compare(app.settings.faceVideoBlurMode.value, 1);
        tryCompare(focusArea, "visible", true);
        const slider = named(focusArea, "ListItemBlurRadiusSlider");
        verify(slider, "the focus area's slider");
        compare(slider.visible, true);
        compare(slider.height, DesignTokens.sizeHeightListItemXxSmall);
        compare(slider.value, 60, "the focus area's stored size");
        grab("camera_effects_focus_area");
        const selector = named(select.selectMenu.panel, "ListItemVirtualBackgroundSelector");
        verify(selector, "the virtual background selector below the list");
        compare(selector.visible, false, "plain blur: no virtual backgrounds");
        compare(select.selectMenu.isOpen, true, "a choice leaves the menu open");
        compare(rowNamed(select.selectMenu.panel, "Medium").checked, true);
        verify(named(select.selectMenu.panel, "ListItemSwitchMirrorLocalVideo"));
        compare(TestHelper.unnamedControls(select.selectMenu.panel), []);
        app.video.faceVideoVirtualBackground.nextGenBackgroundBlurAvailable = true;
        compare(select.useLegacySelection, false);
        compare(select.text, "Virtual backgrounds");
        compare(focusArea.visible, false);
        tryCompare(selector, "visible", true);
        compare(selector.maximumContentHeight, 280, "capped beside its select");
        grab("camera_effects_virtual_backgrounds");
    }
    // A picture of the window in the screenshot folder, when there is one.
    function grab(name) {
        const folder = TestHelper.screenshotFolder("select_menus");
        if (folder === "")
            return;
        wait(300);
        verify(TestHelper.grabWindow(testCase.Window.window, folder + "/" + name + ".png"));
    }

    // The camera menu's three modes, the current one filled, each with its
    // information icon (a picture; its tooltip shows on hover).
    function test_the_camera_share_menu_picture() {
        const holder = createTemporaryObject(shareHost, host);
        holder.menu.toggle();
        tryVerify(() => holder.menu.isOpen, 3000);
        const icon = named(holder.menu.panel, "ListItemPrimaryMenuCameraOption tooltip");
        verify(icon, "the modes' information icons");
        waitForRendering(holder.menu.panel);
        compare(TestHelper.unnamedControls(holder.menu.panel), []);
        grab("camera_share_menu");
        holder.menu.toggle();
    }

    function test_switching_to_another_application_closes_the_camera_share_menu() {
        const holder = createTemporaryObject(shareHost, host);
        holder.menu.toggle();
        tryVerify(() => holder.menu.isOpen, 3000);
        AppFixtures.setApplicationState(Qt.ApplicationInactive);
        tryVerify(() => !holder.menu.isOpen, 3000, "closed");
        AppFixtures.setApplicationState(Qt.ApplicationActive);
    }

    function test_the_popout_menu_at_a_point_and_its_target_hidden() {
        const holder = createTemporaryObject(popoutHost, host);
        const menu = holder.menu;
        menu.openAtPoint(null, Qt.point(1, 1));
        compare(menu.isOpen, false, "nothing without a target");
        menu.checked = true;
        menu.openAtPoint(holder, Qt.point(50, 90));
        tryVerify(() => menu.isOpen && menu.dialog.popup.opened, 3000);
        compare(menu.target, holder);
        fuzzyCompare(menu.pointOffset.x, 0.25, 0.001);
        fuzzyCompare(menu.pointOffset.y, 0.75, 0.001);
        compare(menu.dialog.behavior.attached.pointMode, true);
        const entry = named(menu.dialog.popup.contentItem, "SelectMenuPopoutContent entry");
        compare(entry.text, "Pop in");
        compare(menu.dialog.targetVisible, true);
        holder.visible = false;
        tryVerify(() => !menu.isOpen, 3000, "hiding the target closes the menu");
        compare(menu.pointOffset, Qt.point(0, 0), "point mode ends with the menu");
    }
}
