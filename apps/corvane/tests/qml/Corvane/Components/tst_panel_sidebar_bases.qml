import QtQuick
import QtTest
import Zentra as Zentra
import Corvane
import Corvane.Components
import CorvaneTest
import ruzazu

// The sidebar panel bases: when the content exists and shows, the delayed
// busy indicator and the error icon over content fetched from a loopback
// server, the focus on showing, the usage events, and the responsive base's
// four layouts at the widths around its thresholds.
TestCase {
    id: testCase

    height: 700
    name: "PanelSidebarBases"
    // (A test case is hidden by default: the panels under test must show.)
    visible: true
    when: windowShown
    width: 1000

    InRoomAppStub {
        id: app

        TextInput {
            id: focusHolder

            width: 100
            height: 20
        }
    }
    TestHttpServer {
        id: server
    }
    Component {
        id: panelComponent

        PanelSidebarTestPanel {
            width: 300
            height: 400
        }
    }
    Component {
        id: responsiveComponent

        PanelSidebarResponsiveTestPanel {
            height: 400
        }
    }
    Component {
        id: windowComponent

        Zentra.ZentraWindow {
            readonly property alias holder: holderItem
            readonly property alias panel: panelItem

            height: 500
            visible: true
            width: 400

            TextInput {
                id: holderItem

                height: 20
                width: 100
            }
            PanelSidebarTestPanel {
                id: panelItem

                height: 400
                show: false
                width: 300
                y: 40
            }
        }
    }
    // Content with bindings, which the engine runs one by one in steps.
    Component {
        id: steppedContent

        Rectangle {
            color: Qt.rgba(1, 0.5, 0, 1)
            objectName: "stepped content"
            width: parent ? parent.width : 0

            Text {
                text: "Content " + parent.objectName
                width: parent.width
            }
        }
    }
    Component {
        id: dialogCounterComponent

        Zentra.DialogRefCounter {}
    }
    Component {
        id: dialogItemComponent

        Item {
            width: 10
            height: 10
        }
    }

    function user(id, changes) {
        const entry = { id: id, name: id, subroomId: "s1" };
        for (const key in changes || {})
            entry[key] = changes[key];
        return entry;
    }

    // The self user in a room: a moderator sees both sub-panels, another
    // participant only the room's, and nobody connected sees none.
    function enterRoom(moderator) {
        AppFixtures.setUsers([user("me", { self: true, promote: moderator }), user("ben")]);
        AppFixtures.updateUsers([user("me", { self: true, promote: moderator })]);
        App.clientService.connected = true;
    }

    function busyIndicator(panel) {
        return findChild(panel, "PanelSidebarBase busy indicator");
    }

    function errorIcon(panel) {
        return findChild(panel, "PanelSidebarBase error icon");
    }

    function contentOf(panel, name) {
        return findChild(panel, name);
    }

    function init() {
        app.analytics.clear();
        app.settings.enableResponsiveTabs.value = true;
    }

    function cleanup() {
        TestHelper.releaseIncubation();
        app.contentPanelManager.hideContent();
        app.contentPanelManager.contentPanelVisible = false;
        App.clientService.connected = false;
        AppFixtures.setUsers([]);
        app.settings.enableResponsiveTabs.value = true;
    }

    function test_load_and_show_data() {
        return [
            { tag: "not loaded, shown", load: false, show: true, visible: false, content: false, wasLoaded: false },
            { tag: "not loaded, hidden", load: false, show: false, visible: false, content: false, wasLoaded: false },
            { tag: "loaded, hidden", load: true, show: false, visible: false, content: true, wasLoaded: true },
            { tag: "loaded, shown", load: true, show: true, visible: true, content: true, wasLoaded: true }
        ];
    }

    function test_load_and_show(data) {
        const panel = createTemporaryObject(panelComponent, app, { load: data.load, show: data.show });
        verify(panel);
        compare(panel.visible, data.visible);
        compare(panel.wasLoaded, data.wasLoaded);
        if (data.content)
            tryVerify(() => !!contentOf(panel, "test panel content"), 10000, "the content is built");
        else
            verify(!panel.contentItem);
        compare(busyIndicator(panel).visible, false);
    }

    // Hiding keeps the content; unloading destroys it and wasLoaded stays;
    // loading again builds a new one.
    function test_hiding_and_unloading() {
        const panel = createTemporaryObject(panelComponent, app, { load: false });
        compare(panel.wasLoaded, false);
        panel.load = true;
        compare(panel.wasLoaded, true);
        tryVerify(() => !!panel.contentItem, 10000);
        const first = panel.contentItem;
        panel.show = false;
        verify(!panel.visible);
        compare(panel.contentItem, first);
        panel.show = true;
        compare(panel.contentItem, first);
        panel.load = false;
        verify(!panel.visible);
        verify(!panel.contentItem);
        compare(panel.wasLoaded, true);
        panel.load = true;
        tryVerify(() => !!panel.contentItem, 10000);
        verify(panel.contentItem !== first);
    }

    // The content is made in steps between which the event loop runs. Half
    // made, its items are in place with none of their bindings run: until it
    // is whole, none of it shows, so neither a pointer nor a screen reader
    // (nor the interface self-test) meets it; then it shows with the panel.
    function test_the_content_shows_only_whole() {
        verify(TestHelper.holdIncubation(testCase));
        const panel = createTemporaryObject(panelComponent, app, { content: steppedContent });
        verify(panel.visible);
        let content = null;
        let steps = 0;
        while (TestHelper.stepIncubation() > 0 && steps < 1000) {
            ++steps;
            content = content || contentOf(panel, "stepped content");
            if (content && panel.contentLoader.status === Loader.Loading)
                verify(!content.visible, "shown half made at step " + steps);
        }
        verify(content, "the content's items made before it was whole");
        verify(steps > 1, "made in " + steps + " steps");
        TestHelper.releaseIncubation();
        compare(panel.contentLoader.status, Loader.Ready);
        compare(panel.contentItem, content);
        verify(content.visible);
        compare(content.children[0].text, "Content stepped content");
    }

    // The busy indicator's showings while content comes from the server (ms
    // after the start), and when the load ended.
    function watchLoad(panel, until) {
        const seen = [];
        const started = Date.now();
        while (!until() && Date.now() - started < 10000) {
            if (busyIndicator(panel).visible)
                seen.push(Date.now() - started);
            wait(20);
        }
        return { seen: seen, ended: Date.now() - started };
    }

    function test_the_400_ms_rule_data() {
        return [
            { tag: "answered at once", status: 200, delay: 0, busy: false, ready: true },
            // (Well beyond 400 ms: a loaded machine may hold the event loop
            // long enough to let a closer answer and the timer come together.)
            { tag: "answered after 1500 ms", status: 200, delay: 1500, busy: true, ready: true },
            { tag: "not found", status: 404, delay: 0, busy: false, ready: false }
        ];
    }

    function test_the_400_ms_rule(data) {
        const path = "/panel-" + data.tag.replace(/ /g, "-") + ".qml";
        server.setResponse(path, data.status, "import QtQuick\nRectangle { objectName: \"remote content\" }\n",
                           "text/plain", data.delay);
        const panel = createTemporaryObject(panelComponent, app, { load: false });
        const remote = Qt.createComponent(server.url(path), Component.Asynchronous, panel);
        panel.content = remote;
        panel.load = true;
        const load = watchLoad(panel, () => panel.contentLoader.status === Loader.Ready
                               || panel.contentLoader.status === Loader.Error);
        const seen = load.seen;
        compare(panel.contentLoader.status, data.ready ? Loader.Ready : Loader.Error);
        // Never before 400 ms. (A machine that holds the event loop longer than
        // that makes even a quick answer a slow load, which may show it.)
        if (seen.length > 0)
            verify(seen[0] >= 350, "not before 400 ms: " + seen[0]);
        if (data.busy)
            verify(seen.length > 0, "the busy indicator showed");
        else if (load.ended < 350)
            compare(seen.length, 0, "the busy indicator never showed");
        compare(busyIndicator(panel).visible, false);
        compare(errorIcon(panel).visible, !data.ready);
        if (data.ready)
            verify(!!contentOf(panel, "remote content"));
        else
            verify(!panel.contentItem);
        if (data.busy)
            compare(TestHelper.accessibleName(busyIndicator(panel)), "Content is being loaded.");
    }

    function test_becoming_visible_takes_the_focus() {
        const panel = createTemporaryObject(panelComponent, app, { show: false });
        focusHolder.forceActiveFocus();
        verify(focusHolder.activeFocus);
        panel.show = true;
        verify(panel.activeFocus, "the shown panel has the focus");
    }

    // Only a window of the library knows its open dialogs (and the offscreen
    // platform gives a second window no active focus: the focus flag tells).
    function test_behind_a_dialog_the_focus_stays() {
        const window = createTemporaryObject(windowComponent, testCase);
        const panel = window.panel;
        panel.show = true;
        verify(panel.focus, "without a dialog the panel takes the focus");
        panel.show = false;
        window.holder.forceActiveFocus();
        verify(!panel.focus);
        const dialogItem = createTemporaryObject(dialogItemComponent, window.contentItem);
        const counter = createTemporaryObject(dialogCounterComponent, window.contentItem, { item: dialogItem });
        verify(counter);
        panel.show = true;
        verify(panel.visible);
        verify(!panel.focus, "behind the dialog the focus stays where it was");
        verify(window.holder.focus);
    }

    // One event per showing, named after the concrete panel; none while hidden.
    function test_usage_events() {
        const panel = createTemporaryObject(panelComponent, app);
        compare(app.analytics.events, ["PanelSidebarTestPanel"]);
        panel.show = false;
        panel.load = false;
        panel.load = true;
        compare(app.analytics.events.length, 1);
        panel.show = true;
        compare(app.analytics.events, ["PanelSidebarTestPanel", "PanelSidebarTestPanel"]);
        app.analytics.enableSidebarActivationEvents = false;
        panel.show = false;
        panel.show = true;
        app.analytics.enableSidebarActivationEvents = true;
        compare(app.analytics.events.length, 2, "none while the events are off");
        const hidden = createTemporaryObject(panelComponent, app, { show: false });
        compare(app.analytics.events.length, 2, "a hidden panel sends nothing");
    }

    function test_a_panel_is_a_group_named_by_its_title() {
        const panel = createTemporaryObject(panelComponent, app);
        // (The library names a panel "Panel, <title>".)
        verify(TestHelper.accessibleName(panel).endsWith("Test panel"), TestHelper.accessibleName(panel));
        compare(TestHelper.accessibleRole(panel), 0x14 /* QAccessible::Grouping */);
        compare(TestHelper.unnamedControls(panel), []);
    }

    function test_responsive_widths_data() {
        return [
            { tag: "571 with both types", moderator: true, width: 571, state: "primary_content",
                primary: true, secondary: false, contentWidth: 571, header: true },
            { tag: "572 with both types", moderator: true, width: 572, state: "responsive",
                primary: true, secondary: true, contentWidth: 282, header: false },
            { tag: "573 with both types", moderator: true, width: 573, state: "responsive",
                primary: true, secondary: true, contentWidth: 282, header: false },
            { tag: "285 with the primary type", moderator: false, width: 285, state: "primary_content",
                primary: true, secondary: false, contentWidth: 285, header: false },
            { tag: "286 with the primary type", moderator: false, width: 286, state: "responsive",
                primary: true, secondary: false, contentWidth: 286, header: false }
        ];
    }

    function test_responsive_widths(data) {
        enterRoom(data.moderator);
        app.contentPanelManager.showContentType(ContentPanelManager.RoomSubrooms);
        app.contentPanelManager.contentPanelVisible = true;
        const panel = createTemporaryObject(responsiveComponent, app, { width: data.width });
        compare(panel.subviewPrimaryContentAvailable, true);
        compare(panel.subviewSecondaryContentAvailable, data.moderator);
        compare(panel.layoutState, data.state);
        compare(panel.showPrimaryContent, data.primary);
        compare(panel.showSecondaryContent, data.secondary);
        compare(panel.contentWidth, data.contentWidth);
        compare(panel.backgroundVisible, data.state === "responsive");
        compare(panel.headerItem.visible, data.header);
        compare(panel.background.visible, data.state !== "responsive");
        compare(panel.borderItem.visible, data.state !== "responsive" && panel.borderWidth > 0);
        tryVerify(() => !!panel.contentItem, 10000);
        compare(panel.primaryPanel.visible, data.primary);
        compare(panel.secondaryPanel.visible, data.secondary);
        compare(panel.primaryPanel.width, data.contentWidth);
        if (data.secondary)
            compare(panel.secondaryPanel.x, data.contentWidth + panel.rowSpacing);
    }

    function test_the_setting_off_never_places_them_side_by_side() {
        enterRoom(true);
        app.contentPanelManager.showContentType(ContentPanelManager.WaitingRoomControl);
        app.contentPanelManager.contentPanelVisible = true;
        app.settings.enableResponsiveTabs.value = false;
        const panel = createTemporaryObject(responsiveComponent, app, { width: 2000 });
        compare(panel.layoutState, "secondary_content");
        verify(!panel.showPrimaryContent);
        verify(panel.showSecondaryContent);
        compare(panel.contentWidth, 2000);
        verify(panel.headerItem.visible);
        app.settings.enableResponsiveTabs.value = true;
        compare(panel.layoutState, "responsive");
    }

    function test_the_secondary_type_going_destroys_its_content() {
        enterRoom(true);
        app.contentPanelManager.showContentType(ContentPanelManager.WaitingRoomControl);
        app.contentPanelManager.contentPanelVisible = true;
        const narrow = createTemporaryObject(responsiveComponent, app, { width: 400 });
        tryVerify(() => !!narrow.contentItem && !!narrow.secondaryPanel.contentItem, 10000);
        verify(narrow.secondaryPanel.visible);
        const wide = createTemporaryObject(responsiveComponent, app, { width: 600 });
        tryVerify(() => !!wide.contentItem && !!wide.secondaryPanel.contentItem, 10000);
        compare(wide.layoutState, "responsive");
        // Demoted: the waiting room is no longer available.
        AppFixtures.updateUsers([user("me", { self: true, promote: false })]);
        verify(!narrow.subviewSecondaryContentAvailable);
        verify(!narrow.secondaryPanel.contentItem, "its content is destroyed");
        verify(!narrow.secondaryPanel.visible);
        // The wide one: the threshold drops with the count, the primary fills it.
        verify(!wide.secondaryPanel.contentItem);
        compare(wide.layoutState, "responsive");
        verify(wide.primaryPanel.visible);
        compare(wide.contentWidth, 600);
        verify(!wide.headerItem.visible);
    }

    function test_neither_type_leaves_a_transparent_empty_panel() {
        AppFixtures.setUsers([]);
        const panel = createTemporaryObject(responsiveComponent, app, { width: 600 });
        verify(!panel.subviewPrimaryContentAvailable);
        verify(!panel.subviewSecondaryContentAvailable);
        compare(panel.layoutState, "responsive");
        verify(!panel.headerItem.visible);
        verify(!panel.background.visible);
        verify(!panel.borderItem.visible);
        compare(panel.contentWidth, 0);
        verify(!panel.primaryPanel || !panel.primaryPanel.visible);
        verify(!panel.secondaryPanel || !panel.secondaryPanel.visible);
    }
}
