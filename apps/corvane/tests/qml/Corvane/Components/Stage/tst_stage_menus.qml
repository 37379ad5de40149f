import QtQuick
import QtTest
import Zentra
import Zentra.Accessibility
import Corvane
import Corvane.Assets.Icons
import Corvane.Components.Stage
import Corvane.Style.Tokens
import Corvane.UIKit
import CorvaneTest
import ruzazu

// The stage's secondary menu (fitting into its parent, the overflow dialog and
// its badge, the leave button) and the primary menu (states, shortcuts, the
// coffee break, the microphone alert, names and tooltips), over the real
// feature access and content panels with doubles of the audio and video
// controllers.
TestCase {
    id: testCase

    readonly property int slot: DesignTokens.sizeHeightButtonXxLarge + DesignTokens.sizeSpacingXSmall

    height: 400
    name: "StageMenus"
    when: windowShown
    width: 1400

    StageMenusTestApp {
        id: app

        audio: audioStub
        video: videoStub
    }
    QtObject {
        id: audioStub

        property bool hasAudioDevices: false
        property bool inputEnabled: false
        property bool inputIsDisabled: false
        property bool inputIsPTT: false
        property bool inputPossible: false
        property bool isMediaSharingWithAudio: false
        property bool selfUserTalking: false
        property bool voiceActivityDetected: false
    }
    QtObject {
        id: videoStub

        readonly property QtObject faceCameraModeHandler: QtObject {
            property bool canTurnOnCamera: true
            property bool selectedFaceCameraModeOff: false
        }
        property bool hasVideoInputDevices: false
        property bool mediaShareInputEnabled: false
        property bool screenInputPossible: true
        property int stops: 0

        function stopMediaInput() {
            stops += 1;
            mediaShareInputEnabled = false;
        }
    }
    Component {
        id: secondaryComponent

        Item {
            readonly property alias menu: menuItem

            height: DesignTokens.sizeHeightButtonXxLarge

            MenuStageSecondary {
                id: menuItem

                anchors.right: parent.right
                spacing: DesignTokens.sizeSpacingXSmall
            }
        }
    }
    Component {
        id: primaryComponent

        MenuStagePrimary {
            spacing: DesignTokens.sizeSpacingXSmall
        }
    }

    // (The kit's Object type shadows JavaScript's Object in these documents.)
    function merge(first, second) {
        const result = {};
        for (const key in first)
            result[key] = first[key];
        for (const key in second)
            result[key] = second[key];
        return result;
    }

    function user(id, changes) {
        return merge({ id: id, name: id, subroomId: "s1" }, changes || {});
    }

    function init() {
        TestHelper.startMessageCapture();
        App.chatModel.clearMsgs();
        App.fileShareManager.enabled = true;
        App.transcriptionManager.serviceAvailable = true;
        App.clientService.loggedIn = true;
        App.clientService.coffeeBreak = false;
        AppFixtures.setCurrentRoom({ id: "r1", name: "Room one", raiseHands: true });
        AppFixtures.setUsers([user("me", { self: true, promote: true, screen: true }), user("ben")]);
        App.clientService.connected = true;
        app.settings.showReactionControlInMainMenu.value = true;
        app.updateAvailable = false;
        app.allowMicrophoneAlertDialog = true;
        ZentraAccessibility.enableShortcuts = true;
        audioStub.inputEnabled = false;
        audioStub.inputIsDisabled = false;
        audioStub.inputIsPTT = false;
        videoStub.mediaShareInputEnabled = false;
        videoStub.screenInputPossible = true;
        videoStub.stops = 0;
        videoStub.faceCameraModeHandler.canTurnOnCamera = true;
        App.bandwidthManager.bandwidthSavingMode = BandwidthManager.Normal;
        app.dialogLeaveRoom.opened = 0;
        app.dialogLeaveRoom.isOpen = false;
    }

    function cleanup() {
        AppFixtures.setLeaveRoomDisabled(false);
        App.clientService.connected = false;
        App.clientService.loggedIn = false;
        App.clientService.coffeeBreak = false;
        App.fileShareManager.enabled = false;
        App.transcriptionManager.serviceAvailable = false;
        app.contentPanelManager.hideContent();
        AppFixtures.setUsers([]);
        AppFixtures.setCurrentRoom({});
        app.settings.showReactionControlInMainMenu.value = app.settings.showReactionControlInMainMenu.defaultValue;
        compare(TestHelper.takeMessages().filter(message => !message.startsWith("debug")), []);
    }

    // A secondary menu whose parent is |width| wide.
    function secondary(width) {
        const holder = createTemporaryObject(secondaryComponent, testCase.parent, { width: width });
        verify(holder);
        return holder.menu;
    }

    function shownPanels(menu) {
        return menu.panelButtons.filter(button => button.visible).map(button => button.objectName);
    }

    readonly property var allPanels: ["ButtonMenuParticipants", "ButtonMenuRoomChat", "ButtonMenuTranscription",
        "ButtonMenuFileShare", "ButtonMenuToolbox", "ButtonMenuSettings", "ButtonMenuStructuredRoomList"]

    // -- Secondary menu --------------------------------------------------------

    function test_fitting_table_data() {
        const exact = 9 * slot - DesignTokens.sizeSpacingXSmall;
        return [
            { tag: "nine slots exactly", width: exact, k: 0, shown: allPanels, overflow: false, leave: true },
            { tag: "one pixel less", width: exact - 1, k: 1, shown: allPanels, overflow: false, leave: true },
            { tag: "one slot and one pixel short", width: exact - slot - 1, k: 2,
              shown: allPanels.slice(0, 5), overflow: true, leave: true },
            { tag: "two slots and one pixel short", width: exact - 2 * slot - 1, k: 3,
              shown: allPanels.slice(0, 4), overflow: true, leave: true },
            { tag: "room for one slot", width: DesignTokens.sizeHeightButtonXxLarge, k: 9, shown: [], overflow: true,
              leave: false },
            { tag: "one pixel wide", width: 1, k: 9, shown: [], overflow: true, leave: false },
            { tag: "zero wide", width: 0, k: 9, shown: [], overflow: true, leave: false },
            { tag: "negative", width: -50, k: 9, shown: [], overflow: true, leave: false }
        ];
    }

    function test_fitting_table(data) {
        const menu = secondary(data.width);
        compare(menu.fitting.available.length, 8, "seven panels and the overflow button");
        compare(menu.fitting.hidden, data.k);
        compare(shownPanels(menu), data.shown);
        compare(menu.overflowButton.visible, data.overflow);
        compare(menu.leaveRoomButton.visible, data.leave);
        // The dialog takes exactly what the row does not show.
        const dialog = menu.overflowButton.dialogSecondaryMenu;
        compare(dialog.includeParticipants, data.shown.indexOf("ButtonMenuParticipants") < 0);
        compare(dialog.includeSettings, data.shown.indexOf("ButtonMenuSettings") < 0);
        compare(dialog.includeStructuredRoomList, data.shown.indexOf("ButtonMenuStructuredRoomList") < 0);
        compare(dialog.includeLeaveRoom, !data.leave);
    }

    // Without file sharing and transcription the priorities are recomputed
    // over the five available panels: the last two go together at k = 2.
    function test_priorities_over_the_available_panels() {
        App.fileShareManager.enabled = false;
        App.transcriptionManager.serviceAvailable = false;
        AppFixtures.setUsers([user("me", { self: true, promote: true })]);
        const exact = 7 * slot - DesignTokens.sizeSpacingXSmall;
        let menu = secondary(exact);
        tryCompare(menu.fitting.available, "length", 6);
        compare(menu.fitting.priorities, [5, 4, 3, 2, 2, 2]);
        compare(shownPanels(menu), ["ButtonMenuParticipants", "ButtonMenuRoomChat", "ButtonMenuToolbox",
                                    "ButtonMenuSettings", "ButtonMenuStructuredRoomList"]);
        menu = secondary(exact - slot - 1);
        compare(shownPanels(menu), ["ButtonMenuParticipants", "ButtonMenuRoomChat", "ButtonMenuToolbox"]);
        verify(menu.overflowButton.visible);
        // Every panel unavailable but the settings (always there).
        App.clientService.loggedIn = false;
        AppFixtures.setUsers([]);
        menu = secondary(100);
        tryCompare(menu.fitting.available, "length", 2);
        compare(menu.fitting.priorities, [2, 2]);
        compare(shownPanels(menu), []);
        verify(menu.overflowButton.visible);
    }

    function test_the_leave_button_goes_last_and_not_when_disabled() {
        let menu = secondary(9 * slot - DesignTokens.sizeSpacingXSmall - 6 * slot - 1);
        compare(menu.fitting.hidden, 7);
        compare(shownPanels(menu), []);
        verify(menu.leaveRoomButton.visible, "still shown while every panel button is hidden");
        compare(menu.leaveRoomButton.text, "Leave room");
        compare(menu.leaveRoomButton.style, ButtonMenu.Style.Danger);
        mouseClick(menu.leaveRoomButton.button);
        compare(app.dialogLeaveRoom.opened, 1);
        verify(menu.leaveRoomButton.remoteChecked);

        AppFixtures.setLeaveRoomDisabled(true);
        menu = secondary(1);
        verify(!menu.leaveRoomButton.visible);
        const dialog = menu.overflowButton.dialogSecondaryMenu;
        verify(dialog.includeLeaveRoom);
        mouseClick(menu.overflowButton.button);
        tryVerify(() => dialog.dialog && dialog.dialog.popup.opened);
        const leave = dialog.dialog.flow.children[dialog.dialog.flow.children.length - 1];
        compare(leave.objectName, "ButtonMenuLeaveRoom");
        verify(!leave.visible, "not in the dialog either");
        dialog.close();
        tryVerify(() => !dialog.isOpen);
    }

    function test_overflow_dialog_columns_and_width_data() {
        return [1, 2, 3, 4, 5, 6, 8, 9].map(count => ({ tag: count + " buttons", count: count }));
    }

    function test_overflow_dialog_columns_and_width(data) {
        const menu = secondary(100);
        const dialog = menu.overflowButton.dialogSecondaryMenu;
        const columns = data.count > 5 ? 3 : data.count;
        compare(dialog.columnsFor(data.count), columns);
        compare(dialog.widthFor(columns), columns * DesignTokens.sizeHeightButtonXxLarge
                + (columns - 1) * DesignTokens.sizeSpacingXSmall + 2 * DesignTokens.sizeSpacingSmall);
    }

    function test_the_open_dialog_holds_what_the_row_hides() {
        const menu = secondary(9 * slot - DesignTokens.sizeSpacingXSmall - 2 * slot - 1);
        const dialog = menu.overflowButton.dialogSecondaryMenu;
        verify(!menu.overflowButton.remoteChecked);
        mouseClick(menu.overflowButton.button);
        tryVerify(() => dialog.dialog && dialog.dialog.popup.opened);
        verify(menu.overflowButton.remoteChecked);
        compare(menu.overflowButton.tooltipText, "Close secondary menu");
        const flow = dialog.dialog.flow;
        const shown = [];
        for (let i = 0; i < flow.children.length; ++i) {
            if (flow.children[i].visible)
                shown.push(flow.children[i].objectName);
        }
        compare(shown, ["ButtonMenuToolbox", "ButtonMenuSettings", "ButtonMenuStructuredRoomList"]);
        compare(dialog.dialog.columns, 3);
        compare(dialog.dialog.preferredWidth, dialog.widthFor(3));
        compare(TestHelper.unnamedControls(flow), []);
        // A button in the dialog closes it.
        mouseClick(flow.children[6].button);
        tryVerify(() => !dialog.isOpen);
        compare(app.contentPanelManager.contentType, ContentPanelManager.Settings);
        // The checked look outlasts the dialog by 100 ms.
        tryVerify(() => !menu.overflowButton.remoteChecked, 1000);
    }

    // The badge adds the counts of the buttons in the dialog only.
    function test_the_overflow_badge() {
        app.updateAvailable = true;
        app.stageNotificationManager.dismissSettingsNotificationBadge = false;
        compare(app.stageNotificationManager.settingsNotificationCount, 1);
        const inRow = secondary(9 * slot - DesignTokens.sizeSpacingXSmall);
        const rowBadge = findChild(inRow.overflowButton, "ButtonMenuSecondaryMenuDialog badge");
        compare(rowBadge.count, 0, "the settings button shows in the row");
        const inDialog = secondary(9 * slot - DesignTokens.sizeSpacingXSmall - slot - 1);
        const dialogBadge = findChild(inDialog.overflowButton, "ButtonMenuSecondaryMenuDialog badge");
        compare(dialogBadge.count, 1, "the settings button is in the dialog");
        // Opening the settings dismisses its count.
        app.contentPanelManager.hideContent();
        inRow.panelButtons[5].clicked();
        compare(dialogBadge.count, 0);
        app.updateAvailable = false;
        app.stageNotificationManager.dismissSettingsNotificationBadge = false;
    }

    function test_names_and_tooltips_of_the_panel_buttons_data() {
        return [
            { tag: "participants", index: 0, name: "Participant list", open: "Open participant list", close: "Close participant list" },
            { tag: "chat", index: 1, name: "Group chat", open: "Open group chat", close: "Close group chat" },
            { tag: "transcription", index: 2, name: "Live transcription", open: "Open live transcription",
              close: "Close live transcription" },
            { tag: "file share", index: 3, name: "File sharing", open: "Open file sharing", close: "Close file sharing" },
            { tag: "toolbox", index: 4, name: "Toolbox", open: "Open toolbox", close: "Close toolbox" },
            { tag: "settings", index: 5, name: "Settings", open: "Open settings", close: "Close settings" },
            { tag: "room list", index: 6, name: "Room list", open: "Open room list", close: "Close room list" }
        ];
    }

    function test_names_and_tooltips_of_the_panel_buttons(data) {
        const menu = secondary(1200);
        const button = menu.panelButtons[data.index];
        verify(button.visible);
        compare(button.button.Accessible.name, data.name);
        compare(button.tooltipText, data.open);
        compare(button.text, data.open);
        mouseClick(button.button);
        verify(button.remoteChecked, "its panel shows");
        compare(button.tooltipText, data.close);
        mouseClick(button.button);
        verify(!button.remoteChecked);
        compare(menu.menuRow.Accessible.name, "Sidebar menu");
        compare(TestHelper.unnamedControls(menu), []);
    }

    // -- Primary menu ----------------------------------------------------------

    function primary() {
        const menu = createTemporaryObject(primaryComponent, testCase.parent);
        verify(menu);
        return menu;
    }

    function test_microphone_states_data() {
        return [
            { tag: "off", disabled: false, ptt: false, on: false, state: "", style: ButtonMenu.Style.Accent,
              icon: Icons.iconMicOff, enabled: true, tooltip: "Turn on microphone" },
            { tag: "on", disabled: false, ptt: false, on: true, state: "on", style: ButtonMenu.Style.Accent,
              icon: Icons.iconMic, enabled: true, tooltip: "Turn off microphone" },
            { tag: "push-to-talk", disabled: false, ptt: true, on: true, state: "push_to_talk",
              style: ButtonMenu.Style.Warning, icon: Icons.iconMicOff, enabled: true, tooltip: "Turn off microphone" },
            { tag: "disabled", disabled: true, ptt: true, on: false, state: "disabled", style: ButtonMenu.Style.Accent,
              icon: Icons.iconMicOff, enabled: false, tooltip: "Turn on microphone" }
        ];
    }

    function test_microphone_states(data) {
        audioStub.inputIsDisabled = data.disabled;
        audioStub.inputIsPTT = data.ptt;
        audioStub.inputEnabled = data.on;
        const button = primary().buttonMicrophone;
        compare(button.state, data.state);
        compare(button.style, data.style);
        compare(button.icon.name, data.icon);
        compare(button.buttonEnabled, data.enabled);
        compare(button.remoteChecked, data.on);
        compare(button.tooltipText, data.tooltip);
        compare(button.button.Accessible.name, "Microphone");
        compare(button.activityIndicator.active, data.on);
    }

    function test_camera_states_data() {
        return [
            { tag: "disabled", can: false, mode: BandwidthManager.Normal, state: "disabled", icon: Icons.iconVideocamOff,
              checked: false, style: ButtonMenu.Style.Default },
            { tag: "video to all", can: true, mode: BandwidthManager.Normal, state: "video_to_all", icon: Icons.iconVideocam,
              checked: true, style: ButtonMenu.Style.Accent },
            { tag: "video to VIPs", can: true, mode: BandwidthManager.Reduced, state: "video_to_vip",
              icon: Icons.iconVideocamVip, checked: true, style: ButtonMenu.Style.Accent },
            { tag: "minimum", can: true, mode: BandwidthManager.Minimum, state: "", icon: Icons.iconVideocamOff,
              checked: false, style: ButtonMenu.Style.Default }
        ];
    }

    function test_camera_states(data) {
        videoStub.faceCameraModeHandler.canTurnOnCamera = data.can;
        App.bandwidthManager.bandwidthSavingMode = data.mode;
        const button = primary().buttonCamera;
        compare(button.state, data.state);
        compare(button.icon.name, data.icon);
        compare(button.remoteChecked, data.checked, "with the menu closed");
        compare(button.style, data.style);
        compare(button.buttonEnabled, data.can);
        compare(button.tooltipText, "Open camera menu");
        compare(button.button.Accessible.name, "Camera");
    }

    function test_the_content_button_while_sharing_and_on_a_break() {
        const menu = primary();
        const share = menu.buttonMediaShare;
        verify(share.visible);
        compare(share.style, ButtonMenu.Style.Default);
        verify(!share.remoteChecked);
        videoStub.mediaShareInputEnabled = true;
        compare(share.style, ButtonMenu.Style.Accent);
        verify(share.remoteChecked);
        compare(share.tooltipText, "Share content");
        compare(share.button.Accessible.name, "Share content");
        // A coffee break: the reactions and the content are disabled, the share stops.
        verify(menu.buttonReact.visible && menu.buttonReact.buttonEnabled);
        App.clientService.coffeeBreak = true;
        videoStub.screenInputPossible = false;
        verify(!menu.buttonReact.buttonEnabled);
        verify(!share.buttonEnabled);
        compare(videoStub.stops, 1);
        verify(!videoStub.mediaShareInputEnabled);
        verify(menu.buttonCoffeeBreak.remoteChecked);
        compare(menu.buttonCoffeeBreak.tooltipText, "End break");
    }

    function test_the_reaction_button_follows_the_setting() {
        const menu = primary();
        verify(menu.buttonReact.visible);
        compare(menu.buttonReact.text, "Raise hand & reactions");
        app.settings.showReactionControlInMainMenu.value = false;
        verify(!menu.buttonReact.visible);
    }

    function test_shortcuts_data() {
        const rows = [];
        const add = (sequence, target) => rows.push({ tag: sequence, sequence: sequence, target: target });
        for (const s of ["Ctrl+A", "F5"]) add(s, "microphone");
        for (const s of ["Ctrl+D", "F6"]) add(s, "camera");
        for (const s of ["Ctrl+B", "F8"]) add(s, "coffee");
        for (const s of ["Ctrl+P", "Ctrl+1"]) add(s, 0);
        for (const s of ["Ctrl+G", "Ctrl+2"]) add(s, 1);
        for (const s of ["Ctrl+T", "Ctrl+3"]) add(s, 2);
        for (const s of ["Ctrl+U", "Ctrl+7"]) add(s, 3);
        for (const s of ["Ctrl+K", "Ctrl+4"]) add(s, 4);
        for (const s of ["Ctrl+O", "Ctrl+5"]) add(s, 5);
        for (const s of ["Ctrl+J", "Ctrl+6"]) add(s, 6);
        add("Ctrl+E", "leave");
        return rows;
    }

    // A sequence acts like a click while its button allows it and the
    // shortcuts are switched on; never while the button is not available.
    // (The content button's, which opens the real media share menu, is
    // tested in the product's window beside that menu's tests.)
    function test_shortcuts(data) {
        const primaryMenu = primary();
        const secondaryMenu = secondary(1200);
        const buttons = { microphone: primaryMenu.buttonMicrophone, camera: primaryMenu.buttonCamera,
                          coffee: primaryMenu.buttonCoffeeBreak,
                          leave: secondaryMenu.leaveRoomButton };
        const button = typeof data.target === "number" ? secondaryMenu.panelButtons[data.target] : buttons[data.target];
        verify(button.visible, "available");
        spy.target = button;
        spy.clear();
        ZentraAccessibility.enableShortcuts = false;
        keySequence(data.sequence);
        compare(spy.count, 0, "the shortcuts are off");
        ZentraAccessibility.enableShortcuts = true;
        keySequence(data.sequence);
        compare(spy.count, 1);
        // Not available: nothing.
        button.actionAvailable = false;
        keySequence(data.sequence);
        compare(spy.count, 1);
        if (data.target === "camera")
            primaryMenu.buttonCamera.contextMenu.close();
        // The coffee break's own click flipped the break: undo it.
        App.clientService.coffeeBreak = false;
        app.contentPanelManager.hideContent();
        spy.target = null;
    }

    SignalSpy {
        id: spy

        signalName: "clicked"
    }

    function test_focus_names_and_the_microphone_alert() {
        const menu = primary();
        compare(menu.menuRow.Accessible.name, "Main menu");
        verify(menu.buttonMicrophone.focus, "the microphone has the initial focus");
        // The row is the one Tab stop; the microphone is its current control.
        menu.menuRow.forceActiveFocus(Qt.TabFocusReason);
        verify(menu.menuRow.activeFocus);
        compare(menu.buttonCoffeeBreak.tooltipText, "Take a break");
        compare(menu.buttonCoffeeBreak.button.Accessible.name, "Take a break");
        // The pointer entering the row dismisses the alert.
        verify(app.allowMicrophoneAlertDialog);
        mouseMove(testCase, testCase.width - 5, testCase.height - 5);
        mouseMove(menu.buttonCamera.button, 5, 5);
        tryVerify(() => !app.allowMicrophoneAlertDialog);
        compare(TestHelper.unnamedControls(menu), []);
    }
}
