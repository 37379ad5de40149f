import QtQuick
import QtTest
import Corvane.Settings
import Corvane.Util
import CorvaneTest
import ruzazu

// The face camera's background effects over the test App: which filter runs
// with which values for every stored choice, with and without the learned
// filter and in a room that enforces the plain blur; the effect list, the
// names and the user's picture folder.
Item {
    height: 400
    width: 600

    AppStub {
        id: app

        readonly property var currentRoom: App.clientService.roomModel.currentRoom
        readonly property DynSettingsApp settings: DynSettingsApp {}
    }

TestCase {
    id: testCase

    readonly property string base: "qrc:/qt/qml/Corvane/Assets/VirtualBackgrounds/"

    name: "VirtualBackgroundEffects"
    when: windowShown

    function make() {
        const background = createTemporaryObject(backgroundComponent, app);
        verify(background, "made");
        return background;
    }
    function set(mode, image, path) {
        app.settings.faceVideoBlurMode.value = mode;
        app.settings.faceVideoBackgroundMattingImagePath.value = path || "";
        app.settings.enableFaceVideoBackgroundImage.value = image;
    }

    function init() {
        AppFixtures.setCurrentRoom({});
        AppFixtures.setMlProcessingAvailable(true);
        set(VideoVirtualBackground.Off, false, "");
        app.settings.enableNextGenVirtualBackground.value = true;
        app.settings.experimentalFeatures.value = false;
        app.settings.faceVideoBlurSize.value = 75;
    }
    function cleanup() {
        set(VideoVirtualBackground.Off, false, "");
        AppFixtures.setCurrentRoom({});
        AppFixtures.setMlProcessingAvailable(undefined);
        app.settings.experimentalFeatures.value = false;
        wait(0);
        compare(App.mlBackgroundFilterSettingsManager.settings, null, "no filter settings once the object went");
    }

    // legacy: [enabled, blurTwice, radius, scaleDownFactor, smoothDownscale,
    // smoothUpscale]; learned: the filter settings' name, blur size and
    // picture, or null for none.
    function test_state_table_data() {
        const off = [false];
        const unblurred = [true, false, 0, 0, false, false];
        return [
            { tag: "learned, off", ml: true, mode: 0, legacy: off, learned: null },
            { tag: "learned, medium", ml: true, mode: 1, legacy: off, learned: ["standard", 10, ""] },
            { tag: "learned, strong", ml: true, mode: 2, legacy: off, learned: ["high", 30, ""] },
            { tag: "learned, full", ml: true, mode: 4, legacy: off, learned: ["full", 60, ""] },
            { tag: "learned, picture over strong", ml: true, mode: 2, image: true, path: "Default/office.jpg",
              legacy: off, learned: ["face_video_background_image", 0, "Default/office.jpg"] },
            { tag: "learned, picture with blur off", ml: true, mode: 0, image: true, path: "Color/ocean.jpg",
              legacy: off, learned: ["face_video_background_image", 0, "Color/ocean.jpg"] },
            { tag: "learned switched off by the user", ml: true, nextGen: false, mode: 2,
              legacy: [true, true, 2, 4, true, true], learned: null },
            { tag: "plain, off", ml: false, mode: 0, legacy: off, learned: null },
            { tag: "plain, medium", ml: false, mode: 1, legacy: [true, true, 2, 2, true, true], learned: null },
            { tag: "plain, strong", ml: false, mode: 2, legacy: [true, true, 2, 4, true, true], learned: null },
            { tag: "plain, pixel", ml: false, mode: 3, legacy: [true, true, 1, 42, true, false], learned: null },
            { tag: "plain, full: unblurred", ml: false, mode: 4, legacy: unblurred, learned: null },
            { tag: "plain, a picture does nothing", ml: false, mode: 0, image: true, path: "Default/office.jpg",
              legacy: off, learned: null },
            { tag: "room enforces, strong", ml: true, room: true, mode: 2, legacy: [true, true, 2, 4, true, true],
              learned: null },
            { tag: "room enforces, medium", ml: true, room: true, mode: 1, legacy: [true, true, 2, 2, true, true],
              learned: null },
            { tag: "room enforces, full stays unblurred", ml: true, room: true, mode: 4, legacy: unblurred,
              learned: null },
            { tag: "unknown stored mode counts as off", ml: false, mode: 9, legacy: off, learned: null },
            { tag: "negative stored mode counts as off", ml: true, mode: -1, legacy: off, learned: null },
            { tag: "picture that is gone: the blur applies", ml: true, mode: 2, image: true,
              path: "Default/not_there.jpg", legacy: off, learned: ["high", 30, ""] },
            { tag: "empty picture path: the blur applies", ml: true, mode: 1, image: true, path: "",
              legacy: off, learned: ["standard", 10, ""] },
            { tag: "outside file: the blur applies", ml: true, mode: 0, image: true, path: "file:///etc/passwd",
              legacy: off, learned: null },
        ];
    }
    function test_state_table(data) {
        AppFixtures.setMlProcessingAvailable(data.ml);
        app.settings.enableNextGenVirtualBackground.value = data.nextGen !== false;
        if (data.room)
            AppFixtures.setCurrentRoom({ id: "r1", name: "Room one", enforceLegacyBlur: true });
        const background = make();
        const path = data.path && data.path.indexOf(":") < 0 ? base + data.path : (data.path || "");
        set(data.mode, !!data.image, path);
        compare(background.nextGenBackgroundBlurAvailable, data.ml && !data.room && data.nextGen !== false);
        compare(background.roomEnforcesLegacyBlur, !!data.room);
        const legacy = background.settings;
        compare(legacy.enabled, data.legacy[0], "plain blur on");
        if (data.legacy[0]) {
            compare([legacy.blurTwice, legacy.radius, legacy.scaleDownFactor, legacy.smoothDownscale,
                     legacy.smoothUpscale], data.legacy.slice(1));
            compare([legacy.cutoutSizeFactor, legacy.cutoutXOffset, legacy.cutoutYOffset], [75, 50, 50]);
        }
        const chosen = App.mlBackgroundFilterSettingsManager.settings;
        if (data.learned === null) {
            compare(chosen, null, "no learned filter");
        } else {
            verify(chosen, "learned filter settings");
            compare([chosen.objectName, chosen.blurSize, chosen.enabled], [data.learned[0], data.learned[1], true]);
            if (data.learned[2] !== "")
                compare(chosen.backgroundImagePath, base + data.learned[2]);
        }
    }

    // A loaded learned part returns the manager to no filter when the mode
    // turns off, and when the filter stops being available.
    function test_learned_settings_follow_changes() {
        const background = make();
        set(VideoVirtualBackground.Strong, false, "");
        compare(App.mlBackgroundFilterSettingsManager.settings.blurSize, 30);
        app.settings.faceVideoBlurMode.value = VideoVirtualBackground.Off;
        compare(App.mlBackgroundFilterSettingsManager.settings, null);
        app.settings.faceVideoBlurMode.value = VideoVirtualBackground.Full;
        compare(App.mlBackgroundFilterSettingsManager.settings.blurSize, 60);
        AppFixtures.setCurrentRoom({ id: "r1", name: "Room one", enforceLegacyBlur: true });
        compare(App.mlBackgroundFilterSettingsManager.settings, null, "the room switched to the plain blur");
        verify(background.settings.enabled);
        AppFixtures.setCurrentRoom({ id: "r2", name: "Room two" });
        compare(App.mlBackgroundFilterSettingsManager.settings.blurSize, 60);
        verify(!background.settings.enabled);
        app.settings.faceVideoBlurSize.value = 60;
        AppFixtures.setMlProcessingAvailable(false);
        compare(App.mlBackgroundFilterSettingsManager.settings, null);
        compare(background.settings.cutoutSizeFactor, 60);
    }

    function test_effect_list_data() {
        return [
            { tag: "learned", ml: true, experimental: false, shown: [0, 1, 2, 4] },
            { tag: "learned, experimental: still no pixelate", ml: true, experimental: true, shown: [0, 1, 2, 4] },
            { tag: "plain", ml: false, experimental: false, shown: [0, 1, 2] },
            { tag: "plain, experimental", ml: false, experimental: true, shown: [0, 1, 2, 3] },
        ];
    }
    function test_effect_list(data) {
        AppFixtures.setMlProcessingAvailable(data.ml);
        app.settings.experimentalFeatures.value = data.experimental;
        const background = make();
        verify(background.cameraBackgroundBlurAvailable);
        verify(background.legacyBackgroundBlurAvailable);
        compare(background.model.length, 5);
        const values = [];
        const shown = [];
        for (let i = 0; i < background.model.length; ++i) {
            values.push(background.model[i].value());
            if (background.model[i].visible())
                shown.push(background.model[i].value());
        }
        compare(values, [0, 1, 2, 3, 4]);
        compare(shown, data.shown);
    }

    function test_names_and_disabling() {
        const background = make();
        compare([0, 1, 2, 3, 4, 5, -1].map(effect => background.localizedEffectName(effect)),
                ["Off", "Medium", "Strong", "Pixelate", "Full", "<unknown effect>", "<unknown effect>"]);
        set(VideoVirtualBackground.Medium, true, base + "Study/library.jpg");
        verify(background.imageEnabled);
        background.disableAllEffects();
        compare(app.settings.enableFaceVideoBackgroundImage.value, false);
        compare(app.settings.faceVideoBlurMode.value, VideoVirtualBackground.Off);
        compare(app.settings.faceVideoBackgroundMattingImagePath.value, base + "Study/library.jpg",
                "the path stays for the next time");
    }

    function test_built_in_sets() {
        const pictures = make().pictures;
        compare([pictures.defaultModel.size, pictures.colorModel.size, pictures.studyModel.size], [10, 9, 9]);
        compare(pictures.qrcBasePath, base);
        compare(pictures.model, pictures.defaultProxyModel, "the standard set first");
        const types = [VirtualBackgroundModels.Default, VirtualBackgroundModels.Color, VirtualBackgroundModels.Study,
                       VirtualBackgroundModels.Custom];
        compare(types, [0, 1, 2, 3]);
        pictures.selectedModelType = VirtualBackgroundModels.Study;
        compare(pictures.model, pictures.studyProxyModel);
        const first = pictures.studyProxyModel.data(pictures.studyProxyModel.index(0, 0), FileListModel.PrefixedFullPathRole);
        compare(first, base + "Study/blackboard.jpg");
    }

    // Made on first use; only png, jpg, jpeg and bmp are listed.
    function test_user_folder() {
        const folder = AppFixtures.dataPath("backgrounds");
        verify(folder.length > 0);
        const pictures = make().pictures;
        // A copy into it succeeds only once the folder is there.
        for (const name of ["a.png", "b.jpg", "c.jpeg", "d.bmp", "e.gif", "f.webp", "g.txt", "h"])
            verify(TestHelper.copyFile(":/qt/qml/Corvane/Assets/VirtualBackgrounds/Color/sand.jpg", folder + "/" + name));
        tryCompare(pictures.customModel, "size", 4, 5000);
        const names = [];
        for (let row = 0; row < pictures.customProxyModel.size; ++row)
            names.push(pictures.customProxyModel.data(pictures.customProxyModel.index(row, 0), FileListModel.FileNameRole));
        compare(names, ["a.png", "b.jpg", "c.jpeg", "d.bmp"]);
        for (const name of names)
            verify(pictures.customModel.deleteFile(name));
        tryCompare(pictures.customModel, "size", 0, 5000);
    }

    Component {
        id: backgroundComponent

        VideoVirtualBackground {}
    }
}
}
