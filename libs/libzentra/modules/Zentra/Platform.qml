pragma Singleton
import QtQuick
import QtQuick.Window
import Zentra

// Which operating system and device class the interface behaves as. The actual
// values come from Qt's platform name; the effective ones follow them unless
// forcedPlatform or forcedUIMode simulates another platform or device class.
Object {
    id: root

    enum ForcedPlatform {
        ForcedPlatformOff,
        ForcedPlatformWindows,
        ForcedPlatformMacOS,
        ForcedPlatformLinux,
        ForcedPlatformIOS,
        ForcedPlatformAndroid,
        ForcedPlatformWasm
    }

    enum UIMode {
        UIModeAutomatic,
        UIModeDesktop,
        UIModeTablet,
        UIModePhone
    }

    readonly property bool actualDeviceDesktop: actualOsWindows || actualOsMacOS || actualOsLinux || actualOsWasm
    readonly property bool actualOsAndroid: Qt.platform.os === "android"
    readonly property bool actualOsIOS: Qt.platform.os === "ios"
    readonly property bool actualOsLinux: Qt.platform.os === "linux"
    readonly property bool actualOsMacOS: Qt.platform.os === "osx"
    readonly property bool actualOsWasm: Qt.platform.os === "wasm"
    readonly property bool actualOsWindows: Qt.platform.os === "windows"
    readonly property bool appInactive: deviceMobile ? mobileDeviceUtils.mobileAppInactive
                                                     : Application.state !== Qt.ApplicationActive
    readonly property bool deviceDesktop: internal.deviceDesktop
    readonly property bool deviceMobile: internal.deviceMobile
    readonly property bool deviceNativeDesktop: deviceDesktop && !osWasm
    readonly property bool devicePhone: internal.devicePhone
    readonly property bool deviceTablet: internal.deviceTablet
    property int forcedPlatform: Platform.ForcedPlatformOff
    property int forcedUIMode: Platform.UIModeAutomatic
    readonly property int maxDropShadowBlurRadius: deviceMobile ? 40 : 50
    readonly property alias mobileDeviceUtils: mobileDeviceUtilsObject
    readonly property bool osAndroid: internal.osAndroid
    readonly property bool osIOS: internal.osIOS
    readonly property bool osLinux: internal.osLinux
    readonly property bool osMacOS: internal.osMacOS
    readonly property bool osSupportsExternalCameras: !deviceMobile
    readonly property bool osSupportsKeyboardNavigation: deviceDesktop || deviceTablet
    readonly property bool osSupportsMultiWindow: deviceDesktop && !osWasm
    readonly property bool osSupportsParallelCameraAccess: !osWasm
    readonly property bool osSupportsScreenReader: !osWasm
    readonly property bool osWasm: internal.osWasm
    readonly property bool osWindows: internal.osWindows
    readonly property bool platformFullySupportsDropshadows: true
    readonly property bool primaryInputDeviceMouse: internal.primaryInputDeviceMouse
    readonly property bool primaryInputDeviceTouch: internal.primaryInputDeviceTouch
    readonly property bool wasmOsMacOS: ZentraUtils.isWasmOSMac
    readonly property bool wasmOsWinOS: ZentraUtils.isWasmOSWin

    MobileDeviceUtils {
        id: mobileDeviceUtilsObject
    }

    Object {
        id: internal

        // The primary screen, in device-independent pixels: this object is in no window.
        readonly property int _screenHeight: Screen.height
        readonly property int _screenWidth: Screen.width

        property bool deviceDesktop: osWindows || osMacOS || osLinux || osWasm
        property bool deviceMobile: deviceTablet || devicePhone
        property bool devicePhone: !deviceDesktop && !deviceTablet
        property bool deviceTablet: !deviceDesktop
                                    && Math.max(_screenWidth, _screenHeight) >= screenWidthBreakpointTablet
                                    && Math.min(_screenWidth, _screenHeight) >= screenHeightBreakpointTablet
        property bool osAndroid: root.actualOsAndroid
        property bool osIOS: root.actualOsIOS
        property bool osLinux: root.actualOsLinux
        property bool osMacOS: root.actualOsMacOS
        property bool osWasm: root.actualOsWasm
        property bool osWindows: root.actualOsWindows
        property bool primaryInputDeviceMouse: deviceDesktop
        property bool primaryInputDeviceTouch: !deviceDesktop
        readonly property int screenHeightBreakpointTablet: 600
        readonly property int screenWidthBreakpointTablet: 768

        Item {
            id: uiModeEnforcement

            onStateChanged: console.info("[FORCED UI MODE] " + state)

            states: [
                State {
                    name: "desktop"
                    when: root.forcedUIMode === Platform.UIModeDesktop
                    PropertyChanges {
                        target: internal
                        deviceDesktop: true
                        deviceMobile: false
                        devicePhone: false
                        deviceTablet: false
                    }
                },
                State {
                    name: "tablet"
                    when: root.forcedUIMode === Platform.UIModeTablet
                    PropertyChanges {
                        target: internal
                        deviceDesktop: false
                        deviceMobile: true
                        devicePhone: false
                        deviceTablet: true
                    }
                },
                State {
                    name: "phone"
                    when: root.forcedUIMode === Platform.UIModePhone
                    PropertyChanges {
                        target: internal
                        deviceDesktop: false
                        deviceMobile: true
                        devicePhone: true
                        deviceTablet: false
                    }
                }
            ]
        }

        Item {
            id: platformEnforcement

            onStateChanged: console.info("[FORCED UI PLATFORM] " + state)

            states: [
                State {
                    name: "windows"
                    when: root.forcedPlatform === Platform.ForcedPlatformWindows
                    PropertyChanges {
                        target: internal
                        osAndroid: false
                        osIOS: false
                        osLinux: false
                        osMacOS: false
                        osWindows: true
                    }
                },
                State {
                    name: "macOS"
                    when: root.forcedPlatform === Platform.ForcedPlatformMacOS
                    PropertyChanges {
                        target: internal
                        osAndroid: false
                        osIOS: false
                        osLinux: false
                        osMacOS: true
                        osWindows: false
                    }
                },
                State {
                    name: "linux"
                    when: root.forcedPlatform === Platform.ForcedPlatformLinux
                    PropertyChanges {
                        target: internal
                        osAndroid: false
                        osIOS: false
                        osLinux: true
                        osMacOS: false
                        osWindows: false
                    }
                },
                State {
                    name: "iOS"
                    when: root.forcedPlatform === Platform.ForcedPlatformIOS
                    PropertyChanges {
                        target: internal
                        osAndroid: false
                        osIOS: true
                        osLinux: false
                        osMacOS: false
                        osWindows: false
                    }
                },
                State {
                    name: "android"
                    when: root.forcedPlatform === Platform.ForcedPlatformAndroid
                    PropertyChanges {
                        target: internal
                        osAndroid: true
                        osIOS: false
                        osLinux: false
                        osMacOS: false
                        osWindows: false
                    }
                },
                State {
                    name: "wasm"
                    when: root.forcedPlatform === Platform.ForcedPlatformWasm
                    PropertyChanges {
                        target: internal
                        osAndroid: false
                        osIOS: false
                        osLinux: false
                        osMacOS: false
                        osWasm: true
                        osWindows: false
                    }
                }
            ]
        }
    }
}
