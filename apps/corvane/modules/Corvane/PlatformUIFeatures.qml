pragma Singleton
import QtQml
import Zentra

// The platform switches of the application's own features (the operating
// system's features are the UI library's Platform).
QtObject {
    readonly property bool audioDeviceSelectionSupport: !Platform.deviceMobile
    readonly property bool clipboardSupport: !Platform.osIOS
    readonly property bool faceCameraDeviceSelectionSupport: true
    readonly property bool faceCameraEffectsSelectionSupport: true
    // The one switch for linked audio devices.
    readonly property bool linkedAudioDeviceSupport: true
    readonly property bool responsiveTabsSupport: Platform.deviceDesktop
    readonly property bool settingsResetSupport: Platform.deviceNativeDesktop
    readonly property bool tooltipSupport: Platform.primaryInputDeviceMouse
}
