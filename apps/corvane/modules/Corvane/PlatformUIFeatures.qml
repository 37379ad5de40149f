pragma Singleton
import QtQml

// Stand-in: replaced by the real type later.
// The interface's platform switches at their Linux desktop values.
QtObject {
    readonly property bool audioDeviceSelectionSupport: true
    readonly property bool faceCameraDeviceSelectionSupport: true
    readonly property bool faceCameraEffectsSelectionSupport: true
    readonly property bool linkedAudioDeviceSupport: true
}
