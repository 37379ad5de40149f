import QtQuick
import QtQuick.Controls as QQC
import QtTest
import Zentra
import Corvane.Components.Stage.MediaShare
import Corvane.Style.Tokens
import Corvane.UIKit
import CorvaneTest
import ruzazu

// The media share menu and its sub-views in the product's main window, over
// the real video controller under Xvfb: hand-over of a choice, the notice of
// a whole-screen share, the sub-views' grids, layouts, tile widths and sound
// choices, the footer's Stop, the dialog's width and the stack's return.
TestCase {
    id: testCase

    // The main window, reached as "app" by the menus made here.
    property var app: null
    property var window: null
    property var button: null
    property var menu: null

    name: "MediaShareMenu"
    when: windowShown

    function init() {
        SettingsFiles.clear();
        AppFixtures.setVideoDevices([{ type: VideoDeviceInfo.RGBFlagGenerator, name: "Flag camera", uniqueName: "flag" }]);
        AppFixtures.setUsers([{ id: "me", name: "Me", self: true, audio: true, video: true, screen: true }]);
        App.clientService.connected = true;
        const component = Qt.createComponent("MediaShareTestMain.qml");
        verify(component.status === Component.Ready, component.errorString());
        window = component.createObject(null, { width: 1200, height: 900 });
        tryCompare(window, "mainWindowStartupComplete", true);
        app = window;
        window.settings.showFullScreenShareInfo.value = false;
        button = buttonComponent.createObject(window.contentItem);
        menu = menuComponent.createObject(window.contentItem, { primaryAttachedTarget: button });
        verify(window.video.screenInputPossible, "the self user may share");
    }
    function cleanup() {
        if (window && window.video)
            window.video.stopAndResetMediaInput();
        if (menu)
            menu.close();
        wait(50);
        if (menu)
            menu.destroy();
        if (button)
            button.destroy();
        menu = null;
        button = null;
        wait(0);
        app = null;
        window.destroy();
        window = null;
        App.clientService.connected = false;
        AppFixtures.setUsers([]);
        AppFixtures.setVideoDevices([]);
        wait(0);
    }

    function openMenu() {
        menu.open();
        tryVerify(() => menu.isOpen);
        return menu.stackView;
    }
    function openScreens() {
        const stack = openMenu();
        stack.push(stack.screenSelection, false);
        tryVerify(() => stack.screenSelection.item && stack.screenSelection.item.contentView);
        return stack.screenSelection;
    }
    function findAll(node, test, found) {
        found = found || [];
        for (let i = 0; i < node.children.length; ++i) {
            const child = node.children[i];
            if (test(child))
                found.push(child);
            findAll(child, test, found);
        }
        return found;
    }
    function tiles(view) {
        return findAll(view, c => c.objectName === "LayoutGridVideoDeviceSelectionDelegate" && c.visible);
    }
    function screenDevices(count) {
        const list = [{ type: VideoDeviceInfo.RGBFlagGenerator, name: "Flag camera", uniqueName: "flag" }];
        const system = window.video.screenCaptureDeviceProxyModel.size;
        for (let i = 0; i < count; ++i)
            list.push({ type: VideoDeviceInfo.Screen, name: "Screen", uniqueName: "test-screen-" + i, index: 10 + i });
        AppFixtures.setVideoDevices(list);
        tryVerify(() => window.video.screenCaptureDeviceProxyModel.size === system + count);
    }

    function test_the_region_already_shared_stops_and_another_source_replaces_the_share() {
        const video = window.video;
        const region = video.regionShareCaptureDeviceProxyModel.getFirstAvailable();
        verify(region);
        compare(video.toggleMediaDeviceInput(region), true);
        verify(window.regionSelectionWindowOpen);
        // The region window starts the share.
        video.enableScreenInput = true;
        verify(video.mediaShareInputEnabled);
        compare(video.toggleMediaDeviceInput(region), false, "the shared region stops");
        verify(!video.mediaShareInputEnabled);
        // A camera while a screen is shared: the screen stops first.
        const screen = video.screenCaptureDeviceProxyModel.getFirstAvailable();
        compare(video.toggleMediaDeviceInput(screen), true);
        verify(video.enableScreenInput);
        const camera = App.videoDeviceManager.getDeviceById("flag");
        compare(video.toggleMediaDeviceInput(camera), true);
        verify(!video.enableScreenInput);
        verify(video.enableSecondCamInput);
        compare(video.selectedScreenCaptureDevice, null);
    }

    function test_the_first_whole_screen_share_asks_first() {
        const video = window.video;
        const dialog = window.dialogScreenShareSensitiveInformation;
        window.settings.showFullScreenShareInfo.value = true;
        const screen = video.screenCaptureDeviceProxyModel.getFirstAvailable();
        compare(video.toggleMediaDeviceInput(screen), true);
        compare(dialog.opened, 1);
        verify(!video.enableScreenInput, "nothing shared before the answer");
        dialog.dismiss();
        verify(!video.mediaShareInputEnabled);
        compare(video.selectedScreenCaptureDevice, null);
        compare(video.toggleMediaDeviceInput(screen), true);
        compare(dialog.opened, 2);
        dialog.confirm();
        verify(video.enableScreenInput);
        compare(window.settings.showFullScreenShareInfo.value, false);
        video.stopAndResetMediaInput();
        compare(video.toggleMediaDeviceInput(screen), true);
        compare(dialog.opened, 2, "not asked again");
        verify(video.enableScreenInput);
    }

    function test_choosing_the_display_shares_it_and_stop_ends_it() {
        const selection = openScreens();
        const view = selection.item;
        const shown = tiles(view);
        verify(shown.length >= 1);
        const tile = shown[0];
        const ctl = findChild(tile, "LayoutGridVideoDeviceSelectionDelegate control");
        mouseClick(ctl);
        tryVerify(() => !menu.isOpen, 3000, "a started share closes the menu");
        const capture = window.video.screenCapture;
        compare(capture.device, tile.device);
        tryCompare(capture, "status", CaptureDeviceBase.Capturing, 10000);
        tryVerify(() => capture.videoSize.width > 0, 5000, "the first frame arrived");
        // The menu again: at its root, with Stop.
        const stack = openMenu();
        verify(stack.atRoot);
        const footer = menu.footerView;
        tryVerify(() => footer.visible);
        stack.push(stack.screenSelection, false);
        verify(!footer.visible, "no Stop in a sub-view");
        // The shared screen's tile: a click stops it and keeps the menu open.
        tryVerify(() => tiles(stack.screenSelection.item).length >= 1);
        const sharedTile = tiles(stack.screenSelection.item)[0];
        tryVerify(() => sharedTile.deviceInfo.isActivelySharedDevice);
        compare(TestHelper.accessibleName(findChild(sharedTile, "LayoutGridVideoDeviceSelectionDelegate control")),
                "Stop " + sharedTile.deviceInfo.name);
        mouseClick(findChild(sharedTile, "LayoutGridVideoDeviceSelectionDelegate control"));
        verify(!window.video.mediaShareInputEnabled);
        wait(100);
        verify(menu.isOpen, "the menu stays");
        // Share again, then Stop in the footer.
        stack.pop();
        compare(window.video.toggleMediaDeviceInput(sharedTile.device), true);
        tryVerify(() => footer.visible);
        mouseClick(findChild(footer, "FooterMediaShare stop"));
        verify(!window.video.mediaShareInputEnabled);
        tryCompare(capture, "status", CaptureDeviceBase.Stopped, 3000);
        tryVerify(() => !menu.isOpen);
    }

    // The shared tile's Stop button names the device in its tooltip, and
    // making it reports nothing.
    function test_the_shared_tiles_button_names_the_device_in_its_tooltip() {
        const video = window.video;
        const screen = video.screenCaptureDeviceProxyModel.getFirstAvailable();
        verify(screen);
        TestHelper.startMessageCapture();
        compare(video.toggleMediaDeviceInput(screen), true);
        const selection = openScreens();
        tryVerify(() => tiles(selection.item).length >= 1 && tiles(selection.item)[0].deviceInfo.isActivelySharedDevice);
        const tile = tiles(selection.item)[0];
        const button = findChild(tile, "ButtonControlMediaShare");
        verify(button && button.visible);
        verify(tile.deviceInfo.name !== "");
        compare(button.QQC.ToolTip.text, tile.deviceInfo.name);
        compare(button.text, "Stop");
        compare(TestHelper.takeMessages().filter(message => message.indexOf("ButtonControlMediaShare") >= 0), []);
    }

    function test_columns_follow_the_screens_data() {
        return [{ tag: "one screen", extra: 0, columns: 1 }, { tag: "five screens", extra: 4, columns: 4 }];
    }
    function test_columns_follow_the_screens(data) {
        const system = window.video.screenCaptureDeviceProxyModel.size;
        if (system !== 1)
            skip("the display lists " + system + " screens");
        screenDevices(data.extra);
        const selection = openScreens();
        compare(selection.gridColumnCount, data.columns);
        const grid = findChild(selection.item, "LayoutGridVideoDeviceSelection");
        compare(grid.maximumColumnCount, data.columns);
    }

    function test_one_screen_no_badge() {
        if (Qt.application.screens.length !== 1)
            skip("the display has several screens");
        openScreens();
        wait(400);
        verify(!menu.screenIndexInfo.isAllowedToLoad);
        verify(!menu.screenIndexInfo.active);
    }

    function test_plus_and_minus_alter_the_stored_width() {
        const setting = window.settings.layoutGridItemWidthScreenShareMenu;
        setting.value = 140;
        const selection = openScreens();
        const grid = findChild(selection.item, "LayoutGridVideoDeviceSelection");
        window.requestActivate();
        tryVerify(() => window.active);
        grid.forceActiveFocus();
        tryVerify(() => grid.activeFocus);
        TestHelper.keyClick(window, Qt.Key_Plus);
        compare(setting.value, 150);
        compare(grid.itemPreferredWidth, 150);
        TestHelper.keyClick(window, Qt.Key_Minus);
        TestHelper.keyClick(window, Qt.Key_Minus);
        TestHelper.keyClick(window, Qt.Key_Minus);
        compare(setting.value, 130, "never below 130");
        tryVerify(() => SettingsFiles.value("app_settings_local.ini", "LayoutGridItemWidthScreenShareMenu") !== undefined);
    }

    function test_stored_widths_and_layouts_are_read_within_bounds_data() {
        return [
            { tag: "-5", width: -5, used: 130 }, { tag: "0", width: 0, used: 130 },
            { tag: "100000", width: 100000, used: -1 },
            { tag: "layout 7 reads as grid", width: 296, used: 296, layout: 7 }
        ];
    }
    function test_stored_widths_and_layouts_are_read_within_bounds(data) {
        window.settings.layoutGridItemWidthScreenShareMenu.value = data.width;
        window.settings.layoutTypeScreenShareMenu.value = data.layout !== undefined ? data.layout : LayoutTypes.Grid;
        const selection = openScreens();
        compare(selection.gridItemWidth, data.used >= 0 ? data.used : window.width - 2 * DesignTokens.sizeSpacingSmall);
        compare(selection.layoutType, LayoutTypes.Grid);
        verify(findChild(selection.item, "LayoutGridVideoDeviceSelection"));
        verify(menu.width <= window.width, "the dialog stays in the window: " + menu.width);
    }

    function test_the_layout_toggle_is_stored_and_the_width_follows() {
        const stack = openMenu();
        const rootWidth = stack.preferredWidth;
        compare(rootWidth, DesignTokens.sizeWidthContextMenuSmall);
        stack.push(stack.screenSelection, false);
        tryVerify(() => stack.screenSelection.item && stack.screenSelection.item.contentView);
        tryVerify(() => stack.preferredWidth >= 640, 2000, "the grid's width: " + stack.preferredWidth);
        const header = findChild(stack.screenSelection.item, "ListItemTitleVideoDeviceSelection");
        const layoutButton = findChild(header, "ListItemTitleVideoDeviceSelection layout");
        compare(TestHelper.accessibleName(layoutButton), "List layout");
        mouseClick(layoutButton);
        compare(window.settings.layoutTypeScreenShareMenu.value, LayoutTypes.List);
        tryVerify(() => findChild(stack.screenSelection.item, "LayoutListVideoDeviceSelection"));
        tryCompare(stack, "preferredWidth", DesignTokens.sizeWidthDialogSmall);
        compare(TestHelper.accessibleName(layoutButton), "Grid layout");
        compare(header.description, "");
        mouseClick(findChild(header, "ListItemTitleVideoDeviceSelection back"));
        verify(stack.atRoot);
        // A close returns the stack to its root.
        stack.push(stack.secondCamSelection, false);
        verify(!stack.atRoot);
        menu.close();
        tryVerify(() => !menu.isOpen);
        verify(stack.atRoot);
        window.settings.layoutTypeScreenShareMenu.value = LayoutTypes.Grid;
    }

    function test_application_view_lists_windows_only_while_open() {
        const stack = openMenu();
        verify(!App.videoDeviceManager.enableApplicationCaptureDevices);
        stack.push(stack.appSelection, false);
        tryVerify(() => !!stack.appSelection.item);
        verify(App.videoDeviceManager.enableApplicationCaptureDevices);
        stack.pop();
        tryVerify(() => !App.videoDeviceManager.enableApplicationCaptureDevices);
    }

    function test_the_application_sound_safety_check() {
        const stack = openMenu();
        const selection = stack.appSelection;
        const capture = scriptedCapture.createObject(testCase);
        selection.systemAudioCapture = capture;
        const windowA = { index: 1001, type: VideoDeviceInfo.Application };
        capture.typeForApplicationSharing = SystemAudioCapture.SingleApplication;
        capture.allowed = false;
        selection.checkApplicationSound(windowA);
        compare(capture.typeForApplicationSharing, SystemAudioCapture.NoApplication, "may not share its sound");
        capture.typeForApplicationSharing = SystemAudioCapture.SingleApplication;
        capture.allowed = true;
        capture.mixed = true;
        selection.checkApplicationSound(windowA);
        compare(capture.typeForApplicationSharing, SystemAudioCapture.NoApplication, "may carry other programs' sound");
        capture.typeForApplicationSharing = SystemAudioCapture.SingleApplication;
        capture.mixed = false;
        selection.checkApplicationSound(windowA);
        compare(capture.typeForApplicationSharing, SystemAudioCapture.SingleApplication);
        // The window already selected: the choice is left alone.
        capture.allowed = false;
        window.video.selectedApplicationCaptureDevice = App.videoDeviceManager.getDeviceById("flag");
        selection.checkApplicationSound(window.video.selectedApplicationCaptureDevice);
        compare(capture.typeForApplicationSharing, SystemAudioCapture.SingleApplication);
        window.video.selectedApplicationCaptureDevice = null;
        capture.destroy();
    }

    function test_sound_choices_per_view() {
        window.settings.macScreenShareWithAudio.value = true;
        if (!window.video.screenCapture.isAudioCaptureAvailable)
            skip("no sound server answers here");
        const stack = openMenu();
        stack.push(stack.appSelection, false);
        tryVerify(() => stack.appSelection.item && stack.appSelection.item.footerView.audioOptionsLoader.item);
        const appButton = stack.appSelection.item.footerView.audioOptionsLoader.item;
        compare(appButton.text, "Share application sound");
        appButton.menu.open();
        tryVerify(() => appButton.menu.isOpen);
        const appRows = findAll(appButton.menu.popup.contentItem,
                                c => String(c.objectName).startsWith("ButtonMediaShareAudioOptions row") && c.visible);
        compare(appRows.map(row => row.text), ["Share application sound", "Don't share sound"]);
        appButton.menu.close();
        tryVerify(() => !appButton.menu.isOpen);
        // The note: shown, and closed for good.
        const note = stack.appSelection.item.footerView.infoMessage;
        verify(note.shown);
        mouseClick(findChild(note, "InfoMessageMediaShareAppSelection close"));
        verify(!note.shown);
        compare(window.settings.showAppAudioShareInfo.value, false);
        tryVerify(() => String(SettingsFiles.value("app_settings_local.ini", "showAppAudioShareInfo")) === "false", 3000,
                  "stored in the settings file");
        // The screen view offers no application sound and refuses it.
        stack.pop();
        stack.push(stack.screenSelection, false);
        tryVerify(() => stack.screenSelection.item && stack.screenSelection.item.footerView.audioOptionsLoader.item);
        const screenButton = stack.screenSelection.item.footerView.audioOptionsLoader.item;
        compare(screenButton.text, "Don't share sound");
        screenButton.menu.open();
        tryVerify(() => screenButton.menu.isOpen);
        const screenRows = findAll(screenButton.menu.popup.contentItem,
                                   c => String(c.objectName).startsWith("ButtonMediaShareAudioOptions row") && c.visible);
        compare(screenRows.map(row => row.text), ["Share computer sound", "Don't share sound"]);
        screenButton.menu.close();
        TestHelper.startMessageCapture();
        screenButton.selectCaptureType(SystemAudioCapture.SingleApplication);
        const messages = TestHelper.takeMessages();
        verify(messages.some(m => m.indexOf("selected captureType is not supported for viewType! captureType") >= 0),
               messages.join("\n"));
        compare(window.audio.systemAudioCapture.typeForScreenSharing, SystemAudioCapture.NoApplication);
        // Chosen while no screen is shared: stored only.
        screenButton.selectCaptureType(SystemAudioCapture.AllApplications);
        compare(window.audio.systemAudioCapture.typeForScreenSharing, SystemAudioCapture.AllApplications);
        compare(screenButton.text, "Share computer sound");
        window.audio.systemAudioCapture.typeForScreenSharing = SystemAudioCapture.NoApplication;
    }

    // Titles of other programs' windows: long, with control characters and
    // markup, shown as they are written; a window that closes while it is
    // previewed; a list that changes while the view is open.
    function test_window_titles_and_a_changing_list() {
        const longTitle = "W".repeat(500) + " the end...";
        const devices = [{ type: VideoDeviceInfo.RGBFlagGenerator, name: "Flag camera", uniqueName: "flag" },
                         { type: VideoDeviceInfo.Application, name: "<b>Editor</b> <img src=\"http://127.0.0.1:9/x.png\">",
                           uniqueName: "app-1", index: 7001 },
                         { type: VideoDeviceInfo.Application, name: "Line\nbreak\tand\u0007bell", uniqueName: "app-2",
                           index: 7002 },
                         { type: VideoDeviceInfo.Application, name: longTitle, uniqueName: "app-3", index: 7003 }];
        AppFixtures.setVideoDevices(devices);
        const stack = openMenu();
        stack.push(stack.appSelection, false);
        tryVerify(() => stack.appSelection.item && tiles(stack.appSelection.item).length === 3, 5000);
        const shown = tiles(stack.appSelection.item);
        const names = shown.map(tile => findChild(tile, "LayoutGridVideoDeviceSelectionDelegate name"));
        verify(names.every(label => label.textFormat === Text.PlainText));
        compare(names[0].text, "<b>Editor</b> <img src=\"http://127.0.0.1:9/x.png\">");
        verify(names[1].text.indexOf("\n") < 0 && names[1].text.indexOf("\u0007") < 0, JSON.stringify(names[1].text));
        verify(names.every(label => label.width <= label.parent.width));
        verify(names[2].truncated, "the long title is elided");
        // The previewed window closes: its tile and preview go, nothing else stops.
        const previewCapture = shown[0].preview.videoCapture;
        AppFixtures.setVideoDevices([devices[0], devices[2], devices[3]]);
        tryVerify(() => tiles(stack.appSelection.item).length === 2, 5000);
        tryVerify(() => previewCapture.status === undefined, 3000, "the preview's capture went with its tile");
        verify(!window.video.mediaShareInputEnabled);
        // A window appears while the view is open.
        AppFixtures.setVideoDevices(devices);
        tryVerify(() => tiles(stack.appSelection.item).length === 3, 5000);
        compare(TestHelper.unnamedControls(menu.contentItem || window.contentItem), []);
    }

    // Pictures of the menu's root, the screen grid and the application list.
    function test_pictures() {
        AppFixtures.setVideoDevices([{ type: VideoDeviceInfo.RGBFlagGenerator, name: "Flag camera", uniqueName: "flag" },
                                     { type: VideoDeviceInfo.Application, name: "Text editor - notes.txt",
                                       uniqueName: "app-1", index: 7001 },
                                     { type: VideoDeviceInfo.Application, name: "Web browser - Start page",
                                       uniqueName: "app-2", index: 7002 }]);
        const folder = TestHelper.screenshotFolder("media_share_menu");
        const stack = openMenu();
        wait(400);
        verify(TestHelper.grabWindow(window, folder + "/media_share_menu_root.png"));
        stack.push(stack.screenSelection, false);
        tryVerify(() => tiles(stack.screenSelection.item).length >= 1);
        tryVerify(() => tiles(stack.screenSelection.item)[0].preview.scalingHelper.readyToShow, 5000);
        wait(600);
        verify(TestHelper.grabWindow(window, folder + "/media_share_menu_screens.png"));
        stack.pop();
        window.settings.layoutTypeAppShareMenu.value = LayoutTypes.List;
        stack.push(stack.appSelection, false);
        tryVerify(() => stack.appSelection.item && findChild(stack.appSelection.item, "LayoutListVideoDeviceSelection"));
        wait(600);
        verify(TestHelper.grabWindow(window, folder + "/media_share_menu_applications.png"));
        window.settings.layoutTypeAppShareMenu.value = LayoutTypes.Grid;
    }

    Component {
        id: scriptedCapture

        QtObject {
            property bool allowed: true
            property bool mixed: false
            property int typeForApplicationSharing: SystemAudioCapture.SingleApplication

            function processIsAllowedToShareAudio(windowId) {
                return allowed;
            }
            function processMayIncludeSoundFromOtherProcesses(windowId) {
                return mixed;
            }
        }
    }
    Component {
        id: buttonComponent

        Rectangle {
            color: "grey"
            height: 40
            width: 40
            x: 580
            y: 8
        }
    }
    Component {
        id: menuComponent

        ContextMenuMediaShare {}
    }
}
