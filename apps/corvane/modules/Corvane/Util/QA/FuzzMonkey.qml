import QtQuick
import QtQuick.Window
import Zentra
import Zentra.Accessibility
import Corvane.Assets.Icons
import Corvane.Style
import Corvane.Style.Tokens
import Corvane.UIKit
import Corvane.Util
import ruzazu
import "QmlIgnoredWarnings.js" as QmlIgnoredWarnings

// A developer-mode test driver that operates the running client like a random
// user: every step it sends one weighted random navigation key to the focused
// item, and between keys it changes window size, language, theme, font size,
// navigation scheme and developer switches. It never activates text links or
// items whose labels name a risky action, logs out only when credentials were
// given at start, and reports every new warning with its last actions. The
// action log names controls and keys, never what a field holds.
Item {
    id: root

    readonly property bool active: runLoader.active
    readonly property var actionLog: run ? run.actionLog : null
    readonly property real eta: run ? (isInfiniteRun ? 0 : Math.round((maximumActionCount - run.actionCount)
                                                                       * interval / 60000)) : -1
    property int interval: 256
    readonly property bool isInfiniteRun: maximumActionCount === Infinity
    property int maximumActionLogs: 20
    property real maximumActionCount: Infinity
    readonly property real progress: run && !isInfiniteRun && maximumActionCount > 0
                                     ? run.actionCount / maximumActionCount : 0
    readonly property bool running: !!run && run.stepTimer.running
    property int screenshotCountLimit: 100

    // The window the run drives: the main window unless a test gives another.
    property var mainWindow: typeof app !== "undefined" ? app : null
    // The driven window where it has the focus and frame-rate overlays. Looked up
    // when the window changes, not in the switches' bindings: a test of a property
    // there reads it, and the switch's own write would then re-evaluate its target.
    property var __overlayWindow: null
    readonly property var run: runLoader.item

    // Constants of a run.
    readonly property var __keyWeights: [
        { "name": "up", "weight": 20 },
        { "name": "down", "weight": 35 },
        { "name": "left", "weight": 12.5 },
        { "name": "right", "weight": 12.5 },
        { "name": "interact", "weight": 19 },
        { "name": "back", "weight": 1 }
    ]
    readonly property var __labelBlacklist: ["help", "hilfe", "decline", "ablehnen", "restart", "neustarten",
        "update", "aktualisieren", "remove", "entfernen", "meeting", "tool manager", "tool-manager", "debug",
        "developer"]
    // Dedicated test companies of the platform.
    property var companyWhitelist: ["corvane-qa", "qa-fuzz", "qa-load", "01hqafuzz000000000000000001",
        "01hqafuzz000000000000000002", "01hqafuzz000000000000000003"]
    readonly property var __appStateTriggers: [function () {
            if (App.keloStateDebugTool
                    && typeof App.keloStateDebugTool.triggerRoomConnectionErrorInsufficientPermissions === "function")
                App.keloStateDebugTool.triggerRoomConnectionErrorInsufficientPermissions();
        }]
    property bool __quitAfterCompletion: false

    // Starts a run, or stops the running one.
    function toggle(actionCount = Infinity, quitAfterCompletion = false) {
        if (active) {
            runLoader.active = false;
            return;
        }
        if (!App.devMode) {
            console.error("FuzzMonkey run rejected! FuzzMonkey can only be executed in development mode.");
            return;
        }
        maximumActionCount = actionCount;
        __quitAfterCompletion = quitAfterCompletion;
        runLoader.active = true;
    }

    // Interaction is never allowed on text links or items whose label names a risky action.
    function isInteractionAllowed(item) {
        if (!item)
            return false;
        if (item instanceof TextLink)
            return false;
        if (typeof item.text !== "string" || item.text === "")
            return true;
        const label = item.text.toLowerCase();
        if (label === "logout" || label === "abmelden" || label.indexOf("logout") !== -1
                || label.indexOf("abmelden") !== -1)
            return !!App.username && !!App.password;
        return !__labelBlacklist.some(word => label.indexOf(word) !== -1);
    }

    // The key entry for |r|, a number below the sum of the weights.
    function drawKey(r) {
        let sum = 0;
        for (let i = 0; i < __keyWeights.length; ++i) {
            sum = Math.round((sum + __keyWeights[i].weight) * 100) / 100;
            if (r < sum)
                return __keyWeights[i];
        }
        return __keyWeights[__keyWeights.length - 1];
    }

    function __firstKey(name) {
        const keys = ({
                "up": ZentraAccessibility.keyUp,
                "down": ZentraAccessibility.keyDown,
                "left": ZentraAccessibility.keyLeft,
                "right": ZentraAccessibility.keyRight,
                "interact": ZentraAccessibility.keyInteract,
                "back": ZentraAccessibility.keyBack
            })[name];
        return keys && keys.length > 0 ? keys[0] : Qt.Key_unknown;
    }

    function __randomColor() {
        return Qt.hsla(Math.random(), 0.8, 0.5, 1);
    }

    function __findOverlayWindow() {
        const w = mainWindow;
        __overlayWindow = w && "showAFIOverlay" in w && "showFPSOverlay" in w ? w : null;
    }

    anchors.fill: parent
    visible: active
    z: 100000

    Component.onCompleted: __findOverlayWindow()
    onMainWindowChanged: __findOverlayWindow()

    // Ends a run outside the step that asked for it.
    Timer {
        id: unloadTimer

        property bool quitAfterUnload: false

        interval: 0

        onTriggered: {
            runLoader.active = false;
            const quit = quitAfterUnload;
            quitAfterUnload = false;
            if (quit && root.mainWindow && typeof root.mainWindow.performShutdown === "function")
                root.mainWindow.performShutdown();
        }
    }
    Loader {
        id: runLoader

        active: false

        sourceComponent: QtObject {
            id: runObject

            property int actionCount: 0
            property var actionLog: []
            property int screenshotCount: 0
            property var seenWarnings: []
            property var pendingWarnings: []
            readonly property Timer stepTimer: Timer {
                interval: root.interval
                repeat: true
                running: runObject.started && !!root.mainWindow && root.mainWindow.active === true

                onTriggered: runObject.step()
            }
            property bool started: false
            property color iconColor: DesignTokens.colorIconPrimary

            readonly property Timer deviceListTimer: Timer {
                interval: 30000
                repeat: true
                running: runObject.stepTimer.running

                onTriggered: {
                    const audio = App.audioDeviceManager;
                    if (audio && Math.random() < 0.1 && typeof audio.enableInputDeviceList === "function")
                        audio.enableInputDeviceList();
                    if (audio && Math.random() < 0.1 && typeof audio.enableOutputDeviceList === "function")
                        audio.enableOutputDeviceList();
                    const video = App.videoDeviceManager;
                    if (video && Math.random() < 0.1 && typeof video.enableSystemVideoDevices === "function")
                        video.enableSystemVideoDevices();
                }
            }
            readonly property Timer windowTimer: Timer {
                interval: 10000
                repeat: true
                running: runObject.started

                onTriggered: {
                    const w = root.mainWindow;
                    if (!w)
                        return;
                    if (w.visibility === Window.Minimized)
                        w.showNormal();
                    w.raise();
                    w.requestActivate();
                }
            }
            readonly property Timer simulatedDeviceTimer: Timer {
                interval: runObject.deviceCentral && runObject.deviceCentral.isPretendingDevice ? 2000 : 10000
                repeat: true
                running: runObject.stepTimer.running && !!runObject.deviceCentral

                onTriggered: runObject.deviceCentral.nextDevice()
            }
            readonly property Timer warningTimer: Timer {
                interval: 10

                onTriggered: runObject.reportWarning()
            }
            readonly property Timer errorClearTimer: Timer {
                interval: 2000

                onTriggered: {
                    const tool = App.keloStateDebugTool;
                    if (tool && typeof tool["clearClientServiceErrorCode"] === "function")
                        tool["clearClientServiceErrorCode"]();
                }
            }
            readonly property var deviceCentral: root.mainWindow && root.mainWindow.deviceCentral
                                                 ? root.mainWindow.deviceCentral : null
            readonly property Connections warnings: Connections {
                function onQmlWarning(message) {
                    runObject.noteWarning(message);
                }

                ignoreUnknownSignals: true
                target: App
            }

            function logAction(text, argument) {
                const entry = argument === undefined ? text : text + argument + ")";
                const log = actionLog.slice();
                while (log.length >= root.maximumActionLogs)
                    log.shift();
                log.push(entry);
                actionLog = log;
            }

            function failRun(message) {
                console.warn("[FuzzMonkey]", "run failed! message:", message);
                started = false;
                unloadTimer.start();
            }

            function noteWarning(message) {
                const text = String(message);
                if (seenWarnings.indexOf(text) !== -1)
                    return;
                seenWarnings.push(text);
                pendingWarnings.push(text);
                warningTimer.restart();
            }

            // Reports the newest warning not reported yet (those between two timer runs are reported together).
            function reportWarning() {
                const batch = pendingWarnings;
                pendingWarnings = [];
                for (const message of batch) {
                    if (QmlIgnoredWarnings.isIgnored(message)) {
                        console.warn("[IGNORED: FuzzMonkey QML WARNING]", message);
                        continue;
                    }
                    let shot = "[no screenshot: limit exceeded]";
                    if (screenshotCount < root.screenshotCountLimit && root.mainWindow) {
                        const name = App.systemUtilities.takeScreenshot(root.mainWindow, "QML_WARNING");
                        ++screenshotCount;
                        shot = "[screenshot: " + name + "]";
                    }
                    console.warn("[FuzzMonkey QML WARNING]", message, shot);
                    const actions = actionLog.length === 0 ? "Wasn't me!"
                                                           : "..." + actionLog.map(a => " -> " + a).join("");
                    console.warn("[FuzzMonkey last actions] [" + actions + "]");
                }
            }

            function step() {
                const w = root.mainWindow;
                if (actionCount + 1 > root.maximumActionCount) {
                    started = false;
                    unloadTimer.quitAfterUnload = root.__quitAfterCompletion;
                    unloadTimer.start();
                    return;
                }
                const service = App.clientService;
                const companyId = service && service.companyId ? service.companyId : "";
                if (companyId !== "" && root.companyWhitelist.indexOf(companyId) === -1) {
                    const companies = service.sortedCompanyList ? service.sortedCompanyList : [];
                    const ids = [];
                    for (let i = 0; i < companies.length; ++i) {
                        const id = companies[i] && companies[i].id ? companies[i].id : "";
                        if (root.companyWhitelist.indexOf(id) !== -1)
                            ids.push(id);
                    }
                    if (ids.length === 0) {
                        failRun("no whitelisted company found!");
                        return;
                    }
                    const id = ids[Math.floor(Math.random() * ids.length)];
                    logAction("requestSwitchCompany(", id);
                    service.requestSwitchCompany(id);
                    return;
                }
                if (Math.random() < 0.002) {
                    console.info("[FuzzMonkey]", "triggering random app state.");
                    const index = Math.floor(Math.random() * root.__appStateTriggers.length);
                    root.__appStateTriggers[index]();
                    logAction("triggerRandomAppState(index: ", index);
                    errorClearTimer.restart();
                    return;
                }
                if (w && w.dialogCount > 0 && Math.random() < 0.05) {
                    sendKey(root.__keyWeights[5]);
                    return;
                }
                iconColor = root.__randomColor();
                if (deviceCentral && deviceCentral.isPretendingDevice) {
                    if (Math.random() < 0.5) {
                        logAction("app.deviceCentral.toggleRotation()");
                        deviceCentral.toggleRotation();
                    }
                } else if (w && w.width !== undefined && Platform.deviceDesktop && Platform.osSupportsMultiWindow && Math.random() < 0.2) {
                    const width = Math.floor(Style.appMinimumWidth + Math.random() * (999 - Style.appMinimumWidth));
                    const height = Math.floor(Style.appMinimumHeight + Math.random()
                                              * (999 - Style.appMinimumHeight));
                    logAction("change app window size(", width + "x" + height);
                    w.width = width;
                    w.height = height;
                }
                if (w && w.settings && Math.random() < 0.5) {
                    const language = w.settings.language && w.settings.language.value === "de" ? "en" : "de";
                    logAction("change language(", language);
                    if (w.settings.language)
                        w.settings.language.value = language;
                }
                if (w && w.helpers && Math.random() < 0.05) {
                    logAction("changeInterfaceFontSize");
                    w.helpers.changeInterfaceFontSize(Math.random() < 0.5 ? 1 : -1);
                }
                if (w && w.settings && Math.random() < 0.1) {
                    logAction("toggleDarkTheme");
                    w.settings.darkTheme.value = !w.settings.darkTheme.value;
                }
                if (w && w.settings && Math.random() < 0.01) {
                    const fullTab = !w.settings.fullTabNavigation.value;
                    logAction("changeFullTabNavigation(", fullTab);
                    console.info("toggled keyboard navigation scheme, fullTabNav: ", fullTab);
                    w.settings.fullTabNavigation.value = fullTab;
                }
                const cutOff = Math.random() < 0.2;
                if (App.featureManager && App.featureManager.allowDownstreamCutOff !== undefined
                        && App.featureManager.allowDownstreamCutOff !== cutOff) {
                    logAction("setAllowDownstreamCutOff(", cutOff);
                    App.featureManager.allowDownstreamCutOff = cutOff;
                }
                const tool = App.keloStateDebugTool;
                if (tool && tool.canAddFakeUsers === true && Math.random() < 0.01) {
                    if (Math.random() < 0.5) {
                        logAction("addFakeUser");
                        tool.addFakeUser(Math.random() < 0.5, 1 + Math.floor(Math.random() * 7));
                    } else {
                        logAction("removeAllFakeUsers");
                        tool.removeAllFakeUsers();
                    }
                }
                const clones = App.cloneUsersProvider;
                if (clones && w && w.selfUser && w.selfUser.admin === true && Math.random() < 0.01) {
                    clones.percentageInWaitingRoom = Math.floor(Math.random() * 100);
                    clones.percentageRaisedHand = Math.floor(Math.random() * 100);
                    clones.percentageInterpreter = Math.floor(Math.random() * 100);
                    if (Math.random() < 0.5) {
                        const count = 1 + Math.floor(Math.random() * 7);
                        logAction("setClones(", count);
                        clones.setClones(count);
                    } else {
                        logAction("removeClones");
                        clones.removeClones();
                    }
                }
                const focused = w ? w.activeFocusItem : null;
                if (!focused)
                    return;
                const key = root.drawKey(Math.random() * 100);
                if (key.name === "interact" && !root.isInteractionAllowed(focused))
                    return;
                sendKey(key);
            }

            function sendKey(entry) {
                const key = root.__firstKey(entry.name);
                logAction("sendKeyEvent(", App.systemUtilities.keyName(key));
                App.simulateKeyEvent(key);
                ++actionCount;
            }

            Component.onCompleted: {
                ExternalLink.allowExternalLinks = false;
                ZentraDebug.runZentraQA = true;
                ZentraDebug.debugLayoutBounds = true;
                actionCount = 0;
                if (App.appState.viewState === AppState.Stage && !(App.clientService && App.clientService.companyId)) {
                    failRun("in room and no company id found!");
                    return;
                }
                console.info("===== FuzzMonkey Started =====");
                started = true;
            }
            Component.onDestruction: {
                started = false;
                ExternalLink.allowExternalLinks = true;
                ZentraDebug.runZentraQA = false;
                ZentraDebug.debugLayoutBounds = false;
                console.info("===== FuzzMonkey Stopped =====");
                console.info("actionCount:", actionCount);
            }
        }
    }

    // The run's switches that the end undoes by itself: analytics, the QA
    // check rate and the focus and frame-rate overlays.
    Binding {
        property: "enabled"
        restoreMode: Binding.RestoreBindingOrValue
        target: root.mainWindow && root.mainWindow.analytics ? root.mainWindow.analytics : null
        value: false
        when: root.active
    }
    Binding {
        property: "updateRate"
        restoreMode: Binding.RestoreBindingOrValue
        target: root.mainWindow && root.mainWindow.zentraQA ? root.mainWindow.zentraQA : null
        value: root.interval / 2
        when: root.active
    }
    Binding {
        property: "showAFIOverlay"
        restoreMode: Binding.RestoreBindingOrValue
        target: root.__overlayWindow
        value: true
        when: root.active
    }
    Binding {
        property: "showFPSOverlay"
        restoreMode: Binding.RestoreBindingOrValue
        target: root.__overlayWindow
        value: true
        when: root.active
    }

    Icon {
        anchors.bottom: parent.bottom
        anchors.bottomMargin: DesignTokens.sizeSpacingSmall
        anchors.left: parent.left
        anchors.leftMargin: DesignTokens.sizeSpacingSmall
        color: root.run ? root.run.iconColor : DesignTokens.colorIconPrimary
        name: Icons.iconFuzzMonkey
        size: DesignTokens.sizeIconLarge

        Accessible.ignored: true

        Behavior on color {
            ColorAnimation {
                duration: root.interval / 2
            }
        }
    }
}
