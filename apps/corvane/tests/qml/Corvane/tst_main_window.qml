import QtQuick
import QtQuick.Window
import QtTest
import Zentra
import Zentra.Accessibility
import Corvane.Style.Tokens
import Corvane.Util
import CorvaneTest
import Corvane.Views
import ruzazu
import "qrc:/qt/qml/Corvane/WindowTitle.js" as WindowTitle

// The main window on the test App: its start, its close request and quit
// command, the title, the bindings into the design system and the library,
// and the connections to the service events.
TestCase {
    id: testCase

    property var collector: null
    property var window: null

    name: "MainWindow"
    when: windowShown

    function createMain() {
        const component = Qt.createComponent("qrc:/qt/qml/Corvane/Main.qml");
        verify(component.status === Component.Ready, component.errorString());
        const created = component.createObject(null);
        verify(created, "the main window is created");
        tryCompare(created, "mainWindowStartupComplete", true);
        return created;
    }

    // The window's analytics from now on posts to the test collector.
    function collectAnalytics() {
        collector = createTemporaryObject(collectorComponent, testCase);
        window.analytics.apiEndpoint = collector.url;
        window.analytics.domain = "corvane.test";
    }
    // The bodies the collector holds once one named |name| has arrived.
    function analyticsBodiesUpTo(name) {
        tryVerify(() => collector.posts().some(p => p.body && p.body.name === name), 10000, name);
        return collector.posts().map(p => p.body);
    }

    function destroyMain() {
        if (window) {
            window.destroy();
            window = null;
            wait(0);
        }
    }

    function init() {
        App.clearCalls();
        App.clientService.connected = false;
        App.clientService.coffeeBreak = false;
        App.appState.viewState = AppState.None;
        TestHelper.startMessageCapture();
        window = createMain();
        // (The offscreen platform's own note on size hints is no QML warning.)
        const warnings = TestHelper.takeMessages().filter(m => (m.startsWith("warning") || m.startsWith("critical"))
                                                              && m.indexOf("propagateSizeHints") < 0);
        compare(warnings, [], "creating the main window warns of nothing");
    }

    function cleanup() {
        destroyMain();
    }

    function test_start_and_orderly_close_when_not_connected() {
        compare(window.title, App.appInfo.productDisplayName);
        compare(TestHelper.accessibleName(window.contentItem), window.title);
        // The launch was a page view: the next event names it as its referrer.
        collectAnalytics();
        window.analytics.trackAppEvent("Probe");
        compare(analyticsBodiesUpTo("Probe").filter(b => b.name === "Probe")[0].referrer, "/AppLaunch");
        compare(window.settings.cleanAppUiShutdown.value, false, "cleared at the start");
        verify(window.minimumWidth === 320 && window.minimumHeight === 536);

        window.close();
        verify(window.visible, "the window itself is never closed");
        verify(window.isShuttingDown);
        compare(App.callsOf("shutdown").length, 1);
        compare(window.settings.cleanAppUiShutdown.value, true);
        tryVerify(() => collector.posts().some(p => p.body && p.body.url === "/AppExitUser"), 10000, "the exit page view");
        compare(collector.posts().filter(p => p.body.name === "pageview").map(p => p.body.referrer), ["/AppLaunch"]);
    }

    // The end awaits the exit event's answer: the object handed to the core
    // goes with the answer, or at the bound when the collector never answers.
    function test_the_end_waits_for_the_exit_event_a_bounded_while_data() {
        return [{ tag: "answered", answering: true, bound: 10000 },
                { tag: "never answered", answering: false, bound: 400 }];
    }
    function test_the_end_waits_for_the_exit_event_a_bounded_while(data) {
        compare(window.analytics.exitSendTimeout, 2000);
        collectAnalytics();
        window.analytics.exitSendTimeout = data.bound;
        if (!data.answering)
            collector.stopAnswering();
        const closed = Date.now();
        window.close();
        const awaited = App.callsOf("awaitBeforeExit");
        compare(awaited.length, 1);
        const hold = awaited[0].arguments[0];
        verify(hold, "the exit event is in flight");
        compare(App.callsOf("shutdown").length, 1);
        const watch = createTemporaryObject(holdWatchComponent, testCase, { hold: hold });
        verify(watch.hold);
        tryVerify(() => watch.hold === null, data.bound + 5000, "the hold goes");
        verify(collector.posts().some(p => p.body && p.body.url === "/AppExitUser"), "the exit page view arrived");
        if (data.answering) {
            compare(window.analytics.pendingRequests, 0, "the hold went with the answer");
        } else {
            verify(Date.now() - closed >= data.bound, "held for the bound");
            compare(window.analytics.pendingRequests, 1, "the post was given up, not answered");
        }
    }

    // With analytics withheld nothing is in flight, and nothing is awaited.
    function test_nothing_is_awaited_without_analytics() {
        collectAnalytics();
        window.settings.shareTechnicalAnalytics.value = false;
        window.close();
        compare(collector.count(), 0);
        compare(App.callsOf("awaitBeforeExit").map(call => call.arguments[0]), [null]);
        window.settings.shareTechnicalAnalytics.value = true;
    }

    function test_unclean_previous_end_is_logged_once_at_the_next_start() {
        // This start cleared the flag; a start after it finds it cleared.
        destroyMain();
        TestHelper.startMessageCapture();
        window = createMain();
        const messages = TestHelper.takeMessages();
        compare(messages.filter(m => m === "info: previous session ended without clean UI shutdown").length, 1,
                messages.join("\n"));
        // After an orderly end the next start logs nothing of it.
        window.close();
        destroyMain();
        TestHelper.startMessageCapture();
        window = createMain();
        compare(TestHelper.takeMessages().filter(m => m.indexOf("without clean UI shutdown") >= 0), []);
    }

    // A fresh data folder holds no value: there was no previous session to end uncleanly.
    function test_a_fresh_data_folder_notes_no_unclean_end() {
        destroyMain();
        TestHelper.startMessageCapture();
        window = createMain();
        window.settings.cleanAppUiShutdown.reset();
        destroyMain();
        TestHelper.startMessageCapture();
        window = createMain();
        compare(TestHelper.takeMessages().filter(m => m.indexOf("without clean UI shutdown") >= 0), []);
        compare(window.settings.cleanAppUiShutdown.value, false, "cleared at the start");
    }

    function test_close_while_connected_keeps_the_window_and_alerts() {
        App.clientService.connected = true;
        TestHelper.startMessageCapture();
        window.close();
        const messages = TestHelper.takeMessages();
        verify(window.visible);
        verify(!window.isShuttingDown);
        compare(App.callsOf("shutdown").length, 0);
        verify(messages.some(m => m.indexOf("close rejected: user is still connected") >= 0), messages.join("\n"));
        // Once disconnected, the next request ends the client.
        App.clientService.connected = false;
        window.close();
        compare(App.callsOf("shutdown").length, 1);
    }

    function test_command_urls() {
        collectAnalytics();
        App.clientService.commandUrlReceived("frobnicate");
        App.clientService.commandUrlReceived("launch");
        App.clientService.commandUrlReceived("joinRoom");
        compare(App.callsOf("shutdown").length, 0, "other commands do nothing");
        App.clientService.commandUrlReceived("quit");
        compare(App.callsOf("shutdown").length, 1);
        window.analytics.trackAppEvent("Marker");
        compare(analyticsBodiesUpTo("Marker").filter(b => b.name === "pageview"), [], "no exit page view");
        compare(window.settings.cleanAppUiShutdown.value, false, "a quit command is no clean end of the interface");
    }

    function test_toolbox_texts() {
        const production = App.appInfo.isProductionBuild;
        compare(window.getToolboxTranslation("tr_reticulating_splines"),
                (production ? "" : "[dev] ") + "Reticulating Splines");
        compare(WindowTitle.toolboxText("tr_reticulating_splines", "tr_reticulating_splines", true),
                "Reticulating Splines");
        compare(WindowTitle.toolboxText("tr_reticulating_splines", "tr_reticulating_splines", false),
                "[dev] Reticulating Splines");
        compare(WindowTitle.toolboxText("tr_x", "Translated", false), "Translated");
        // Odd keys give something readable and never throw.
        for (const key of ["tr_", "tr__a__b", "tr_über_straße", ""]) {
            const text = window.getToolboxTranslation(key);
            verify(typeof text === "string", key);
        }
        compare(WindowTitle.toolboxText("tr__a__b", "tr__a__b", true), "A B");
        compare(WindowTitle.toolboxText("tr_über_straße", "tr_über_straße", true), "Über Straße");
        compare(WindowTitle.toolboxText("tr_", "tr_", true), "tr_");
        compare(WindowTitle.toolboxText("", "", true), "");
    }

    function test_dark_stage_only() {
        window.settings.darkTheme.value = true;
        window.settings.darkStageOnly.value = true;
        App.appState.viewState = AppState.Home;
        verify(!DesignTokens.darkTheme, "light on the home view");
        App.appState.viewState = AppState.Stage;
        verify(DesignTokens.darkTheme, "dark on the stage");
        window.settings.darkStageOnly.value = false;
        App.appState.viewState = AppState.Home;
        verify(DesignTokens.darkTheme);
        window.settings.darkTheme.value = false;
        verify(!DesignTokens.darkTheme);
        compare(ZentraViewState.state, AppState.Home);
    }

    function test_key_navigation_map_data() {
        return [
            { tag: "not JSON", value: "{corrupt", valid: false },
            { tag: "six lists", value: "[[16777235],[16777237],[16777234],[16777236],[32],[16777216]]", valid: false },
            { tag: "not lists", value: "[1,2,3,4,5,6,7]", valid: false },
            { tag: "an unknown key code", value: "[[16777235],[16777237],[16777234],[16777236],[32],[16777216],[987654321]]", valid: false },
            { tag: "a text key", value: "[[\"up\"],[16777237],[16777234],[16777236],[32],[16777216],[16777301]]", valid: false },
            { tag: "a custom map", value: "[[87],[83],[65],[68],[32],[16777216],[16777301]]", valid: true },
        ];
    }

    function test_key_navigation_map(data) {
        TestHelper.startMessageCapture();
        window.settings.keyNavigationMap.value = data.value;
        const warnings = TestHelper.takeMessages().filter(m => m.startsWith("warning"));
        if (data.valid) {
            compare(ZentraAccessibility.keyNavigationMap, JSON.parse(data.value));
            compare(warnings, []);
        } else {
            compare(ZentraAccessibility.keyNavigationMap, ZentraAccessibility.zentraDefaultKeyNavigationMap);
            compare(warnings.length, 1, warnings.join("\n"));
            verify(warnings[0].indexOf(data.value) < 0, "the warning leaves the value out");
        }
        window.settings.keyNavigationMap.value = JSON.stringify(ZentraAccessibility.zentraDefaultKeyNavigationMap);
    }

    function test_light_theme_variant_from_text_data() {
        return [
            { tag: "0", value: "0", variant: 0 },
            { tag: "1", value: "1", variant: 1 },
            { tag: "2", value: "2", variant: DesignTokens.LightThemeVariant.Standard },
            { tag: "text", value: "warm", variant: DesignTokens.LightThemeVariant.Standard },
            { tag: "empty", value: "", variant: DesignTokens.LightThemeVariant.Standard },
        ];
    }

    function test_light_theme_variant_from_text(data) {
        window.settings.lightThemeVariant.value = data.value;
        compare(DesignTokens.lightThemeVariant, data.variant);
        window.settings.lightThemeVariant.value = String(DesignTokens.LightThemeVariant.Standard);
    }

    function test_settings_reach_the_library_and_the_core() {
        window.settings.a11yTheme.value = true;
        verify(DesignTokens.accessibleTheme);
        verify(ZentraConfig.disableGradientEffects);
        window.settings.a11yTheme.value = false;
        verify(!ZentraConfig.disableGradientEffects);

        window.settings.enableUiAnimations.value = true;
        verify(ZentraConfig.enablePushViewAnimations && ZentraConfig.enableAccordionAnimations);
        window.settings.enableUiAnimations.value = false;
        verify(!ZentraConfig.enablePushViewAnimations && !ZentraConfig.enableAccordionAnimations);

        window.settings.fontScaleFactor.value = 1.25;
        compare(SystemFont.fontScaleFactor, 1.25);
        window.settings.fontScaleFactor.value = 1;
        window.settings.fontFamily.value = "DejaVu Serif";
        compare(SystemFont.fontFamilyOverride, "DejaVu Serif");
        window.settings.fontFamily.value = "";
        window.settings.fontRenderType.value = 1;
        compare(SystemFont.renderTypeOverride, 1);
        window.settings.fontRenderType.value = -1;
        window.settings.fontHintingType.value = 2;
        compare(SystemFont.fontHintingOverride, 2);
        window.settings.fontHintingType.value = -1;

        window.settings.fullTabNavigation.value = false;
        verify(!ZentraAccessibility.fullTabNavigation);
        window.settings.fullTabNavigation.value = true;
        window.settings.enableKeyboardShortcuts.value = false;
        verify(!ZentraAccessibility.enableShortcuts);
        window.settings.enableKeyboardShortcuts.value = true;

        window.settings.macScreenShareWithAudio.value = true;
        verify(App.featureManager.macScreenShareWithAudio);
        window.settings.macScreenShareWithAudio.value = false;
        verify(!App.featureManager.macScreenShareWithAudio);
    }

    function test_screensaver_follows_connection_and_coffee_break() {
        verify(!App.systemUtilities.screensaverSuppressed);
        App.clientService.connected = true;
        verify(App.systemUtilities.screensaverSuppressed);
        App.clientService.coffeeBreak = true;
        verify(!App.systemUtilities.screensaverSuppressed);
        App.clientService.coffeeBreak = false;
        verify(App.systemUtilities.screensaverSuppressed);
        App.clientService.connected = false;
        verify(!App.systemUtilities.screensaverSuppressed);
    }

    function test_room_change_clears_the_chats() {
        verify(App.chatModel.rowCount() > 0, "the fixture's chat");
        App.clientService.coffeeBreak = true;
        App.clientService.roomIdChanged("r-next");
        compare(App.chatModel.rowCount(), 0);
        compare(App.directMessageModel.rowCount(), 0);
        verify(!App.clientService.coffeeBreak);
        App.clientService.coffeeBreak = true;
        App.clientService.subroomChangeRequestedByUser();
        verify(!App.clientService.coffeeBreak);
    }

    function test_error_notifications_in_the_context_app() {
        const before = App.notificationManager.rowCount();
        App.clientService.switchCompanyFailed("c-other");
        App.meetingManager.editMeetingUrlReceived("");
        compare(App.notificationManager.rowCount(), before + 2);
        const switched = App.notificationManager.data(App.notificationManager.index(before, 0));
        const edited = App.notificationManager.data(App.notificationManager.index(before + 1, 0));
        compare(switched.context.name, "app");
        compare(switched.title, "Failed to switch company");
        compare(switched.type, NotificationType.Error);
        compare(switched.priority, NotificationInfo.Priority_High);
        compare(edited.context.name, "app");
        compare(edited.title, "Something went wrong");
        compare(edited.message, "Please try again.");
    }

    // A web page that no browser opens (none set up) is an error the user sees.
    function test_a_page_no_browser_opens_is_an_error_notification() {
        const before = App.notificationManager.rowCount();
        OpenedUrls.refuse(["https"]);
        ExternalLink.profile();
        OpenedUrls.install(["https"]);
        compare(App.notificationManager.rowCount(), before + 1);
        const failed = App.notificationManager.data(App.notificationManager.index(before, 0));
        compare(failed.context.name, "app");
        compare(failed.type, NotificationType.Error);
        compare(failed.title, "The web page could not be opened");
        compare(failed.message, "No web browser is set up on this computer. Set up a default browser and try again.");
        // Opened, it says nothing.
        ExternalLink.profile();
        compare(App.notificationManager.rowCount(), before + 1);
        verify(OpenedUrls.urls().some(u => u.indexOf("profile") >= 0));
        OpenedUrls.clear();
    }

    function test_file_deletion_failure_asks_for_confirmation() {
        const before = App.notificationManager.rowCount();
        App.fileShareManager.onFilesRemovalFailed(["f-1", "f-2"]);
        compare(App.notificationManager.rowCount(), before + 1, "one notification for one failed request");
        const failed = App.notificationManager.data(App.notificationManager.index(before, 0));
        compare(failed.context.name, "app");
        compare(failed.type, NotificationType.Error);
        compare(failed.priority, NotificationInfo.Priority_High);
        compare(failed.title, "File deletion failed");
        compare(failed.message, "The file could not be deleted. Please try again later.");
        verify(failed.requiresConfirmation);
    }

    function test_restricted_background_running_is_logged() {
        TestHelper.startMessageCapture();
        App.backgroundRestricted();
        const warnings = TestHelper.takeMessages().filter(m => m.startsWith("warning"));
        compare(warnings.length, 1, warnings.join("\n"));
        verify(warnings[0].indexOf("screenshare may not run properly when background running is restricted") >= 0,
               warnings[0]);
    }

    function test_screen_lock() {
        App.systemUtilities.systemLockedChanged(true);
        verify(!App.clientService.coffeeBreak, "not in a room: only a redraw");
        App.clientService.connected = true;
        App.systemUtilities.systemLockedChanged(true);
        verify(App.clientService.coffeeBreak, "in a room the coffee break starts");
        App.systemUtilities.systemLockedChanged(false);
        verify(App.clientService.coffeeBreak, "unlocking ends nothing");
    }

    function test_minimising_without_the_mini_window_feature_keeps_the_mode_off() {
        window.showMinimized();
        tryCompare(window, "windowIsMinimized", true);
        verify(!window.showMiniWindow);
        window.activateMiniWindowMode();
        verify(!window.showMiniWindow, "the feature is not available");
        window.showNormal();
        tryCompare(window, "windowIsMinimized", false);
        verify(!window.showMiniWindow);
    }

    // The media pop-out window exists while the setting is on and the stage is
    // shown; leaving the stage keeps the setting, closing the window clears it.
    function test_media_popout_window_follows_the_setting_and_the_stage() {
        const loader = findChild(window.contentItem, "Main media popout window");
        verify(loader);
        const popout = () => loader.item;
        window.settings.mediaWindowPoppedOut.value = true;
        App.clientService.connected = true;
        App.appState.viewState = AppState.Stage;
        tryVerify(() => !!popout(), 5000, "made on the stage");
        compare(popout().objectName, "MediaPopoutWindow");
        App.appState.viewState = AppState.Home;
        tryVerify(() => !popout(), 5000, "gone off the stage");
        compare(window.settings.mediaWindowPoppedOut.value, true, "leaving the stage keeps the setting");
        App.appState.viewState = AppState.Stage;
        tryVerify(() => !!popout(), 5000, "back with the next stage");
        popout().close();
        tryVerify(() => !popout(), 5000);
        compare(window.settings.mediaWindowPoppedOut.value, false);
        App.appState.viewState = AppState.Home;
        App.appState.viewState = AppState.Stage;
        wait(50);
        verify(!popout(), "the next stage leaves it closed");
        App.clientService.connected = false;
        App.appState.viewState = AppState.None;
    }

    // Stored geometry from an earlier run that no screen can show.
    function test_bad_stored_geometry_data() {
        return [
            { tag: "off every screen", rect: Qt.rect(-50000, -50000, 800, 600) },
            { tag: "negative size", rect: Qt.rect(10, 10, -800, -600) },
            { tag: "zero size", rect: Qt.rect(10, 10, 0, 0) },
            { tag: "larger than every screen", rect: Qt.rect(0, 0, 100000, 100000) },
            { tag: "below the minimum", rect: Qt.rect(0, 0, 10, 10) },
        ];
    }

    function test_bad_stored_geometry(data) {
        window.settings.appWindowRect.value = data.rect;
        destroyMain();
        window = createMain();
        verify(window.screen, "on a screen");
        const area = window.screen.geometry;
        tryVerify(() => window.width >= window.minimumWidth && window.height >= window.minimumHeight, 3000,
                  "at least the minimum: " + window.width + "x" + window.height);
        verify(window.width <= area.width && window.height <= area.height,
               "at most the screen: " + window.width + "x" + window.height + " on " + area.width + "x" + area.height);
        verify(window.x + window.width > area.x && window.y + window.height > area.y && window.x < area.x + area.width
               && window.y < area.y + area.height, "on the screen: " + window.x + "," + window.y);
    }

    function users(count, selfInWaitingRoom) {
        // (Participants send sound or pictures; spectators neither.)
        const list = [{ id: "u-self", name: "Ada Lovelace", self: true, audio: true, video: true, subroomId: "lobby",
                        inWaitingRoom: selfInWaitingRoom }];
        for (let i = 1; i < count; ++i)
            list.push({ id: "u-" + i, name: "Guest " + i, audio: true, subroomId: "lobby", inWaitingRoom: selfInWaitingRoom });
        return list;
    }

    function test_grid_animations_end_at_25_stage_users() {
        AppFixtures.setUsers(users(24, false));
        tryCompare(window.userProxyModelStageVideo, "size", 24);
        verify(window.enableVideoGridAnimations);
        AppFixtures.setUsers(users(25, false));
        tryCompare(window.userProxyModelStageVideo, "size", 25);
        verify(!window.enableVideoGridAnimations);
        window.settings.enableLegacyVideoGrid.value = true;
        AppFixtures.setUsers(users(3, false));
        verify(!window.enableVideoGridAnimations, "never with the legacy grid");
        window.settings.enableLegacyVideoGrid.value = false;
        verify(window.enableVideoGridAnimations);
    }

    function test_waiting_room_layout_while_alone() {
        window.settings.stageLayout.value = StageLayout.SpeakerView;
        AppFixtures.setUsers(users(1, true));
        verify(window.selfUserIsInWaitingRoom);
        compare(window.preferredStageLayout, StageLayout.WaitingRoom);
        compare(window.activeStageLayout, StageLayout.WaitingRoom);
        // A spectator counts as the second user.
        const withSpectator = users(1, true).concat([{ id: "u-spectator", name: "Quiet Guest", subroomId: "lobby",
                                                       inWaitingRoom: true }]);
        AppFixtures.setUsers(withSpectator);
        compare(window.preferredStageLayout, StageLayout.SpeakerView, "a second user ends the waiting-room layout");
        AppFixtures.setUsers(users(2, false));
        window.settings.stageLayout.value = StageLayout.GalleryView;
        compare(window.preferredStageLayout, StageLayout.GalleryView);
    }

    Component {
        id: collectorComponent

        TestCollector {}
    }
    // Its property turns null when the object it holds is destroyed.
    Component {
        id: holdWatchComponent

        QtObject {
            property QtObject hold: null
        }
    }

    // An error view as the network and room error views show it, over the
    // main window: every control has a name.
    Component {
        id: errorView

        PanelAppStateView {
            allowGoBackAction: true
            anchors.fill: parent

            BaseAppStateErrorContent {
                Component.onCompleted: {
                    title.text = "No connection to the server";
                    description.text = "Check your network and try again.";
                    primaryButton.text = "Try again";
                    secondaryButton.text = "Run network check";
                    infoDescription.text = "Still no luck?";
                    infoTextLink.linkText = "Visit the help centre";
                }
            }
        }
    }

    function test_accessible_names_over_the_main_window_with_an_error_view() {
        const view = createTemporaryObject(errorView, window.contentItem);
        waitForRendering(window.contentItem);
        verify(view.panel.visible);
        compare(TestHelper.unnamedControls(window.contentItem), []);
    }
}
