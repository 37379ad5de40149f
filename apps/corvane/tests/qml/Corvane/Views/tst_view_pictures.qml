import QtQuick
import QtTest
import Corvane.Style.Tokens
import Corvane.Views
import CorvaneTest

// Pictures of the main window under Xvfb in the three themes: its central
// busy indicator, and an error view (a panel with the error content). They go
// to the screenshot folder; the checks read a few pixels of them.
TestCase {
    id: testCase

    property var window: null

    name: "ViewPictures"
    when: windowShown

    Component {
        id: errorView

        PanelAppStateView {
            allowGoBackAction: true
            anchors.fill: parent

            BaseAppStateErrorContent {
                Component.onCompleted: {
                    title.text = "No connection to the server";
                    description.text = "Check your network connection and try again.";
                    primaryButton.text = "Try again";
                    secondaryButton.text = "Run network check";
                    infoDescription.text = "Still no connection?";
                    infoTextLink.linkText = "Visit the help centre";
                }
            }
        }
    }

    function init() {
        const component = Qt.createComponent("qrc:/qt/qml/Corvane/Main.qml");
        verify(component.status === Component.Ready, component.errorString());
        window = component.createObject(null, { width: 1024, height: 700 });
        tryCompare(window, "mainWindowStartupComplete", true);
        waitForRendering(window.contentItem);
    }

    function cleanup() {
        window.settings.darkTheme.value = false;
        window.settings.a11yTheme.value = false;
        window.destroy();
        window = null;
        wait(0);
    }

    function test_pictures_data() {
        return [
            { tag: "light", dark: false, a11y: false },
            { tag: "dark", dark: true, a11y: false },
            { tag: "accessible", dark: false, a11y: true },
        ];
    }

    function grab(name) {
        const folder = TestHelper.screenshotFolder("view_pictures");
        verify(folder !== "", "CORVANE_SCREENSHOT_DIR is set");
        const path = folder + "/" + name + ".png";
        waitForRendering(window.contentItem);
        verify(TestHelper.grabWindow(window, path), path);
        return path;
    }

    function test_pictures(data) {
        window.settings.darkTheme.value = data.dark;
        window.settings.a11yTheme.value = data.a11y;
        compare(DesignTokens.isDarkTheme, data.dark);

        window.appStateViews.registerBusyIndicator();
        tryVerify(() => findBusy(window.contentItem).opacity === 1, 3000);
        const busy = grab("busy_indicator_" + data.tag);
        // The window's own background away from the indicator.
        compare(TestHelper.pixel(busy, 20, 20), Qt.color(DesignTokens.colorBackgroundBase).toString().replace("#", "#ff"));
        window.appStateViews.unregisterBusyIndicator();
        tryVerify(() => !findBusy(window.contentItem).visible, 3000);

        const view = createTemporaryObject(errorView, window.contentItem);
        tryVerify(() => view.panel.height > 200, 3000);
        const error = grab("error_view_" + data.tag);
        const top = view.panel.mapToItem(window.contentItem, view.panel.width / 2, 8);
        const centre = TestHelper.pixel(error, Math.round(top.x), Math.round(top.y));
        compare(centre, Qt.color(DesignTokens.colorBackgroundPanelBase).toString().replace("#", "#ff"),
                "the panel's own colour at its top");
    }

    function findBusy(item) {
        if (item.objectName === "AppStateViews busy indicator")
            return item;
        for (let i = 0; i < item.children.length; ++i) {
            const found = findBusy(item.children[i]);
            if (found)
                return found;
        }
        return null;
    }
}
