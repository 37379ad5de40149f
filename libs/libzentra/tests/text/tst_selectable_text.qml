import QtQuick
import QtQuick as QQ
import QtTest
import Zentra
import ZentraTest

// The pointer, selection, copying and links of SelectableText and RichText, and
// the remote images of rich text.
Item {
    id: root

    ZentraWindow {
        id: window

        width: 600
        height: 400
        visible: true

        SelectableText {
            id: selectable

            width: 400
            htmlText: "Open <a href=\"https://example.test/real\">the site</a> and read on, plain words here"
            linkColor: "#2255cc"
        }
        RichText {
            id: rich

            y: 100
            width: 400
            linkColor: "#2255cc"
            richText: "See <a href=\"https://example.test/rich\">this link</a> then plain words"
        }
        TextInput {
            id: elsewhere

            y: 200
            width: 200
            height: 30
        }
    }

    Component {
        id: selectableComponent
        SelectableText { width: 400 }
    }
    Component {
        id: richComponent
        RichText { width: 400 }
    }

    SignalSpy {
        id: clipboardSpy

        signalName: "clipboardDataChanged"
        target: ZentraUtils
    }

    TestCase {
        id: testCase
        name: "SelectableText"
        when: windowShown

        function init() {
            TestHelper.takeOpenedUrls();
            verify(TestHelper.activateWindow(window));
        }

        // The middle of character |position| of |item|, in the item.
        function characterCentre(item, position) {
            const rect = item.positionToRectangle(position);
            return Qt.point(rect.x + 3, rect.y + rect.height / 2);
        }

        function test_cursorShapes() {
            const link = characterCentre(selectable, 7);
            const plain = characterCentre(selectable, 40);
            mouseMove(selectable, link.x, link.y);
            tryCompare(selectable, "hoveredLink", "https://example.test/real");
            compare(TestHelper.cursorShape(window), Qt.PointingHandCursor);
            mouseMove(selectable, plain.x, plain.y);
            tryCompare(selectable, "hoveredLink", "");
            compare(TestHelper.cursorShape(window), Qt.IBeamCursor);

            let linkPoint = null;
            for (let x = 0; x < rich.width && !linkPoint; x += 4) {
                if (rich.linkAt(x, rich.height / 2) !== "")
                    linkPoint = Qt.point(x + 2, rich.height / 2);
            }
            verify(linkPoint !== null);
            mouseMove(rich, linkPoint.x, linkPoint.y);
            tryCompare(rich, "hoveredLink", "https://example.test/rich");
            compare(TestHelper.cursorShape(window), Qt.PointingHandCursor);
            mouseMove(rich, rich.width - 20, rich.height / 2);
            tryCompare(rich, "hoveredLink", "");
            compare(TestHelper.cursorShape(window), Qt.ArrowCursor);
        }

        // A keyboard copy ends on the clipboard as plain text only, converted once.
        function test_keyboardCopyIsPlainText() {
            TestHelper.clearClipboard();
            selectable.forceActiveFocus(Qt.TabFocusReason);
            selectable.select(0, 12);
            compare(selectable.selectedText, "Open the sit");
            clipboardSpy.clear();
            keySequence(StandardKey.Copy);
            tryCompare(clipboardSpy, "count", 2);
            wait(50);
            compare(clipboardSpy.count, 2);
            compare(TestHelper.clipboardFormats(), ["text/plain"]);
            compare(TestHelper.clipboardText(), "Open the sit");

            // Without focus the clipboard is left alone.
            elsewhere.forceActiveFocus();
            TestHelper.setClipboardHtml("<b>bold</b>", "bold");
            verify(TestHelper.clipboardFormats().indexOf("text/html") !== -1);
        }

        function test_focusAwayClearsTheSelection() {
            selectable.forceActiveFocus();
            selectable.select(5, 10);
            verify(selectable.selectedText !== "");
            elsewhere.forceActiveFocus();
            compare(selectable.selectedText, "");
        }

        function test_clickingALinkOpensIt() {
            const link = characterCentre(selectable, 7);
            mouseClick(selectable, link.x, link.y);
            let opened = [];
            tryVerify(() => (opened = opened.concat(TestHelper.takeOpenedUrls())).length > 0);
            compare(opened, ["https://example.test/real"]);
        }

        function test_linkSchemes_data() {
            const longLink = "https://example.test/" + "a".repeat(8192);
            return [
                { tag: "https", link: "https://example.test/page", opened: true },
                { tag: "http", link: "http://example.test/", opened: true },
                { tag: "mailto", link: "mailto:someone@example.test", opened: true },
                { tag: "upper-case https", link: "HTTPS://example.test/upper", opened: true },
                { tag: "long https", link: longLink, opened: true },
                { tag: "file", link: "file:///etc/passwd", opened: false, scheme: "file" },
                { tag: "odd-case file", link: "File:///etc/passwd", opened: false, scheme: "file" },
                { tag: "launch scheme", link: "corvane://join?room=1", opened: false, scheme: "corvane" },
                { tag: "other launch scheme", link: "tessaro:join", opened: false, scheme: "tessaro" },
                { tag: "javascript", link: "javascript:alert(1)", opened: false, scheme: "javascript" },
                { tag: "no scheme", link: "example.test/page", opened: false, scheme: "(none)" },
                { tag: "long scheme", link: "x".repeat(5000) + ":y", opened: false, scheme: "x".repeat(32) + "…" },
            ];
        }

        function test_linkSchemes(data) {
            TestHelper.startMessageCapture();
            selectable.linkActivated(data.link);
            const messages = TestHelper.takeMessages().filter(line => line.startsWith("warning"));
            const opened = TestHelper.takeOpenedUrls();
            if (data.opened) {
                compare(opened.length, 1);
                compare(opened[0].toLowerCase(), data.link.toLowerCase());
                compare(messages, []);
            } else {
                compare(opened, []);
                compare(messages.length, 1);
                verify(messages[0].endsWith("not opening a link of scheme " + data.scheme), messages[0]);
            }
        }

        function test_remoteImagesOfPeerTextAreNotFetched() {
            const port = TestHelper.startListener();
            verify(port > 0);
            const peerText = "<img src=\"http://127.0.0.1:" + port + "/x.png\"> hello";
            // Unescaped, rich text does fetch it: the listener is seen.
            const unsafe = createTemporaryObject(richComponent, window.contentItem, { richText: peerText });
            tryVerify(() => TestHelper.listenerConnections() > 0, 5000);
            unsafe.destroy();
            wait(100);
            TestHelper.startListener();
            const safeRich = createTemporaryObject(richComponent, window.contentItem, { richText: Utils.escapeHtml(peerText) });
            const safeSelectable = createTemporaryObject(selectableComponent, window.contentItem, { htmlText: Utils.escapeHtml(peerText) });
            compare(safeRich.rawText, peerText);
            compare(safeSelectable.rawText, peerText);
            waitForRendering(window.contentItem);
            wait(500);
            compare(TestHelper.listenerConnections(), 0);
        }
    }
}
