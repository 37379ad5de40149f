import QtQuick
import Zentra as Zentra
import Zentra.Accessibility
import Corvane
import ruzazu

// The stage's shortcuts that belong to no visible control. Region sharing,
// copying the chat and the hand follow their feature, not the user's switch
// for keyboard shortcuts; the mini window follows the switch.
Item {
    id: root

    objectName: "ShortcutsStage"

    Zentra.Shortcut {
        enabled: root.enabled && !!app.uiFeatureAccessManager
                 && app.uiFeatureAccessManager.featureRegionShareAvailable === true
        objectName: "ShortcutsStage region share"
        shortcut: UserShortcuts.regionShareWindowToggle

        onActivated: {
            const video = app.video;
            if (app.regionSelectionWindowOpen) {
                video.stopMediaInput();
                return;
            }
            const region = video.regionShareCaptureDeviceProxyModel.getFirstAvailable();
            if (!region) {
                console.info("no region share device available");
                return;
            }
            video.selectedScreenCaptureDevice = region;
            video.startScreenInput();
        }
    }
    Zentra.Shortcut {
        enabled: !!app.uiFeatureAccessManager && app.uiFeatureAccessManager.featureCopyChatHistoryAvailable === true
        objectName: "ShortcutsStage copy chat history"
        shortcut: UserShortcuts.copyChatHistory

        onActivated: app.groupChatMasterProxyModel.copyChatHistoryToClipboard()
    }
    Zentra.Shortcut {
        enabled: root.enabled && ZentraAccessibility.enableShortcuts
        objectName: "ShortcutsStage mini window"
        shortcut: UserShortcuts.miniWindowToggle

        onActivated: app.settings.enablePersistentMiniWindow.value = !app.settings.enablePersistentMiniWindow.value
    }
    Zentra.Shortcut {
        enabled: root.enabled && !!app.uiFeatureAccessManager
                 && app.uiFeatureAccessManager.featureHandRaiseAvailable === true && !App.clientService.coffeeBreak
        objectName: "ShortcutsStage raise hand"
        shortcut: UserShortcuts.raiseHandToggle

        onActivated: app.helpers.toggleUserHandState(app.selfUser)
    }
}
