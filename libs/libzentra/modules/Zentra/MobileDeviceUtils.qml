import QtQuick
import Zentra

// The safe-area margins of the application window, a simulator that replaces
// them with those of known devices, the tables of device names and screen sizes,
// and whether the application is inactive on a mobile device (a state change is
// published once it has lasted 500 ms, to ride out short platform-caused spells).
Object {
    id: root

    property ZentraWindow appWindow: null
    readonly property alias deviceNames: deviceNames
    readonly property alias deviceScreenSizes: deviceScreenSizes
    readonly property bool mobileAppInactive: internal.mobileAppInactive
    readonly property alias safeArea: safeArea
    readonly property alias safeAreaSimulator: safeAreaSimulator

    onAppWindowChanged: safeArea.updateSafeAreaMargins()

    Item {
        id: safeArea

        readonly property bool hasMarginBottom: marginBottom > 0
        readonly property bool hasMarginLeft: marginLeft > 0
        readonly property bool hasMarginRight: marginRight > 0
        readonly property bool hasMarginTop: marginTop > 0
        readonly property alias marginBottom: safeAreaInternal.marginBottom
        readonly property alias marginLeft: safeAreaInternal.marginLeft
        readonly property alias marginRight: safeAreaInternal.marginRight
        readonly property alias marginTop: safeAreaInternal.marginTop
        readonly property bool safeAreaSupported: Platform.deviceMobile

        function updateSafeAreaMargins() {
            if (!safeAreaSupported)
                return;
            ZentraUtils.updateSafeAreaMargins(root.appWindow);
        }

        states: [
            State {
                // The multitasking menu of iPadOS 15 sits centred at the top of the window.
                name: "iPad_iOS15_or_newer"
                when: Platform.deviceTablet && Platform.osIOS && ZentraUtils.isOSVersionOrNewer(15, 0)
                PropertyChanges {
                    target: safeAreaInternal
                    extraMarginTop: 24
                }
            }
        ]

        Connections {
            target: root.appWindow
            enabled: safeArea.safeAreaSupported

            function onWidthChanged() {
                safeArea.updateSafeAreaMargins();
            }

            function onHeightChanged() {
                safeArea.updateSafeAreaMargins();
            }
        }

        Object {
            id: safeAreaInternal

            property int extraMarginTop: 0
            property int marginBottom: ZentraUtils.safeAreaMargins.bottom
            property int marginLeft: ZentraUtils.safeAreaMargins.left
            property int marginRight: ZentraUtils.safeAreaMargins.right
            property int marginTop: ZentraUtils.safeAreaMargins.top + extraMarginTop
        }
    }

    Item {
        id: safeAreaSimulator

        property string deviceName: ""
        property bool rotate90DegreesClockwise: false

        states: [
            State {
                name: "iPad"
                when: safeAreaSimulator.deviceName === deviceNames.apple.iPadPro11inch2ndGen
                      || safeAreaSimulator.deviceName === deviceNames.apple.iPadPro12_9Inch4thGen
                PropertyChanges {
                    target: safeAreaInternal
                    marginBottom: 20
                    marginLeft: 0
                    marginRight: 0
                    marginTop: 0
                }
            },
            State {
                name: "iPhone"
                when: safeAreaSimulator.deviceName === deviceNames.apple.iPhone11
                      || safeAreaSimulator.deviceName === deviceNames.apple.iPhone11Pro
                      || safeAreaSimulator.deviceName === deviceNames.apple.iPhone11ProMax
                PropertyChanges {
                    target: safeAreaInternal
                    marginBottom: safeAreaSimulator.rotate90DegreesClockwise ? 21 : 34
                    marginLeft: safeAreaSimulator.rotate90DegreesClockwise ? 44 : 0
                    marginRight: safeAreaSimulator.rotate90DegreesClockwise ? 44 : 0
                    marginTop: safeAreaSimulator.rotate90DegreesClockwise ? 0 : 44
                }
            },
            State {
                name: "default"
                when: safeAreaSimulator.deviceName !== ""
                PropertyChanges {
                    target: safeAreaInternal
                    marginBottom: 0
                    marginLeft: 0
                    marginRight: 0
                    marginTop: 0
                }
            }
        ]
    }

    Object {
        id: deviceNames

        readonly property alias android: dnAndroid
        readonly property alias apple: dnApple
        readonly property string noDevice: ""

        Object {
            id: dnApple

            readonly property string iPad7thGen: "iPad7thGen"
            readonly property string iPadAir3rdGen: "iPadAir3rdGen"
            readonly property string iPadPro11inch2ndGen: "iPadPro11inch2ndGen"
            readonly property string iPadPro12_9Inch4thGen: "iPadPro12_9Inch4thGen"
            readonly property string iPadPro9_7Inch: "iPadPro9_7Inch"
            readonly property string iPhone11: "iPhone11"
            readonly property string iPhone11Pro: "iPhone11Pro"
            readonly property string iPhone11ProMax: "iPhone11ProMax"
            readonly property string iPhone8: "iPhone8"
            readonly property string iPhone8Plus: "iPhone8Plus"
            readonly property string iPhoneSE2ndGen: "iPhoneSE2ndGen"
        }

        Object {
            id: dnAndroid

            readonly property string huaweiE30Lite: "HuaweiE30Lite"
        }
    }

    Object {
        id: deviceScreenSizes

        readonly property alias android: dssAndroid
        readonly property alias apple: dssApple

        Object {
            id: dssApple

            readonly property size iPad7thGen: Qt.size(810, 1080)
            readonly property size iPadAir3rdGen: Qt.size(834, 1112)
            readonly property size iPadPro11inch2ndGen: Qt.size(834, 1194)
            readonly property size iPadPro12_9Inch4thGen: Qt.size(1024, 1366)
            readonly property size iPadPro9_7Inch: Qt.size(768, 1024)
            readonly property size iPhone11: Qt.size(414, 896)
            readonly property size iPhone11Pro: Qt.size(375, 812)
            readonly property size iPhone11ProMax: Qt.size(414, 896)
            readonly property size iPhone8: Qt.size(375, 667)
            readonly property size iPhone8Plus: Qt.size(414, 736)
            readonly property size iPhoneSE2ndGen: Qt.size(375, 667)
        }

        Object {
            id: dssAndroid

            readonly property size huaweiE30Lite: Qt.size(1080 / 3.4, 2312 / 3.4)
        }
    }

    Item {
        id: internal

        property bool mobileAppInactive: false

        Loader {
            active: Platform.deviceMobile
            sourceComponent: Timer {
                readonly property bool mobileAppInactive: Application.state !== Qt.ApplicationActive

                interval: 500
                repeat: true
                running: mobileAppInactive !== internal.mobileAppInactive
                onTriggered: internal.mobileAppInactive = mobileAppInactive
            }
        }
    }
}
