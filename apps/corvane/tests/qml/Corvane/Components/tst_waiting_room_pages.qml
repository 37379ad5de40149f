import QtQuick
import QtTest
import Zentra as Zentra
import Corvane
import Corvane.Components
import Corvane.Style.Tokens
import CorvaneTest
import ruzazu

// The waiting-room control over the test App's real participants: the
// admission page's selection and what it admits, its empty states, the join
// page's groups, the control panel's pages, and the current-room panel's
// tabs and chips around its widths.
TestCase {
    id: testCase

    height: 800
    name: "WaitingRoomPages"
    visible: true
    when: windowShown
    width: 1000

    readonly property string lobby: "00000000-0000-0000-0000-000000000000"

    InRoomAppStub {
        id: app

        anchors.fill: parent
    }
    Component {
        id: admitComponent

        ListSubViewWaitingUserAdmit {
            active: true
            height: 500
            visible: true
            width: 400
        }
    }
    Component {
        id: joinComponent

        ListSubViewWaitingUserJoin {
            active: true
            height: 500
            visible: true
            width: 400
        }
    }
    Component {
        id: controlComponent

        PanelSidebarWaitingRoomControl {
            height: 600
            width: 400
        }
    }
    Component {
        id: currentRoomComponent

        PanelSidebarResponsiveCurrentRoom {
            height: 600
            width: 408
        }
    }

    function person(id, changes) {
        const entry = { id: id, name: id.charAt(0).toUpperCase() + id.slice(1), subroomId: lobby };
        for (const key in changes || {})
            entry[key] = changes[key];
        return entry;
    }
    function waiting(id, changes) {
        return person(id, Object.assign({ inWaitingRoom: true, subroomId: "w-" + id }, changes || {}));
    }
    // The self user (a moderator unless said otherwise) and the given others.
    function enter(others, moderator) {
        const self = person("me", { self: true, promote: moderator !== false });
        AppFixtures.setUsers([self].concat(others || []));
        AppFixtures.updateUsers([self]);
        App.subroomModel.setCurrentSubroomId(lobby);
        App.clientService.connected = true;
    }
    function admitPage(properties) {
        const page = createTemporaryObject(admitComponent, app, properties || {});
        tryVerify(() => !!page.contentItem, 5000, "the page is made");
        // (The header and the footer take their place with the next frame.)
        waitForRendering(page);
        return page;
    }
    function rows(page) {
        const list = findChild(page, "ListSubViewWaitingUserAdmit list");
        list.forceLayout();
        const found = [];
        for (let i = 0; i < list.count; ++i) {
            const row = list.itemAtIndex(i);
            if (row)
                found.push(row);
        }
        return found;
    }
    function rowOf(page, id) {
        return rows(page).find(row => row.userId === id);
    }
    function selectAll(page) {
        mouseClick(findChild(page, "ListSubViewWaitingUserAdmit select all"));
    }
    function admitButton(page) {
        return findChild(page, "HeaderWaitingUserAdmit admit");
    }

    function init() {
        app.settings.enableResponsiveTabs.value = true;
    }
    function cleanup() {
        app.contentPanelManager.hideContent();
        app.contentPanelManager.contentPanelVisible = false;
        AppFixtures.reportWaitingRoomEnabled(false);
        AppFixtures.setUsers([]);
        App.clientService.waitingRoomWelcomeNote = "";
        App.clientService.clearCalls();
    }

    function test_dense_layout_data() {
        return [{ tag: "499 high", height: 499, dense: true }, { tag: "500 high", height: 500, dense: false }];
    }
    function test_dense_layout(data) {
        enter([waiting("ann")]);
        const page = admitPage({ height: data.height });
        compare(page.denseLayout, data.dense);
        const select = findChild(page, "ListSubViewWaitingUserAdmit select all");
        compare(select.preferredHeight, data.dense ? DesignTokens.sizeHeightListItemXxxSmall : DesignTokens.sizeHeightListItemXxSmall);
        compare(admitButton(page).height, data.dense ? DesignTokens.sizeHeightButtonMedium : DesignTokens.sizeHeightButtonLarge);
        compare(findChild(page, "ListItemWaitingUserAdmitControls").denseLayout, data.dense);
    }

    function test_select_all_skips_users_who_cannot_be_admitted() {
        enter([waiting("ann"), waiting("ben", { state: UserState.TimedOut }), waiting("cem")]);
        const page = admitPage();
        tryCompare(findChild(page, "ListSubViewWaitingUserAdmit list"), "count", 3);
        selectAll(page);
        compare(page.selectedUsersIds.slice().sort(), ["ann", "cem"]);
        verify(!page.allUsersSelected, "the mark stays off");
        verify(!findChild(page, "ListSubViewWaitingUserAdmit select all").checked);
        verify(!rowOf(page, "ben").checkable, "a timed-out user takes no check");
        selectAll(page);
        compare(page.selectedUsersIds.slice().sort(), ["ann", "cem"], "a second click selects the same two");
    }

    function test_select_all_with_everybody_selected_clears() {
        enter([waiting("ann"), waiting("ben")]);
        const page = admitPage();
        selectAll(page);
        verify(page.allUsersSelected);
        verify(findChild(page, "ListSubViewWaitingUserAdmit select all").checked);
        selectAll(page);
        compare(page.selectedUsersIds, []);
    }

    function test_rows_toggle_their_selection() {
        enter([waiting("ann"), waiting("ben")]);
        const page = admitPage();
        tryVerify(() => !!rowOf(page, "ben"), 5000);
        mouseClick(rowOf(page, "ben"));
        mouseClick(rowOf(page, "ann"));
        compare(page.selectedUsersIds, ["ben", "ann"], "in the order of selection");
        verify(rowOf(page, "ann").checked);
        mouseClick(rowOf(page, "ben"));
        compare(page.selectedUsersIds, ["ann"]);
        verify(!rowOf(page, "ben").checked);
    }

    function test_admit_selected_sends_exactly_the_selection() {
        enter([waiting("ann"), waiting("ben"), waiting("cem")]);
        const page = admitPage();
        tryVerify(() => !!rowOf(page, "cem"), 5000);
        verify(!admitButton(page).enabled, "nothing selected");
        mouseClick(rowOf(page, "cem"));
        mouseClick(rowOf(page, "ann"));
        verify(admitButton(page).enabled);
        mouseClick(admitButton(page));
        const calls = App.clientService.callsOf("moveUsersToLobby");
        compare(calls.length, 1);
        compare(calls[0].arguments[0], ["cem", "ann"]);
        compare(page.selectedUsersIds, [], "cleared at once");
        verify(!admitButton(page).enabled);
    }

    // Users leave, time out or are let in by someone else while selected: the
    // selection shrinks before the rows go, and an admission sends only the
    // users still listed.
    function test_selection_follows_the_list_data() {
        return [
            { tag: "a user leaves", change: () => App.userModel.userLeft("ben") },
            { tag: "a user is admitted elsewhere", change: () => AppFixtures.updateUsers([waiting("ben", { inWaitingRoom: false, subroomId: lobby })]) },
            { tag: "a user times out", change: () => AppFixtures.updateUsers([waiting("ben", { state: UserState.TimedOut })]) },
            { tag: "a user is updating", change: () => AppFixtures.updateUsers([waiting("ben", { state: UserState.Updating })]) }
        ];
    }
    function test_selection_follows_the_list(data) {
        enter([waiting("ann"), waiting("ben"), waiting("cem")]);
        const page = admitPage();
        selectAll(page);
        compare(page.selectedUsersIds.length, 3);
        data.change();
        compare(page.selectedUsersIds.slice().sort(), ["ann", "cem"], "at once");
        mouseClick(admitButton(page));
        compare(App.clientService.callsOf("moveUsersToLobby")[0].arguments[0].slice().sort(), ["ann", "cem"]);
    }

    function test_a_leaving_user_is_dropped_before_the_row_goes() {
        enter([waiting("ann"), waiting("ben")]);
        const page = admitPage();
        selectAll(page);
        let selectionWhenRemoved = null;
        const model = app.waitingNonAdminProxyModel;
        const watcher = Qt.createQmlObject("import QtQuick; Connections { }", testCase);
        watcher.target = model;
        const check = (parent, first, last) => selectionWhenRemoved = page.selectedUsersIds.slice();
        model.rowsAboutToBeRemoved.connect(check);
        App.userModel.userLeft("ben");
        model.rowsAboutToBeRemoved.disconnect(check);
        watcher.destroy();
        compare(selectionWhenRemoved, ["ann"]);
    }

    // (They wait in one subroom: the core's grouping of the waiting room by
    // subroom takes minutes to drop 500 subrooms of one user each.)
    function test_five_hundred_waiting_users() {
        const others = [];
        for (let i = 0; i < 500; ++i)
            others.push(waiting("user" + String(i).padStart(3, "0"), { subroomId: "w-all" }));
        enter(others);
        const page = admitPage();
        const list = findChild(page, "ListSubViewWaitingUserAdmit list");
        tryCompare(list, "count", 500);
        selectAll(page);
        compare(page.selectedUsersIds.length, 500);
        verify(page.allUsersSelected);
        verify(list.contentHeight > list.height, "the list scrolls");
        mouseClick(admitButton(page));
        compare(App.clientService.callsOf("moveUsersToLobby")[0].arguments[0].length, 500);
        compare(page.selectedUsersIds.length, 0);
    }

    function test_empty_states_follow_the_room() {
        enter([]);
        const page = admitPage();
        const empty = findChild(page, "ListSubViewWaitingUserAdmit empty state");
        verify(empty.show);
        compare(empty.text, "Waiting room disabled");
        verify(!findChild(page, "HeaderWaitingUserAdmit admit").parent.visible || !page.hasWaitingUsers);
        mouseClick(findChild(page, "ListItemWaitingUserAdmitControls"), 40, 10);
        compare(App.clientService.callsOf("requestWaitingRoomEnabledChange").length, 1);
        compare(empty.text, "Waiting room disabled", "until the room confirms");
        AppFixtures.reportWaitingRoomEnabled(true);
        compare(empty.text, "Waiting room enabled");
        AppFixtures.setUsers([person("me", { self: true, promote: true }), waiting("ann")]);
        verify(!empty.show, "gone with a waiting user");
    }

    function test_arrow_keys_move_in_the_list() {
        enter([waiting("ann"), waiting("ben"), waiting("cem")]);
        const page = admitPage();
        const list = findChild(page, "ListSubViewWaitingUserAdmit list");
        tryCompare(list, "count", 3);
        verify(list.activeFocusOnTab, "Tab enters the list");
        verify(list.keyNavigationEnabled);
        list.forceActiveFocus(Qt.TabFocusReason);
        compare(list.currentIndex, 0);
        keyClick(Qt.Key_Down);
        compare(list.currentIndex, 1);
        keyClick(Qt.Key_Down);
        compare(list.currentIndex, 2);
        keyClick(Qt.Key_Up);
        compare(list.currentIndex, 1);
    }

    function test_join_page_lists_the_waiting_groups() {
        enter([waiting("ann"), waiting("ben")]);
        AppFixtures.reportWaitingRoomEnabled(true);
        const page = createTemporaryObject(joinComponent, app);
        tryVerify(() => !!page.contentItem, 5000);
        const groups = findChild(page, "ListSubViewWaitingUserJoin groups");
        tryCompare(groups, "count", 2);
        verify(groups.visible);
        verify(!findChild(page, "ListSubViewWaitingUserJoin empty state").show);
        AppFixtures.setUsers([person("me", { self: true, promote: true })]);
        const empty = findChild(page, "ListSubViewWaitingUserJoin empty state");
        tryVerify(() => empty.show, 5000);
        compare(empty.text, "No waiting participants");
        AppFixtures.reportWaitingRoomEnabled(false);
        compare(empty.text, "Waiting room disabled");
    }

    function test_join_page_back_returns_to_an_empty_selection() {
        enter([waiting("ann"), waiting("ben")]);
        const panel = createTemporaryObject(controlComponent, app);
        tryVerify(() => !!panel.contentItem, 5000);
        const stack = panel.contentItem;
        const admit = findChild(stack, "ListSubViewWaitingUserAdmit");
        tryVerify(() => !!admit.contentItem, 5000);
        waitForRendering(admit);
        selectAll(admit);
        compare(admit.selectedUsersIds.length, 2);
        findChild(admit, "ListItemWaitingUserAdmitControls").goToWaitingUserJoin();
        tryVerify(() => !stack.atRoot, 5000);
        const join = findChild(stack, "ListSubViewWaitingUserJoin");
        tryVerify(() => !!join.contentItem, 5000);
        mouseClick(findChild(join, "ListSubView back button"));
        tryVerify(() => stack.atRoot, 5000);
        tryVerify(() => !!admit.contentItem, 5000);
        compare(admit.selectedUsersIds, [], "nothing selected");
        verify(!findChild(admit, "HeaderWaitingUserAdmit admit").enabled);
    }

    // The welcome-note page pushed from the admission page: the editor over the
    // room's note, its preview, saving, and leaving without saving.
    function customizePage() {
        const panel = createTemporaryObject(controlComponent, app);
        tryVerify(() => !!panel.contentItem, 5000);
        const stack = panel.contentItem;
        const admit = findChild(stack, "ListSubViewWaitingUserAdmit");
        tryVerify(() => !!admit.contentItem, 5000);
        findChild(admit, "ListItemWaitingUserAdmitControls").goToWaitingRoomCustomMessage();
        tryVerify(() => !stack.atRoot, 5000);
        const page = findChild(stack, "ListSubViewWaitingRoomCustomize");
        tryVerify(() => !!page.contentItem, 5000);
        waitForRendering(page);
        return { stack: stack, page: page, editor: findChild(page, "ListSubViewWaitingRoomCustomize editor"),
                 preview: findChild(page, "ListSubViewWaitingRoomCustomize preview") };
    }
    function previewNote(preview) {
        return findChild(preview, "WaitingViewInfo welcome note");
    }

    function test_welcome_note_page_edits_and_saves_the_rooms_note() {
        enter([]);
        App.clientService.waitingRoomWelcomeNote = "Please wait";
        const view = customizePage();
        compare(view.page.title, "Edit welcome note");
        compare(view.editor.inputText, "Please wait", "the room's note");
        compare(view.editor.placeholder.text, "Write welcome note");
        compare(view.editor.maxCharactersCount, 300);
        compare(previewNote(view.preview).text, "Please wait");
        mouseClick(view.editor.field);
        tryVerify(() => !view.editor.previewMode, 2000);
        view.editor.field.text = "  <b>Back</b> in five  ";
        compare(previewNote(view.preview).text, "  <b>Back</b> in five  ", "the preview shows the text as typed");
        compare(previewNote(view.preview).textFormat, TextEdit.PlainText, "as plain text");
        mouseClick(view.editor.saveButton);
        tryCompare(App.clientService, "waitingRoomWelcomeNote", "<b>Back</b> in five", 2000);
        view.editor.field.text = "";
        compare(previewNote(view.preview).text, "(Your welcome note will appear here)");
    }

    function test_welcome_note_limit_data() {
        return [{ tag: "300", length: 300, saves: true }, { tag: "301", length: 301, saves: false },
                { tag: "10000 pasted", length: 10000, saves: false }];
    }
    function test_welcome_note_limit(data) {
        enter([]);
        App.clientService.waitingRoomWelcomeNote = "";
        const view = customizePage();
        mouseClick(view.editor.field);
        tryVerify(() => !view.editor.previewMode, 2000);
        view.editor.field.text = "n".repeat(data.length);
        compare(view.editor.saveButton.enabled, data.saves);
        if (!data.saves)
            compare(view.editor.field.error.text, "The message is too long");
    }

    function test_welcome_note_blanks_only_saves_the_empty_note() {
        enter([]);
        App.clientService.waitingRoomWelcomeNote = "Old";
        const view = customizePage();
        mouseClick(view.editor.field);
        tryVerify(() => !view.editor.previewMode, 2000);
        view.editor.field.text = "     ";
        mouseClick(view.editor.saveButton);
        tryCompare(App.clientService, "waitingRoomWelcomeNote", "", 2000);
    }

    function test_leaving_the_welcome_note_page_discards_the_edit() {
        enter([]);
        App.clientService.waitingRoomWelcomeNote = "Stored";
        let view = customizePage();
        mouseClick(view.editor.field);
        tryVerify(() => !view.editor.previewMode, 2000);
        view.editor.field.text = "Unsaved";
        mouseClick(findChild(view.page, "ListSubView back button"));
        tryVerify(() => view.stack.atRoot, 5000);
        compare(App.clientService.waitingRoomWelcomeNote, "Stored");
        const admit = findChild(view.stack, "ListSubViewWaitingUserAdmit");
        tryVerify(() => !!admit.contentItem, 5000);
        findChild(admit, "ListItemWaitingUserAdmitControls").goToWaitingRoomCustomMessage();
        tryVerify(() => !view.stack.atRoot, 5000);
        tryVerify(() => !!view.page.contentItem, 5000);
        const editor = findChild(view.page, "ListSubViewWaitingRoomCustomize editor");
        compare(editor.inputText, "Stored");
    }

    function test_participant_without_promote_right_sees_no_tabs_data() {
        return [{ tag: "408", width: 408 }, { tag: "572", width: 572 }, { tag: "900", width: 900 }];
    }
    function test_participant_without_promote_right_sees_no_tabs(data) {
        enter([waiting("ann")], false);
        app.contentPanelManager.showContentType(ContentPanelManager.RoomSubrooms);
        const panel = createTemporaryObject(currentRoomComponent, app, { width: data.width });
        tryVerify(() => !!panel.participantListPanel, 5000);
        verify(!panel.headerItem.visible, "no tab header");
        verify(!panel.waitingRoomControlPanel.load, "no waiting-room control");
        verify(panel.participantListPanel.visible);
    }

    function test_tabs_show_text_only_when_narrow_data() {
        return [{ tag: "408", width: 408, textOnly: false }, { tag: "360", width: 360, textOnly: true }];
    }
    function test_tabs_show_text_only_when_narrow(data) {
        enter([]);
        app.contentPanelManager.showContentType(ContentPanelManager.RoomSubrooms);
        const panel = createTemporaryObject(currentRoomComponent, app, { width: data.width });
        tryVerify(() => panel.headerItem.visible, 5000);
        compare(panel.tabHeader.Accessible.name, "Room sidebar menu");
        compare(panel.tabHeader.textOnly, data.textOnly);
    }

    function test_waiting_chip_counts_the_waiting_users() {
        enter([waiting("ann"), waiting("ben"), waiting("cem"), waiting("dan", { admin: true })]);
        app.contentPanelManager.showContentType(ContentPanelManager.RoomSubrooms);
        const panel = createTemporaryObject(currentRoomComponent, app);
        tryVerify(() => panel.headerItem.visible, 5000);
        const chip = () => findChild(panel.tabHeader, "HeaderResponsivePanelSidebarCurrentRoom waiting");
        tryVerify(() => !!chip() && chip().visible, 5000);
        compare(chip().count, 3, "administrators are not counted");
        AppFixtures.updateUsers([waiting("ann", { inWaitingRoom: false, subroomId: lobby }),
                                 waiting("ben", { inWaitingRoom: false, subroomId: lobby })]);
        compare(chip().count, 1);
        AppFixtures.updateUsers([waiting("cem", { inWaitingRoom: false, subroomId: lobby })]);
        tryVerify(() => !chip() || !chip().visible, 5000, "gone when the last one is admitted");
    }

    function test_wide_panel_shows_both_side_by_side() {
        enter([waiting("ann")]);
        app.contentPanelManager.showContentType(ContentPanelManager.WaitingRoomControl);
        const panel = createTemporaryObject(currentRoomComponent, app, { width: 571 });
        tryVerify(() => !!panel.waitingRoomControlPanel, 5000);
        verify(panel.headerItem.visible);
        verify(!panel.participantListPanel.visible, "one at a time at 571");
        verify(panel.waitingRoomControlPanel.visible);
        panel.width = 572;
        verify(!panel.headerItem.visible);
        verify(panel.participantListPanel.visible && panel.waitingRoomControlPanel.visible);
        compare(panel.participantListPanel.width, 282);
        compare(panel.waitingRoomControlPanel.width, 282);
    }

    function test_losing_the_promote_right_destroys_the_waiting_room_control() {
        enter([waiting("ann")]);
        app.contentPanelManager.showContentType(ContentPanelManager.WaitingRoomControl);
        const panel = createTemporaryObject(currentRoomComponent, app);
        tryVerify(() => !!panel.waitingRoomControlPanel && !!panel.waitingRoomControlPanel.contentItem, 5000);
        const control = panel.waitingRoomControlPanel;
        AppFixtures.updateUsers([person("me", { self: true, promote: false })]);
        verify(!control.load);
        tryVerify(() => !control.contentItem, 5000, "its content is destroyed");
        tryCompare(app.contentPanelManager, "visibleContentType", ContentPanelManager.RoomSubrooms, 5000);
    }
}
