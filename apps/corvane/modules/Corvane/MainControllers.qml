import QtQuick
import Corvane.Accessibility
import Corvane.Components.StageCapture
import Corvane.Shortcuts

// The main window's controllers and shared models: its rules and actions,
// the participant and chat models, the audio and video controllers, feature
// access, stage notifications, content panels, pop-out windows, the
// screen-reader announcer, the window's shortcuts and the stage capture.
// Nothing of the window's first frame shows them, so the window makes them
// just after that frame and reaches them through its own properties; until
// then each of those reads null. (Made in the order the window made them
// when they were its own children.)
QtObject {
    id: root

    // Given at creation, with a property "controllers" that takes these
    // objects before any of their bindings or completion handlers runs, so
    // that each finds the others through the window's properties from the start.
    property var holder: null
    readonly property Helpers helpers: Helpers {}
    readonly property SharedModels sharedModels: SharedModels {}
    readonly property Audio audio: Audio {
        // A paused region share pauses its shared sound.
        pauseMediaShareAudio: !!app.video && !!app.video.screenCapture && app.video.screenCapture.freezeCapture === true
                              && !(app.regionSelectionWindow && app.regionSelectionWindow.captureFrozenDueToGeometryChanges)
    }
    readonly property Video video: Video {}
    readonly property UIFeatureAccessManager uiFeatureAccessManager: UIFeatureAccessManager {}
    readonly property StageNotificationManager stageNotificationManager: StageNotificationManager {}
    readonly property ContentPanelManager contentPanelManager: ContentPanelManager {}
    readonly property PopoutWindows popoutWindows: PopoutWindows {}
    readonly property AccessibleAnnouncements accessibleAnnouncements: AccessibleAnnouncements {}
    readonly property ShortcutsMain shortcutsMain: ShortcutsMain {}
    readonly property DeveloperShortcuts developerShortcuts: DeveloperShortcuts {}
    // The stage capture, with the window's notification context.
    readonly property StageCapture stageCapture: StageCapture {
        notificationContext: app.notificationContext
    }

    onHolderChanged: {
        if (holder)
            holder.controllers = root;
    }
}
