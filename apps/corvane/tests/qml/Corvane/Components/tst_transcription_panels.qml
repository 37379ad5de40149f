import QtQuick
import QtTest
import Corvane
import Corvane.Components
import Corvane.UIKit
import CorvaneTest
import ruzazu

// The transcription panels over the real chat model and its views: the
// controls bar (text size, copy, hiding one's own text, start and stop), the
// messages page in its states, the language pages, the header rows with their
// menus, the moderators' options menu and the panel pair. The transcription
// manager answers requests only when a test reports the service's answer.
Item {
    id: root

    height: 800
    width: 1000

    InRoomAppStub {
        id: app
    }
    Component {
        id: controlsComponent

        MenuTranscriptionControls {
            width: 360
        }
    }
    Component {
        id: pageComponent

        ListSubViewTranscriptionContent {
            active: true
            height: 600
            visible: true
            width: 360
        }
    }
    Component {
        id: meetingLanguagesComponent

        ListSubViewTranscriptionLanguages {
            active: true
            height: 400
            visible: true
            width: 360
        }
    }
    Component {
        id: interpreterLanguagesComponent

        ListSubViewDigitalInterpreterLanguages {
            active: true
            height: 400
            visible: true
            width: 360
        }
    }
    Component {
        id: translationLanguagesComponent

        ListSubViewTranslationLanguages {
            active: true
            height: 300
            visible: true
            width: 360
        }
    }
    Component {
        id: translationHeaderComponent

        ListItemTranslationHeader {
            parentHeight: 600
            width: 360
        }
    }
    Component {
        id: interpreterHeaderComponent

        ListItemDigInterpreterHeader {
            parentHeight: 600
            width: 360
        }
    }
    Component {
        id: settingsComponent

        Item {
            property alias menu: settingsMenu
            property int viewType: 0

            height: 32
            width: 32
            x: 600
            y: 40

            DialogTranscriptionSettings {
                id: settingsMenu

                viewType: parent.viewType
            }
        }
    }
    Component {
        id: panelComponent

        PanelSidebarTranscription {
            height: 700
            width: 360
        }
    }
    Component {
        id: pairComponent

        PanelSidebarResponsiveTranscription {
            height: 700
            width: 360
        }
    }
    NotificationContext {
        id: hostContext

        name: "transcription"
    }
    SignalSpy {
        id: notifications

        signalName: "notificationReceived"
        target: App.notificationManager
    }

    TestCase {
        id: testCase

        name: "TranscriptionPanels"
        when: windowShown

        readonly property var languages: ["de-DE", "en-US", "fr-FR", "es-ES", "it-IT"]
        readonly property var allTranslationLanguages: ["ar-EG", "bg-BG", "cs-CZ", "da-DK", "de-DE", "el-GR", "en-US",
            "es-ES", "et-EE", "fi-FI", "fr-FR", "he-IL", "hu-HU", "it-IT", "ja-JP", "ko-KR", "nl-NL", "pl-PL", "pt-PT",
            "ro-RO", "ru-RU", "sv-SE", "tr-TR", "uk-UA", "zh-CN"]

        function lobby() {
            return App.subroomModel.lobbyId;
        }

        // The self user ("me", Mia) and Ben in the lobby (or in the group
        // "s1"); |self| adds flags such as promote and admin.
        function enterRoom(self, inGroup) {
            const subroom = inGroup ? "s1" : lobby();
            AppFixtures.setCurrentRoom({ id: "r1", name: "Daily standup" });
            AppFixtures.setSubrooms([{ id: "s1", name: "Breakout" }]);
            App.subroomModel.setCurrentSubroomId(subroom);
            const me = { id: "me", name: "Mia", self: true, subroomId: subroom };
            for (const key in self || {})
                me[key] = self[key];
            AppFixtures.setUsers([me,
                                  { id: "ben", name: "Ben", subroomId: subroom }]);
            App.clientService.roomId = "r1";
            App.clientService.connected = true;
        }

        // (A millisecond apart, so that the order by time is the order sent.)
        function transcript(id, from, text, language, sourceLanguage, subroom, noWait) {
            if (!noWait)
                wait(2);
            AppFixtures.addChatMessage({ id: id, from: from, fromName: from === "me" ? "Mia" : "Ben", text: text,
                                         subroomId: subroom === undefined ? lobby() : subroom,
                                         type: ChatMsgType.Transcription, language: language || "en-US",
                                         sourceLanguage: sourceLanguage || language || "en-US" });
        }

        // Opens |menu| and waits until its opening transition has ended.
        function openMenu(menu, opener) {
            if (opener)
                mouseClick(opener);
            else
                menu.open();
            tryVerify(() => menu.isOpen);
            wait(400);
        }

        function report(values) {
            AppFixtures.reportTranscription(values);
        }

        function make(component, properties) {
            const item = createTemporaryObject(component, root, properties || {});
            verify(item);
            return item;
        }

        function makePage(properties) {
            const page = make(pageComponent, properties);
            tryVerify(() => !!page.contentItem, 5000, "the page is built");
            return page;
        }

        function child(item, name) {
            const found = findChild(item, name);
            verify(found, name);
            return found;
        }

        function messageList(page) {
            return child(page, "ListSubViewTranscriptionContent messages");
        }

        // The texts of the message rows made, top to bottom.
        function shownTexts(list) {
            const rows = [];
            for (let i = 0; i < list.contentItem.children.length; ++i) {
                const row = list.contentItem.children[i];
                if (row.objectName === "ListSubViewTranscriptionContent message" && row.visible && !!row.chat)
                    rows.push({ y: row.y, text: row.chat.text });
            }
            rows.sort((a, b) => a.y - b.y);
            return rows.map(row => row.text);
        }

        function init() {
            App.chatModel.clearMsgs();
            App.transcriptionManager.clearCalls();
            AppFixtures.setTranscriptionRequestsHeld(true);
            report({ active: true, roomSpokenLanguage: "en-US", userSpokenLanguage: "en-US",
                     userSpokenLanguageOverrideAllowed: false, languages: languages,
                     translationLanguages: ["de-DE", "en-US"], allTranslationLanguages: allTranslationLanguages });
            App.transcriptionManager.serviceAvailable = true;
            App.transcriptionManager.translationLanguage = "-";
            app.settings.transcriptionFontSize.value = 16;
            notifications.clear();
            enterRoom({ promote: true });
        }

        function cleanup() {
            TestHelper.releaseIncubation();
            AppFixtures.setTranscriptionRequestsHeld(false);
            report({ active: false, userSpokenLanguageOverrideAllowed: false, translationLanguages: [] });
            App.transcriptionManager.serviceAvailable = false;
            App.transcriptionManager.translationLanguage = "-";
            app.contentPanelManager.hideContent();
            App.clientService.connected = false;
            App.clientService.roomId = "";
            App.chatModel.clearMsgs();
            AppFixtures.setUsers([]);
            AppFixtures.setCurrentRoom({});
        }

        // The controls bar.

        function test_font_size_cycle_data() {
            return [
                { tag: "16", stored: 16, next: 18 },
                { tag: "18", stored: 18, next: 24 },
                { tag: "24", stored: 24, next: 34 },
                { tag: "34", stored: 34, next: 46 },
                { tag: "46 wraps", stored: 46, next: 16 },
                { tag: "28 is no step", stored: 28, next: 16, drawn: 16 },
                { tag: "20", stored: 20, next: 16, drawn: 16 },
                { tag: "0", stored: 0, next: 16, drawn: 16 },
                { tag: "negative", stored: -5, next: 16, drawn: 16 },
                { tag: "not a number", stored: NaN, next: 16, drawn: 16 },
                { tag: "huge", stored: 1e9, next: 16, drawn: 16 }
            ];
        }
        function test_font_size_cycle(data) {
            transcript("t1", "ben", "Hello");
            const page = makePage();
            app.settings.transcriptionFontSize.value = data.stored;
            const text = findChild(messageList(page), "ListItemTranscriptionMessage text");
            verify(text);
            compare(text.size, data.drawn !== undefined ? data.drawn : data.stored, "drawn at a size of the cycle");
            const button = child(page, "MenuTranscriptionControls font size");
            mouseClick(button);
            compare(Number(app.settings.transcriptionFontSize.value), data.next);
            compare(text.size, data.next);
        }

        // An override in a transcription reorders nothing, and its control
        // characters are drawn as blanks; line breaks and tabs stay.
        function test_overrides_and_controls_are_not_drawn() {
            transcript("t1", "ben", "evil \u202Egnp.exe and\u0007 ctl\u001b[31mRED\nnext\tline");
            const page = makePage();
            const text = findChild(messageList(page), "ListItemTranscriptionMessage text");
            verify(text);
            compare(text.text, "evil gnp.exe and  ctl [31mRED\nnext\tline");
        }

        function test_copy_data() {
            return [
                { tag: "transcription", viewType: TranscriptionViewType.Transcription, language: "en-US",
                  context: "transcription" },
                { tag: "digital interpreter", viewType: TranscriptionViewType.DigitalInterpreter, language: "en-US",
                  source: "de-DE", context: "interpreter" },
                { tag: "translation", viewType: TranscriptionViewType.Translation, language: "de-DE", source: "en-US",
                  translationLanguage: "de-DE", context: "translation" },
                { tag: "no host context", viewType: TranscriptionViewType.Transcription, language: "en-US", context: null }
            ];
        }
        function test_copy(data) {
            if (data.translationLanguage)
                App.transcriptionManager.translationLanguage = data.translationLanguage;
            // One message of the view, one of another view that is not copied.
            transcript("t1", "ben", "First line", data.language, data.source);
            transcript("t2", "me", "Second line", data.language, data.source);
            transcript("other", "ben", "Not in this view", "fr-FR", data.viewType === 0 ? "de-DE" : "fr-FR");
            TestHelper.setDynamicProperty(hostContext, "name", data.context || "none");
            const bar = make(controlsComponent, { viewType: data.viewType, notificationContext: data.context ? hostContext : null });
            const copy = child(bar, "MenuTranscriptionControls copy");
            verify(copy.enabled);
            mouseClick(copy);
            const text = TestHelper.clipboardText();
            verify(text.indexOf("First line") !== -1 && text.indexOf("Second line") !== -1, text);
            verify(text.indexOf("First line") < text.indexOf("Second line"), "oldest first");
            verify(text.indexOf("Not in this view") === -1, text);
            verify(text.endsWith("\n\nTranscribed by corvane"), text);
            if (!data.context) {
                compare(notifications.count, 0);
                return;
            }
            compare(notifications.count, 1);
            const notification = notifications.signalArguments[0][0];
            compare(notification.title, "All messages were copied to the clipboard.");
            compare(notification.priority, NotificationInfo.Priority_High);
            compare(notification.context, hostContext);
        }

        function test_left_buttons_follow_the_view_list_data() {
            return [
                { tag: "empty transcription", viewType: 0, messages: [], enabled: false },
                { tag: "transcription", viewType: 0, messages: [["en-US", "en-US"]], enabled: true },
                { tag: "interpreter with a translation only", viewType: 1, translationLanguage: "de-DE",
                  messages: [["de-DE", "en-US"]], enabled: false },
                { tag: "interpreter", viewType: 1, messages: [["en-US", "de-DE"]], enabled: true },
                { tag: "translation with interpreter messages only", viewType: 2, translationLanguage: "fr-FR",
                  messages: [["en-US", "de-DE"]], enabled: false }
            ];
        }
        function test_left_buttons_follow_the_view_list(data) {
            if (data.translationLanguage)
                App.transcriptionManager.translationLanguage = data.translationLanguage;
            data.messages.forEach((m, i) => transcript("t" + i, "ben", "Text " + i, m[0], m[1]));
            const bar = make(controlsComponent, { viewType: data.viewType });
            compare(bar.listPopulated, data.enabled);
            for (const name of ["font size", "copy", "hide own text"])
                compare(child(bar, "MenuTranscriptionControls " + name).enabled, data.enabled, name);
            verify(child(bar, "MenuTranscriptionControls options").enabled, "the options stay usable");
            verify(child(bar, "MenuTranscriptionControls toggle").enabled, "the start button stays usable");
        }

        function test_moderation_buttons_data() {
            return [
                { tag: "moderator", self: { promote: true }, right: true },
                { tag: "participant", self: {}, right: false },
                { tag: "moderator without a manager", self: { promote: true }, right: true, missing: true }
            ];
        }
        function test_moderation_buttons(data) {
            enterRoom(data.self);
            AppFixtures.setTranscriptionManagerMissing(!!data.missing);
            const bar = make(controlsComponent);
            AppFixtures.setTranscriptionManagerMissing(false);
            compare(child(bar, "MenuTranscriptionControls left").visible, true);
            compare(bar.secondary.visible, data.right);
            compare(child(bar, "MenuTranscriptionControls options").visible, data.right);
            compare(child(bar, "MenuTranscriptionControls toggle").visible, data.right && !data.missing);
            compare(bar.listPopulated, false);
        }

        function test_dense_layout_data() {
            return [
                { tag: "331", width: 331, spacing: 2, startWidth: 88 },
                { tag: "332", width: 332, spacing: 8, startWidth: 112 }
            ];
        }
        function test_dense_layout(data) {
            const bar = make(controlsComponent, { width: data.width });
            compare(child(bar, "MenuTranscriptionControls left").spacing, data.spacing);
            compare(child(bar, "MenuTranscriptionControls right").spacing, data.spacing);
            compare(child(bar, "MenuTranscriptionControls toggle").preferredWidth, data.startWidth);
        }

        function test_start_waits_for_the_service() {
            report({ active: false });
            const bar = make(controlsComponent);
            const toggle = child(bar, "MenuTranscriptionControls toggle");
            compare(toggle.text, "Start");
            compare(toggle.type, ComponentStyle.ButtonType.Accent);
            mouseClick(toggle);
            compare(App.transcriptionManager.callsOf("setActive").map(call => call.arguments[0]), [true]);
            compare(toggle.text, "Start", "no change before the service confirms");
            report({ active: true });
            compare(toggle.text, "Stop");
            compare(toggle.type, ComponentStyle.ButtonType.Warning);
            mouseClick(toggle);
            compare(App.transcriptionManager.callsOf("setActive").map(call => call.arguments[0]), [true, false]);
            compare(toggle.text, "Stop", "a refused stop leaves the button");
        }

        function test_accessible_names_of_the_bar_data() {
            return [
                { tag: "transcription", viewType: 0, options: "Transcription options" },
                { tag: "interpreter", viewType: 1, options: "Transcription options" },
                { tag: "translation", viewType: 2, options: "Translation options" }
            ];
        }
        function test_accessible_names_of_the_bar(data) {
            transcript("t1", "ben", "Hello");
            const bar = make(controlsComponent, { viewType: data.viewType });
            compare(TestHelper.accessibleName(child(bar, "MenuTranscriptionControls font size")), "Change font size");
            compare(TestHelper.accessibleName(child(bar, "MenuTranscriptionControls copy")), "Copy to clipboard");
            const hide = child(bar, "MenuTranscriptionControls hide own text");
            compare(TestHelper.accessibleName(hide), "Hide your own text");
            compare(TestHelper.accessibleName(child(bar, "MenuTranscriptionControls options")), data.options);
            compare(TestHelper.unnamedControls(bar), []);
            if (data.viewType === 0 && App.transcriptionManager.active) {
                mouseClick(hide);
                compare(TestHelper.accessibleName(hide), "Show your own text");
                compare(hide.type, ComponentStyle.ButtonType.Accent);
                verify(bar.hideSelfUserText);
            }
        }

        // The messages page.

        function test_page_states_data() {
            return [
                { tag: "lobby, no messages", messages: 0, empty: true, list: false, controls: true, stopped: false },
                { tag: "group, no messages", group: true, messages: 0, empty: true, list: false, controls: false,
                  stopped: false },
                { tag: "messages, service active", messages: 2, empty: false, list: true, controls: true, stopped: false },
                { tag: "messages, service stopped", messages: 2, inactive: true, empty: false, list: true, controls: true,
                  stopped: true, stoppedText: "Trancription stopped" },
                { tag: "translation stopped", viewType: 2, translationLanguage: "de-DE", messages: 2, inactive: true,
                  empty: false, list: true, controls: true, stopped: true, stoppedText: "Translation stopped" },
                { tag: "interpreter stopped", viewType: 1, messages: 2, inactive: true, empty: false, list: true,
                  controls: true, stopped: true, stoppedText: "Trancription stopped" },
                { tag: "translation language -", viewType: 2, messages: 2, messageLanguage: ["-", "en-US"], empty: true,
                  list: false, controls: true, stopped: false },
                { tag: "spoken language not offered", viewType: 1, spoken: "it-IT", messages: 2,
                  messageLanguage: ["it-IT", "de-DE"], empty: true, list: false, controls: true, stopped: false },
                { tag: "group, messages, stopped", group: true, messages: 2, inactive: true, empty: true, list: true,
                  controls: true, stopped: true, stoppedText: "Trancription stopped" },
                { tag: "without a manager", missing: true, messages: 0, empty: true, list: false, controls: true,
                  stopped: false }
            ];
        }
        function test_page_states(data) {
            enterRoom({ promote: true }, data.group);
            if (data.translationLanguage)
                App.transcriptionManager.translationLanguage = data.translationLanguage;
            if (data.spoken)
                report({ userSpokenLanguage: data.spoken });
            const viewType = data.viewType || 0;
            const language = data.messageLanguage ? data.messageLanguage[0]
                           : viewType === 2 ? "de-DE" : "en-US";
            const source = data.messageLanguage ? data.messageLanguage[1] : viewType === 0 ? language : "fr-FR";
            const subroom = data.group ? "s1" : lobby();
            for (let i = 0; i < data.messages; ++i)
                transcript("t" + i, "ben", "Message " + i, language === "-" ? "en-US" : language,
                           language === "-" ? "en-US" : source, subroom);
            if (data.inactive)
                report({ active: false });
            AppFixtures.setTranscriptionManagerMissing(!!data.missing);
            const page = makePage({ viewType: viewType });
            AppFixtures.setTranscriptionManagerMissing(false);
            const state = child(page, "ListSubViewTranscriptionContent empty state");
            const list = child(page, "ListSubViewTranscriptionContent list container");
            const stopped = child(page, "ListSubViewTranscriptionContent stopped");
            const controls = child(page, "MenuTranscriptionControls");
            compare(state.visible, data.empty, "empty state");
            compare(list.visible, data.list, "list");
            compare(controls.visible, data.controls, "controls bar");
            compare(stopped.visible, data.stopped, "stopped row");
            if (data.stopped) {
                compare(child(page, "ListSubViewTranscriptionContent stopped text").text, data.stoppedText);
                compare(list.y, stopped.y + stopped.height, "the list starts below the stopped row");
                compare(child(page, "ListSubViewTranscriptionContent top fadeout").radius, 0);
            }
            if (data.list && !data.group)
                tryCompare(list, "opacity", 1);
        }

        // The page made while hidden and empty: the header shows once it is
        // shown, and messages that arrive later show as rows.
        function test_messages_arriving_on_a_page_made_hidden() {
            const page = makePage({ visible: false });
            wait(50);
            page.visible = true;
            const header = findChild(page, "ListItemTranscriptionHeader");
            verify(header);
            tryVerify(() => header.visible && header.height > 0, 2000, "the meeting language row");
            verify(child(page, "ListSubViewTranscriptionContent empty state").visible);
            transcript("t1", "ben", "Good morning");
            const list = messageList(page);
            const container = child(page, "ListSubViewTranscriptionContent list container");
            tryVerify(() => container.visible && container.opacity === 1, 2000, "the list shows");
            tryVerify(() => {
                const row = findChild(list, "ListSubViewTranscriptionContent message");
                if (!row || !row.visible || row.height < 20)
                    return false;
                const inList = row.mapToItem(container, 0, 0);
                return inList.y >= 0 && inList.y + row.height <= container.height;
            }, 3000, "the row in view");
            verify(!child(page, "ListSubViewTranscriptionContent empty state").visible);
        }

        function test_view_follows_the_newest_until_scrolled_away() {
            for (let i = 0; i < 40; ++i)
                transcript("t" + i, "ben", "Message " + i + " " + "word ".repeat(20));
            const page = makePage();
            const list = messageList(page);
            tryVerify(() => list.atYBeginning && shownTexts(list).length > 0);
            compare(shownTexts(list)[0].indexOf("Message 39"), 0, "newest at the top");
            // Scrolled away: new messages and refinements keep the place.
            list.flick(0, -4000);
            tryVerify(() => !list.moving);
            verify(!list.atYBeginning);
            const place = list.contentY;
            for (let i = 40; i < 45; ++i)
                transcript("t" + i, "ben", "Message " + i);
            transcript("t44", "ben", "Message 44 refined with more words " + "word ".repeat(30));
            wait(50);
            compare(list.contentY - list.originY, place - list.originY, "the view stays");
            verify(!list.atYBeginning);
            // Back at the top it follows again.
            for (let i = 0; i < 20 && !list.atYBeginning; ++i) {
                list.flick(0, 4000);
                tryVerify(() => !list.moving);
            }
            verify(list.atYBeginning);
            transcript("t45", "ben", "Message 45");
            tryVerify(() => list.atYBeginning);
            tryVerify(() => shownTexts(list)[0] === "Message 45");
            // Refinements of the newest message twenty times a second.
            for (let i = 0; i < 20; ++i) {
                transcript("t45", "ben", "Message 45 " + "longer ".repeat(i * 3));
                wait(50);
                verify(list.atYBeginning, "refinement " + i);
            }
        }

        function test_hiding_own_text() {
            transcript("t1", "ben", "Ben one");
            transcript("t2", "me", "Mia one");
            transcript("t3", "ben", "Ben two");
            transcript("t4", "me", "Mia two");
            const page = makePage();
            const other = makePage({ x: 400 });
            const list = messageList(page);
            tryVerify(() => shownTexts(list).length === 4);
            mouseClick(child(page, "MenuTranscriptionControls hide own text"));
            tryVerify(() => shownTexts(list).length === 2);
            compare(shownTexts(list), ["Ben two", "Ben one"]);
            // No gaps: the visible rows stand one row spacing apart.
            const rows = [];
            for (let i = 0; i < list.contentItem.children.length; ++i) {
                const row = list.contentItem.children[i];
                if (row.objectName === "ListSubViewTranscriptionContent message" && row.visible)
                    rows.push(row);
            }
            rows.sort((a, b) => a.y - b.y);
            tryVerify(() => Math.abs(rows[1].y - (rows[0].y + rows[0].height + list.spacing)) < 0.5, 2000, "no gap");
            compare(shownTexts(messageList(other)).length, 4, "the other page is unaffected");
            mouseClick(child(page, "MenuTranscriptionControls hide own text"));
            tryVerify(() => shownTexts(list).length === 4);
        }

        function test_ten_thousand_messages() {
            for (let i = 0; i < 10000; ++i)
                transcript("t" + i, i % 2 ? "me" : "ben", "Message " + i, "en-US", "en-US", undefined, true);
            const page = makePage();
            const list = messageList(page);
            compare(list.count, 10000);
            tryVerify(() => shownTexts(list).length > 0);
            verify(list.contentItem.children.length < 200, "only rows in view are made");
            verify(list.atYBeginning);
        }

        // The language pages.

        function test_meeting_language_page() {
            const page = make(meetingLanguagesComponent);
            tryVerify(() => !!page.contentItem);
            const english = child(page, "ListSubViewTranscriptionLanguages en-US");
            const german = child(page, "ListSubViewTranscriptionLanguages de-DE");
            verify(english.checked);
            compare(german.text, "German");
            mouseClick(english);
            compare(App.transcriptionManager.callsOf("setRoomSpokenLanguage").length, 1);
            verify(english.checked);
            mouseClick(german);
            verify(!german.checked, "the radio waits for the service");
            report({ roomSpokenLanguage: "de-DE" });
            verify(german.checked && !english.checked);
        }

        function test_multiple_choice_pages_data() {
            return [
                { tag: "translation", component: translationLanguagesComponent, prefix: "ListSubViewTranslationLanguages",
                  other: interpreterLanguagesComponent, otherPrefix: "ListSubViewDigitalInterpreterLanguages" },
                { tag: "interpreter", component: interpreterLanguagesComponent,
                  prefix: "ListSubViewDigitalInterpreterLanguages", other: translationLanguagesComponent,
                  otherPrefix: "ListSubViewTranslationLanguages" }
            ];
        }
        function test_multiple_choice_pages(data) {
            const page = make(data.component, { height: 700 });
            const other = make(data.other, { height: 700, x: 400 });
            tryVerify(() => !!page.contentItem && !!other.contentItem);
            const french = child(page, data.prefix + " fr-FR");
            verify(!french.checked);
            mouseClick(french);
            compare(App.transcriptionManager.calls().map(call => [call.method].concat(call.arguments)),
                    [["addTranslationLanguage", "fr-FR"]]);
            verify(!french.checked, "the check waits for the confirmed set");
            report({ translationLanguages: ["de-DE", "en-US", "fr-FR"] });
            verify(french.checked);
            verify(child(other, data.otherPrefix + " fr-FR").checked, "checked on the other page too");
            App.transcriptionManager.clearCalls();
            // By keyboard: Space on the focused row removes it.
            french.forceActiveFocus();
            keyClick(Qt.Key_Space);
            compare(App.transcriptionManager.calls().map(call => [call.method].concat(call.arguments)),
                    [["removeTranslationLanguage", "fr-FR"]]);
            keyClick(Qt.Key_Return);
            compare(App.transcriptionManager.callsOf("removeTranslationLanguage").length, 2);
            report({ translationLanguages: ["de-DE", "en-US"] });
            verify(!french.checked);
        }

        function test_translation_page_fadeouts() {
            const page = make(translationLanguagesComponent);
            tryVerify(() => !!page.contentItem);
            const list = child(page, "ListSubViewTranslationLanguages list");
            const top = child(page, "ListSubViewTranslationLanguages top fadeout");
            const bottom = child(page, "ListSubViewTranslationLanguages bottom fadeout");
            verify(list.contentHeight > list.height, "more rows than fit");
            verify(!top.visible && bottom.visible);
            list.contentY = list.originY + (list.contentHeight - list.height) / 2;
            tryVerify(() => top.visible && bottom.visible);
            list.positionViewAtEnd();
            tryVerify(() => top.visible && !bottom.visible);
        }

        function test_language_names_data() {
            return [
                { tag: "known", code: "de-DE", name: "German" },
                { tag: "unknown", code: "xx-YY", name: "tr_xx-YY" },
                { tag: "markup", code: "<b>x</b>-Y", name: "tr_<b>x</b>-Y" },
                { tag: "empty model", code: null }
            ];
        }
        function test_language_names(data) {
            report({ languages: data.code === null ? [] : [data.code] });
            const page = make(meetingLanguagesComponent);
            tryVerify(() => !!page.contentItem);
            const list = child(page, "ListSubViewTranscriptionLanguages list");
            if (data.code === null) {
                compare(list.count, 0);
                compare(page.title, "Meeting language");
                return;
            }
            const row = child(page, "ListSubViewTranscriptionLanguages " + data.code);
            compare(row.text, data.name);
            compare(row.primaryText.textFormat, Text.PlainText);
        }

        // The header rows.

        function test_translation_header_data() {
            return [
                { tag: "no language, moderator", language: "-", self: { promote: true }, button: "Select",
                  accent: true, description: "Select a language", enabled: true },
                { tag: "no language, participant without room languages", language: "-", self: {}, offered: [],
                  button: "Select", accent: true, description: "Select a language", enabled: false },
                { tag: "German", language: "de-DE", self: {}, button: "DE", accent: false, description: "German",
                  enabled: true, name: "German" },
                { tag: "no longer offered", language: "fr-FR", self: {}, button: "FR", accent: false,
                  description: "Select a language", enabled: true },
                { tag: "narrow", language: "de-DE", self: {}, width: 299, button: "DE", accent: false, description: "",
                  enabled: true }
            ];
        }
        function test_translation_header(data) {
            enterRoom(data.self);
            if (data.offered)
                report({ translationLanguages: data.offered });
            App.transcriptionManager.translationLanguage = data.language;
            const header = make(translationHeaderComponent, data.width ? { width: data.width } : {});
            const button = child(header, "ListItemTranslationHeader button");
            compare(header.text, "Translation language");
            compare(button.text, data.button);
            compare(button.type === ComponentStyle.ButtonType.Accent, data.accent);
            compare(button.enabled, data.enabled);
            compare(header.description, data.description || "");
            compare(TestHelper.accessibleName(button), data.name || (data.language === "-" ? "Select" : button.Accessible.name));
        }

        // Which languages each menu lists, in which order, for whom.
        function test_language_menus_data() {
            return [
                { tag: "translation, participant", component: "translation", self: {},
                  shown: ["en-US", "de-DE"] },
                { tag: "translation, participant, chosen unavailable", component: "translation", self: {},
                  chosen: "ja-JP", shown: ["en-US", "de-DE", "ja-JP"] },
                { tag: "translation, moderator", component: "translation", self: { promote: true },
                  shownCount: 25, first: ["en-US", "de-DE"], divider: 2 },
                { tag: "spoken, participant", component: "interpreter", self: {}, chosen: "fr-FR",
                  shown: ["en-US", "de-DE"] },
                { tag: "spoken, moderator", component: "interpreter", self: { promote: true },
                  shownCount: 5, first: ["en-US", "de-DE"], divider: 2 }
            ];
        }
        function test_language_menus(data) {
            enterRoom(data.self);
            const translation = data.component === "translation";
            if (data.chosen) {
                if (translation)
                    App.transcriptionManager.translationLanguage = data.chosen;
                else
                    report({ userSpokenLanguage: data.chosen });
            }
            const prefix = translation ? "ListItemTranslationHeader" : "ListItemDigInterpreterHeader";
            const header = make(translation ? translationHeaderComponent : interpreterHeaderComponent);
            const menu = header.languageMenu;
            openMenu(menu, child(header, prefix + " button"));
            const entries = [];
            const dividers = [];
            const items = menu.menuItems.children;
            let index = 0;
            for (let i = 0; i < items.length; ++i) {
                const entry = items[i];
                if (!entry.objectName || entry.objectName.indexOf(prefix + " entry ") !== 0)
                    continue;
                if (entry.visible)
                    entries.push(entry.language);
                const divider = findChild(entry, prefix + " divider");
                if (divider && divider.visible)
                    dividers.push(entry.index);
            }
            if (data.shown)
                compare(entries, data.shown);
            if (data.shownCount !== undefined) {
                compare(entries.length, data.shownCount);
                compare(entries.slice(0, 2), data.first, "the room's languages first");
            }
            // (The divider stands on the entry at the count of the room's
            // languages, which a participant does not see listed.)
            compare(dividers, data.divider ? [data.divider] : []);
            menu.close();
        }

        function test_choosing_in_a_language_menu() {
            App.transcriptionManager.translationLanguage = "de-DE";
            const header = make(translationHeaderComponent);
            const menu = header.languageMenu;
            openMenu(menu, child(header, "ListItemTranslationHeader button"));
            const japanese = findChild(menu.menuItems, "ListItemTranslationHeader entry ja-JP");
            verify(japanese && japanese.visible);
            compare(japanese.text, "Japanese (JA)");
            compare(japanese.Accessible.description, "Ask the room administrator to make this language available");
            mouseClick(japanese);
            wait(400);
            verify(menu.isOpen, "an unavailable language leaves the menu open");
            compare(App.transcriptionManager.translationLanguage, "de-DE");
            const english = findChild(menu.menuItems, "ListItemTranslationHeader entry en-US");
            mouseClick(english);
            compare(App.transcriptionManager.translationLanguage, "en-US", "the user's own choice applies at once");
            verify(english.checked);
            tryVerify(() => !menu.isOpen, 2000, "closes shortly after the choice");
        }

        function test_spoken_language_choice_is_a_request() {
            const header = make(interpreterHeaderComponent);
            compare(header.Accessible.name, "English");
            compare(header.Accessible.role, Accessible.Button);
            const menu = header.languageMenu;
            openMenu(menu, child(header, "ListItemDigInterpreterHeader button"));
            mouseClick(findChild(menu.menuItems, "ListItemDigInterpreterHeader entry de-DE"));
            compare(App.transcriptionManager.callsOf("setUserSpokenLanguage").map(call => call.arguments[0]), ["de-DE"]);
            report({ userSpokenLanguage: "it-IT" });
            compare(header.Accessible.name, "Select a language", "not among the room's languages");
            menu.close();
        }

        function test_headers_outside_the_lobby() {
            enterRoom({ promote: true }, true);
            verify(!make(translationHeaderComponent).visible);
            verify(!make(interpreterHeaderComponent).visible);
        }

        // The options menu.

        function test_options_menu_data() {
            return [
                { tag: "transcription, administrator", viewType: 0, self: { promote: true, admin: true }, interpreter: false,
                  rows: ["live transcription", "digital interpreter", "meeting language"], enabled: true },
                { tag: "interpreter, moderator", viewType: 1, self: { promote: true }, interpreter: true,
                  rows: ["live transcription", "digital interpreter", "interpreter languages"], enabled: false },
                { tag: "interpreter, administrator", viewType: 1, self: { promote: true, admin: true }, interpreter: true,
                  rows: ["live transcription", "digital interpreter", "interpreter languages"], enabled: true },
                { tag: "translation, moderator", viewType: 2, self: { promote: true }, interpreter: false,
                  rows: ["translation languages"], enabled: false }
            ];
        }
        function test_options_menu(data) {
            enterRoom(data.self);
            report({ userSpokenLanguageOverrideAllowed: data.interpreter });
            const host = make(settingsComponent, { viewType: data.viewType });
            const menu = host.menu;
            openMenu(menu);
            const all = ["live transcription", "digital interpreter", "meeting language", "interpreter languages",
                         "translation languages"];
            const shown = all.filter(name => {
                const row = findChild(menu.menuItems, "DialogTranscriptionSettings " + name);
                return !!row && row.visible && row.parent.visible;
            });
            compare(shown, data.rows);
            const languageRow = findChild(menu.menuItems, "DialogTranscriptionSettings " + data.rows[data.rows.length - 1]);
            compare(languageRow.enabled, data.enabled);
            compare(languageRow.description, data.enabled ? ""
                    : "Ask the room administrator to update the available languages");
            if (data.viewType === 0) {
                const meeting = findChild(menu.menuItems, "DialogTranscriptionSettings meeting language");
                compare(meeting.text, "Change transcription language");
                verify(meeting.enabled);
            }
            if (data.viewType !== 2) {
                const live = findChild(menu.menuItems, "DialogTranscriptionSettings live transcription");
                const interpreter = findChild(menu.menuItems, "DialogTranscriptionSettings digital interpreter");
                compare(live.checked, !data.interpreter);
                mouseClick(data.interpreter ? live : interpreter);
                compare(App.transcriptionManager.callsOf("setUserSpokenLanguageOverrideAllowed").map(c => c.arguments[0]),
                        [!data.interpreter]);
                compare(live.checked, !data.interpreter, "a refused change keeps the previous radio");
                report({ userSpokenLanguageOverrideAllowed: !data.interpreter });
                compare(live.checked, data.interpreter);
            }
            menu.close();
        }

        function test_options_menu_leads_to_the_pages_data() {
            return [
                { tag: "meeting language", viewType: 0, interpreter: false, row: "meeting language",
                  page: "ListSubViewTranscriptionLanguages" },
                { tag: "interpreter languages", viewType: 1, interpreter: true, row: "interpreter languages",
                  page: "ListSubViewDigitalInterpreterLanguages" },
                { tag: "translation languages", viewType: 2, interpreter: false, row: "translation languages",
                  page: "ListSubViewTranslationLanguages" }
            ];
        }
        function test_options_menu_leads_to_the_pages(data) {
            enterRoom({ promote: true, admin: true });
            report({ userSpokenLanguageOverrideAllowed: data.interpreter });
            app.settings.enableResponsiveTabs.value = false;
            const pair = make(pairComponent);
            app.contentPanelManager.showContentType(data.viewType === 2 ? ContentPanelManager.Translation
                                                                        : ContentPanelManager.Transcription);
            tryVerify(() => !!pair.contentItem, 5000);
            const panel = data.viewType === 2 ? pair.translationPanel : pair.transcriptionPanel;
            tryVerify(() => !!panel && !!panel.contentItem && !!panel.stack, 5000);
            const stack = panel.stack;
            tryVerify(() => stack.currentView && !!stack.currentView.contentItem);
            compare(stack.currentView.objectName, "ListSubViewTranscriptionContent");
            const options = child(stack.currentView, "MenuTranscriptionControls options");
            const menu = findChild(options, "DialogTranscriptionSettings");
            openMenu(menu, options);
            mouseClick(findChild(menu.menuItems, "DialogTranscriptionSettings " + data.row));
            tryCompare(stack, "currentIndex", 1);
            compare(stack.currentView.objectName, data.page);
            tryVerify(() => !!stack.currentView.contentItem);
            // Back rebuilds the messages page: hide-own-text off again.
            stack.currentView.goBack();
            tryCompare(stack, "currentIndex", 0);
            tryVerify(() => !!stack.currentView.contentItem);
            verify(!child(stack.currentView, "MenuTranscriptionControls").hideSelfUserText);
        }

        // The panels.

        function test_panel_pair() {
            app.settings.enableResponsiveTabs.value = false;
            transcript("t1", "ben", "Hello");
            const pair = make(pairComponent);
            app.contentPanelManager.showContentType(ContentPanelManager.Transcription);
            tryVerify(() => !!pair.transcriptionPanel && !!pair.transcriptionPanel.stack);
            const panel = pair.transcriptionPanel;
            compare(panel.viewType, TranscriptionViewType.Transcription);
            compare(panel.notificationContext.name, "transcription");
            compare(pair.translationPanel.notificationContext.name, "translation");
            const tab = findChild(pair, "HeaderResponsivePanelSidebarTranscriptionTranslation transcription");
            compare(tab.text, "Transcription");
            // Digital interpreter mode switches the view and the tab.
            report({ userSpokenLanguageOverrideAllowed: true });
            compare(panel.viewType, TranscriptionViewType.DigitalInterpreter);
            compare(tab.text, "Digital interpreter");
            tryVerify(() => !!findChild(panel, "ListItemDigInterpreterHeader"));
            // A language page open and the panel hidden: back on the messages page.
            panel.stack.currentView.goToAvailableDILanguagesList();
            tryCompare(panel.stack, "currentIndex", 1);
            app.contentPanelManager.hideContent();
            tryVerify(() => !pair.visible || !panel.visible);
            compare(panel.stack.currentIndex, 0);
            app.contentPanelManager.showContentType(ContentPanelManager.Transcription);
            tryVerify(() => panel.visible);
            compare(panel.stack.currentView.objectName, "ListSubViewTranscriptionContent");
        }

        // Hidden while its content is being made (the content's own
        // completion has run, so its stack stands, but its loader has not yet
        // called it ready, and it is not yet shown): the panel still drops
        // back to the messages page. The content's own visibility never
        // changes there, so only the panel's can say it went.
        function test_panel_hidden_while_made_drops_back() {
            verify(TestHelper.holdIncubation(testCase));
            const panel = make(panelComponent);
            verify(panel.visible);
            let steps = 0;
            while (!panel.stack && steps < 10000 && TestHelper.stepIncubation() > 0)
                ++steps;
            verify(panel.stack, "the stack made in " + steps + " steps");
            compare(panel.contentLoader.status, Loader.Loading);
            panel.stack.currentView.goToAvailableDILanguagesList();
            compare(panel.stack.currentIndex, 1);
            panel.show = false;
            compare(panel.stack.currentIndex, 0, "back on the messages page once hidden");
            TestHelper.releaseIncubation();
            compare(panel.contentLoader.status, Loader.Ready);
            compare(panel.stack.currentIndex, 0, "still there once made");
        }

        function test_no_service_no_panels() {
            App.transcriptionManager.serviceAvailable = false;
            const pair = make(pairComponent);
            app.contentPanelManager.showContentType(ContentPanelManager.Transcription);
            wait(100);
            verify(!pair.subviewPrimaryContentAvailable && !pair.subviewSecondaryContentAvailable);
            verify(!pair.transcriptionPanel || !pair.transcriptionPanel.wasLoaded);
            verify(!pair.translationPanel || !pair.translationPanel.wasLoaded);
        }

        function test_accessible_names_of_the_panels() {
            app.settings.enableResponsiveTabs.value = true;
            transcript("t1", "ben", "Hello");
            const pair = make(pairComponent, { width: 800 });
            app.contentPanelManager.showContentType(ContentPanelManager.Transcription);
            tryVerify(() => !!pair.transcriptionPanel && !!pair.transcriptionPanel.stack
                      && !!pair.translationPanel && !!pair.translationPanel.stack);
            tryVerify(() => !!findChild(pair.translationPanel, "ListItemTranslationHeader"));
            // (The sub-panels build asynchronously: a button gets its name once it is made.)
            tryVerify(() => TestHelper.unnamedControls(pair).length === 0, 5000, TestHelper.unnamedControls(pair).join("; "));
            app.settings.enableResponsiveTabs.value = false;
        }
    }
}
