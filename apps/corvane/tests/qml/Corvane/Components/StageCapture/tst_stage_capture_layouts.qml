import QtQuick
import QtTest
import Zentra
import Corvane.Components.StageCapture
import Corvane.Style.Tokens
import Corvane.Util
import CorvaneTest
import ruzazu
import "../../Views/Stage"

// The capture scene in a window of the UI library, over real participants and
// sharers: which layout it shows, when the intermission comes and goes, the
// geometry of the gallery and speaker layouts, the intermission and its
// background, and pictures of each.
TestCase {
    id: testCase

    property var window: null

    name: "StageCaptureLayouts"
    when: windowShown

    function init() {
        MediaFixtures.clearUsers();
        window = createTemporaryObject(libraryWindow, testCase);
        window.requestActivate();
        tryCompare(window, "active", true, 5000);
    }
    function cleanup() {
        app.reset();
        app.darkTheme = false;
        app.stageCapture.settings.enableLayoutAnimations.value = false;
        app.settings.stageLayout.value = StageLayout.GalleryView;
        SettingsFiles.clear();
    }

    // |base| with the entries of |extra| (the library's Object type hides JavaScript's).
    function merged(base, extra) {
        const result = {};
        for (const key in base)
            result[key] = base[key];
        for (const key in extra || {})
            result[key] = extra[key];
        return result;
    }
    function participants(count, fields) {
        for (let i = 0; i < count; ++i)
            app.add("p" + i, fields);
    }
    // The capture scene at |width| x |height|, with its content made.
    function makeScene(properties, width, height) {
        window.width = width || 1280;
        window.height = height || 720;
        const scene = createTemporaryObject(sceneComponent, window.contentItem, merged({
                                                                                                   "width": window.width,
                                                                                                   "height": window.height
                                                                                               }, properties || {}));
        tryCompare(scene, "status", Loader.Ready, 5000);
        return scene;
    }
    function makeLayout(component, properties, width, height) {
        window.width = width || 1280;
        window.height = height || 720;
        return createTemporaryObject(component, window.contentItem, merged({
                                                                                       "width": window.width,
                                                                                       "height": window.height,
                                                                                       "enableLayoutAnimations": false
                                                                                   }, properties || {}));
    }
    function rowIds(model) {
        const ids = [];
        for (let row = 0; row < model.rowCount(); ++row)
            ids.push(model.data(model.index(row, 0), Qt.UserRole + 1));
        return ids;
    }
    function grab(name) {
        const folder = TestHelper.screenshotFolder("stage_capture");
        const path = folder + "/" + name + ".png";
        waitForRendering(window.contentItem);
        verify(TestHelper.grabWindow(window, path), path);
    }

    // -- Selection ------------------------------------------------------------

    function test_auto_follows_the_stage_data() {
        return [
            { tag: "waiting room", stage: StageLayout.WaitingRoom, mode: StageCaptureLayout.Gallery },
            { tag: "gallery", stage: StageLayout.GalleryView, mode: StageCaptureLayout.Gallery },
            { tag: "speaker view", stage: StageLayout.SpeakerView, mode: StageCaptureLayout.Speaker }
        ];
    }
    function test_auto_follows_the_stage(data) {
        participants(2);
        app.settings.stageLayout.value = data.stage;
        const scene = makeScene({ "layoutMode": StageCaptureLayout.Auto });
        compare(scene.effectiveLayoutMode, data.mode);
        compare(scene.item.galleryLayout.visible, data.mode === StageCaptureLayout.Gallery);
        compare(scene.item.speakerLayout.visible, data.mode === StageCaptureLayout.Speaker);
        // A fixed mode ignores the stage.
        scene.layoutMode = StageCaptureLayout.Speaker;
        compare(scene.item.speakerLayout.visible, true);
        compare(scene.item.galleryLayout.visible, false);
    }

    function test_program_pause() {
        participants(2);
        const scene = makeScene();
        const content = scene.item;
        compare(content.hasContent, true);
        compare(content.intermissionView.visible, false);
        scene.programPause = true;
        compare(content.intermissionView.visible, true, "at once, with content");
        compare(content.mainContent.show, false);
        scene.programPause = false;
        compare(content.intermissionView.visible, false, "hidden at once");
    }

    // Content lost for less than 100 ms never shows the intermission; 100 ms
    // without content does, and content back hides it at once.
    function test_no_content_timers() {
        participants(1);
        const scene = makeScene();
        const content = scene.item;
        compare(content.noFeedTimer.running, false);
        // Leave the only participant out: the timer starts, nothing shows yet.
        scene.vipOnly = true;
        compare(content.hasContent, false);
        compare(content.noFeedTimer.running, true);
        compare(content.intermissionView.visible, false);
        scene.vipOnly = false;
        compare(content.noFeedTimer.running, false);
        compare(content.noFeedTimer.timedOut, false);
        compare(content.intermissionView.visible, false);
        // This time the timer fires.
        scene.vipOnly = true;
        content.noFeedTimer.triggered();
        compare(content.noContentTimedOut, true);
        compare(content.intermissionView.visible, true);
        scene.vipOnly = false;
        compare(content.hideDelayTimer.running, true);
        compare(content.intermissionView.visible, false, "content back hides it at once");
        content.hideDelayTimer.triggered();
        compare(content.noContentTimedOut, false);
        tryCompare(content.hideDelayTimer, "running", false);
        // Lost again: another 100 ms first.
        scene.vipOnly = true;
        compare(content.noFeedTimer.running, true);
        compare(content.intermissionView.visible, false);
    }

    function test_speaker_vip_only_without_vip_speaker() {
        participants(2);
        const scene = makeScene({
                                    "layoutMode": StageCaptureLayout.Speaker
                                });
        tryVerify(() => !!scene.item.speakerLayout.speaker, 3000);
        compare(scene.item.hasContent, true);
        scene.vipOnly = true;
        compare(scene.item.hasContent, false);
        compare(scene.item.intermissionView.visible, false);
        tryCompare(scene.item.intermissionView, "visible", true, 1000);
    }

    function test_dark_background_under_light_theme() {
        const layout = makeLayout(galleryComponent, {
                                      "backgroundColorMode": StageCaptureLayoutBase.Dark
                                  });
        compare(DesignTokens.isDarkTheme, false);
        compare(layout.darkTheme, true);
        const background = app.findNamed(layout, "captureBackground");
        tryVerify(() => Qt.colorEqual(background.color, DesignTokens.colorBaseGray950), 2000);
        layout.backgroundColorMode = StageCaptureLayoutBase.Auto;
        compare(layout.darkTheme, false);
        layout.backgroundColorMode = 7;
        compare(layout.darkTheme, DesignTokens.isDarkTheme);
    }

    function test_exclude_self_video() {
        app.add("me", { "self": true });
        participants(2);
        const gallery = makeLayout(galleryComponent, { "excludeSelfVideo": true });
        const speaker = makeLayout(speakerComponent, { "excludeSelfVideo": true });
        tryCompare(gallery.userProxyModel, "size", 2, 3000);
        tryCompare(speaker.speakerModel, "size", 2, 3000);
        for (const model of [gallery.userProxyModel, speaker.speakerModel]) {
            for (let row = 0; row < model.size; ++row)
                verify(!model.get(row).self, "row " + row);
        }
        verify(!speaker.speaker || !speaker.speaker.self);
        gallery.excludeSelfVideo = false;
        tryCompare(gallery.userProxyModel, "size", 3, 3000);
    }

    function test_word_mark() {
        participants(1);
        const scene = makeScene();
        const mark = scene.item.wordMark;
        fuzzyCompare(mark.height, 720 * 0.016, 0.001);
        // (Its item edges; the logo draws itself 2 pixels higher.)
        fuzzyCompare(mark.x + mark.width, 1280 - 1280 * 0.002, 0.01);
        fuzzyCompare(mark.y + mark.height, 720 - 1280 * 0.002, 0.01);
        compare(mark.parent, scene.item.mainContent);
        verify(mark.visible);
        scene.programPause = true;
        tryVerify(() => !scene.item.mainContent.visible || scene.item.mainContent.opacity < 1, 1000);
        compare(app.findNamed(scene.item.intermissionView, "captureWordMark"), null);
    }

    // -- Gallery and speaker layouts ---------------------------------------

    function test_gallery_geometry_data() {
        return [
            { tag: "empty model with media", sharer: { vip: false }, vipOnly: true, gridWidth: 0, mediaShown: true },
            { tag: "participants with media", participants: 2, sharer: {}, gridWidth: 0.2 * 1280, mediaShown: true },
            { tag: "only media the self user's, excluded", participants: 2, sharer: { self: true }, exclude: true,
              gridWidth: 1280 - 2 * DesignTokens.sizeSpacingSmall, mediaShown: false, notCentred: true }
        ];
    }
    function test_gallery_geometry(data) {
        participants(data.participants || 0);
        app.addSharer("s0", data.sharer);
        tryCompare(app.userMediaSelector, "mediaAvailable", true, 3000);
        const layout = makeLayout(galleryComponent, {
                                      "vipOnly": !!data.vipOnly,
                                      "excludeSelfVideo": !!data.exclude
                                  });
        compare(layout.hasMedia, true);
        compare(layout.shouldShowEmbeddedMedia, data.mediaShown);
        tryCompare(layout.videoGrid, "width", data.gridWidth, 3000);
        compare(layout.media.visible, data.mediaShown);
        if (data.mediaShown) {
            const mediaLeft = layout.media.mapToItem(layout, 0, 0).x;
            fuzzyCompare(mediaLeft, DesignTokens.sizeSpacingSmall + data.gridWidth + DesignTokens.sizeSpacingXSmall, 0.01);
            fuzzyCompare(layout.media.width + mediaLeft, 1280 - DesignTokens.sizeSpacingSmall, 0.01);
        }
        if (data.notCentred)
            compare(layout.videoGrid.centerVertically, false);
    }

    function test_speaker_layout_data() {
        return [
            { tag: "solo speaker", participants: 1, speakerShown: true, thumbRow: false, corner: false },
            { tag: "three participants", participants: 3, speakerShown: true, thumbRow: true, corner: false },
            { tag: "vip only, no vip speaker", participants: 2, vipOnly: true, speakerShown: false, thumbRow: true,
              corner: false, hasContent: false },
            { tag: "media with the corner", participants: 2, media: true, speakerShown: false, thumbRow: false, corner: true }
        ];
    }
    function test_speaker_layout(data) {
        participants(data.participants);
        if (data.media) {
            app.addSharer("s0");
            tryCompare(app.userMediaSelector, "mediaAvailable", true, 3000);
        }
        const layout = makeLayout(speakerComponent, { "vipOnly": !!data.vipOnly });
        tryCompare(layout.speakerModel, "size", data.vipOnly ? 0 : data.participants + (data.media ? 1 : 0), 3000);
        if (!data.vipOnly)
            tryVerify(() => !!layout.speaker, 3000);
        compare(layout.speakerVideo.visible, data.speakerShown);
        compare(layout.thumbRow.show, data.thumbRow);
        compare(layout.corner.visible, data.corner);
        compare(layout.hasContent, data.hasContent === undefined ? true : data.hasContent);
        if (data.media) {
            compare(layout.media.visible, true);
            compare(layout.thumbRow.anchors.bottomMargin, -layout.thumbRow.height, "below the edge");
        }
    }

    function test_speaker_sizes_at_720p() {
        participants(2);
        app.addSharer("s0");
        tryCompare(app.userMediaSelector, "mediaAvailable", true, 3000);
        const layout = makeLayout(speakerComponent);
        tryVerify(() => layout.corner.visible, 3000);
        fuzzyCompare(layout.corner.width, 129.6, 0.001);
        fuzzyCompare(layout.corner.height, 129.6, 0.001);
        compare(layout.corner.margins, 25);
        compare(layout.corner.x, 1280 - 25 - 129.6);
        compare(layout.corner.y, 720 - 25 - 129.6);
        fuzzyCompare(layout.thumbRow.height, 57.6, 0.001);
        compare(layout.shouldShowUserNameLabel(null), false);
        layout.showParticipantNameLabels = true;
        compare(layout.shouldShowUserNameLabel(null), true);
    }

    function test_corner_moves_data() {
        return [{ tag: "animated", animated: true }, { tag: "without animations", animated: false }];
    }
    function test_corner_moves(data) {
        participants(2);
        app.addSharer("s0");
        tryCompare(app.userMediaSelector, "mediaAvailable", true, 3000);
        const layout = makeLayout(speakerComponent, { "enableLayoutAnimations": data.animated });
        tryVerify(() => layout.corner.visible && layout.corner.opacity === 1, 3000);
        compare(layout.corner.x, 1280 - 25 - 129.6);
        layout.mediaSharePipPosition = StageCaptureLayout.TopLeft;
        if (!data.animated) {
            compare(layout.corner.x, 25);
            compare(layout.corner.y, 25);
            return;
        }
        const started = Date.now();
        compare(layout.corner.x, 1280 - 25 - 129.6, "it moves rather than jumps");
        tryCompare(layout.corner, "x", 25, 3000);
        verify(Date.now() - started >= 350, "took " + (Date.now() - started) + " ms");
        compare(layout.corner.y, 25);
    }

    // -- Intermission -------------------------------------------------------

    function test_intermission_sizes() {
        const view = createTemporaryObject(intermissionComponent, window.contentItem, { "width": 1280, "height": 720 });
        const icon = app.findNamed(view, "intermissionIcon");
        const mark = app.findNamed(view, "intermissionWordMark");
        fuzzyCompare(icon.height, 100.8, 0.001);
        fuzzyCompare(mark.height, 28.8, 0.001);
        // In the column: 10 apart, the block centred (the word mark's own 2-pixel lift aside).
        fuzzyCompare(mark.y - (icon.y + icon.height), 10, 0.001);
        fuzzyCompare(icon.parent.y + icon.parent.height / 2, 360, 1);
        fuzzyCompare(icon.parent.height, 100.8 + 10 + 28.8, 0.001);
    }

    function test_background_particles_stop_and_restart() {
        const view = createTemporaryObject(intermissionComponent, window.contentItem, { "width": 1280, "height": 720 });
        const blobs = app.findNamed(view, "blobLayer");
        const dust = app.findNamed(view, "dustLayer");
        compare(blobs.running, true);
        compare(dust.running, false, "the other mode's layers stay still");
        compare(dust.visible, false);
        tryCompare(blobs, "empty", false, 3000);
        view.visible = false;
        compare(blobs.running, false);
        view.visible = true;
        compare(blobs.running, true);
        compare(blobs.empty, true, "started afresh");
        view.background.colorMode = DynamicBackground.DarkAurora;
        compare(blobs.running, false);
        compare(dust.running, true);
        compare(view.background.startColor, "#010e19");
        view.background.enabled = false;
        compare(dust.running, false, "halted at once");
        tryCompare(view.background, "visible", false, 1000);
    }

    // -- Pictures -------------------------------------------------------------

    function test_pictures() {
        app.add("Ada Lovelace", { "vip": true });
        app.add("Grace Hopper");
        app.add("Alan Turing");
        const scene = makeScene();
        wait(500);
        grab("gallery");
        app.addSharer("Barbara Liskov");
        tryCompare(app.userMediaSelector, "mediaAvailable", true, 3000);
        scene.layoutMode = StageCaptureLayout.Speaker;
        tryVerify(() => scene.item.speakerLayout.corner.visible, 3000);
        wait(800);
        grab("speaker_with_corner");
        scene.programPause = true;
        wait(1500);
        grab("intermission");
    }

    StageTestApp {
        id: app

        property color color: DesignTokens.colorBackgroundBase
        readonly property QtObject stageCapture: QtObject {
            readonly property DynSettingsStageCapture settings: DynSettingsStageCapture {
            }
        }
    }
    Component {
        id: libraryWindow

        ZentraWindow {
            height: 720
            visible: true
            width: 1280
        }
    }
    Component {
        id: sceneComponent

        StageCaptureLayout {
        }
    }
    Component {
        id: galleryComponent

        StageCaptureGalleryLayout {
        }
    }
    Component {
        id: speakerComponent

        StageCaptureSpeakerLayout {
        }
    }
    Component {
        id: intermissionComponent

        StageCaptureIntermissionView {
        }
    }
}
