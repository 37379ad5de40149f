import QtQuick
import QtTest
import Zentra
import Corvane.Accessibility
import Corvane.Assets.Icons
import Corvane.Components
import CorvaneTest
import ruzazu

// The empty state, the error banner and the legal footer in a window of the
// UI library (their breakpoints read its size).
TestCase {
    id: testCase

    property var window: null

    name: "EmptyStatesAndErrors"
    when: windowShown

    // What the screen reader was handed.
    function spoken() {
        return App.accessibilityManager.callsOf("accessibilityAnnouncement").map(call => call.arguments[0]);
    }

    AppStub {
        id: app

        property alias accessibleAnnouncements: announcements

        AccessibleAnnouncements {
            id: announcements

            pacingInterval: 10
        }
    }

    Component {
        id: libraryWindow

        ZentraWindow {
            height: 700
            visible: true
            width: 1400
        }
    }
    Component {
        id: emptyState

        InfoEmptyState {
            icon.source: Icons.iconGroup
            width: 300
        }
    }
    Component {
        id: errorMessage

        ErrorMessage {
            width: 300
        }
    }
    Component {
        id: footer

        FooterLegal {}
    }

    function init() {
        window = createTemporaryObject(libraryWindow, testCase);
        waitForRendering(window.contentItem);
    }

    function visibleChildren(item) {
        const shown = [];
        for (let i = 0; i < item.children.length; ++i) {
            if (item.children[i].visible)
                shown.push(item.children[i]);
        }
        return shown;
    }

    function test_empty_state_without_texts_shows_only_its_icon() {
        const state = createTemporaryObject(emptyState, window.contentItem);
        compare(visibleChildren(state).length, 1, "the icon area alone, without the spacings");
        compare(visibleChildren(state)[0], state.iconContainer);
        compare(state.height, state.iconSize);
        state.text = "No rooms";
        compare(visibleChildren(state).length, 3);
        state.description = "Rooms you may enter show here.";
        compare(visibleChildren(state).length, 5);
        verify(state.secondaryText.width <= 275 * SystemFont.fontScaleFactor);
    }

    function test_empty_state_leaves_out_its_icon_in_a_low_window() {
        const state = createTemporaryObject(emptyState, window.contentItem, { text: "No rooms" });
        verify(state.iconContainer.visible);
        window.height = ScreenBreakpoints.breakpointSM - 1;
        tryVerify(() => !state.iconContainer.visible, 3000);
        state.text = "";
        compare(visibleChildren(state).length, 0, "without texts not even the icon");
        window.height = 700;
        tryVerify(() => state.iconContainer.visible, 3000);
    }

    function test_empty_state_fades_with_show() {
        const state = createTemporaryObject(emptyState, window.contentItem);
        state.show = false;
        tryCompare(state, "visible", false, 3000);
        state.show = true;
        tryCompare(state, "opacity", 1, 3000);
    }

    function test_error_message_announces_each_new_error_once() {
        App.accessibilityManager.clearCalls();
        const banner = createTemporaryObject(errorMessage, window.contentItem);
        verify(!banner.visible);
        banner.text = "Wrong <b>password</b>";
        verify(banner.visible);
        banner.text = "Wrong <b>password</b>";
        tryVerify(() => spoken().length === 1, 2000);
        compare(spoken(), ["Wrong password"]);
        banner.text = "";
        verify(!banner.visible, "cleared, it hides");
        banner.text = "Wrong <b>password</b>";
        tryVerify(() => spoken().length === 2, 2000);
        compare(spoken(), ["Wrong password", "Wrong password"], "the same error after a clear is new");
        compare(banner.errorText.richText, "Wrong <b>password</b>");
    }

    function test_footer_hides_below_the_large_breakpoint_and_drops_the_notice_first() {
        const legal = createTemporaryObject(footer, window.contentItem, { width: 1200 });
        verify(legal.visible);
        verify(legal.copyrightText.visible);
        window.width = ScreenBreakpoints.breakpointLG - 1;
        tryVerify(() => !legal.visible, 3000, "hidden below the large breakpoint");
        window.width = 1400;
        tryVerify(() => legal.visible, 3000);
        // Too narrow for both: the links stay.
        const links = legal.children[legal.children.length - 1];
        legal.width = links.implicitWidth + 10;
        verify(!legal.copyrightText.visible);
        verify(links.visible);
        legal.showPreferred = false;
        verify(!legal.visible);
    }
}
