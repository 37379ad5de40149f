import QtQuick
import QtTest
import Zentra
import Zentra.Accessibility
import Corvane.Components
import Corvane.Settings
import Corvane.Style.Tokens
import CorvaneTest
import ruzazu
import "qrc:/qt/qml/Corvane/Components/RegionGeometry.js" as RegionGeometry

// The region selection window on the Xvfb screen (no window manager): its
// geometry, placement, states, keys, closing and pictures, over a video
// controller that records what the window asks of it.
TestCase {
    id: testCase

    property var pattern: null
    property var window: null

    name: "RegionSelectWindow"
    when: windowShown

    AppStub {
        id: app

        property QtObject audio: QtObject {
            property bool isMediaSharingWithAudio: false
        }
        property DynSettingsApp settings: DynSettingsApp {}
        property QtObject video: QtObject {
            property bool enableScreenInput: false
            property int resetCalls: 0
            property QtObject screenCapture: QtObject {
                property rect captureRegion: Qt.rect(0, 0, 0, 0)
                property int captureRegionScreen: -1
                property bool freezeCapture: false
            }
            property int stopRegionCalls: 0

            function stopAndResetMediaInput() {
                ++resetCalls;
                enableScreenInput = false;
            }

            function stopRegionShare() {
                ++stopRegionCalls;
                enableScreenInput = false;
            }
        }
    }

    Component {
        id: windowComponent

        RegionSelectWindow {}
    }
    // A window beneath that counts the presses it gets.
    Component {
        id: patternComponent

        Window {
            id: pattern

            property int presses: 0

            color: "#40a040"
            flags: Qt.FramelessWindowHint
            height: 900
            visible: true
            width: 1200
            x: 0
            y: 0

            MouseArea {
                anchors.fill: parent

                onPressed: pattern.presses += 1
            }
        }
    }

    function init() {
        app.settings.captureRegionRect.reset();
        app.video.enableScreenInput = false;
        app.video.resetCalls = 0;
        app.video.stopRegionCalls = 0;
        app.video.screenCapture.captureRegion = Qt.rect(0, 0, 0, 0);
        app.video.screenCapture.captureRegionScreen = -1;
        app.audio.isMediaSharingWithAudio = false;
        ZentraAccessibility.enableShortcuts = true;
    }

    function cleanup() {
        if (pattern) {
            pattern.destroy();
            pattern = null;
        }
        if (window) {
            window.destroy();
            window = null;
        }
        wait(0);
    }

    function open() {
        window = windowComponent.createObject(null);
        verify(window);
        tryVerify(() => window.visible && window.width > 0);
        window.requestActivate();
        tryVerify(() => window.active, 5000, "the window is active");
        waitForRendering(window.contentItem);
        return window;
    }

    function child(name) {
        return findChild(window.contentItem, name);
    }

    // Clicks the item with the server's pointer over it too, since the
    // window lets the pointer through wherever the cut-out lies under it.
    function click(item) {
        const centre = item.mapToGlobal(item.width / 2, item.height / 2);
        TestHelper.setCursorPos(Math.round(centre.x), Math.round(centre.y));
        // The cut-out follows the pointer every 33 ms.
        wait(100);
        mouseClick(item);
    }

    function status() {
        return child("region status").text;
    }

    function press(key, modifiers) {
        TestHelper.keyClick(window, key, modifiers || 0);
        wait(0);
    }

    function startSharing() {
        click(child("region start"));
        verify(app.video.enableScreenInput);
        tryCompare(child("region status"), "text", "Region is being shared");
    }

    // The capture area and the handed rectangle from a window rectangle, the
    // title bar's state and a pixel ratio.
    function test_geometry_data() {
        return [
            { tag: "title bar", win: [0, 0, 400, 300], bar: true, ratio: 1, area: [10, 39, 380, 251], safe: [10, 39, 380, 251] },
            { tag: "no title bar", win: [0, 0, 400, 300], bar: false, ratio: 1, area: [10, 10, 380, 280], safe: [10, 10, 380, 280] },
            { tag: "minimum size at ratio 2", win: [0, 0, 300, 150], bar: true, ratio: 2, area: [10, 39, 280, 101], safe: [11, 40, 278, 99] },
            { tag: "default place on a 1920 screen", win: [576, 342, 768, 422], bar: true, ratio: 1, area: [586, 381, 748, 373], safe: [586, 381, 748, 373] },
            { tag: "same at ratio 2", win: [576, 342, 768, 422], bar: true, ratio: 2, area: [586, 381, 748, 373], safe: [587, 382, 746, 371] },
            { tag: "ratio 1.25", win: [100, 50, 500, 400], bar: true, ratio: 1.25, area: [110, 89, 480, 351], safe: [111, 90, 478, 349] },
        ];
    }
    function test_geometry(data) {
        const w = data.win;
        const local = RegionGeometry.captureArea(w[2], w[3], data.bar);
        compare([local.x, local.y, local.width, local.height], [data.area[0] - w[0], data.area[1] - w[1], data.area[2], data.area[3]]);
        const global = RegionGeometry.captureRegionGlobal(w[0], w[1], w[2], w[3], data.bar);
        compare([global.x, global.y, global.width, global.height], data.area);
        const safe = RegionGeometry.captureRegionSafe(global, data.ratio);
        compare([safe.x, safe.y, safe.width, safe.height], data.safe);
    }

    // The first opening takes 40 % of the free area, centred; what it hands
    // the capture follows the window.
    function test_first_opening_and_bindings() {
        open();
        const area = Screen.desktopAvailableWidth > 0 ? window.screen.availableGeometry : undefined;
        const width = Math.round(area.width * 0.4), height = Math.round(area.height * 0.4);
        compare([window.x, window.y, window.width, window.height],
                [area.x + Math.round((area.width - width) / 2), area.y + Math.round((area.height - height) / 2), width, height]);
        if (area.width === 1280 && area.height === 1024)
            compare([window.x, window.y, window.width, window.height], [384, 307, 512, 410]);
        const region = app.video.screenCapture.captureRegion;
        compare([region.x, region.y, region.width, region.height], [window.x + 10, window.y + 39, width - 20, height - 49]);
        compare(app.video.screenCapture.captureRegionScreen, window.screenIndex);
        window.x += 30;
        tryCompare(app.video.screenCapture.captureRegion, "x", window.x + 10);
        const stored = app.settings.captureRegionRect.value;
        compare([stored.x, stored.y, stored.width, stored.height], [window.x, window.y, window.width, window.height],
                "the outer geometry is stored");
        verify(child("region start").activeFocus, "the start button has the focus");
    }

    // A stored geometry is used only when, shrunk by 25 on every side, it still
    // overlaps a screen's free area; anything else gives the default place.
    function test_stored_geometry_data() {
        const w = 1280;
        return [
            { tag: "25 pixels into the screen", stored: Qt.rect(w - 25, 100, 400, 300), used: false },
            { tag: "26 pixels into the screen", stored: Qt.rect(w - 26, 100, 400, 300), used: true },
            { tag: "inside", stored: Qt.rect(100, 120, 420, 260), used: true },
            { tag: "empty", stored: Qt.rect(0, 0, 0, 0), used: false },
            { tag: "negative size", stored: Qt.rect(100, 100, -300, 200), used: false },
            { tag: "NaN", stored: Qt.rect(NaN, 100, 300, 200), used: false },
            { tag: "far away", stored: Qt.rect(2000000, 100, 300, 200), used: false },
            { tag: "far away negative", stored: Qt.rect(-2000000, -2000000, 300, 200), used: false },
        ];
    }
    function test_stored_geometry(data) {
        if (Screen.width !== 1280)
            skip("the table is made for the 1280 wide test screen");
        app.settings.captureRegionRect.value = data.stored;
        open();
        if (data.used) {
            compare([window.x, window.y, window.width, window.height],
                    [data.stored.x, data.stored.y, data.stored.width, data.stored.height]);
        } else {
            compare([window.width, window.height], [512, 410], "the default size");
            compare([window.x, window.y], [384, 307], "the default place");
        }
    }

    function frameColor() {
        return child("region frame").border.color;
    }

    // Stopped, started and paused: colours, status texts and the title.
    function test_states() {
        open();
        compare(status(), "Share screen region");
        verify(Qt.colorEqual(frameColor(), DesignTokens.colorFeedbackInfoBase));
        compare(window.title, "Corvane - Share screen region");
        verify(child("region content").visible);
        verify(!child("region pause").visible);
        compare(child("region stop or close").text, "Close");

        startSharing();
        verify(Qt.colorEqual(frameColor(), DesignTokens.colorFeedbackDangerDark1));
        compare(window.title, "Corvane - Region is being shared");
        verify(!child("region content").visible, "the content area hides while sharing");
        verify(window.inputCutoutEnabled, "clicks inside pass through");
        compare(child("region stop or close").text, "Stop sharing");
        verify(!app.video.screenCapture.freezeCapture);

        app.audio.isMediaSharingWithAudio = true;
        verify(!child("region audio paused").visible);
        click(child("region pause"));
        compare(status(), "Paused");
        verify(Qt.colorEqual(frameColor(), DesignTokens.colorFeedbackWarningBase));
        verify(app.video.screenCapture.freezeCapture, "the picture freezes");
        verify(!window.captureFrozenDueToGeometryChanges, "a user's pause pauses the shared sound");
        verify(child("region audio paused").visible);
        compare(child("region pause").text, "Continue sharing");
        click(child("region pause"));
        compare(status(), "Region is being shared");
        verify(!app.video.screenCapture.freezeCapture);

        app.video.enableScreenInput = false;
        compare(status(), "Share screen region", "the video controller's switch is followed");
    }

    // A drag of the title bar while sharing pauses the picture but not the
    // sound, and the release resumes; a drag while paused stays paused.
    function test_drag_while_sharing() {
        open();
        startSharing();
        const bar = child("region title bar");
        mousePress(bar, 60, 16);
        tryVerify(() => window.moving, 2000, "the title bar moves the window");
        compare(status(), "Paused");
        verify(app.video.screenCapture.freezeCapture);
        verify(window.captureFrozenDueToGeometryChanges);
        verify(!window.inputCutoutEnabled);
        mouseRelease(bar, 60, 16);
        tryVerify(() => !window.moving);
        compare(status(), "Region is being shared");
        verify(!app.video.screenCapture.freezeCapture);

        click(child("region pause"));
        mousePress(bar, 60, 16);
        tryVerify(() => window.moving);
        verify(!window.captureFrozenDueToGeometryChanges, "the user's pause keeps the sound paused");
        mouseRelease(bar, 60, 16);
        tryVerify(() => !window.moving);
        compare(status(), "Paused");
    }

    // "Stop sharing" while paused in whiteboard mode: back to stopped, pause
    // and whiteboard cleared, the drawing erased; the window stays open.
    function test_stop_while_paused_and_drawing() {
        open();
        startSharing();
        click(child("region whiteboard"));
        const overlay = child("region drawing");
        verify(overlay.visible && overlay.enabled);
        verify(!window.inputCutoutEnabled, "whiteboard mode takes the clicks");
        verify(!window.resizable, "whiteboard mode cannot resize");
        mousePress(overlay, 20, 20);
        for (let x = 22; x < 120; x += 4)
            mouseMove(overlay, x, 40, -1, Qt.LeftButton);
        mouseRelease(overlay, 120, 40);
        waitForRendering(window.contentItem);
        const drawn = grabImage(overlay).pixel(70, 40);
        verify(drawn.r > 0.8 && drawn.g < 0.3, "drawn in red: " + drawn);
        click(child("region pause"));
        compare(status(), "Paused");
        click(child("region stop or close"));
        compare(app.video.stopRegionCalls, 1);
        compare(status(), "Share screen region");
        verify(window.visible, "the window stays open");
        verify(!overlay.visible && !overlay.enabled);
        startSharing();
        compare(child("region pause").text, "Pause sharing", "sharing again starts unpaused");
        compare(child("region whiteboard").text, "Whiteboard mode", "and outside whiteboard mode");
        click(child("region whiteboard"));
        waitForRendering(window.contentItem);
        const image = grabImage(overlay);
        const p = image.pixel(70, 40);
        verify(!(p.r > 0.8 && p.g < 0.3), "the earlier drawing was erased: " + p);
    }

    // Which keys act when.
    function test_keys() {
        open();
        press(Qt.Key_D);
        press(Qt.Key_P);
        compare(status(), "Share screen region", "D and P need a share");
        verify(child("region start").activeFocus);
        mouseMove(window.contentItem, 5, 5);
        // The focus came with the window's creation, not from the keyboard:
        // Enter acts only with the button focused or hovered, which it is.
        press(Qt.Key_Return);
        compare(status(), "Region is being shared", "Enter starts with the start button focused");

        press(Qt.Key_1 + 1);
        verify(child("region brush red") === null, "no chips outside whiteboard mode");
        press(Qt.Key_D);
        compare(child("region whiteboard").text, "Exit whiteboard mode");
        const overlay = child("region drawing");
        compare(overlay.drawColor, "#ff1744");
        press(Qt.Key_3);
        compare(overlay.drawColor, "#fb8b24", "3 picks yellow");
        press(Qt.Key_4);
        compare(overlay.drawColor, "#28acff", "4 picks blue");

        // Auto-repeat does nothing.
        TestHelper.keyEvent(window, "press", Qt.Key_P, 0, false);
        TestHelper.keyEvent(window, "press", Qt.Key_P, 0, true);
        TestHelper.keyEvent(window, "press", Qt.Key_P, 0, true);
        TestHelper.keyEvent(window, "release", Qt.Key_P, 0, false);
        wait(0);
        compare(status(), "Paused", "one press pauses once");
        press(Qt.Key_P);
        compare(status(), "Region is being shared");

        ZentraAccessibility.enableShortcuts = false;
        press(Qt.Key_1);
        press(Qt.Key_D);
        press(Qt.Key_P);
        compare(overlay.drawColor, "#28acff");
        verify(overlay.visible, "still in whiteboard mode");
        compare(status(), "Region is being shared");
        ZentraAccessibility.enableShortcuts = true;
        press(Qt.Key_1);
        compare(overlay.drawColor, "#ff1744");
        press(Qt.Key_D);
        verify(!overlay.visible);
        press(Qt.Key_2);
        compare(overlay.drawColor, "#ff1744", "chip keys only in whiteboard mode");
    }

    function test_enter_needs_focus_or_hover() {
        open();
        child("region content").forceActiveFocus();
        mouseMove(window.contentItem, 5, 5);
        press(Qt.Key_Return);
        verify(!app.video.enableScreenInput, "neither focused nor hovered");
        mouseMove(child("region start"));
        tryVerify(() => child("region start").hovered);
        press(Qt.Key_Enter);
        verify(app.video.enableScreenInput, "hovered");
    }

    // Close while stopped resets the media input; destruction does so again.
    function test_close_and_destruction() {
        open();
        click(child("region stop or close"));
        compare(app.video.resetCalls, 1);
        window.destroy();
        window = null;
        wait(0);
        compare(app.video.resetCalls, 2);
    }

    function test_maximised_returns_to_windowed() {
        open();
        window.visibility = Window.Maximized;
        tryCompare(window, "visibility", Window.Windowed);
    }

    function test_accessible_names() {
        open();
        compare(TestHelper.accessibleName(child("region start")), "Share");
        compare(TestHelper.accessibleName(child("region stop or close")), "Close");
        startSharing();
        compare(TestHelper.accessibleName(child("region stop or close")), "Stop sharing");
        compare(TestHelper.accessibleName(child("region pause")), "Pause sharing");
        compare(TestHelper.accessibleName(child("region whiteboard")), "Whiteboard mode");
        click(child("region pause"));
        compare(TestHelper.accessibleName(child("region pause")), "Continue sharing");
        click(child("region whiteboard"));
        compare(TestHelper.accessibleName(child("region whiteboard")), "Exit whiteboard mode");
        compare(TestHelper.accessibleName(child("region clear")), "Clean up drawing");
        for (const name of ["red", "green", "yellow", "blue"])
            compare(TestHelper.accessibleName(child("region brush " + name)), name);
        compare(TestHelper.unnamedControls(window.contentItem), []);
    }

    // The four looks, and the frame line's colour read from each picture.
    function test_pictures() {
        const folder = TestHelper.screenshotFolder("tst_region_window");
        if (folder === "")
            skip("no picture folder");
        open();
        const shots = [];
        const take = (name, colour) => {
            waitForRendering(window.contentItem);
            wait(100);
            const path = folder + "/region_" + name + ".png";
            verify(TestHelper.grabWindow(window, path), path);
            const text = TestHelper.pixel(path, 8, Math.round(window.height / 2));
            // "#rrggbb" or "#aarrggbb": the red, green and blue channels.
            const channels = value => {
                const hex = String(value);
                const start = hex.length === 9 ? 3 : 1;
                return [0, 1, 2].map(i => parseInt(hex.substr(start + 2 * i, 2), 16));
            };
            const seen = channels(text), wanted = channels(colour);
            verify([0, 1, 2].every(i => Math.abs(seen[i] - wanted[i]) <= 12),
                   name + ": the frame line is " + colour + ", not " + text);
        };
        take("stopped", DesignTokens.colorFeedbackInfoBase);
        startSharing();
        take("started", DesignTokens.colorFeedbackDangerDark1);
        click(child("region pause"));
        take("paused", DesignTokens.colorFeedbackWarningBase);
        click(child("region pause"));
        click(child("region whiteboard"));
        const overlay = child("region drawing");
        mousePress(overlay, 40, 60);
        for (let x = 42; x < 300; x += 3)
            mouseMove(overlay, x, 60 + 40 * Math.sin(x / 30), -1, Qt.LeftButton);
        mouseRelease(overlay, 300, 60);
        click(child("region brush blue"));
        take("whiteboard", DesignTokens.colorFeedbackDangerDark1);
        // The drawing and the chips in the dark and the accessible theme: the
        // frame line in each theme's colour, every control named.
        for (const theme of [["dark", true, false], ["accessible", false, true]]) {
            app.darkTheme = theme[1];
            app.accessibleTheme = theme[2];
            // Past the colour transitions.
            wait(400);
            take("whiteboard_" + theme[0], DesignTokens.colorFeedbackDangerDark1);
            compare(TestHelper.unnamedControls(window.contentItem), []);
        }
        app.darkTheme = false;
        app.accessibleTheme = false;
    }

    // The X server's own pointer: it rests a moment (the cut-out follows it
    // every 33 ms) before it presses.
    function xtest(action, x, y) {
        verify(TestHelper.xtestPointer("move", x, y));
        wait(150);
        // A hand never rests quite still: once the window takes the pointer
        // again, it also hears where the pointer is.
        verify(TestHelper.xtestPointer("move", x + 1, y));
        wait(30);
        verify(TestHelper.xtestPointer("move", x, y));
        wait(30);
        verify(TestHelper.xtestPointer(action, x, y));
        wait(50);
    }

    // While sharing, a click inside the frame reaches the window beneath, the
    // title bar moves the frame, its edge resizes it (never below 300 x 150),
    // and in whiteboard mode the same click inside draws instead.
    function test_pointer_through_the_frame() {
        pattern = patternComponent.createObject(null);
        tryVerify(() => pattern.active || pattern.visible);
        waitForRendering(pattern.contentItem);
        open();
        startSharing();
        const inside = () => Qt.point(window.x + 120, window.y + 160);

        xtest("press", inside().x, inside().y);
        xtest("release", inside().x, inside().y);
        tryCompare(pattern, "presses", 1, 3000, "the click went through");

        const x0 = window.x, y0 = window.y;
        xtest("press", window.x + 60, window.y + 20);
        tryVerify(() => window.moving, 3000, "the title bar moves");
        compare(status(), "Paused");
        xtest("move", x0 + 90, y0 + 40);
        xtest("release", x0 + 90, y0 + 40);
        tryVerify(() => !window.moving, 3000);
        tryCompare(window, "x", x0 + 30, 3000);
        compare(window.y, y0 + 20);
        compare(status(), "Region is being shared");
        compare(pattern.presses, 1, "the press on the title bar stayed with the frame");

        const right = window.x + window.width - 4, bottom = window.y + window.height - 4;
        xtest("press", right, bottom);
        tryVerify(() => window.resizing, 3000, "the corner resizes");
        xtest("move", window.x + 40, window.y + 40);
        xtest("release", window.x + 40, window.y + 40);
        tryVerify(() => !window.resizing, 3000);
        compare([window.width, window.height], [300, 150], "no smaller than 300 x 150");
        compare(pattern.presses, 1);

        click(child("region whiteboard"));
        const overlay = child("region drawing");
        const start = overlay.mapToGlobal(20, 30);
        xtest("press", start.x, start.y);
        for (let dx = 10; dx <= 120; dx += 10)
            xtest("move", start.x + dx, start.y);
        xtest("release", start.x + 120, start.y);
        compare(pattern.presses, 1, "in whiteboard mode the frame keeps the click");
        waitForRendering(window.contentItem);
        const drawn = grabImage(overlay).pixel(80, 30);
        verify(drawn.r > 0.8 && drawn.g < 0.3, "and draws: " + drawn);
    }
}
