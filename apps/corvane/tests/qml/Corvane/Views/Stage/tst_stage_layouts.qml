import QtQuick
import QtTest
import Zentra
import Corvane.Components.Stage.SpeakerView
import Corvane.Style.Tokens
import Corvane.Views.Stage
import CorvaneTest
import ruzazu

// The three stage layouts in a window of the UI library, over real
// participants and sharers: the state tables of the gallery, the speaker view
// and the waiting view, the gallery's late grid, the media offset beside the
// tool menu and the split layout's resize grip.
TestCase {
    id: testCase

    property var window: null

    name: "StageLayouts"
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

    function participants(count) {
        for (let i = 0; i < count; ++i)
            app.add("p" + i);
        tryCompare(app.userProxyModelStageVideo, "size", count, 3000);
    }

    function sharers(count, fields) {
        for (let i = 0; i < count; ++i)
            app.addSharer("s" + i, fields);
        tryCompare(app.userMediaSelector, "mediaCount", count, 3000);
    }

    // An active layout of |component| filling a window of |width| x |height|.
    function makeLayout(component, width, height, properties) {
        window.width = width;
        window.height = height;
        const layout = createTemporaryObject(component, window.contentItem, merged({
                                                                                          "active": true,
                                                                                          "width": width,
                                                                                          "height": height
                                                                                      }, properties || {}));
        tryCompare(layout, "status", Loader.Ready);
        return layout.item;
    }

    // |base| with the entries of |extra| (the library's Object type hides JavaScript's).
    function merged(base, extra) {
        const result = {};
        for (const key in base)
            result[key] = base[key];
        for (const key in extra)
            result[key] = extra[key];
        return result;
    }

    function named(item, objectName) {
        return app.findNamed(item, objectName);
    }

    // -- Gallery --------------------------------------------------------------

    function test_gallery_states_data() {
        return [{
                "tag": "two participants: a centred band at 80 %",
                "participants": 2,
                "state": "limited_grid_size",
                "grid": [0, 60, 1000, 480],
                "media": false
            }, {
                "tag": "alone: the same band",
                "participants": 1,
                "state": "limited_grid_size",
                "grid": [0, 60, 1000, 480],
                "media": false
            }, {
                "tag": "three participants fill the layout",
                "participants": 3,
                "state": "",
                "grid": [0, 0, 1000, 600],
                "media": false
            }, {
                "tag": "embedded media: a column of 20 %",
                "participants": 3,
                "sharers": 1,
                "state": "embedded_media_view",
                "grid": [0, 0, 200, 600],
                "media": true
            }, {
                "tag": "media popped out: no media view",
                "participants": 3,
                "sharers": 1,
                "poppedOut": true,
                "state": "",
                "grid": [0, 0, 1000, 600],
                "media": false
            }, {
                "tag": "slim desktop window: no media",
                "participants": 3,
                "sharers": 1,
                "slim": true,
                "state": "hidden_media_view",
                "grid": [0, 0, 1000, 600],
                "media": false
            }, {
                "tag": "slim desktop window with two: no media, the band",
                "participants": 2,
                "sharers": 1,
                "slim": true,
                "state": "hidden_media_view_and_limited_grid_size",
                "grid": [0, 60, 1000, 480],
                "media": false
            }];
    }

    function test_gallery_states(data) {
        participants(data.participants);
        if (data.sharers)
            sharers(data.sharers, {
                        "spectator": true
                    });
        app.settings.mediaWindowPoppedOut.value = data.poppedOut === true;
        app.slimWindowMode = data.slim === true;
        const layout = makeLayout(galleryComponent, 1000, 600);
        compare(layout.state, data.state);
        const grid = named(layout, "StageLayoutGalleryView grid");
        compare([grid.x, grid.y, grid.width, grid.height], data.grid);
        const media = named(layout, "StageLayoutGalleryView media");
        compare(media.active, data.media);
        if (data.media) {
            compare(media.x, 200 + DesignTokens.sizeSpacingSmall);
            compare(media.width, 1000 - 200 - DesignTokens.sizeSpacingSmall);
            tryCompare(media, "status", Loader.Ready);
            verify(!grid.item || grid.item.centerVertically === false);
        }
    }

    function test_gallery_builds_its_grid_after_100_ms() {
        participants(3);
        window.width = 1000;
        window.height = 600;
        const loader = createTemporaryObject(galleryComponent, window.contentItem, {
                                                 "active": true,
                                                 "width": 1000,
                                                 "height": 600
                                             });
        const grid = named(loader.item, "StageLayoutGalleryView grid");
        verify(!grid.active);
        tryVerify(() => grid.active && grid.status === Loader.Ready, 3000);
        verify(grid.item.centerVertically);
        // Inactive, it holds no items.
        loader.active = false;
        compare(loader.item, null);
    }

    // The media reaches down beside the tool menu with two shares, unless the
    // tool menu would overlap the selector.
    function test_gallery_media_bottom_offset_data() {
        return [{
                "tag": "one share: none",
                "sharers": 1,
                "toolMenu": [300, 48],
                "offset": 0
            }, {
                "tag": "two shares beside a narrow tool menu",
                "sharers": 2,
                "toolMenu": [300, 48],
                "offset": -(48 + DesignTokens.sizeSpacingXSmall)
            }, {
                "tag": "a tool menu as wide as the layout overlaps the selector",
                "sharers": 2,
                "toolMenu": [990, 48],
                "offset": 0
            }];
    }

    function test_gallery_media_bottom_offset(data) {
        participants(3);
        sharers(data.sharers, {
                    "spectator": true
                });
        const layout = makeLayout(galleryComponent, 1000, 600, {
                                      "toolMenuSize": Qt.size(data.toolMenu[0], data.toolMenu[1])
                                  });
        const media = named(layout, "StageLayoutGalleryView media");
        tryCompare(media, "status", Loader.Ready);
        if (data.sharers > 1)
            tryVerify(() => media.item.mediaSelectorFlickableWidth > 0);
        compare(media.anchors.bottomMargin, data.offset);
    }

    // -- Speaker view ---------------------------------------------------------

    function test_speaker_states_data() {
        return [{
                "tag": "no media: the speaker",
                "participants": 3,
                "width": 1200,
                "state": "layout_speaker",
                "speaker": true,
                "split": false,
                "control": false,
                "center": true
            }, {
                "tag": "media in a wide window: the split, thumbnails aside",
                "participants": 3,
                "sharers": 1,
                "width": 1200,
                "state": "layout_speaker_media_split",
                "speaker": false,
                "split": true,
                "leftColumn": true,
                "control": false,
                "center": false
            }, {
                "tag": "media below the MD breakpoint: the layout control with the media",
                "participants": 3,
                "sharers": 1,
                "width": 700,
                "state": "layout_control_selected_media",
                "speaker": false,
                "split": true,
                "leftColumn": false,
                "control": true,
                "center": true
            }, {
                "tag": "spectators only: the media across the area",
                "participants": 0,
                "sharers": 1,
                "width": 1200,
                "state": "layout_media",
                "speaker": false,
                "split": true,
                "leftColumn": false,
                "control": false,
                "center": false
            }, {
                "tag": "media popped out: the speaker",
                "participants": 3,
                "sharers": 1,
                "poppedOut": true,
                "width": 700,
                "state": "layout_speaker",
                "speaker": true,
                "split": false,
                "control": false,
                "center": true
            }];
    }

    function test_speaker_states(data) {
        participants(data.participants);
        if (data.sharers)
            sharers(data.sharers, {
                        "spectator": true
                    });
        app.settings.mediaWindowPoppedOut.value = data.poppedOut === true;
        const layout = makeLayout(speakerComponent, data.width, 700);
        compare(layout.state, data.state);
        compare(named(layout, "StageLayoutSpeakerView speaker").active, data.speaker);
        const split = named(layout, "StageLayoutSpeakerView split");
        compare(split.active, data.split);
        if (data.split) {
            tryCompare(split, "status", Loader.Ready);
            compare(named(split.item, "StageLayoutSpeakerView left column").visible, data.leftColumn);
        }
        compare(named(layout, "StageLayoutSpeakerView layout control").active, data.control);
        compare(named(layout, "StageLayoutSpeakerView thumbnails").center, data.center);
    }

    function test_choosing_the_speaker_hides_the_media() {
        participants(3);
        sharers(1, {
                    "spectator": true
                });
        const layout = makeLayout(speakerComponent, 700, 700);
        const controlLoader = named(layout, "StageLayoutSpeakerView layout control");
        tryCompare(controlLoader, "status", Loader.Ready);
        waitForRendering(window.contentItem);
        const speakerButton = named(controlLoader.item, "SpeakerViewLayoutControl speaker");
        compare(TestHelper.accessibleName(speakerButton), "Speaker");
        mouseClick(speakerButton);
        compare(layout.state, "layout_control_selected_speaker");
        verify(named(layout, "StageLayoutSpeakerView speaker").active);
        verify(!named(layout, "StageLayoutSpeakerView split").active);
        compare(controlLoader.item.layoutType, SpeakerViewLayoutControl.TypeSpeaker);
        // Back to the media; with one share there is no drop-down.
        mouseClick(named(controlLoader.item, "SpeakerViewLayoutControl media"));
        compare(layout.state, "layout_control_selected_media");
        verify(!named(controlLoader.item, "SpeakerViewLayoutControl drop-down").visible);
        sharers(2, {
                    "spectator": true
                });
        verify(named(controlLoader.item, "SpeakerViewLayoutControl drop-down").visible);
        // Wide again: the control goes, and keyboard focus returns to the window.
        const keyboardControl = createTemporaryObject(focusTarget, window.contentItem);
        app.keyboardControl = keyboardControl;
        named(controlLoader.item, "SpeakerViewLayoutControl media").forceActiveFocus(Qt.TabFocusReason);
        window.width = 1200;
        tryCompare(layout, "state", "layout_speaker_media_split");
        verify(!controlLoader.active);
        verify(keyboardControl.activeFocus);
        app.keyboardControl = null;
    }

    function test_the_thumbnail_row_hides_below_two_users() {
        participants(1);
        const layout = makeLayout(speakerComponent, 1200, 700);
        const row = named(layout, "StageLayoutSpeakerView thumbnails");
        verify(!row.visible);
        compare(named(layout, "StageLayoutSpeakerView main stage").height, 700);
        participants(2);
        tryVerify(() => row.visible);
        const main = named(layout, "StageLayoutSpeakerView main stage");
        compare(main.height, 700 - row.height - DesignTokens.sizeSpacingXSmall);
    }

    function test_the_grip_stores_the_column_width_data() {
        return [{
                "tag": "wider",
                "offset": 100,
                "stored": 350
            }, {
                "tag": "narrower",
                "offset": -20,
                "stored": 230
            }, {
                "tag": "beyond the maximum",
                "offset": 5000,
                "stored": 864
            }, {
                "tag": "below the minimum",
                "offset": -5000,
                "stored": 216
            }];
    }

    function test_the_grip_stores_the_column_width(data) {
        participants(3);
        sharers(1, {
                    "spectator": true
                });
        const layout = makeLayout(speakerComponent, 1600, 800);
        const split = named(layout, "StageLayoutSpeakerView split");
        tryCompare(split, "status", Loader.Ready);
        const column = named(split.item, "StageLayoutSpeakerView left column");
        compare(column.width, 250);
        const grip = named(split.item, "StageLayoutSpeakerView grip");
        grip.start();
        grip.resize(data.offset);
        compare(app.settings.speakerViewLeftColumnWidth.value, data.stored);
        compare(column.width, Math.min(data.stored, (1600 - DesignTokens.sizeSpacingXSmall) * 2 / 5));
        grip.stopped();
        grip.reset();
        compare(app.settings.speakerViewLeftColumnWidth.value, 250);
        compare(column.width, 250);
    }

    function test_a_stored_width_outside_the_range_is_used_within_it_data() {
        return [{
                "tag": "100",
                "stored": 100,
                "width": 216
            }, {
                "tag": "5000",
                "stored": 5000,
                "width": 864
            }, {
                "tag": "500",
                "stored": 500,
                "width": 500
            }];
    }

    function test_a_stored_width_outside_the_range_is_used_within_it(data) {
        participants(3);
        sharers(1, {
                    "spectator": true
                });
        app.settings.speakerViewLeftColumnWidth.value = data.stored;
        const layout = makeLayout(speakerComponent, 2400, 800);
        const split = named(layout, "StageLayoutSpeakerView split");
        tryCompare(split, "status", Loader.Ready);
        compare(named(split.item, "StageLayoutSpeakerView left column").width, data.width);
    }

    // -- Waiting view ---------------------------------------------------------

    // H x W, with or without the camera card (a = 4:3, spacing s, token M).
    function test_waiting_states_data() {
        const s = DesignTokens.sizeSpacingXxSmall;
        const m = DesignTokens.sizeSpacingMedium;
        return [{
                "tag": "wide and short (80 % rows): vertically squeezed",
                "width": 1800,
                "height": 800,
                "camera": true,
                "state": "vertically_squeezed",
                "size": [Math.min(450 * 4 / 3 * 2 + s, 1800), Math.min(800 - m, 450)],
                "columns": 2
            }, {
                "tag": "wide and tall (60 % rows): vertically squeezed",
                "width": 2400,
                "height": 1000,
                "camera": true,
                "state": "vertically_squeezed",
                "size": [450 * 4 / 3 * 2 + s, 450],
                "columns": 2
            }, {
                "tag": "narrow: stacked, small radius",
                "width": 800,
                "height": 800,
                "camera": true,
                "state": "horizontally_and_vertically_squeezed",
                "size": [((640 - s) / 2) * 4 / 3, 640],
                "columns": 1,
                "radius": DesignTokens.sizeRadiusSmall
            }, {
                "tag": "without camera, at least 450 high",
                "width": 1800,
                "height": 800,
                "camera": false,
                "state": "video_element_unavailable",
                "size": [450 * 4 / 3, 450]
            }, {
                "tag": "without camera, half of a tall window",
                "width": 1800,
                "height": 1200,
                "camera": false,
                "state": "video_element_unavailable",
                "size": [600 * 4 / 3, 600]
            }, {
                "tag": "without camera, no more than a short window allows",
                "width": 1800,
                "height": 400,
                "camera": false,
                "state": "video_element_unavailable",
                "size": [450 * 4 / 3, 400]
            }];
    }

    function test_waiting_states(data) {
        if (data.camera)
            app.add("me", {
                        "self": true
                    });
        const layout = makeLayout(waitingComponent, data.width, data.height);
        compare(layout.state, data.state);
        const grid = named(layout, "StageLayoutWaitingView grid");
        fuzzyCompare(grid.width, data.size[0], 0.01);
        fuzzyCompare(grid.height, data.size[1], 0.01);
        compare(named(layout, "StageLayoutWaitingView camera").parent.visible, data.camera);
        if (data.columns)
            compare(grid.columns, data.columns);
        compare(named(layout, "StageLayoutWaitingView info").radius, data.radius || DesignTokens.sizeRadiusMedium);
    }

    function test_waiting_rows_follow_the_height() {
        app.add("me", {
                    "self": true
                });
        const shortLayout = makeLayout(waitingComponent, 1800, 899);
        compare(shortLayout.itemHeightRatio, 0.8);
        compare(shortLayout.preferredItemHeight, Math.ceil(899 * 0.8));
        compare(shortLayout.preferredItemWidth, Math.ceil(4 / 3 * Math.ceil(899 * 0.8)));
        const tall = makeLayout(waitingComponent, 1800, 900);
        compare(tall.itemHeightRatio, 0.6);
        app.video.currentRoomUsesSixteenByNine = true;
        compare(tall.preferredItemWidth, Math.ceil(16 / 9 * 540));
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
        id: focusTarget

        Item {
            activeFocusOnTab: true
        }
    }
    Component {
        id: galleryComponent

        StageLayoutGalleryView {}
    }
    Component {
        id: speakerComponent

        StageLayoutSpeakerView {}
    }
    Component {
        id: waitingComponent

        StageLayoutWaitingView {}
    }
}
