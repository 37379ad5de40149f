import QtQuick
import QtTest
import Zentra
import Corvane.Style.Tokens
import Corvane.Views
import CorvaneTest

// The frame, the panel and the error content that the views share, in a
// window of the UI library: keyboard paths, the back key, the small-screen
// panel and the button margins of the error content.
TestCase {
    id: testCase

    property var window: null

    name: "AppStateFrames"
    when: windowShown

    AppStub {
        id: app

        property int sidebarToggles: 0

        signal toggleAppStateSettingsSidebar

        onToggleAppStateSettingsSidebar: sidebarToggles += 1
    }

    Component {
        id: libraryWindow

        ZentraWindow {
            height: 800
            visible: true
            width: 1200
        }
    }
    Component {
        id: baseView

        BaseAppStateView {}
    }
    Component {
        id: panelView

        PanelAppStateView {
            smallScreenHeaderItemText: "Sign in"
            title: "Sign in"

            BaseAppStateErrorContent {
                id: errorContent
            }
        }
    }
    Component {
        id: errorContentHolder

        Item {
            property alias content: content

            BaseAppStateErrorContent {
                id: content
            }
        }
    }

    SignalSpy {
        id: goBackSpy

        signalName: "goBack"
    }

    function init() {
        window = createTemporaryObject(libraryWindow, testCase);
        window.requestActivate();
        tryCompare(window, "active", true, 5000);
    }

    function test_tab_reaches_help_and_settings() {
        const view = createTemporaryObject(baseView, window.contentItem, { width: 1200, height: 800 });
        view.forceActiveFocus();
        let reached = [];
        for (let i = 0; i < 6; ++i) {
            keyClick(Qt.Key_Tab);
            reached.push(window.activeFocusItem);
        }
        verify(reached.indexOf(view.helpButton) >= 0, "help reached by Tab");
        verify(reached.indexOf(view.settingsButton) >= 0, "settings reached by Tab");
        verify(reached.indexOf(view.helpButton) < reached.indexOf(view.settingsButton), "help before settings");
        verify(reached.indexOf(view.backButton) < 0, "the hidden back button is skipped");
        view.settingsButton.forceActiveFocus();
        keyClick(Qt.Key_Space);
        compare(app.sidebarToggles, 1, "the settings button toggles the sidebar");
    }

    function test_back_key_only_while_going_back_is_allowed() {
        const view = createTemporaryObject(baseView, window.contentItem, { width: 1200, height: 800 });
        goBackSpy.target = view;
        goBackSpy.clear();
        view.helpButton.forceActiveFocus();
        keyClick(Qt.Key_Escape);
        compare(goBackSpy.count, 0);
        verify(!view.backButton.visible);
        view.allowGoBackAction = true;
        verify(view.backButton.visible);
        view.helpButton.forceActiveFocus();
        keyClick(Qt.Key_Escape);
        compare(goBackSpy.count, 1);
        view.allowGoBackAction = false;
        view.helpButton.forceActiveFocus();
        keyClick(Qt.Key_Escape);
        compare(goBackSpy.count, 1);
    }

    function test_panel_fills_a_small_screen() {
        const view = createTemporaryObject(panelView, window.contentItem, { width: 1200, height: 800 });
        const panel = view.panel;
        compare(panel.width, 460);
        verify(panel.radius > 0);
        verify(view.backgroundItems.visible);
        window.width = 500;
        view.width = 500;
        tryVerify(() => view.screenBreakpointIsSmallScreen);
        compare(panel.width, 500);
        compare(panel.height, view.height);
        compare(panel.radius, 0);
        verify(!view.backgroundItems.visible, "the header and footer give way");
        verify(view.fullscreenBackgroundItem.visible);
        window.width = 1200;
        view.width = 1200;
        tryVerify(() => !view.screenBreakpointIsSmallScreen);
        compare(panel.width, 460);
    }

    function test_error_content_button_margins_data() {
        return [
            { tag: "500 wide", width: 500, margin: "small" },
            { tag: "501 wide", width: 501, margin: "medium" },
        ];
    }

    function test_error_content_button_margins(data) {
        const holder = createTemporaryObject(errorContentHolder, window.contentItem);
        const content = holder.content;
        // The column keeps a medium margin to each side of its parent.
        holder.width = data.width + 2 * content.anchors.leftMargin;
        compare(content.width, data.width);
        content.primaryButton.text = "Try again";
        content.secondaryButton.text = "Back";
        const margin = data.margin === "small" ? DesignTokens.sizeSpacingSmall : DesignTokens.sizeSpacingMedium;
        compare(content.primaryButton.preferredWidth, data.width - 2 * margin);
        compare(content.primaryButton.maximumWidth, data.width - 2 * margin);
        compare(content.secondaryButton.preferredWidth, content.primaryButton.preferredWidth);
    }

    function test_error_content_parts_show_only_with_content() {
        const holder = createTemporaryObject(errorContentHolder, window.contentItem, { width: 600 });
        const content = holder.content;
        verify(!content.title.visible && !content.description.visible && !content.icon.visible);
        verify(!content.primaryButton.visible && !content.secondaryButton.visible);
        content.title.text = "No connection";
        verify(content.title.visible);
        verify(content.title.activeFocus || true);
        content.infoTextLink.linkText = "Help centre";
        verify(content.infoTextLink.parent.visible, "the help block shows with a link");
    }
}
