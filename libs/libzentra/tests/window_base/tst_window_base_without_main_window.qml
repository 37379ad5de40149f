import QtQuick
import QtTest
import Zentra
import ZentraTest
import ruzazu

// A window base out of reach of the main document (no object with the id
// app): QA findings are reported once and not photographed.
Item {
    id: root

    ZentraWindowBase {
        id: window

        height: 200
        visible: true
        width: 200
        windowUtils.windowInitialSize: Qt.size(200, 200)
    }

    TestCase {
        name: "WindowBaseWithoutMainWindow"
        when: windowShown

        function test_findingsAreNotPhotographed() {
            App.systemUtilities.takeScreenshotCalls();
            TestHelper.startMessageCapture();
            let messages = [];
            const warnings = () => messages.concat(TestHelper.takeMessages()).filter(m => m.indexOf("no main window") !== -1);
            window.zentraQA.collectedIssue();
            tryVerify(() => {
                messages = warnings();
                TestHelper.startMessageCapture();
                return messages.length > 0;
            }, 5000);
            // A second burst: its delay passes without a second warning.
            window.zentraQA.collectedIssue();
            wait(window.zentraQA.updateRate / 4 + 200);
            messages = warnings();
            compare(messages.length, 1, messages.join("\n"));
            verify(messages[0].startsWith("warning: no main window"), messages[0]);
            compare(App.systemUtilities.takeScreenshotCalls().length, 0);
        }
    }
}
