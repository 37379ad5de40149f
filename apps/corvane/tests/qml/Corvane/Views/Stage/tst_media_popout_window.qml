import QtQuick
import QtTest
import Zentra
import Corvane.Components
import Corvane.Style.Tokens
import CorvaneTest
import ruzazu

// The media pop-out window on the Xvfb screen over real sharers of
// App.userModel: its title, what closes it and what that does to the
// pop-out setting, and its geometry from the stored setting.
TestCase {
    id: testCase

    name: "MediaPopoutWindow"
    when: windowShown

    function init() {
        MediaFixtures.clearUsers();
        app.settings.mediaWindowPoppedOut.value = true;
        app.settings.mediaWindowRect.reset();
        TestHelper.startMessageCapture();
    }

    function cleanup() {
        Platform.forcedPlatform = Platform.ForcedPlatformOff;
        app.reset();
        app.settings.mediaWindowRect.reset();
        compare(TestHelper.takeMessages().filter(message => message.startsWith("warning") || message.startsWith("critical")), []);
    }

    function make() {
        const window = createTemporaryObject(windowComponent, testCase);
        verify(window);
        tryCompare(window, "visible", true, 5000);
        return window;
    }

    function test_title_follows_the_selected_participant() {
        const window = make();
        compare(window.title, "Screen share – No media shared");
        app.addSharer("ada", { name: "Ada <b>Park</b>" });
        tryCompare(app.userMediaSelector, "mediaCount", 1, 3000);
        tryCompare(window, "title", "Screen share – Ada <b>Park</b>", 3000);
        app.addSharer("ada", { name: "Ada Lund" });
        tryCompare(window, "title", "Screen share – Ada Lund", 3000);
        MediaFixtures.clearUsers();
        tryCompare(window, "title", "Screen share – No media shared", 3000);
        verify(app.findNamed(window.contentItem, "MediaPopoutWindow media view").windowedMode);
    }

    function test_every_close_switches_the_setting_off_data() {
        return [
            { tag: "close()", close: window => window.close() },
            { tag: "the window's hide request", close: window => app.hidePopoutMediaView() },
            { tag: "a mode without several windows", close: window => Platform.forcedPlatform = Platform.ForcedPlatformIOS },
        ];
    }
    function test_every_close_switches_the_setting_off(data) {
        const window = make();
        verify(app.settings.mediaWindowPoppedOut.value);
        data.close(window);
        tryCompare(window, "visible", false, 3000);
        compare(app.settings.mediaWindowPoppedOut.value, false);
    }

    function test_destroyed_without_closing_keeps_the_setting() {
        const window = windowComponent.createObject(testCase);
        tryCompare(window, "visible", true, 5000);
        window.destroy();
        wait(0);
        compare(app.settings.mediaWindowPoppedOut.value, true);
    }

    function test_geometry_data() {
        return [
            { tag: "stored", stored: Qt.rect(60, 50, 640, 420), expected: Qt.rect(60, 50, 640, 420) },
            { tag: "nothing stored: half the screen, centred", stored: undefined, half: true },
            { tag: "off every screen", stored: Qt.rect(-5000, -5000, 640, 420), half: true },
            { tag: "negative size", stored: Qt.rect(10, 10, -640, -420), half: true },
        ];
    }
    function test_geometry(data) {
        if (data.stored === undefined)
            app.settings.mediaWindowRect.reset();
        else
            app.settings.mediaWindowRect.value = data.stored;
        const window = make();
        const available = window.screen ? window.screen.availableGeometry : null;
        if (data.half) {
            verify(available);
            const width = Math.max(480, Math.round(available.width / 2));
            const height = Math.max(320, Math.round(available.height / 2));
            tryVerify(() => Math.abs(window.width - width) <= 1 && Math.abs(window.height - height) <= 1, 3000,
                      window.width + "x" + window.height);
            verify(Math.abs(window.x + window.width / 2 - (available.x + available.width / 2)) <= 1, "centred: " + window.x);
        } else {
            tryCompare(window, "x", data.expected.x, 3000);
            compare(window.y, data.expected.y);
            compare(window.width, data.expected.width);
            compare(window.height, data.expected.height);
        }
    }

    // With nothing shared yet (a share's picture would be a test stream's).
    function test_picture() {
        app.settings.mediaWindowRect.value = Qt.rect(0, 0, 800, 520);
        for (const dark of [false, true]) {
            app.darkTheme = dark;
            const window = make();
            wait(600);
            waitForRendering(window.contentItem);
            compare(TestHelper.unnamedControls(window.contentItem), []);
            const folder = TestHelper.screenshotFolder("tst_media_popout_window");
            verify(folder !== "", "CORVANE_SCREENSHOT_DIR is set");
            const path = folder + "/media_popout_" + (dark ? "dark" : "light") + ".png";
            verify(TestHelper.grabWindow(window, path), path);
            window.destroy();
            wait(0);
        }
        app.darkTheme = false;
    }

    StageTestApp {
        id: app

        readonly property color color: DesignTokens.colorBackgroundBase

        signal hidePopoutMediaView
        signal restoreAndRaiseMediaViewPopout
    }
    Component {
        id: windowComponent

        MediaPopoutWindow {}
    }
}
