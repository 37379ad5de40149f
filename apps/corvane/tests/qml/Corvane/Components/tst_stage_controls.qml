import QtQuick
import QtTest
import Corvane.Components
import Corvane.Components.Stage
import CorvaneTest
import ruzazu

// The grid size options against room quotas, the pop-out button and mouse
// handling over shared content, the full-window content layer, the side
// panel's flap and the rows of the shared-content menu, over real
// participants of App.userModel.
TestCase {
    id: testCase

    height: 600
    name: "StageControls"
    when: windowShown
    width: 800

    function cleanup() {
        AppFixtures.setCurrentRoom({});
        app.mediaWindowPoppedOut = false;
        app.displayTopLayerMediaView = false;
        MediaFixtures.clearUsers();
        compare(TestHelper.takeMessages().filter(message => !message.startsWith("debug")), []);
    }

    function init() {
        MediaFixtures.clearUsers();
        TestHelper.startMessageCapture();
    }

    function make(component, properties) {
        const item = createTemporaryObject(component, testCase.parent, properties || {});
        verify(item);
        return item;
    }

    function sharer(id, fields) {
        return app.add(id, Object.assign({
                                             "screenUrl": MediaFixtures.silentStreamUrl()
                                         }, fields || {}));
    }

    // -- Grid size options ----------------------------------------------------

    function test_quota_table_data() {
        return [{
                "tag": "no room: every visible option",
                "room": null,
                "visible": [0, 1, 2, 3],
                "allowed": [0, 1, 2, 3]
            }, {
                "tag": "30: Small and Medium",
                "room": 30,
                "visible": [0, 1, 2, 3],
                "allowed": [0, 1]
            }, {
                "tag": "200: all five",
                "room": 200,
                "visible": [0, 1, 2, 3, 4],
                "allowed": [0, 1, 2, 3, 4]
            }, {
                "tag": "0 (none set): up to VeryLarge",
                "room": 0,
                "visible": [0, 1, 2, 3],
                "allowed": [0, 1, 2, 3]
            }, {
                "tag": "negative: Small",
                "room": -5,
                "visible": [0, 1, 2, 3],
                "allowed": [0]
            }, {
                "tag": "1: Small",
                "room": 1,
                "visible": [0, 1, 2, 3],
                "allowed": [0]
            }, {
                "tag": "huge: all five",
                "room": 2147483647,
                "visible": [0, 1, 2, 3, 4],
                "allowed": [0, 1, 2, 3, 4]
            }];
    }

    function test_quota_table(data) {
        if (data.room !== null)
            AppFixtures.setCurrentRoom({
                                           "id": "r1",
                                           "name": "Room",
                                           "maxVideoGridTiles": data.room
                                       });
        compare(GridSizeOptions.visibleGridSizeOptions, data.visible);
        compare(GridSizeOptions.allowedGridSizeOptions, data.allowed);
        // A stored option the room does not allow falls to the largest allowed one.
        const largest = data.allowed[data.allowed.length - 1];
        compare(GridSizeOptions.clampToMaxAllowedGridSizeOption(GridSizeOptions.ExtraLarge), largest);
        compare(GridSizeOptions.clampToMaxAllowedGridSizeOption(GridSizeOptions.Small), GridSizeOptions.Small);
        compare(GridSizeOptions.clampToMaxAllowedGridSizeOption(7), largest);
        compare(GridSizeOptions.clampToMaxAllowedGridSizeOption(-1), largest);
    }

    function test_tile_counts() {
        compare([0, 1, 2, 3, 4].map(option => GridSizeOptions.getGridSizeOptionTileCount(option)), [9, 25, 49, 100, 200]);
        compare(TestHelper.takeMessages().filter(message => !message.startsWith("debug")), []);
        TestHelper.startMessageCapture();
        compare(GridSizeOptions.getGridSizeOptionTileCount(7), 9);
        compare(GridSizeOptions.getGridSizeOptionTileCount(-1), 9);
        compare(GridSizeOptions.getGridSizeOptionTileCount("text"), 9);
        compare(TestHelper.takeMessages().filter(message => !message.startsWith("debug")),
                ["critical: invalid option given: 7", "critical: invalid option given: -1",
                 "critical: invalid option given: text"]);
        TestHelper.startMessageCapture();
    }

    // The room's quota changing while joined changes the allowed list at once.
    function test_quota_follows_the_room() {
        AppFixtures.setCurrentRoom({
                                       "id": "r1",
                                       "maxVideoGridTiles": 30
                                   });
        compare(GridSizeOptions.allowedGridSizeOptions, [0, 1]);
        AppFixtures.setCurrentRoom({
                                       "id": "r1",
                                       "maxVideoGridTiles": 100
                                   });
        compare(GridSizeOptions.allowedGridSizeOptions, [0, 1, 2, 3]);
        AppFixtures.setCurrentRoom({});
        compare(GridSizeOptions.allowedGridSizeOptions, GridSizeOptions.visibleGridSizeOptions);
    }

    // -- Display controls ------------------------------------------------------

    function test_popout_button() {
        const controls = make(displayControlsComponent);
        const button = controls.button;
        verify(controls.visible && controls.enabled);
        compare(button.text, "Pop out");
        compare(button.opacity, 0);
        mouseMove(controls, 20, 200);
        tryCompare(button, "opacity", 1, 2000);
        mouseMove(testCase.parent, 790, 590);
        tryCompare(button, "opacity", 0, 2000);
        mouseClick(button);
        verify(app.mediaWindowPoppedOut);
        compare(button.text, "Pop in");
        // Keyboard focus keeps it faded in after the pointer left.
        button.forceActiveFocus(Qt.TabFocusReason);
        mouseMove(testCase.parent, 790, 590);
        tryCompare(button, "opacity", 1, 2000);
        verify(button.activeFocusOnTab);
        controls.show = false;
        verify(!controls.visible && !controls.enabled);
    }

    // Tab from an item before the controls reaches the button.
    function test_popout_button_takes_tab_focus() {
        const holder = make(tabChainComponent);
        holder.first.forceActiveFocus(Qt.TabFocusReason);
        keyClick(Qt.Key_Tab);
        verify(holder.controls.button.activeFocus);
        tryCompare(holder.controls.button, "opacity", 1, 2000);
    }

    function test_popout_area() {
        const area = make(popoutAreaComponent);
        const mouseArea = area.item;
        verify(mouseArea);
        // A right click opens the pop-out menu at the pointer, checked while popped out.
        app.mediaWindowPoppedOut = true;
        mouseClick(mouseArea, 120, 80, Qt.RightButton);
        const menu = mouseArea.popoutMenu;
        verify(menu.checked);
        tryVerify(() => menu.isOpen, 2000);
        menu.close();
        tryVerify(() => !menu.isOpen, 2000);
        app.mediaWindowPoppedOut = false;
        // A double click pops the content out, a second one in.
        mouseDoubleClickSequence(mouseArea, 120, 80);
        verify(app.mediaWindowPoppedOut);
        mouseDoubleClickSequence(mouseArea, 120, 80);
        verify(!app.mediaWindowPoppedOut);
        // Where the top-layer view exists the double click toggles it instead.
        app.allowTopLayerMediaView = true;
        mouseDoubleClickSequence(mouseArea, 120, 80);
        verify(app.displayTopLayerMediaView);
        verify(!app.mediaWindowPoppedOut);
        mouseClick(mouseArea, 120, 80, Qt.RightButton);
        verify(!mouseArea.popoutMenu.isOpen);
        app.allowTopLayerMediaView = false;
        // The display controls follow displayMediaDisplayControls.
        verify(mouseArea.displayControls.visible);
        area.displayMediaDisplayControls = false;
        verify(!mouseArea.displayControls.visible);
    }

    // The clicks reach the item below the area.
    function test_popout_area_passes_clicks_on() {
        const holder = make(clickThroughComponent);
        mouseClick(holder, 100, 100);
        compare(holder.clicks, 1);
    }

    // -- Top-layer view --------------------------------------------------------

    function test_top_layer_closes_with_the_last_share() {
        const first = sharer("sharer-1");
        const second = sharer("sharer-2");
        tryCompare(app.userMediaSelector, "mediaCount", 2, 2000);
        app.displayTopLayerMediaView = true;
        const view = make(topLayerComponent);
        MediaFixtures.userLeft("sharer-1");
        tryCompare(app.userMediaSelector, "mediaCount", 1, 2000);
        verify(app.displayTopLayerMediaView);
        mouseDoubleClickSequence(view, 200, 200);
        verify(!app.displayTopLayerMediaView);
        app.displayTopLayerMediaView = true;
        MediaFixtures.userLeft("sharer-2");
        tryCompare(app, "displayTopLayerMediaView", false, 2000);
    }

    // -- Sidebar flap ------------------------------------------------------------

    function test_flap() {
        const flap = make(flapComponent, {
                              "show": true,
                              "x": 400,
                              "y": 100
                          });
        compare(flap.background.x, 0);
        verify(flap.flapShown);
        flap.show = false;
        // Stays 500 ms, then slides out.
        verify(flap.flapShown);
        wait(250);
        verify(flap.flapShown);
        tryVerify(() => !flap.flapShown, 2000);
        tryCompare(flap.background, "x", flap.width, 2000);
        // A renewed wish within the delay keeps it.
        flap.show = true;
        tryCompare(flap.background, "x", 0, 2000);
        flap.show = false;
        wait(100);
        flap.show = true;
        wait(600);
        verify(flap.flapShown);
        // Disabled: gone at once.
        flap.enabled = false;
        verify(!flap.flapShown);
        flap.enabled = true;
        verify(flap.flapShown);
        // The left half clicks.
        const spy = createTemporaryObject(spyComponent, testCase, {
                                              "target": flap,
                                              "signalName": "clicked"
                                          });
        mouseClick(flap, flap.width / 4, flap.height / 2);
        compare(spy.count, 1);
        mouseClick(flap, flap.width * 3 / 4, flap.height / 2);
        compare(spy.count, 1);
        compare(flap.hoverArea.x, -flap.width);
        compare(flap.hoverArea.width, 2 * flap.width);
        compare(flap.hoverArea.height, 3 * flap.height);
    }

    // -- Shared-content rows -----------------------------------------------------

    function test_row_selects_and_pops_out() {
        const first = sharer("sharer-1", {
                                 "name": "Ada Lovelace"
                             });
        const second = sharer("sharer-2", {
                                  "name": "Grace Hopper"
                              });
        tryCompare(app.userMediaSelector, "mediaCount", 2, 2000);
        app.userMediaSelector.selectUser(first);
        const row = make(rowComponent, {
                             "rowIndex": 1,
                             "user": app.userMediaSelectorProxyModel.get(1),
                             "width": 400
                         });
        compare(row.user.name, "Grace Hopper");
        verify(!row.checked);
        compare(row.text, "Grace Hopper");
        const spy = createTemporaryObject(spyComponent, testCase, {
                                              "target": row,
                                              "signalName": "itemSelected"
                                          });
        mouseClick(row, 50, row.height / 2);
        compare(spy.count, 1);
        verify(row.checked);
        compare(app.userMediaSelector.selectedUser, row.user);
        // A double click flips the user's pop-out flag.
        mouseDoubleClickSequence(row, 50, row.height / 2);
        verify(row.user.mediaVideoPoppedOut);
        mouseDoubleClickSequence(row, 50, row.height / 2);
        verify(!row.user.mediaVideoPoppedOut);
        // A right click opens the row's pop-out menu at the pointer.
        mouseClick(row, 60, row.height / 2, Qt.RightButton);
        const menu = findChild(row, "ListItemMediaShare menu");
        verify(menu);
        tryVerify(() => menu.isOpen, 2000);
        menu.close();
        tryVerify(() => !menu.isOpen, 2000);
        row.allowPopoutContextMenu = false;
        mouseClick(row, 60, row.height / 2, Qt.RightButton);
        verify(!menu.isOpen);
    }

    // The select button: only while hovered on a narrow row, also while
    // checked on one of 320 pixels or more.
    function test_row_button_table_data() {
        return [{
                "tag": "319 checked, not hovered",
                "width": 319,
                "hover": false,
                "visible": false
            }, {
                "tag": "319 checked, hovered",
                "width": 319,
                "hover": true,
                "visible": true
            }, {
                "tag": "320 checked, not hovered",
                "width": 320,
                "hover": false,
                "visible": true
            }];
    }

    function test_row_button_table(data) {
        const user = sharer("sharer-1");
        tryCompare(app.userMediaSelector, "mediaCount", 1, 2000);
        app.userMediaSelector.selectUser(user);
        mouseMove(testCase.parent, 790, 590);
        const row = make(rowComponent, {
                             "rowIndex": 0,
                             "user": user,
                             "width": data.width
                         });
        verify(row.checked);
        const button = findChild(row, "ListItemMediaShare button");
        verify(button);
        if (data.hover)
            mouseMove(row, 10, row.height / 2);
        tryCompare(button, "visible", data.visible, 2000);
        compare(button.text, "Selected");
        verify(!button.enabled);
    }

    function test_row_without_selector() {
        const row = make(rowComponent, {
                             "userMediaSelector": null
                         });
        const spy = createTemporaryObject(spyComponent, testCase, {
                                              "target": row,
                                              "signalName": "itemSelected"
                                          });
        row.select();
        compare(spy.count, 0);
        const messages = TestHelper.takeMessages().filter(message => !message.startsWith("debug"));
        compare(messages.length, 1);
        verify(messages[0].indexOf("user selector not defined!") >= 0, messages[0]);
        TestHelper.startMessageCapture();
    }

    function test_menu_lists_the_shares() {
        sharer("sharer-1", {
                   "name": "Ada"
               });
        sharer("sharer-2", {
                   "name": "Grace"
               });
        tryCompare(app.userMediaSelector, "mediaCount", 2, 2000);
        const holder = make(menuHolderComponent);
        holder.menu.open();
        tryVerify(() => holder.menu.isOpen, 2000);
        tryVerify(() => rowsOf(holder.menu).length === 2, 2000);
        const rows = rowsOf(holder.menu);
        compare(rows.map(row => row.text), ["Ada", "Grace"]);
        mouseClick(rows[1], 40, rows[1].height / 2);
        compare(app.userMediaSelector.selectedUser.name, "Grace");
        tryVerify(() => !holder.menu.isOpen, 2000);
    }

    function rowsOf(menu) {
        const rows = [];
        for (let i = 0; i < menu.menuItems.children.length; ++i) {
            if (menu.menuItems.children[i].objectName === "ListItemMediaShare")
                rows.push(menu.menuItems.children[i]);
        }
        return rows;
    }

    function test_names() {
        const holder = make(tabChainComponent);
        compare(TestHelper.unnamedControls(holder), []);
        sharer("sharer-1");
        tryCompare(app.userMediaSelector, "mediaCount", 1, 2000);
        const row = make(rowComponent, {
                             "rowIndex": 0,
                             "user": app.userMediaSelectorProxyModel.get(0),
                             "width": 400
                         });
        compare(TestHelper.unnamedControls(row), []);
        const flap = make(flapComponent, {
                              "show": true
                          });
        compare(TestHelper.unnamedControls(flap), []);
    }

    // The shared-content menu open over two shares, a flap and the pop-out button.
    function test_pictures() {
        const folder = TestHelper.screenshotFolder("stage_controls");
        verify(folder !== "", "CORVANE_SCREENSHOT_DIR is set");
        sharer("sharer-1", {
                   "name": "Ada Lovelace"
               });
        sharer("sharer-2", {
                   "name": "Grace Hopper"
               });
        tryCompare(app.userMediaSelector, "mediaCount", 2, 2000);
        app.userMediaSelector.selectIndex(0);
        const scene = make(sceneComponent);
        scene.menu.open();
        tryVerify(() => scene.menu.isOpen, 2000);
        mouseMove(scene.controls, 200, 100);
        tryCompare(scene.controls.button, "opacity", 1, 2000);
        wait(400);
        const window = scene.Window.window;
        waitForRendering(window.contentItem);
        verify(TestHelper.grabWindow(window, folder + "/menu_flap_button.png"));
        scene.menu.close();
    }

    VideoTileAppStub {
        id: app
    }
    Component {
        id: sceneComponent

        Rectangle {
            readonly property alias controls: controlsItem
            readonly property alias menu: menuItem

            color: "#3a3f4b"
            height: 600
            width: 800

            MediaDisplayControls {
                id: controlsItem

                height: 250
                width: 400
                x: 20
                y: 20
            }
            Item {
                height: 40
                width: 200
                x: 560
                y: 20

                SelectMenuMedia {
                    id: menuItem
                }
            }
            SidebarFlap {
                show: true
                x: parent.width - width / 2
                y: 300
            }
        }
    }
    Component {
        id: spyComponent

        SignalSpy {}
    }
    Component {
        id: displayControlsComponent

        MediaDisplayControls {
            height: 300
            width: 400
        }
    }
    Component {
        id: tabChainComponent

        Item {
            readonly property alias controls: controlsItem
            readonly property alias first: firstItem

            height: 300
            width: 500

            Rectangle {
                id: firstItem

                activeFocusOnTab: true
                height: 20
                width: 20
            }
            MediaDisplayControls {
                id: controlsItem

                height: 300
                width: 400
                x: 100
            }
        }
    }
    Component {
        id: popoutAreaComponent

        Item {
            readonly property alias item: area.item
            property alias displayMediaDisplayControls: area.displayMediaDisplayControls

            height: 300
            width: 500

            MediaViewPopoutArea {
                id: area
            }
        }
    }
    Component {
        id: clickThroughComponent

        Item {
            property int clicks: 0

            height: 300
            width: 500

            MouseArea {
                anchors.fill: parent

                onClicked: parent.clicks++
            }
            MediaViewPopoutArea {}
        }
    }
    Component {
        id: topLayerComponent

        TopLayerMediaView {
            height: 400
            width: 600
        }
    }
    Component {
        id: flapComponent

        SidebarFlap {}
    }
    Component {
        id: rowComponent

        ListItemMediaShare {}
    }
    Component {
        id: menuHolderComponent

        Item {
            readonly property alias menu: menuItem

            height: 40
            width: 200
            x: 300
            y: 50

            SelectMenuMedia {
                id: menuItem
            }
        }
    }
}
