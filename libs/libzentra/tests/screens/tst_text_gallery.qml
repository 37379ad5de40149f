import QtQuick
import QtQuick.Controls as QQC
import QtTest
import Zentra
import ZentraTest

// The text elements as they are drawn: every element at the four interface
// scales; rich and selectable text with links and a selection; the edit menu
// open over a selectable text.
Item {
    id: root

    ZentraWindow {
        id: window

        color: "#ffffff"
        width: 640
        height: 420
        visible: true

        // The window's overlay, where the open menu lies.
        Item {
            id: overlayProbe

            readonly property Item overlay: QQC.Overlay.overlay
        }
        Column {
            id: gallery

            padding: 16
            spacing: 10

            Text {
                id: scaleLabel

                color: "#64748b"
                size: 13
                supportsGlobalFontScaling: false
                text: "Interface scale " + SystemFont.fontScaleFactor
            }
            Text {
                color: "#0f172a"
                heading: true
                text: "Heading text, weight 700"
                weight: 700
            }
            Text {
                color: "#0f172a"
                text: "Plain text at the default size 15 (drawn at " + _effectivePixelSize + " px)"
            }
            TextEdit {
                color: "#0f172a"
                text: "An editable text with a selection"
                textSelectionColor: "#93c5fd"
                width: 600

                Component.onCompleted: select(3, 11)
            }
            Rectangle {
                border.color: "#94a3b8"
                color: "#f8fafc"
                height: input.height + 8
                width: 360

                TextInput {
                    id: input

                    x: 6
                    y: 4
                    color: "#0f172a"
                    text: "A single-line input"
                    width: parent.width - 12
                }
            }
            RichText {
                color: "#0f172a"
                linkColor: "#2563eb"
                richText: "Rich text with <b>bold</b>, <i>italic</i> and <a href=\"https://example.test/help\">a link</a>"
                width: 600
            }
            SelectableText {
                id: selectable

                color: "#0f172a"
                htmlText: "Selectable text: <a href=\"https://example.test/terms\">terms of use</a> and <a href=\"mailto:help@example.test\">help@example.test</a>, selected in part"
                linkColor: "#2563eb"
                textSelectionColor: "#93c5fd"
                width: 600
            }
        }
    }

    TestCase {
        name: "TextGallery"
        when: windowShown

        readonly property string folder: TestHelper.screenshotFolder("tst_text_gallery")

        function cleanup() {
            SystemFont.fontScaleFactor = 1;
            TestHelper.setLanguage("");
        }

        function save(name) {
            waitForRendering(window.contentItem);
            wait(100);
            const image = grabImage(window.contentItem);
            image.save(folder + "/" + name);
            return image;
        }

        function test_scales() {
            verify(folder !== "", "CORVANE_SCREENSHOT_DIR is set");
            verify(TestHelper.activateWindow(window));
            let previous = 0;
            for (const scale of [1, 1.2, 1.35, 1.5]) {
                SystemFont.fontScaleFactor = scale;
                tryVerify(() => gallery.height > previous);
                previous = gallery.height;
                save("scale_" + scale + ".png");
            }
        }

        function test_linksAndSelection() {
            verify(TestHelper.activateWindow(window));
            selectable.forceActiveFocus(Qt.MouseFocusReason);
            selectable.select(17, 29);
            save("links_and_selection.png");
        }

        function test_contextMenu() {
            verify(TestHelper.setLanguage("en"));
            verify(TestHelper.activateWindow(window));
            selectable.forceActiveFocus(Qt.MouseFocusReason);
            selectable.select(17, 29);
            const at = selectable.positionToRectangle(22);
            mouseClick(selectable, at.x, at.y + at.height / 2, Qt.RightButton);
            wait(200);
            // The window's whole picture: the menu lies in its overlay.
            waitForRendering(window.contentItem);
            verify(overlayProbe.overlay.children.length > 0, "the menu is open");
            grabImage(overlayProbe.overlay).save(folder + "/context_menu.png");
            keyClick(Qt.Key_Escape);
        }
    }
}
