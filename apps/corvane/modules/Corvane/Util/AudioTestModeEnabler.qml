import QtQuick
import ruzazu

// Holds the audio device manager in its test mode for as long as it exists.
Loader {
    active: true

    sourceComponent: RefCounterScopedGuard {
        refCounter: App.audioDeviceManager ? App.audioDeviceManager.testModeRefCounter : null
    }
}
