import QtQuick
import QtTest
import Corvane.Components.StageCapture
import Corvane.Components.StageCapture.Components
import CorvaneTest
import ruzazu

// The capture settings: their defaults, the file, out-of-range stored values,
// and the four settings pages over them.
AppStub {
    id: app

    readonly property string file: "feature_settings_recording.ini"

    width: 400
    height: 900

    Component {
        id: settingsComponent

        DynSettingsStageCapture {
        }
    }
    // The controller as the pages see it.
    Component {
        id: controllerComponent

        QtObject {
            property bool isCasting: false
            property bool sessionProgramPause: false
            property bool sessionShowSharedMedia: true
            readonly property DynSettingsStageCapture settings: DynSettingsStageCapture {
            }
        }
    }
    Component {
        id: menuComponent

        StageCaptureUserSettings {
        }
    }
    Component {
        id: layoutPageComponent

        StageCaptureUserSettingsLayout {
            active: true
            visible: true
        }
    }
    Component {
        id: participantsPageComponent

        StageCaptureUserSettingsParticipants {
            active: true
            visible: true
        }
    }
    Component {
        id: qualityPageComponent

        StageCaptureUserSettingsQuality {
            active: true
        }
    }
    Component {
        id: speakerPageComponent

        StageCaptureUserSettingsSpeakerView {
            active: true
            visible: true
        }
    }

    TestCase {
        id: testCase

        when: windowShown

        function cleanup() {
            App.devMode = false;
            SettingsFiles.clear();
        }
        function init() {
            SettingsFiles.clear();
            // Room for the longest page.
            app.Window.window.width = 400;
            app.Window.window.height = 900;
        }

        function findByName(item, name) {
            if (!item)
                return null;
            if (item.objectName === name)
                return item;
            for (let i = 0; i < item.children.length; ++i) {
                const child = item.children[i];
                const found = findByName(child, name);
                if (found)
                    return found;
            }
            return null;
        }
        function makePage(component, controller) {
            const page = createTemporaryObject(component, app, {
                "stageCapture": controller,
                "width": app.width
            });
            verify(page);
            tryVerify(() => !!page.contentItem);
            waitForRendering(page.contentItem);
            return page;
        }
        function itemOf(page, name) {
            const item = findByName(page.contentItem, name);
            verify(item, name);
            return item;
        }

        function test_defaults_and_empty_file() {
            const settings = createTemporaryObject(settingsComponent, testCase);
            compare(settings.layout.value, StageCaptureLayout.Gallery);
            compare(settings.captureWidth.value, 1280);
            compare(settings.captureHeight.value, 720);
            compare(settings.captureFrameRate.value, 30);
            compare(settings.showVIPNameLabels.value, true);
            compare(settings.showParticipantNameLabels.value, true);
            compare(settings.showThumbRow.value, true);
            compare(settings.mediaSharePipSizeFactor.value, 0.15);
            compare(settings.mediaSharePipPosition.value, StageCaptureLayout.BottomRight);
            compare(settings.streamingProvider.value, RTMPStreamer.YouTube);
            compare(settings.streamEndpointCustom.value, "");
            compare(settings.enableLayoutAnimations.value, false);
            compare(settings.captureVipOnly.value, false);
            compare(settings.excludeSelfVideo.value, false);
            let count = 0;
            for (const name of TestHelper.propertyNames(settings)) {
                const setting = settings[name];
                if (setting && setting.key !== undefined)
                    ++count;
            }
            compare(count, 15);
            settings.destroy();
            wait(1200);
            compare(SettingsFiles.keys(file).length, 0, "a fresh installation stores nothing");
        }

        // Stored values outside the choices read as their defaults.
        function test_out_of_range_values_data() {
            return [
                { tag: "layout 7", values: { "LayoutMode": 7 }, check: s => s.layout.value === StageCaptureLayout.Gallery },
                { tag: "corner 9", values: { "MediaSharePipPosition": 9 },
                  check: s => s.mediaSharePipPosition.value === StageCaptureLayout.BottomRight },
                { tag: "factor 0.9", values: { "MediaSharePipSizeFactor": 0.9 }, check: s => s.mediaSharePipSizeFactor.value === 0.15 },
                { tag: "factor 0.01", values: { "MediaSharePipSizeFactor": 0.01 }, check: s => s.mediaSharePipSizeFactor.value === 0.15 },
                { tag: "width 0", values: { "CaptureWidth": 0, "CaptureHeight": 1080, "CaptureFrameRate": 60 },
                  check: s => s.captureWidth.value === 1280 && s.captureHeight.value === 720 && s.captureFrameRate.value === 30 },
                { tag: "rate -5", values: { "CaptureWidth": 1920, "CaptureHeight": 1080, "CaptureFrameRate": -5 },
                  check: s => s.captureWidth.value === 1280 && s.captureHeight.value === 720 && s.captureFrameRate.value === 30 }
            ];
        }
        function test_out_of_range_values(data) {
            verify(SettingsFiles.writeValues(file, data.values));
            ignoreWarning(/stored capture settings out of range/);
            const settings = createTemporaryObject(settingsComponent, testCase);
            verify(data.check(settings));
        }
        function test_valid_stored_values_stay() {
            verify(SettingsFiles.writeValues(file, {
                "LayoutMode": 0,
                "MediaSharePipSizeFactor": 0.2,
                "CaptureWidth": 3840,
                "CaptureHeight": 2160,
                "CaptureFrameRate": 90
            }));
            const settings = createTemporaryObject(settingsComponent, testCase);
            compare(settings.layout.value, StageCaptureLayout.Auto);
            compare(settings.mediaSharePipSizeFactor.value, 0.2);
            compare(settings.captureWidth.value, 3840);
            compare(settings.captureFrameRate.value, 90);
        }

        function test_quality_page() {
            const controller = createTemporaryObject(controllerComponent, testCase);
            const page = makePage(qualityPageComponent, controller);
            const row720 = itemOf(page, "qualityItem_1280x720@30");
            const row1080p60 = itemOf(page, "qualityItem_1920x1080@60");
            compare(row720.text, "720p 30 FPS");
            compare(row720.checked, true);
            mouseClick(row1080p60);
            compare(row1080p60.checked, true);
            compare(row720.checked, false);
            tryVerify(() => String(SettingsFiles.value(file, "CaptureFrameRate")) === "60", 3000);
            mouseClick(row720);
            compare(row720.checked, true);
            tryVerify(() => SettingsFiles.keys(file).length === 0, 3000);
            // 25 fps is no row of the list.
            controller.settings.captureFrameRate.value = 25;
            for (const name of ["qualityItem_1280x720@30", "qualityItem_1920x1080@30", "qualityItem_1920x1080@60",
                                "qualityItem_3840x2160@90"])
                compare(itemOf(page, name).checked, false, name);
            // A running capture hides the page.
            compare(page.visible, true);
            controller.isCasting = true;
            compare(page.visible, false);
        }
        function test_developer_quality_row() {
            verify(SettingsFiles.writeValues(file, {
                "CaptureWidth": 3840,
                "CaptureHeight": 2160,
                "CaptureFrameRate": 90
            }));
            const controller = createTemporaryObject(controllerComponent, testCase);
            const page = makePage(qualityPageComponent, controller);
            const row = itemOf(page, "qualityItem_3840x2160@90");
            compare(row.visible, false);
            compare(row.checked, true, "the stored values still apply");
            compare(controller.settings.captureWidth.value, 3840);
            App.devMode = true;
            compare(row.visible, true);
            compare(row.text, "[DEV] 4k 90 FPS");
        }

        function test_menu() {
            const controller = createTemporaryObject(controllerComponent, testCase);
            const menu = createTemporaryObject(menuComponent, app, {
                "stageCapture": controller
            });
            waitForRendering(menu);
            const quality = findByName(menu, "qualitySettingsItem");
            compare(quality.visible, true);
            compare(quality.text, "Capture Quality");
            const spy = createTemporaryObject(spyComponent, testCase, {
                "target": menu,
                "signalName": "enterQualitySettings"
            });
            mouseClick(quality);
            compare(spy.count, 1);
            controller.isCasting = true;
            compare(quality.visible, false, "hidden while a capture runs");
            const pause = findByName(menu, "programPauseSwitch");
            mouseClick(pause);
            compare(controller.sessionProgramPause, true);
            compare(pause.checked, true);
            const media = findByName(menu, "showSharedMediaSwitch");
            compare(media.checked, true);
            mouseClick(media);
            compare(controller.sessionShowSharedMedia, false);
            compare(TestHelper.unnamedControls(menu), []);
        }

        function test_layout_page() {
            const controller = createTemporaryObject(controllerComponent, testCase);
            const page = makePage(layoutPageComponent, controller);
            compare(itemOf(page, "galleryLayoutItem").checked, true);
            mouseClick(itemOf(page, "autoLayoutItem"));
            compare(controller.settings.layout.value, StageCaptureLayout.Auto);
            compare(itemOf(page, "galleryLayoutItem").checked, false);
            compare(itemOf(page, "autoLayoutItem").checked, true);
            mouseClick(itemOf(page, "layoutAnimationsSwitch"));
            compare(controller.settings.enableLayoutAnimations.value, true);
            const spy = createTemporaryObject(spyComponent, testCase, {
                "target": page,
                "signalName": "enterSpeakerSettings"
            });
            mouseClick(itemOf(page, "speakerSettingsItem"));
            compare(spy.count, 1);
            page.displayEnterSpeakerViewSettingsItem = false;
            compare(itemOf(page, "speakerSettingsItem").visible, false);
        }

        function test_participants_page() {
            const controller = createTemporaryObject(controllerComponent, testCase);
            const page = makePage(participantsPageComponent, controller);
            const rows = [["vipNameLabelsItem", "showVIPNameLabels", true], ["participantNameLabelsItem", "showParticipantNameLabels", true],
                          ["vipOnlyItem", "captureVipOnly", false], ["hideMyselfItem", "excludeSelfVideo", false]];
            for (const [name, setting, initial] of rows) {
                const row = itemOf(page, name);
                compare(row.checked, initial, name);
                mouseClick(row);
                compare(controller.settings[setting].value, !initial, name);
                compare(row.checked, !initial, name);
            }
        }

        function test_speaker_page_sizes_data() {
            return [
                { tag: "0.15", factor: 0.15, checked: "pipSizeSmallItem" },
                { tag: "0.155", factor: 0.155, checked: "pipSizeSmallItem" },
                { tag: "0.2", factor: 0.2, checked: "" },
                { tag: "0.35", factor: 0.35, checked: "pipSizeLargeItem" }
            ];
        }
        function test_speaker_page_sizes(data) {
            const controller = createTemporaryObject(controllerComponent, testCase);
            controller.settings.mediaSharePipSizeFactor.value = data.factor;
            const page = makePage(speakerPageComponent, controller);
            for (const name of ["pipSizeSmallItem", "pipSizeMediumItem", "pipSizeLargeItem"])
                compare(itemOf(page, name).checked, name === data.checked, name);
        }
        function test_speaker_page() {
            const controller = createTemporaryObject(controllerComponent, testCase);
            const page = makePage(speakerPageComponent, controller);
            mouseClick(itemOf(page, "pipSizeMediumItem"));
            compare(controller.settings.mediaSharePipSizeFactor.value, 0.25);
            compare(itemOf(page, "pipBottomRightItem").checked, true);
            mouseClick(itemOf(page, "pipTopLeftItem"));
            compare(controller.settings.mediaSharePipPosition.value, StageCaptureLayout.TopLeft);
            compare(itemOf(page, "pipBottomRightItem").checked, false);
            mouseClick(itemOf(page, "thumbRowItem"));
            compare(controller.settings.showThumbRow.value, false);
            mouseClick(itemOf(page, "mediaSharePipItem"));
            compare(controller.settings.showMediaSharePip.value, false);
            compare(TestHelper.unnamedControls(page.contentItem), []);
        }

        Component {
            id: spyComponent

            SignalSpy {
            }
        }
    }
}
