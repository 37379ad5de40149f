import QtQuick
import QtTest
import Corvane.Components
import Corvane.Components.Stage
import Corvane.Models
import Corvane.Style.Tokens
import Corvane.Views.Stage
import CorvaneTest
import ruzazu

// The gallery grid over real participants of App.userModel: pages and their
// controls, the room's quota, the VIP block, the tolerances, animations,
// stacking, a model of its own, spacing and radius.
TestCase {
    id: testCase

    height: 768
    name: "VideoGrid"
    when: windowShown
    width: 1024

    function addUsers(count, fields) {
        for (let i = 0; i < count; ++i)
            app.add("user-" + String(i).padStart(4, "0"), fields);
        tryCompare(app.userProxyModelStageVideo, "size", count, 5000);
    }

    function cleanup() {
        app.settings.gridSizeOption.value = GridSizeOptions.Large;
        app.settings.enableLegacyVideoGrid.value = false;
        app.settings.enableVideoGridAnimations.value = true;
        AppFixtures.setCurrentRoom({});
        MediaFixtures.clearUsers();
        compare(TestHelper.takeMessages().filter(message => !message.startsWith("debug")), []);
    }

    function grid(width, height, properties) {
        const item = createTemporaryObject(gridComponent, testCase.parent, Object.assign({
                                                                                              "width": width || 1000,
                                                                                              "height": height || 700
                                                                                          }, properties || {}));
        verify(item);
        return item;
    }

    function init() {
        MediaFixtures.clearUsers();
        TestHelper.startMessageCapture();
    }

    function named(item, name) {
        return findChild(item, "VideoGrid " + name);
    }

    function tiles(view) {
        const found = [];
        for (let i = 0; i < view.videoGrid.children.length; ++i) {
            if (view.videoGrid.children[i].objectName === "VideoGrid tile")
                found.push(view.videoGrid.children[i]);
        }
        return found;
    }

    function test_pages() {
        app.settings.gridSizeOption.value = GridSizeOptions.Medium;
        addUsers(30);
        const view = grid();
        const previous = named(view, "previous page");
        const next = named(view, "next page");
        const label = named(view, "page label");
        verify(view.paginationControls.visible);
        compare(view.pageModel.limitPerPage, 25);
        compare(label.text, "1 of 2");
        verify(!previous.enabled);
        verify(next.enabled);
        tryCompare(view.videoGrid.model, "size", 25, 2000);
        compare(view.videoGrid.anchors.bottomMargin, view.paginationControls.height + DesignTokens.sizeSpacingSmall);
        mouseClick(next);
        compare(label.text, "2 of 2");
        verify(previous.enabled);
        verify(!next.enabled);
        tryCompare(view.videoGrid.model, "size", 5, 2000);
        tryVerify(() => tiles(view).length === 5, 5000);
        // Participants leave while the last page is shown: the page stays within the pages.
        for (let i = 0; i < 10; ++i)
            MediaFixtures.userLeft("user-" + String(i).padStart(4, "0"));
        tryCompare(app.userProxyModelStageVideo, "size", 20, 2000);
        tryCompare(view.pageModel, "page", 0, 2000);
        verify(!view.paginationControls.visible);
        compare(view.videoGrid.anchors.bottomMargin, 0);
        tryVerify(() => tiles(view).length === 20, 5000);
        // Everybody leaves.
        MediaFixtures.clearUsers();
        tryCompare(view.videoGrid.model, "size", 0, 2000);
        tryVerify(() => tiles(view).length === 0, 5000);
        compare(view.gridTileRadius, DesignTokens.sizeRadiusMedium);
    }

    function test_page_button_names() {
        addUsers(10);
        app.settings.gridSizeOption.value = GridSizeOptions.Small;
        const view = grid();
        // (A disabled button is hidden from screen readers.)
        compare(TestHelper.accessibleName(named(view, "next page")), "Go to next page");
        compare(TestHelper.unnamedControls(view.paginationControls), []);
        view.pageModel.page = 1;
        compare(TestHelper.accessibleName(named(view, "previous page")), "Go to previous page");
        compare(TestHelper.unnamedControls(view.paginationControls), []);
    }

    function test_quota_fallback_data() {
        return [{
                "tag": "30 allows Medium: Large falls to 25",
                "quota": 30,
                "option": GridSizeOptions.Large,
                "limit": 25
            }, {
                "tag": "1 allows Small",
                "quota": 1,
                "option": GridSizeOptions.VeryLarge,
                "limit": 9
            }, {
                "tag": "negative allows Small",
                "quota": -3,
                "option": GridSizeOptions.Medium,
                "limit": 9
            }, {
                "tag": "stored 7 gives the largest allowed",
                "quota": 0,
                "option": 7,
                "limit": 100
            }, {
                "tag": "stored -1 gives the largest allowed",
                "quota": 200,
                "option": -1,
                "limit": 200
            }];
    }

    function test_quota_fallback(data) {
        AppFixtures.setCurrentRoom({
                                       "id": "r1",
                                       "maxVideoGridTiles": data.quota
                                   });
        app.settings.gridSizeOption.value = data.option;
        const view = grid();
        compare(view.pageModel.limitPerPage, data.limit);
    }

    function test_vip_factor_data() {
        return [{
                "tag": "wide 1",
                "count": 1,
                "narrow": false,
                "factor": 1
            }, {
                "tag": "wide 13",
                "count": 13,
                "narrow": false,
                "factor": 2
            }, {
                "tag": "wide 41",
                "count": 41,
                "narrow": false,
                "factor": 3
            }, {
                "tag": "narrow 1",
                "count": 1,
                "narrow": true,
                "factor": 2
            }, {
                "tag": "narrow 13",
                "count": 13,
                "narrow": true,
                "factor": 3
            }, {
                "tag": "narrow 41",
                "count": 41,
                "narrow": true,
                "factor": 4
            }];
    }

    function test_vip_factor(data) {
        addUsers(data.count);
        const view = data.narrow ? grid(300, 700) : grid(1000, 700);
        compare(view.isNarrow, data.narrow);
        compare(view.vipFactor, data.factor);
    }

    function test_tolerance_data() {
        return [{
                "tag": "wide, 8",
                "narrow": false,
                "count": 8,
                "tolerance": 8
            }, {
                "tag": "narrow, 4",
                "narrow": true,
                "count": 4,
                "tolerance": 8
            }, {
                "tag": "narrow, 8",
                "narrow": true,
                "count": 8,
                "tolerance": 12
            }, {
                "tag": "narrow, 13",
                "narrow": true,
                "count": 13,
                "tolerance": 14
            }, {
                "tag": "relaxed",
                "narrow": true,
                "count": 8,
                "relaxed": true,
                "tolerance": 25
            }, {
                "tag": "legacy",
                "narrow": false,
                "count": 8,
                "relaxed": true,
                "legacy": true,
                "tolerance": 0
            }];
    }

    function test_tolerance(data) {
        addUsers(data.count);
        app.settings.enableLegacyVideoGrid.value = data.legacy === true;
        const view = data.narrow ? grid(300, 700, {
                                            "relaxedAspectRatioTolerance": data.relaxed === true
                                        }) : grid(1000, 700, {
                                                      "relaxedAspectRatioTolerance": data.relaxed === true
                                                  });
        compare(view.videoGrid.aspectRatioTolerance, data.tolerance);
    }

    function test_animations() {
        addUsers(24);
        const view = grid();
        verify(view.animationsEnabled);
        compare(view.videoGrid.positionAnimationDuration, 240);
        compare(view.videoGrid.sizeAnimationDuration, 240);
        compare(view.videoGrid.easingType, Easing.OutQuart);
        app.add("user-late");
        tryCompare(app.userProxyModelStageVideo, "size", 25, 2000);
        verify(!view.animationsEnabled);
        MediaFixtures.userLeft("user-late");
        tryCompare(app.userProxyModelStageVideo, "size", 24, 2000);
        verify(view.animationsEnabled);
        app.settings.enableVideoGridAnimations.value = false;
        verify(!view.animationsEnabled);
        app.settings.enableVideoGridAnimations.value = true;
        app.settings.enableLegacyVideoGrid.value = true;
        verify(!view.animationsEnabled);
    }

    function test_stacking() {
        app.add("me", {
                    "self": true
                });
        app.add("vip", {
                    "vip": true
                });
        app.add("plain");
        tryCompare(app.userProxyModelStageVideo, "size", 3, 2000);
        const view = grid();
        tryVerify(() => tiles(view).length === 3, 5000);
        const zOf = id => tiles(view).find(tile => tile.user && tile.user.id === id).z;
        compare(zOf("me"), 999);
        compare(zOf("vip"), 99);
        compare(zOf("plain"), 0);
        app.add("me", {
                    "self": true,
                    "vip": true
                });
        tryCompare(tiles(view).find(tile => tile.user.id === "me"), "z", 99, 2000);
        // The tiles load their participant.
        tryVerify(() => tiles(view).every(tile => tile.item && tile.item.user === tile.user), 5000);
    }

    function test_own_model() {
        app.settings.gridSizeOption.value = GridSizeOptions.Small;
        addUsers(12);
        const view = grid(1000, 700, {
                              "model": ownModel
                          });
        verify(view.pageModel.sourceModel === null);
        verify(!view.paginationControls.visible);
        compare(view.videoGrid.model, ownModel);
        tryVerify(() => tiles(view).length === 12, 5000);
        view.model = view.pageModel;
        verify(view.pageModel.sourceModel !== null);
        verify(view.paginationControls.visible);
    }

    function test_spacing_and_radius_data() {
        return [{
                "tag": "1",
                "count": 1,
                "spacing": DesignTokens.sizeSpacingXSmall,
                "radius": DesignTokens.sizeRadiusMedium
            }, {
                "tag": "48",
                "count": 48,
                "spacing": 1,
                "radius": Math.floor(DesignTokens.sizeRadiusMedium * (1 - 47 / 71))
            }, {
                "tag": "72",
                "count": 72,
                "spacing": 1,
                "radius": 0
            }, {
                "tag": "0",
                "count": 0,
                "spacing": Math.max(DesignTokens.sizeSpacingXSmall + (1 - DesignTokens.sizeSpacingXSmall) * (-1 / 47), 1),
                "radius": DesignTokens.sizeRadiusMedium
            }];
    }

    function test_spacing_and_radius(data) {
        // The grid's own model of all participants shows them on one page.
        addUsers(data.count);
        const view = grid(1000, 700, {
                              "model": app.userProxyModelStageVideo
                          });
        compare(view.gridTileRadiusThreshold, 72);
        fuzzyCompare(view.defaultSpacing.width, data.spacing, 0.01);
        fuzzyCompare(view.defaultSpacing.height, data.spacing, 0.01);
        // The grid spaces in whole pixels.
        compare(view.spacing, Qt.size(Math.round(data.spacing), Math.round(data.spacing)));
        compare(view.gridTileRadius, data.radius);
        compare(view.videoRadius, data.radius);
    }

    function test_many_participants() {
        app.settings.gridSizeOption.value = GridSizeOptions.Large;
        addUsers(1000);
        const view = grid();
        compare(view.pageModel.totalPages, 21);
        compare(named(view, "page label").text, "1 of 21");
        tryVerify(() => tiles(view).length === 49, 10000);
        view.pageModel.page = 20;
        compare(named(view, "page label").text, "21 of 21");
        tryCompare(view.videoGrid.model, "size", 1000 - 20 * 49, 2000);
        // The late page's model empties.
        MediaFixtures.clearUsers();
        tryCompare(view.pageModel, "page", 0, 5000);
        tryVerify(() => tiles(view).length === 0, 5000);
        verify(!view.paginationControls.visible);
    }

    // The tile radius is its own while the tiles are large.
    function test_tile_radius() {
        addUsers(2);
        const view = grid(1000, 700, {
                              "model": app.userProxyModelStageVideo
                          });
        tryVerify(() => tiles(view).length === 2 && tiles(view).every(tile => !!tile.item), 5000);
        for (const tile of tiles(view)) {
            const expected = Math.max(Math.floor(Math.min(DesignTokens.sizeRadiusMedium + (0 - DesignTokens.sizeRadiusMedium)
                                                          * (tile.item.width - 320) / (12 - 320),
                                                          DesignTokens.sizeRadiusMedium)), view.gridTileRadius);
            compare(tile.item.radius, expected);
        }
    }

    // The tiles are made asynchronously, in steps between which the event
    // loop runs, their items placed before any of their bindings have run: a
    // tile stood there with its role and not yet its participant's name.
    // Whatever step the self-test or a screen reader comes in at, nothing of
    // the grid shows unlabeled; once whole, every tile shows, named.
    function test_tiles_shown_whole_while_made() {
        addUsers(3);
        let halfMade = false;
        const watched = SteppedMaking.watch(testCase, () => {
            const view = grid();
            tryVerify(() => tiles(view).length === 3, 5000, "the tiles placed");
            return view;
        }, view => {
            halfMade = halfMade || tiles(view).some(tile => tile.status === Loader.Loading && tile.children.length > 0);
        });
        verify(halfMade, "half made over " + watched.steps + " steps");
        compare(watched.findings, []);
        const shown = tiles(watched.item);
        compare(shown.length, 3);
        for (const tile of shown) {
            compare(tile.status, Loader.Ready);
            verify(tile.item.visible);
            compare(tile.item.Accessible.name, tile.user.name);
        }
        compare(SteppedMaking.unlabeledShown(watched.item), []);
    }

    VideoTileAppStub {
        id: app
    }
    UserProxyModelStageVideo {
        id: ownModel
    }
    Component {
        id: gridComponent

        VideoGrid {}
    }
}
