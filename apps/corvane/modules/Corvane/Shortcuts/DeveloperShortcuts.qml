import QtQuick
import Zentra
import Zentra as Zentra
import Zentra.Accessibility
import Corvane.Style
import ruzazu
import "qrc:/qt/qml/Corvane/KeySequences.js" as KeySequences

// The developer's shortcuts. The developer-mode toggle always acts, whatever
// the user's switch for keyboard shortcuts, so developer mode can be switched
// back on, except in a production build, where only the command line gives
// developer mode; all others exist only in developer mode and follow the switch.
// The sequences are properties, since the shortcut page lists them.
Zentra.Object {
    id: root

    readonly property list<string> addFakeUser: KeySequences.known([ShortcutGlobals.devModifier + "1"])
    readonly property list<string> addOneCloneUser: KeySequences.known([ShortcutGlobals.devModifier + "4"])
    readonly property list<string> addVIPFakeUser: KeySequences.known([ShortcutGlobals.devModifier + "2"])
    readonly property list<string> copyCurrentUserJoinUrlToClipboard: KeySequences.known([ShortcutGlobals.devModifier + "C,2"])
    readonly property list<string> copyDirectJoinUrlToClipboard: KeySequences.known([ShortcutGlobals.devModifier + "C,1"])
    readonly property list<string> cycleDeviceCentralDevices: KeySequences.known([ShortcutGlobals.devModifier + "Z"])
    readonly property list<string> devWindow: KeySequences.known([ShortcutGlobals.devModifier + "B"])
    readonly property string extendedDevModifier: ShortcutGlobals.devModifier + "D,"
    readonly property string inRoomModifier: ShortcutGlobals.devModifier + "R,"
    readonly property list<string> killAllStreams: KeySequences.known([ShortcutGlobals.devModifier + "K"])
    readonly property list<string> openDeviceCentral: KeySequences.known([extendedDevModifier + "C"])
    readonly property list<string> openScreenshotDir: KeySequences.known([ShortcutGlobals.devModifier + "F12"])
    readonly property string platformModifier: ShortcutGlobals.devModifier + "O,"
    // A production build takes developer mode from its command line only.
    property bool productionBuild: App.appInfo.buildEnv === BuildEnv.Production
    readonly property list<string> processUrlFromClipboard: KeySequences.known([ShortcutGlobals.devModifier + "V"])
    readonly property list<string> removeAllFakeUsers: KeySequences.known([ShortcutGlobals.devModifier + "3"])
    readonly property list<string> removeOneCloneUser: KeySequences.known([ShortcutGlobals.devModifier + "5"])
    // In the family of the interface modes: Alt+U alone would only ever wait for the chord.
    readonly property list<string> rotateDeviceCentralDevice: KeySequences.known([uIModeModifier + "R"])
    readonly property list<string> setFullTabNav: KeySequences.known([ShortcutGlobals.devModifier + "N"])
    readonly property list<string> showUITestbench: KeySequences.known([ShortcutGlobals.devModifier + "P"])
    readonly property list<string> takeScreenshot: KeySequences.known(["F12"])
    readonly property list<string> toggleAFIOverlay: KeySequences.known([ShortcutGlobals.devModifier + "A"])
    readonly property list<string> toggleDevMode: KeySequences.known([ShortcutGlobals.devModifier + "X"])
    readonly property list<string> toggleDeveloperSettingsDialog: KeySequences.known([ShortcutGlobals.devModifier + "J",
        ShortcutGlobals.extModifier + ",", ShortcutGlobals.modifier + "0"])
    readonly property list<string> toggleInputDevices: KeySequences.known([ShortcutGlobals.devModifier + "F1"])
    readonly property list<string> toggleOutputDevices: KeySequences.known([ShortcutGlobals.devModifier + "F2"])
    readonly property list<string> toggleVideoDevices: KeySequences.known([ShortcutGlobals.devModifier + "F3"])
    readonly property string uIModeModifier: ShortcutGlobals.devModifier + "U,"
    readonly property string windowSizeModifier: ShortcutGlobals.devModifier + "W,"
    readonly property list<string> zentraQA: KeySequences.known([ShortcutGlobals.devModifier + "I"])

    // Calls the developer hook |name| of |target| where the core offers it.
    function callIfPresent(target, name, args) {
        const hook = target ? target[name] : undefined;
        if (typeof hook === "function")
            hook.apply(target, args);
        else
            console.info("developer action not available:", name);
    }

    // The developer's variant of the library shortcut: held keys repeat unless switched off.
    component DevShortcut: Zentra.Shortcut {
        autoRepeat: true
    }

    DevShortcut {
        autoRepeat: false
        enabled: true
        objectName: "DeveloperShortcuts developer mode"
        shortcut: root.toggleDevMode

        onActivated: {
            // A production build takes developer mode only from its command line.
            if (root.productionBuild) {
                console.info("developer mode is not switched by a key in a production build");
                return;
            }
            App.devMode = !App.devMode;
        }
    }

    Instantiator {
        active: App.devMode === true

        delegate: Zentra.Object {
            DevShortcut {
                autoRepeat: false
                shortcut: root.setFullTabNav

                onActivated: app.settings.fullTabNavigation.value = true
            }
            DevShortcut {
                autoRepeat: false
                shortcut: root.toggleDeveloperSettingsDialog

                onActivated: {
                    const dialog = app.dialogDeveloperSettings;
                    if (dialog)
                        dialog.toggle();
                }
            }
            DevShortcut {
                autoRepeat: false
                shortcut: root.toggleAFIOverlay

                onActivated: app.settingsDev.showAFIOverlay.value = !app.settingsDev.showAFIOverlay.value
            }
            DevShortcut {
                autoRepeat: false
                shortcut: root.zentraQA

                onActivated: ZentraDebug.runZentraQA = !ZentraDebug.runZentraQA
            }
            DevShortcut {
                autoRepeat: false
                shortcut: root.openDeviceCentral

                onActivated: {
                    if (app.deviceCentral)
                        app.deviceCentral.toggleGallery();
                }
            }
            DevShortcut {
                autoRepeat: false
                shortcut: root.cycleDeviceCentralDevices

                onActivated: {
                    if (app.deviceCentral)
                        app.deviceCentral.nextDevice();
                }
            }
            DevShortcut {
                autoRepeat: false
                objectName: "DeveloperShortcuts rotate device"
                shortcut: root.rotateDeviceCentralDevice

                onActivated: {
                    if (app.deviceCentral)
                        app.deviceCentral.toggleRotation();
                }
            }
            DevShortcut {
                autoRepeat: false
                shortcut: root.killAllStreams

                onActivated: root.callIfPresent(App.streamManager, "destroyAllStreams", [])
            }
            DevShortcut {
                autoRepeat: false
                shortcut: root.processUrlFromClipboard

                onActivated: App.updateServiceUrlFromClipboard()
            }
            DevShortcut {
                autoRepeat: false
                shortcut: root.copyDirectJoinUrlToClipboard

                onActivated: {
                    if (!App.clientService.connected) {
                        console.assert(false, "client service not connected.. cannot copy service url of current room");
                        return;
                    }
                    App.copyDirectJoinUrlToClipboard();
                }
            }
            DevShortcut {
                autoRepeat: false
                shortcut: root.copyCurrentUserJoinUrlToClipboard

                onActivated: {
                    if (!App.clientService.connected) {
                        console.assert(false, "client service not connected.. cannot copy service url of current room");
                        return;
                    }
                    App.copyCurrentUserJoinUrlToClipboard();
                }
            }
            DevShortcut {
                autoRepeat: false
                shortcut: root.showUITestbench

                onActivated: app.settingsDev.showUITestbenchWindow.value = !app.settingsDev.showUITestbenchWindow.value
            }
            DevShortcut {
                autoRepeat: false
                shortcut: root.addFakeUser

                onActivated: root.callIfPresent(App.keloStateDebugTool, "addFakeUser", [false, 1])
            }
            DevShortcut {
                autoRepeat: false
                shortcut: root.addVIPFakeUser

                onActivated: root.callIfPresent(App.keloStateDebugTool, "addFakeUser", [true, 1])
            }
            DevShortcut {
                autoRepeat: false
                shortcut: root.removeAllFakeUsers

                onActivated: root.callIfPresent(App.keloStateDebugTool, "removeAllFakeUsers", [])
            }
            // Held down, these two keep adding or removing.
            DevShortcut {
                objectName: "DeveloperShortcuts add clone"
                shortcut: root.addOneCloneUser

                onActivated: {
                    if (App.cloneUsersProvider)
                        App.cloneUsersProvider.clones += 1;
                }
            }
            DevShortcut {
                objectName: "DeveloperShortcuts remove clone"
                shortcut: root.removeOneCloneUser

                onActivated: {
                    if (App.cloneUsersProvider && App.cloneUsersProvider.clones > 0)
                        App.cloneUsersProvider.clones -= 1;
                }
            }
            DevShortcut {
                autoRepeat: false
                shortcut: root.toggleInputDevices

                onActivated: App.audioDeviceManager.enableInputDeviceList = !App.audioDeviceManager.enableInputDeviceList
            }
            DevShortcut {
                autoRepeat: false
                shortcut: root.toggleOutputDevices

                onActivated: App.audioDeviceManager.enableOutputDeviceList = !App.audioDeviceManager.enableOutputDeviceList
            }
            DevShortcut {
                autoRepeat: false
                shortcut: root.toggleVideoDevices

                onActivated: App.videoDeviceManager.enableSystemVideoDevices = !App.videoDeviceManager.enableSystemVideoDevices
            }
            DevShortcut {
                autoRepeat: false
                shortcut: [root.inRoomModifier + "M"]

                onActivated: {
                    const self = app.selfUser;
                    if (self)
                        App.clientService.sendDirectMsgToUser("Sample message", self.id, self.id);
                }
            }
            // Also when another shortcut shares the sequence.
            DevShortcut {
                autoRepeat: false
                shortcut: root.devWindow

                onActivated: app.settingsDev.showDevSettingsWindow.value = !app.settingsDev.showDevSettingsWindow.value
            }
            DevShortcut {
                autoRepeat: false
                shortcut: root.takeScreenshot

                onActivated: App.systemUtilities.takeScreenshot(app)
            }
            DevShortcut {
                autoRepeat: false
                shortcut: root.openScreenshotDir

                onActivated: App.systemUtilities.openScreenshotDir()
            }

            // The chord families: interface mode, pretended platform, window size.
            Instantiator {
                model: [Platform.UIModeAutomatic, Platform.UIModeDesktop, Platform.UIModeTablet, Platform.UIModePhone]

                delegate: DevShortcut {
                    required property int index
                    required property int modelData

                    autoRepeat: false
                    objectName: "DeveloperShortcuts interface mode " + index
                    shortcut: [root.uIModeModifier + index]

                    onActivated: Platform.forcedUIMode = modelData
                }
            }
            Instantiator {
                model: [Platform.ForcedPlatformOff, Platform.ForcedPlatformWindows, Platform.ForcedPlatformMacOS,
                    Platform.ForcedPlatformLinux, Platform.ForcedPlatformIOS, Platform.ForcedPlatformAndroid,
                    Platform.ForcedPlatformWasm]

                delegate: DevShortcut {
                    required property int index
                    required property int modelData

                    autoRepeat: false
                    shortcut: [root.platformModifier + index]

                    onActivated: Platform.forcedPlatform = modelData
                }
            }
            Instantiator {
                model: [Qt.size(Style.appMinimumWidth, Style.appMinimumHeight), Qt.size(640, 480), Qt.size(800, 600),
                    Qt.size(1024, 768), Qt.size(1366, 768), Qt.size(1920, 1080), Qt.size(360, 768), Qt.size(414, 896),
                    Qt.size(1536, 864)]

                delegate: DevShortcut {
                    required property int index
                    required property var modelData

                    autoRepeat: false
                    objectName: "DeveloperShortcuts window size " + (index + 1)
                    shortcut: [root.windowSizeModifier + (index + 1)]

                    onActivated: {
                        app.width = modelData.width;
                        app.height = modelData.height;
                    }
                }
            }
        }
    }
}
