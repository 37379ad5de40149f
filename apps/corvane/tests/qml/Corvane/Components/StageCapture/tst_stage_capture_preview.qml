import QtQuick
import QtTest
import Corvane.Components.StageCapture
import CorvaneTest
import ruzazu
import ".."

// The capture monitor on the Xvfb screen: its size and colour, the white frame
// around the true picture, the settings pane's pages, and closing it.
TestCase {
    id: testCase

    name: "StageCapturePreview"
    when: windowShown

    function cleanup() {
        controller.showPreviewWindow = false;
        controller.isCasting = false;
        SettingsFiles.clear();
    }

    function open() {
        controller.showPreviewWindow = true;
        const loader = createTemporaryObject(previewComponent, testCase);
        tryVerify(() => !!loader.window && loader.window.visible, 5000);
        tryVerify(() => !!loader.window.contentItem && !!findSplit(loader.window.contentItem), 5000);
        const split = findSplit(loader.window.contentItem);
        // Laid out: the picture pane beside the settings pane.
        tryVerify(() => split.videoOutput.width > 300 && split.videoOutput.height > 300, 5000);
        waitForRendering(loader.window.contentItem);
        return loader;
    }
    function findSplit(item) {
        return named(item, "capturePreviewSplit");
    }
    function named(item, objectName) {
        if (!item)
            return null;
        if (item.objectName === objectName)
            return item;
        for (let i = 0; i < item.children.length; ++i) {
            const child = item.children[i];
            const found = named(child, objectName);
            if (found)
                return found;
        }
        return null;
    }

    function test_window_and_frame_data() {
        return [
            { tag: "wide picture", width: 1280, height: 400 },
            { tag: "tall picture", width: 400, height: 800 },
            { tag: "16:9", width: 1280, height: 720 }
        ];
    }
    function test_window_and_frame(data) {
        const loader = open();
        const window = loader.window;
        compare(window.width, 900);
        compare(window.height, 600);
        compare(Qt.colorEqual(window.color, "black"), true);
        compare(window.title, "Recording and streaming monitor");
        const split = named(window.contentItem, "capturePreviewSplit");
        MediaFixtures.publishFrame(frameSource, data.width, data.height);
        const output = split.videoOutput;
        tryVerify(() => output.contentRect.width > 0 && Math.abs(output.contentRect.width / output.contentRect.height
                                                                 - data.width / data.height) < 0.01, 3000);
        const rect = output.contentRect;
        fuzzyCompare(rect.width / rect.height, data.width / data.height, 0.01);
        const frame = split.pictureFrame;
        const topLeft = output.mapToItem(frame.parent, rect.x, rect.y);
        compare(frame.x, topLeft.x - 1);
        compare(frame.y, topLeft.y - 1);
        compare(frame.width, rect.width + 2);
        compare(frame.height, rect.height + 2);
        compare(frame.border.width, 1);
        compare(Qt.colorEqual(frame.border.color, "white"), true);
        waitForRendering(window.contentItem);
        const path = TestHelper.screenshotFolder("stage_capture") + "/preview_" + data.width + "x" + data.height + ".png";
        verify(TestHelper.grabWindow(window, path), path);
    }

    function test_pages_and_close() {
        let loader = open();
        let split = named(loader.window.contentItem, "capturePreviewSplit");
        const stack = split.settingsStack;
        compare(stack.atRoot, true);
        const pages = [["layoutSettingsItem", "Layout"], ["participantSettingsItem", "Participants"],
                       ["qualitySettingsItem", "Capture Quality"]];
        for (const [itemName, title] of pages) {
            // The root page is made anew each time it is shown.
            tryVerify(() => stack.height > 0, 2000);
            waitForRendering(loader.window.contentItem);
            const entry = named(stack, itemName);
            tryVerify(() => entry.visible && entry.width > 0, 2000);
            mouseClick(entry);
            tryCompare(stack, "currentIndex", 1, 2000);
            compare(stack.currentView.title, title);
            tryVerify(() => !!stack.currentView.contentItem, 2000);
            stack.currentView.goBack();
            tryCompare(stack, "atRoot", true, 2000);
        }
        // The speaker page is reached through the layout page.
        tryVerify(() => stack.height > 0, 2000);
        waitForRendering(loader.window.contentItem);
        mouseClick(named(stack, "layoutSettingsItem"));
        tryVerify(() => !!stack.currentView.contentItem && !!named(stack.currentView.contentItem, "speakerSettingsItem"), 2000);
        waitForRendering(loader.window.contentItem);
        mouseClick(named(stack.currentView.contentItem, "speakerSettingsItem"));
        tryCompare(stack, "currentIndex", 2, 2000);
        compare(stack.currentView.title, "Speaker Settings");
        waitForRendering(loader.window.contentItem);
        verify(TestHelper.grabWindow(loader.window, TestHelper.screenshotFolder("stage_capture") + "/preview_speaker_page.png"));
        // The window's close button clears the wish; a new window starts at the root page.
        loader.window.close();
        compare(controller.showPreviewWindow, false);
        tryCompare(loader, "window", null, 2000);
        controller.showPreviewWindow = true;
        tryVerify(() => !!loader.window && loader.window.visible, 5000);
        split = named(loader.window.contentItem, "capturePreviewSplit");
        tryVerify(() => !!split, 2000);
        compare(split.settingsStack.atRoot, true);
        compare(TestHelper.unnamedControls(loader.window.contentItem), []);
    }

    VideoTileAppStub {
        id: app

        readonly property QtObject stageCapture: controller

        parent: testCase.parent
    }
    QtObject {
        id: controller

        property bool isCasting: false
        property bool sessionProgramPause: false
        property bool sessionShowSharedMedia: true
        readonly property DynSettingsStageCapture settings: DynSettingsStageCapture {
        }
        property bool showPreviewWindow: false
    }
    VideoCapture {
        id: frameSource
    }
    Component {
        id: previewComponent

        WindowStageCapturePreview {
            active: controller.showPreviewWindow
            videoSource: frameSource

            onClosing: controller.showPreviewWindow = false
        }
    }
}
