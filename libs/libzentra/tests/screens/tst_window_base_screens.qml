import QtQuick
import QtTest
import Zentra
import Zentra.Controls
import ZentraTest

// The window base's debugging aids as they appear: a QA scan over a faulty view
// with the frame-rate and focus overlays on, and the focus log window after a
// few Tab presses.
Item {
    id: root

    ZentraWindowBase {
        id: app

        color: "#202428"
        height: 420
        showAFIOverlay: true
        showFPSOverlay: true
        title: "faulty view"
        visible: true
        width: 640
        windowUtils.windowInitialSize: Qt.size(640, 420)

        Column {
            id: view

            spacing: 16
            x: 40
            y: 60

            Button {
                id: unnamedButton

                height: 40
                width: 120
            }
            Button {
                id: labelledButton

                colorContent: "white"
                // The focus overlay prints the focused item with its object
                // name, which is free to hold a message key.
                objectName: "labelled tr_button"
                height: 40
                text: "Labelled"
                width: 120
            }
            Text {
                id: untranslated

                color: "white"
                text: "tr_settings_title"
            }
            Rectangle {
                id: markupName

                color: "#4070a0"
                height: 40
                width: 160

                Accessible.name: "<b>Save</b>"
                Accessible.role: Accessible.Button
            }
            Rectangle {
                id: fine

                color: "#40a070"
                height: 40
                width: 160

                Accessible.name: "Well named"
                Accessible.role: Accessible.Button
            }
        }
    }

    TestCase {
        name: "WindowBaseScreens"
        when: windowShown

        readonly property string folder: TestHelper.screenshotFolder("tst_window_base_screens")

        function save(image, name) {
            verify(folder !== "", "CORVANE_SCREENSHOT_DIR is set");
            const path = folder + "/" + name + ".png";
            image.save(path);
            return path;
        }

        function cleanup() {
            ZentraDebug.runZentraQA = false;
            ZentraDebug.loadAFIDebugger = false;
        }

        function test_1_aQaScanOverAFaultyView() {
            // As with a screen reader running (controls give their role then).
            TestHelper.accessibleRole(app.contentItem);
            verify(TestHelper.activateWindow(app));
            labelledButton.forceActiveFocus(Qt.TabFocusReason);
            ZentraDebug.runZentraQA = true;
            tryVerify(() => app.zentraQA.item !== null);
            // Markers of a long rate stay for the picture.
            app.zentraQA.updateRate = 20000;
            app.zentraQA.item._scan();
            const issues = app.zentraQA.accumulatedIssues;
            // The faulty items and nothing else: the overlays are no interface.
            // ("Object" is the library's type here, not the JavaScript constructor.)
            const recorded = [];
            for (const key in issues)
                recorded.push(key);
            compare(recorded.sort(), [unnamedButton, untranslated, markupName].map(String).sort());
            // Frames have been counted and the focus crosshair placed.
            const layer = app.zentraQA.parent;
            const fps = Array.from(layer.children).map(loader => loader.item).find(item => item && item.value !== undefined);
            tryVerify(() => fps.value > 0, 5000);
            const focusIndicator = Array.from(layer.children).map(loader => loader.item).find(item => item && item.afi !== undefined);
            const corner = labelledButton.mapToItem(null, 0, 0);
            tryVerify(() => focusIndicator.children[2].x === corner.x && focusIndicator.children[2].y === corner.y, 5000);
            save(grabImage(app.contentItem), "qa_scan");
        }

        function test_2_theFocusLogAfterAFewTabs() {
            ZentraDebug.loadAFIDebugger = true;
            let log = null;
            tryVerify(() => {
                const titles = TestHelper.shownWindowTitles();
                return titles.indexOf("AFI-Insight is watching: faulty view") !== -1;
            }, 5000);
            verify(TestHelper.activateWindow(app));
            unnamedButton.forceActiveFocus(Qt.TabFocusReason);
            for (let i = 0; i < 3; ++i) {
                wait(120);
                TestHelper.sendKey(app, Qt.Key_Tab, 0, true, false);
                TestHelper.sendKey(app, Qt.Key_Tab, 0, false, false);
            }
            // The log window is the insight's only window.
            const insightItem = (() => {
                const layer = app.zentraQA.parent;
                for (let i = 0; i < layer.children.length; ++i) {
                    const item = layer.children[i].item;
                    if (item && item.logBuffer !== undefined)
                        return item;
                }
                return null;
            })();
            verify(insightItem !== null);
            for (let i = 0; i < insightItem.data.length; ++i) {
                if (insightItem.data[i] instanceof ZentraWindow)
                    log = insightItem.data[i];
            }
            verify(log !== null);
            tryVerify(() => insightItem.logBuffer.split("<tr><td bgcolor=").length - 1 >= 3, 5000);
            // The text is laid out once the log has been quiet for half a second.
            tryVerify(() => {
                const stack = [log.contentItem];
                while (stack.length > 0) {
                    const item = stack.pop();
                    if (item.textFormat === Text.RichText && item.text === insightItem.logOutput)
                        return true;
                    for (let i = 0; i < item.children.length; ++i)
                        stack.push(item.children[i]);
                }
                return false;
            }, 5000);
            // (A grab draws a frame of its own.)
            save(grabImage(log.contentItem), "focus_log");
            save(grabImage(app.contentItem), "watched_window");
        }
    }
}
