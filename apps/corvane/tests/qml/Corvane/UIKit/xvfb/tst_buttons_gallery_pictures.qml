import QtQuick
import QtTest
import Zentra
import Corvane.Style
import Corvane.Style.Tokens
import Corvane.UIKit
import CorvaneTest
import ruzazu

// The gallery's buttons, selection controls, list rows and surfaces in the
// light, dark and accessible themes, drawn with OpenGL under Xvfb in Roboto.
// Each picture goes to screenshots/tst_buttons_gallery_pictures/ of the build
// tree and is compared with its committed reference, which
// CORVANE_UPDATE_REFERENCES=1 writes anew instead. The surfaces' picture has
// the alert open, the buttons' one a tooltip showing.
Item {
    id: root

    readonly property var themes: [
        { name: "light", dark: false, accessible: false },
        { name: "dark", dark: true, accessible: false },
        { name: "accessible", dark: false, accessible: true }
    ]

    Window {
        id: window

        color: DesignTokens.colorBackgroundBase
        height: 760
        visible: true
        width: 600

        AppStub {
            id: app

            Gallery {
                id: gallery

                anchors.fill: parent
            }
        }
    }

    TestCase {
        id: testCase

        name: "ButtonsGalleryPictures"
        when: windowShown

        function initTestCase() {
            SystemFont.fontFamilyOverride = "Roboto";
            verify(Qt.fontFamilies().indexOf("Roboto") >= 0, "the Roboto font is installed");
            verify(Style.appMinimumWidth > 0);
            tryVerify(() => Qt.fontFamilies().indexOf("CorvaneIcons") >= 0, 5000, "the icon font is registered");
            App.registerTooltipInstance(gallery.tooltip);
            // A busy indicator turns, so no two pictures of it agree: the busy
            // button is shown idle.
            findChild(gallery, "buttonBusy").busy = false;
        }
        function cleanupTestCase() {
            App.registerTooltipInstance(null);
        }
        function cleanup() {
            // (So that a failed picture leaves no dialog over the next.)
            if (gallery.alert.popup.visible) {
                gallery.alert.popup.close();
                tryVerify(() => !gallery.alert.popup.visible, 5000);
            }
            app.darkTheme = false;
            app.accessibleTheme = false;
            gallery.section = "";
        }

        // |modal|: a dialog dims the window, so its corner is not the panel colour.
        function picture(name, height, prepare, modal) {
            if (gallery.section === "")
                gallery.section = name;
            window.height = height;
            const folder = TestHelper.screenshotFolder("tst_buttons_gallery_pictures");
            verify(folder !== "", "CORVANE_SCREENSHOT_DIR is set");
            for (const theme of root.themes) {
                app.darkTheme = theme.dark;
                app.accessibleTheme = theme.accessible;
                // Nothing hovered but what |prepare| hovers.
                mouseMove(window.contentItem, 1, 1);
                if (prepare)
                    prepare();
                // Colour changes animate; the picture shows where they end.
                wait(DesignTokens.timeDurationSlow + 100);
                waitForRendering(window.contentItem);
                const file = "gallery_" + name + "_" + theme.name + ".png";
                const path = folder + "/" + file;
                verify(TestHelper.grabWindow(window, path), path);
                if (!modal)
                    compare(TestHelper.pixel(path, 2, 2), String(Qt.color(DesignTokens.colorBackgroundPanelBase)).toLowerCase()
                            .replace(/^#/, "#ff"), file);
                const reference = TestHelper.referencePath(file);
                if (TestHelper.updateReferences())
                    verify(TestHelper.copyFile(path, reference), reference);
                else
                    verify(TestHelper.imagesMatch(path, reference, 24), file + " differs from " + reference);
            }
        }

        // With the tooltip of the round "More options" button.
        function test_buttons() {
            const button = findChild(gallery, "buttonRoundMore");
            picture("buttons", 380, () => {
                mouseMove(button, button.width / 2, button.height / 2);
                tryVerify(() => gallery.tooltip.visible && gallery.tooltip.opacity === 1, 5000);
            });
            mouseMove(window.contentItem, 1, 1);
        }
        function test_selection() {
            picture("selection", 300);
        }
        function test_rows() {
            const accordion = findChild(gallery, "accordion");
            // (open() on an open accordion of a column closes it.)
            picture("rows", 1180, () => {
                if (!accordion.expanded)
                    accordion.open();
            });
            accordion.close();
        }
        function test_dialogs() {
            picture("dialogs", 440);
        }
        function test_alert() {
            gallery.section = "dialogs";
            picture("alert", 440, () => {
                if (!gallery.alert.isOpen) {
                    gallery.alert.popup.open();
                    tryVerify(() => gallery.alert.isOpen && gallery.alert.popup.opacity === 1, 5000);
                }
            }, true);
            gallery.alert.popup.close();
            tryVerify(() => !gallery.alert.popup.visible, 5000);
        }
    }
}
