import QtQuick
import QtTest
import Zentra
import Corvane.Style.Tokens
import Corvane.UIKit
import Corvane.Views
import CorvaneTest
import ruzazu

// The views before the network check in the main window (welcome, crash
// report, version check, version outdated) and the update view over a small
// window stub whose analytics records the exit event: their buttons against the
// test App, the opened addresses, the welcome's settings pages, and pictures
// with the accessible-name walk in the three themes.
TestCase {
    id: testCase

    property var window: null

    name: "FirstStartViews"
    when: windowShown

    Component {
        id: updateWindow

        ZentraWindow {
            id: stubWindow

            // The update view's calls, in order: "track" and "install".
            property var order: []

            height: 700
            visible: true
            width: 1000

            AppStub {
                id: app

                property alias appStateViews: viewsStub
                property var helpers: null
                property bool platformSupportsNetworkCheck: true
                readonly property QtObject analytics: QtObject {
                    // The page views of the views' trackers.
                    function trackPageView(name) {
                    }
                    function trackAppExitUpdate() {
                        stubWindow.order = stubWindow.order.concat(["track:" + App.callsOf("startUpdateProcess").length]);
                    }
                }
                property var settings: null
                readonly property bool updateAvailable: App.updateStatus === Updater.UpdateReady

                signal toggleAppStateSettingsSidebar

                QtObject {
                    id: viewsStub

                    function registerBusyIndicator() {
                    }
                    function unregisterBusyIndicator() {
                    }
                }
                UpdateAvailableView {
                    anchors.fill: parent
                }
            }
        }
    }

    function findChild(item, name) {
        if (!item)
            return null;
        if (item.objectName === name)
            return item;
        const children = item.children || [];
        for (let i = 0; i < children.length; ++i) {
            const found = findChild(children[i], name);
            if (found)
                return found;
        }
        return null;
    }

    function shown(item) {
        for (let it = item; it; it = it.parent) {
            if (!it.visible || it.opacity === 0)
                return false;
        }
        return true;
    }

    function openMain() {
        const component = Qt.createComponent("qrc:/qt/qml/Corvane/Main.qml");
        verify(component.status === Component.Ready, component.errorString());
        window = component.createObject(null, { width: 1024, height: 760 });
        tryCompare(window, "mainWindowStartupComplete", true);
        window.width = 1024;
        window.height = 760;
        window.requestActivate();
        tryCompare(window, "active", true, 5000);
    }

    // Shows the view of |state| and waits until it has faded in.
    function showView(state, objectName) {
        App.appState.viewState = state;
        let view = null;
        tryVerify(() => {
            view = findChild(window.contentItem, objectName);
            return !!view && view.parent.opacity === 1 && view.panel.height > 100;
        }, 10000, objectName + " is shown");
        return view;
    }

    function init() {
        App.clearCalls();
        App.welcomeAccepted = false;
        App.updateStatus = Updater.NoUpdateAvailable;
        OpenedUrls.install(["https", "http", "mailto"]);
        OpenedUrls.clear();
        Platform.forcedPlatform = Platform.ForcedPlatformOff;
    }

    function cleanup() {
        Platform.forcedPlatform = Platform.ForcedPlatformOff;
        if (window) {
            if (window.settings) {
                window.settings.darkTheme.value = false;
                window.settings.a11yTheme.value = false;
            }
            window.destroy();
        }
        window = null;
        App.appState.viewState = AppState.Home;
        App.updateStatus = Updater.NoUpdateAvailable;
        wait(0);
    }

    function test_welcome_pages_take_the_whole_panel_and_continue_accepts() {
        openMain();
        const view = showView(AppState.Welcome, "WelcomeView");
        const header = findChild(view, "WelcomeView header");
        const general = findChild(view, "WelcomeView general entry");
        const continueButton = view.continueButton;
        verify(shown(header) && shown(continueButton) && shown(general));
        compare(findChild(view, "WelcomeView title").text, "Welcome to Corvane");

        mouseClick(general);
        const page = findChild(view, "WelcomeView general page");
        tryVerify(() => page.active && shown(page), 3000, "the general page opens");
        verify(!shown(header), "the greeting gives way to the page");
        verify(!shown(continueButton), "and so does Continue");
        verify(!!findChild(page, "ListItemAppearanceSettings"), "the page lists the appearance entry");
        const back = findChild(page, "ListSubView back button");
        mouseClick(back);
        tryVerify(() => view.stackView.atRoot && shown(header) && shown(continueButton), 3000, "back shows them again");

        compare(App.welcomeAccepted, false);
        mouseClick(continueButton);
        compare(App.welcomeAccepted, true);
    }

    // The welcome stack shows the settings stack's own pages, and their entries push in it.
    function test_welcome_pages_are_the_settings_pages_data() {
        return [
            { tag: "general, then its feature settings", entry: "WelcomeView general entry", page: "WelcomeView general page",
              type: "ListSubViewGeneralSettings", next: "ListSubViewGeneralSettings feature settings",
              nextPage: "WelcomeView feature settings page" },
            { tag: "accessibility, then the shortcut list", entry: "WelcomeView accessibility entry",
              page: "WelcomeView accessibility page", type: "ListSubViewAccessibilitySettings",
              next: "ListItemEnterKeyboardShortcuts", nextPage: "WelcomeView keyboard shortcuts page" }
        ];
    }
    function test_welcome_pages_are_the_settings_pages(data) {
        openMain();
        const view = showView(AppState.Welcome, "WelcomeView");
        mouseClick(findChild(view, data.entry));
        const page = findChild(view, data.page);
        tryVerify(() => page.active && shown(page), 3000, "the page opens");
        verify(String(page).indexOf(data.type) === 0, String(page));
        let next = null;
        tryVerify(() => {
            next = findChild(page, data.next);
            return shown(next) && next.width > 0;
        }, 3000, "the entry of the next page");
        waitForRendering(page);
        next.forceActiveFocus();
        waitForRendering(page);
        mouseClick(next);
        const nextPage = findChild(view, data.nextPage);
        tryVerify(() => nextPage.active && shown(nextPage), 3000, "the next page opens");
        compare(view.stackView.currentIndex, 2);
        // Back twice to the entries.
        mouseClick(findChild(nextPage, "ListSubView back button"));
        tryVerify(() => page.active && shown(page), 3000, "back to the first page");
        tryVerify(() => shown(findChild(page, "ListSubView back button")));
        mouseClick(findChild(page, "ListSubView back button"));
        tryVerify(() => view.stackView.atRoot && shown(view.continueButton), 3000, "back at the entries");
    }

    function test_welcome_device_entry_follows_the_platform_data() {
        return [
            { tag: "camera and audio", audio: true, camera: true, text: "Camera and audio settings", entries: 3 },
            { tag: "camera only", audio: false, camera: true, text: "Camera settings", entries: 3 },
            { tag: "neither", audio: false, camera: false, text: "", entries: 2 },
        ];
    }

    function test_welcome_device_entry_follows_the_platform(data) {
        openMain();
        const view = showView(AppState.Welcome, "WelcomeView");
        view.audioDeviceSelection = data.audio;
        view.cameraDeviceSelection = data.camera;
        const entry = findChild(view, "WelcomeView device entry");
        compare(entry.visible, data.entries === 3);
        if (data.text !== "")
            compare(entry.text, data.text);
        const entries = findChild(view, "WelcomeView entries");
        let visibleEntries = 0;
        for (let i = 0; i < entries.children.length; ++i)
            visibleEntries += entries.children[i].visible ? 1 : 0;
        compare(visibleEntries, data.entries);
    }

    function test_welcome_without_audio_selection_on_a_forced_phone() {
        Platform.forcedPlatform = Platform.ForcedPlatformIOS;
        openMain();
        const view = showView(AppState.Welcome, "WelcomeView");
        compare(findChild(view, "WelcomeView device entry").text, "Camera settings");
    }

    // The device entry opens the camera and audio page with the device
    // accordions; its title follows what the platform offers.
    function test_welcome_device_entry_opens_the_device_page() {
        openMain();
        const view = showView(AppState.Welcome, "WelcomeView");
        mouseClick(findChild(view, "WelcomeView device entry"));
        const page = findChild(view, "WelcomeView device page");
        tryVerify(() => page.active && shown(page), 3000, "the page opens");
        verify(String(page).indexOf("ListSubViewInputDevices") === 0, String(page));
        compare(page.title, "Camera and audio settings");
        verify(!shown(view.continueButton), "the page has the whole panel");
        let devices = null;
        tryVerify(() => {
            devices = findChild(page, "ListSubViewInputDevices devices");
            return shown(devices) && devices.height > 0;
        }, 3000, "the device accordions");
        verify(shown(devices.audioDeviceSelection), "the audio accordions");
        verify(shown(devices.videoDeviceSelection), "the camera accordion");
        wait(DesignTokens.timeDurationSlow + 100);
        waitForRendering(window.contentItem);
        compare(TestHelper.unnamedControls(page), [], "the page names every control");
        const folder = TestHelper.screenshotFolder("first_start_views");
        if (folder !== "")
            verify(TestHelper.grabWindow(window, folder + "/welcome_device_page.png"));
        view.audioDeviceSelection = false;
        compare(page.title, "Camera settings");
        mouseClick(findChild(page, "ListSubView back button"));
        tryVerify(() => view.stackView.atRoot && shown(view.continueButton), 3000, "back at the entries");
    }

    function test_crash_report_emphasis_moves_to_continue_after_contact() {
        openMain();
        const view = showView(AppState.CrashReport, "CrashReportView");
        const contact = findChild(view, "CrashReportView contact support button");
        const go = findChild(view, "CrashReportView continue button");
        compare(contact.type, ComponentStyle.ButtonType.Accent);
        compare(go.type, ComponentStyle.ButtonType.Base);
        compare(contact.weightFont, DesignTokens.weightFontMedium);
        compare(go.weightFont, DesignTokens.weightFontNormal);

        mouseClick(contact);
        compare(OpenedUrls.urls().length, 1);
        verify(OpenedUrls.urls()[0].indexOf("/support/") !== -1, OpenedUrls.urls()[0]);
        compare(contact.type, ComponentStyle.ButtonType.Base);
        compare(go.type, ComponentStyle.ButtonType.Accent);
        compare(go.weightFont, DesignTokens.weightFontMedium);
        compare(contact.weightFont, DesignTokens.weightFontNormal);
    }

    function test_crash_report_continue_drops_the_report() {
        verify(AppFixtures.writeCrashHandOver(JSON.stringify({ "crashed": true, "time": "2026-12-30T01:00:00Z" })));
        AppFixtures.readCrashReport();
        verify(App.crashReporter.hasCrashReport, "the hand-over is read");
        openMain();
        const view = showView(AppState.CrashReport, "CrashReportView");
        mouseClick(findChild(view, "CrashReportView continue button"));
        verify(!App.crashReporter.hasCrashReport, "the report is dropped");
        compare(OpenedUrls.urls(), []);
    }

    function test_version_outdated_offers_the_download_page_only() {
        openMain();
        const view = showView(AppState.VersionOutdated, "VersionOutdatedView");
        compare(view.allowGoBackAction, false);
        verify(!shown(view.backButton), "no way back");
        const download = findChild(view, "VersionOutdatedView download button");
        compare(download.text, "Download latest version");
        mouseClick(download);
        compare(OpenedUrls.urls().length, 1);
        verify(OpenedUrls.urls()[0].indexOf("/download/") !== -1, OpenedUrls.urls()[0]);
        compare(App.calls().filter(call => call.method !== "registerTooltipInstance"), [], "no call moves on");
    }

    function test_version_check_stops_a_check_that_takes_too_long() {
        openMain();
        App.appState.viewState = AppState.VersionCheck;
        tryVerify(() => App.callsOf("stopUpdater").length === 1, 6000, "the check is stopped");
    }

    function test_version_check_does_not_stop_a_check_within_its_time() {
        openMain();
        App.appState.viewState = AppState.VersionCheck;
        wait(1500);
        compare(App.callsOf("stopUpdater").length, 0);
        App.appState.viewState = AppState.Login;
        wait(2500);
        compare(App.callsOf("stopUpdater").length, 0, "the timer goes with the view");
    }

    function openUpdateView() {
        window = createTemporaryObject(updateWindow, testCase);
        window.requestActivate();
        tryCompare(window, "active", true, 5000);
        const view = findChild(window.contentItem, "UpdateAvailableView");
        tryVerify(() => view.panel.height > 100, 5000);
        return view;
    }

    function test_update_install_early_waits_for_the_download() {
        App.updateStatus = Updater.Downloading;
        const view = openUpdateView();
        const title = findChild(view, "UpdateAvailableView title");
        compare(title.text, "A new update is available");
        App.updateDownloadProgress(40);
        mouseClick(view.installButton);
        compare(title.text, "Downloading new version");
        compare(view.installButton.busy, true);
        const progress = findChild(view, "UpdateAvailableView progress");
        verify(progress.visible);
        compare(progress.progress, 0.4);
        compare(App.callsOf("startUpdateProcess").length, 0);

        App.updateStatus = Updater.UpdateReady;
        compare(App.callsOf("startUpdateProcess").length, 1, "the installation starts without another click");
        compare(window.order, ["track:0"], "the exit event is sent before the installer starts");
    }

    function test_update_install_after_the_download_installs_at_once() {
        App.updateStatus = Updater.UpdateReady;
        const view = openUpdateView();
        compare(findChild(view, "UpdateAvailableView progress").progress, 1);
        mouseClick(view.installButton);
        compare(App.callsOf("startUpdateProcess").length, 1);
        compare(window.order, ["track:0"]);
        compare(findChild(view, "UpdateAvailableView title").text, "A new update is available");
    }

    function test_update_skip_clears_the_waiting_install() {
        App.updateStatus = Updater.Downloading;
        const view = openUpdateView();
        mouseClick(view.installButton);
        verify(view.installWhenReady);
        mouseClick(findChild(view, "UpdateAvailableView skip button"));
        verify(!view.installWhenReady);
        compare(App.callsOf("skipUpdate").length, 1);
        // A download that completes afterwards installs nothing.
        App.updateStatus = Updater.UpdateReady;
        compare(App.callsOf("startUpdateProcess").length, 0);
        compare(window.order, []);
    }

    function test_update_progress_keeps_to_its_ends_data() {
        return [
            { tag: "below", percent: -20, shown: 0 },
            { tag: "middle", percent: 55, shown: 0.55 },
            { tag: "above", percent: 250, shown: 1 },
        ];
    }

    function test_update_progress_keeps_to_its_ends(data) {
        App.updateStatus = Updater.Downloading;
        const view = openUpdateView();
        App.updateDownloadProgress(data.percent);
        compare(view.downloadProgress, data.shown);
    }

    function test_pictures_and_names_data() {
        return [
            { tag: "light", dark: false, a11y: false },
            { tag: "dark", dark: true, a11y: false },
            { tag: "accessible", dark: false, a11y: true },
        ];
    }

    function test_pictures_and_names(data) {
        openMain();
        window.settings.darkTheme.value = data.dark;
        window.settings.a11yTheme.value = data.a11y;
        const folder = TestHelper.screenshotFolder("first_start_views");
        verify(folder !== "", "CORVANE_SCREENSHOT_DIR is set");
        const views = [[AppState.Welcome, "WelcomeView", "welcome"], [AppState.CrashReport, "CrashReportView", "crash_report"],
                       [AppState.VersionOutdated, "VersionOutdatedView", "version_outdated"]];
        for (const [state, objectName, file] of views) {
            const view = showView(state, objectName);
            wait(DesignTokens.timeDurationSlow + 100);
            waitForRendering(window.contentItem);
            compare(TestHelper.unnamedControls(view), [], objectName + " names every control");
            mouseMove(window.contentItem, 4, window.height - 4);
            waitForRendering(window.contentItem);
            const path = folder + "/" + file + "_" + data.tag + ".png";
            verify(TestHelper.grabWindow(window, path), path);
            const top = view.panel.mapToItem(window.contentItem, view.panel.width / 2, 6);
            compare(TestHelper.pixel(path, Math.round(top.x), Math.round(top.y)),
                    Qt.color(DesignTokens.colorBackgroundPanelBase).toString().replace("#", "#ff"),
                    objectName + ": the panel's own colour at its top");
        }
    }
}
