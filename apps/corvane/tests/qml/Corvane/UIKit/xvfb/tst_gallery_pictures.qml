import QtQuick
import QtTest
import Zentra as Zentra
import Corvane.Style.Tokens
import Corvane.UIKit
import CorvaneTest
import ruzazu

// The whole gallery shown in the developer window, drawn with OpenGL under
// Xvfb in the light, dark and accessible themes: its upper and lower halves
// go to screenshots/tst_gallery_pictures/ of the build tree (looked at, not
// compared: the gallery changes with every control added).
Item {
    id: root

    readonly property var themes: [
        { name: "light", dark: false, accessible: false },
        { name: "dark", dark: true, accessible: false },
        { name: "accessible", dark: false, accessible: true }
    ]

    width: 200
    height: 200

    AppStub {
        id: app

        DevWindow {
            id: devWindow

            height: 1000
            title: "Gallery"
            width: 1200

            component: Zentra.Flickable {
                readonly property alias gallery: gallery

                contentHeight: gallery.height

                Gallery {
                    id: gallery

                    height: implicitHeight
                    width: parent.width
                }
            }
        }
    }

    TestCase {
        name: "GalleryPictures"
        when: windowShown

        function cleanupTestCase() {
            DesignTokens.darkTheme = false;
            DesignTokens.accessibleTheme = false;
            devWindow.show = false;
            App.devMode = false;
        }

        function test_pictures() {
            devWindow.show = true;
            App.devMode = true;
            tryVerify(() => devWindow.loader.item !== null, 5000);
            const window = devWindow.loader.item;
            tryVerify(() => window.contentLoader.item !== null, 5000);
            const scroller = window.contentLoader.item;
            App.registerTooltipInstance(scroller.gallery.tooltip);
            tryVerify(() => Qt.fontFamilies().indexOf("CorvaneIcons") >= 0, 5000, "the icon font is registered");
            tryVerify(() => scroller.contentHeight > scroller.height, 5000);
            const folder = TestHelper.screenshotFolder("tst_gallery_pictures");
            verify(folder !== "", "CORVANE_SCREENSHOT_DIR is set");
            for (const theme of root.themes) {
                DesignTokens.darkTheme = theme.dark;
                DesignTokens.accessibleTheme = theme.accessible;
                for (const half of ["top", "bottom"]) {
                    scroller.contentY = half === "top" ? 0 : scroller.contentHeight - scroller.height;
                    // Colour animations of the controls settle first.
                    wait(400);
                    waitForRendering(window.contentItem);
                    const path = folder + "/gallery_" + theme.name + "_" + half + ".png";
                    verify(TestHelper.grabWindow(window, path), path);
                    // The window's own colour shows in its margin.
                    compare(TestHelper.pixel(path, 2, 2), String(Qt.color(DesignTokens.colorBackgroundBase)).toLowerCase()
                            .replace("#", "#ff"));
                }
            }
        }
    }
}
