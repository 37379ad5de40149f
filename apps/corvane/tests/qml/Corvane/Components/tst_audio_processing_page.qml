import QtQuick
import QtTest
import Corvane.Components
import Corvane.Style.Tokens
import CorvaneTest
import ruzazu

// The signal processing page over device settings of the test's own: each
// voice detection row flips only its bit, the bit without a row is never
// touched, and the three processing rows write their settings.
TestCase {
    id: testCase

    height: 1000
    name: "AudioProcessingPage"
    visible: true
    when: windowShown
    width: 420

    component Value: QtObject {
        property var value
    }

    InRoomAppStub {
        id: app

        property QtObject settingsAudioInputDevice: QtObject {
            property Value enableDenoiser: Value {
                value: true
            }
            property Value modesVAD: Value {
                value: 31
            }
            property Value webRTCNoiseSuppressionEnabled: Value {
                value: false
            }
        }
        property QtObject settingsAudioOutputDevice: QtObject {
            property Value enableAEC: Value {
                value: true
            }
        }

        anchors.fill: parent

        // The panel the page lies on.
        Rectangle {
            anchors.fill: parent
            color: DesignTokens.colorBackgroundPanelBase
        }
    }
    Component {
        id: pageComponent

        ListSubViewExpertAudioProcessingSettings {
            height: 980
            width: 400
        }
    }

    property var page: null

    function row(name) {
        const found = findChild(page, "ListSubViewExpertAudioProcessingSettings " + name);
        verify(found, name);
        return found;
    }

    function init() {
        app.settingsAudioInputDevice.modesVAD.value = 31;
        app.settingsAudioInputDevice.enableDenoiser.value = true;
        app.settingsAudioInputDevice.webRTCNoiseSuppressionEnabled.value = false;
        app.settingsAudioOutputDevice.enableAEC.value = true;
        page = createTemporaryObject(pageComponent, app);
        page.visible = true;
        page.active = true;
        tryVerify(() => page.contentItem !== null, 5000);
        waitForRendering(page);
    }

    // Each row's click flips its own bit and writes every other bit back as
    // it was read, out-of-range words included.
    function test_vad_rows_data() {
        return [
            { tag: "all on, volume gate off", modes: 31, row: "volume gate", after: 29 },
            { tag: "all on, speech probability off", modes: 31, row: "speech probability", after: 30 },
            { tag: "all on, filtering off", modes: 31, row: "enhanced filtering", after: 23 },
            { tag: "all on, hold off", modes: 31, row: "hold", after: 27 },
            { tag: "buffer only, hold on", modes: 16, row: "hold", after: 20 },
            { tag: "none, volume gate on", modes: 0, row: "volume gate", after: 2 },
            { tag: "negative word", modes: -1, row: "volume gate", after: -3 },
            { tag: "above 31", modes: 40, row: "hold", after: 44 }
        ];
    }

    function test_vad_rows(data) {
        const setting = app.settingsAudioInputDevice.modesVAD;
        setting.value = data.modes;
        const item = row(data.row);
        const wasChecked = item.checked;
        compare(wasChecked, (data.modes & item.mode) !== 0);
        mouseClick(item);
        compare(setting.value, data.after);
        compare(item.checked, !wasChecked);
        compare(setting.value & 16, data.modes & 16, "the buffer bit keeps its value");
    }

    function test_rows_named_and_checked() {
        const names = ["volume gate", "speech probability", "enhanced filtering", "hold", "noise removal",
                       "noise suppression", "echo cancellation"];
        const texts = ["Voice activation level", "Intelligent speech recognition", "Enhanced filtering", "Voice hold mode",
                       "Noise removal", "Noise suppression", "Echo cancellation"];
        for (let i = 0; i < names.length; ++i) {
            const item = row(names[i]);
            compare(item.text, texts[i]);
            compare(TestHelper.accessibleName(item).indexOf(texts[i]), 0, TestHelper.accessibleName(item));
            compare(item.Accessible.role, Accessible.CheckBox);
            verify(item.description !== "");
        }
        compare(TestHelper.unnamedControls(page), []);
        compare(page.title, "Signal processing");
    }

    // The processing rows write the negation of their setting.
    function test_processing_rows_data() {
        return [
            { tag: "noise removal", row: "noise removal", setting: () => app.settingsAudioInputDevice.enableDenoiser },
            { tag: "noise suppression", row: "noise suppression",
              setting: () => app.settingsAudioInputDevice.webRTCNoiseSuppressionEnabled },
            { tag: "echo cancellation", row: "echo cancellation", setting: () => app.settingsAudioOutputDevice.enableAEC }
        ];
    }

    function test_processing_rows(data) {
        const setting = data.setting();
        const item = row(data.row);
        const before = setting.value;
        compare(item.checked, before);
        mouseClick(item);
        compare(setting.value, !before);
        compare(item.checked, !before);
        item.forceActiveFocus();
        keyClick(Qt.Key_Space);
        compare(setting.value, before, "Space toggles it back");
    }

    // The page in the light and dark themes.
    function test_pictures_data() {
        return [
            { tag: "light", dark: false },
            { tag: "dark", dark: true }
        ];
    }

    function test_pictures(data) {
        DesignTokens.darkTheme = data.dark;
        app.settingsAudioInputDevice.modesVAD.value = 23;
        wait(50);
        waitForRendering(page);
        const folder = TestHelper.screenshotFolder("audio_processing_page");
        if (folder !== "")
            verify(TestHelper.grabWindow(page.Window.window, folder + "/processing-" + data.tag + ".png"));
        DesignTokens.darkTheme = false;
    }
}
