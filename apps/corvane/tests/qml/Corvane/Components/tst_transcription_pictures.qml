import QtQuick
import QtQuick.Window
import QtTest
import Corvane
import Corvane.Components
import Corvane.Style.Tokens
import CorvaneTest
import ruzazu

// Pictures under Xvfb to screenshots/tst_transcription_pictures/ of the build
// tree, in the light and the dark theme: the messages page in the three views
// with messages; the stopped row beside the empty state; the translation
// languages page scrolled to its middle; the transcription and translation
// panels side by side. Each scene also passes the accessible-name walk.
Item {
    id: root

    Window {
        id: window

        color: DesignTokens.colorBackgroundBase
        height: 620
        visible: true
        width: 1120

        InRoomAppStub {
            id: app

            Item {
                id: scene

                anchors.fill: parent
            }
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
        id: translationLanguagesComponent

        ListSubViewTranslationLanguages {
            active: true
            height: 600
            visible: true
            width: 360
        }
    }
    Component {
        id: pairComponent

        PanelSidebarResponsiveTranscription {
            height: 600
            width: 800
        }
    }

    TestCase {
        name: "TranscriptionPictures"
        when: windowShown

        function enterRoom() {
            const lobby = App.subroomModel.lobbyId;
            AppFixtures.setCurrentRoom({ id: "r1", name: "Daily standup" });
            AppFixtures.setSubrooms([{ id: "s1", name: "Design" }]);
            App.subroomModel.setCurrentSubroomId(lobby);
            AppFixtures.setUsers([{ id: "me", name: "Mia Lund", self: true, subroomId: lobby, promote: true, admin: true },
                                  { id: "ben", name: "Ben <b>Okafor</b>", subroomId: lobby },
                                  { id: "ada", name: "Ada Park", subroomId: lobby }]);
            App.clientService.roomId = "r1";
            App.clientService.connected = true;
            AppFixtures.reportTranscription({ active: true, roomSpokenLanguage: "en-US", userSpokenLanguage: "de-DE",
                                              userSpokenLanguageOverrideAllowed: false,
                                              languages: ["de-DE", "en-US", "fr-FR", "es-ES"],
                                              translationLanguages: ["de-DE", "en-US", "fr-FR"],
                                              allTranslationLanguages: ["ar-EG", "bg-BG", "cs-CZ", "da-DK", "de-DE",
                                                  "el-GR", "en-US", "es-ES", "et-EE", "fi-FI", "fr-FR", "he-IL", "hu-HU",
                                                  "it-IT", "ja-JP", "ko-KR", "nl-NL", "pl-PL", "pt-PT", "ro-RO", "ru-RU",
                                                  "sv-SE", "tr-TR", "uk-UA", "zh-CN"] });
            App.transcriptionManager.serviceAvailable = true;
            App.transcriptionManager.translationLanguage = "fr-FR";
        }

        // The same three utterances untranslated, in German (the digital
        // interpreter's language) and in French (the translation).
        function addMessages() {
            const lobby = App.subroomModel.lobbyId;
            const lines = [
                ["ben", { "en-US": "Good morning everyone, shall we start with the release?",
                          "de-DE": "Guten Morgen zusammen, fangen wir mit dem Release an?",
                          "fr-FR": "Bonjour à tous, on commence par la version ?" }],
                ["me", { "en-US": "Yes. The header is done, the menus follow tomorrow.",
                         "de-DE": "Ja. Die Kopfzeile ist fertig, die Menüs folgen morgen.",
                         "fr-FR": "Oui. L'en-tête est prêt, les menus suivent demain." }],
                ["ada", { "en-US": "I still see a gap in the narrow layout <i>here</i>.",
                          "de-DE": "Im schmalen Layout sehe ich noch eine Lücke <i>hier</i>.",
                          "fr-FR": "Je vois encore un écart dans la mise en page étroite <i>ici</i>." }]
            ];
            for (let i = 0; i < lines.length; ++i) {
                for (const language of ["en-US", "de-DE", "fr-FR"]) {
                    AppFixtures.addChatMessage({ id: "m" + i + language, from: lines[i][0], text: lines[i][1][language],
                                                 subroomId: lobby, type: ChatMsgType.Transcription, language: language,
                                                 sourceLanguage: "en-US" });
                }
                wait(5);
            }
        }

        function make(component, properties) {
            const item = createTemporaryObject(component, scene, properties);
            verify(item);
            return item;
        }

        function grab(name) {
            // Past the colour transitions and the rows' fade-in.
            wait(600);
            waitForRendering(window.contentItem);
            const folder = TestHelper.screenshotFolder("tst_transcription_pictures");
            verify(folder !== "", "CORVANE_SCREENSHOT_DIR is set");
            const path = folder + "/" + name + ".png";
            verify(TestHelper.grabWindow(window, path), path);
        }

        function grabBothThemes(name) {
            for (const dark of [false, true]) {
                app.darkTheme = dark;
                grab(name + "_" + (dark ? "dark" : "light"));
            }
        }

        function init() {
            enterRoom();
        }

        function cleanup() {
            app.darkTheme = false;
            app.contentPanelManager.hideContent();
            AppFixtures.reportTranscription({ active: false, userSpokenLanguageOverrideAllowed: false,
                                              translationLanguages: [] });
            App.transcriptionManager.serviceAvailable = false;
            App.transcriptionManager.translationLanguage = "-";
            App.clientService.connected = false;
            App.chatModel.clearMsgs();
            AppFixtures.setUsers([]);
            AppFixtures.setCurrentRoom({});
        }

        function test_three_views_with_messages() {
            addMessages();
            const pages = [0, 1, 2].map(viewType => make(pageComponent, { viewType: viewType, x: 10 + viewType * 370,
                                                                          y: 10 }));
            tryVerify(() => pages.every(page => !!page.contentItem), 5000);
            for (const page of pages)
                tryCompare(findChild(page, "ListSubViewTranscriptionContent messages"), "count", 3);
            for (const page of pages)
                compare(TestHelper.unnamedControls(page), []);
            grabBothThemes("three_views");
        }

        function test_stopped_and_empty() {
            addMessages();
            AppFixtures.reportTranscription({ active: false });
            const stopped = make(pageComponent, { x: 10, y: 10 });
            const stoppedTranslation = make(pageComponent, { viewType: 2, x: 380, y: 10 });
            tryVerify(() => !!stopped.contentItem && !!stoppedTranslation.contentItem, 5000);
            verify(findChild(stopped, "ListSubViewTranscriptionContent stopped").visible);
            grabBothThemes("stopped");
            stopped.destroy();
            stoppedTranslation.destroy();
            App.chatModel.clearMsgs();
            const empty = make(pageComponent, { x: 10, y: 10 });
            const emptyTranslation = make(pageComponent, { viewType: 2, x: 380, y: 10 });
            const emptyInterpreter = make(pageComponent, { viewType: 1, x: 750, y: 10 });
            tryVerify(() => !!empty.contentItem && !!emptyTranslation.contentItem && !!emptyInterpreter.contentItem, 5000);
            verify(findChild(empty, "ListSubViewTranscriptionContent empty state").visible);
            compare(TestHelper.unnamedControls(scene), []);
            grabBothThemes("empty");
        }

        function test_translation_languages_in_the_middle() {
            const page = make(translationLanguagesComponent, { height: 400, x: 10, y: 10 });
            tryVerify(() => !!page.contentItem, 5000);
            const list = findChild(page, "ListSubViewTranslationLanguages list");
            list.contentY = list.originY + (list.contentHeight - list.height) / 2;
            tryVerify(() => findChild(page, "ListSubViewTranslationLanguages top fadeout").visible);
            compare(TestHelper.unnamedControls(page), []);
            grabBothThemes("translation_languages");
        }

        function test_panels_side_by_side() {
            app.settings.enableResponsiveTabs.value = true;
            addMessages();
            const pair = make(pairComponent, { x: 10, y: 10 });
            app.contentPanelManager.showContentType(ContentPanelManager.Transcription);
            tryVerify(() => !!pair.transcriptionPanel && !!pair.translationPanel
                      && !!pair.transcriptionPanel.stack && !!pair.translationPanel.stack, 10000);
            compare(pair.layoutState, "responsive");
            tryVerify(() => !!findChild(pair.translationPanel, "ListItemTranslationHeader"), 5000);
            // (The sub-panels build asynchronously: their buttons get their names once made.)
            tryVerify(() => TestHelper.unnamedControls(pair).length === 0, 5000, TestHelper.unnamedControls(pair).join("; "));
            grabBothThemes("panels_side_by_side");
            app.settings.enableResponsiveTabs.value = false;
        }
    }
}
