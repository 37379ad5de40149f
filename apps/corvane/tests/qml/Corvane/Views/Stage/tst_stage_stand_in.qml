import QtQuick
import QtTest
import Zentra
import Corvane.Util
import Corvane.Views.Stage.Responsive
import CorvaneTest
import ruzazu

// The stage stand-in: below the header and the room's name it shows the one
// layout that the window's active stage layout picks; the other two hold no
// items.
TestCase {
    id: testCase

    property var window: null

    name: "StageStandIn"
    when: windowShown

    function init() {
        MediaFixtures.clearUsers();
        TestHelper.startMessageCapture();
        window = createTemporaryObject(libraryWindow, testCase);
        window.requestActivate();
        tryCompare(window, "active", true, 5000);
    }

    function cleanup() {
        app.reset();
        compare(TestHelper.takeMessages().filter(message => !message.startsWith("debug")), []);
    }

    function test_the_active_layout_is_the_picked_one_data() {
        return [{
                "tag": "waiting room",
                "layout": StageLayout.WaitingRoom,
                "active": "StageViewResponsive waiting view"
            }, {
                "tag": "speaker view",
                "layout": StageLayout.SpeakerView,
                "active": "StageViewResponsive speaker view"
            }, {
                "tag": "gallery",
                "layout": StageLayout.GalleryView,
                "active": "StageViewResponsive gallery view"
            }];
    }

    function test_the_active_layout_is_the_picked_one(data) {
        app.add("a", {
                    "camera": true
                });
        app.add("b", {
                    "camera": true
                });
        const stage = createTemporaryObject(stageComponent, window.contentItem, {
                                                "width": 1200,
                                                "height": 800
                                            });
        const names = ["StageViewResponsive waiting view", "StageViewResponsive speaker view", "StageViewResponsive gallery view"];
        // Switch from each other layout to this one.
        for (const start of [StageLayout.GalleryView, StageLayout.SpeakerView, StageLayout.WaitingRoom]) {
            app.activeStageLayout = start;
            app.activeStageLayout = data.layout;
            for (const name of names) {
                const layout = app.findNamed(stage, name);
                verify(layout, name);
                if (name === data.active) {
                    verify(layout.active, name);
                    tryCompare(layout, "status", Loader.Ready);
                    verify(layout.item !== null);
                    verify(layout.item.height > 0);
                } else {
                    verify(!layout.active, name);
                    compare(layout.item, null, name);
                }
            }
        }
        // The gallery leaves the status row's corner free.
        const toolMenu = app.findNamed(stage, "StageViewResponsive tool menu");
        compare(app.findNamed(stage, "StageViewResponsive gallery view").toolMenuSize, Qt.size(toolMenu.width, toolMenu.height));
        verify(app.findNamed(stage, "StageViewResponsive header").visible);
        verify(app.findNamed(stage, "ButtonMenuLeaveRoom").visible);
    }

    function test_the_gallery_shows_the_participants_tiles() {
        app.add("a", {
                    "camera": true
                });
        app.add("b", {
                    "camera": true
                });
        app.add("c", {
                    "camera": true
                });
        const stage = createTemporaryObject(stageComponent, window.contentItem, {
                                                "width": 1200,
                                                "height": 800
                                            });
        const grid = () => app.findNamed(stage, "StageLayoutGalleryView grid");
        tryVerify(() => grid() && grid().status === Loader.Ready, 3000);
        const tiles = () => {
            const found = [];
            const walk = item => {
                if (item.user !== undefined && item.type !== undefined && item.style !== undefined && item.user)
                    found.push(item.user.id);
                for (let i = 0; i < item.children.length; ++i)
                    walk(item.children[i]);
            };
            walk(grid().item);
            return found.sort().filter((id, i, all) => all.indexOf(id) === i);
        };
        // Every participant gets a tile (the tiles come in asynchronously).
        tryVerify(() => ["a", "b", "c"].every(id => tiles().indexOf(id) >= 0), 5000, JSON.stringify(tiles()));
    }

    StageTestApp {
        id: app
    }
    Component {
        id: libraryWindow

        ZentraWindow {
            height: 800
            visible: true
            width: 1200
        }
    }
    Component {
        id: stageComponent

        StageViewResponsive {}
    }
}
