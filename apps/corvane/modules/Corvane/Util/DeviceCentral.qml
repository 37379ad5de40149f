import QtQuick
import QtQuick.Window
import Zentra
import Corvane.Assets.Icons
import Corvane.Style
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// Developer mode only: makes the desktop window pretend to be a phone, a
// tablet or the web build. It resizes the main window to the device's screen
// (keeping its centre), forces the UI library's layout mode and platform and
// simulates the device's safe area. The device pictures of the development
// assets are not shipped, so the gallery shows names and sizes only.
Loader {
    id: root

    readonly property bool isPretendingDevice: !!loadedSimulator && !!loadedSimulator.selectedDevice
    property bool load: false
    // The window the simulation acts on: the main window unless a test gives another.
    property var mainWindow: typeof app !== "undefined" ? app : null
    property bool showDeviceGalleryWindow: false
    // The loaded simulation, while there is one.
    readonly property var loadedSimulator: item

    // Selects the next device of the list; after the last one the normal window returns.
    function nextDevice() {
        load = true;
        if (!loadedSimulator)
            return;
        const next = loadedSimulator.deviceIndex + 1;
        if (next >= loadedSimulator.devices.length)
            loadedSimulator.reset();
        else
            loadedSimulator.selectIndex(next);
    }

    function toggleGallery() {
        if (showDeviceGalleryWindow) {
            showDeviceGalleryWindow = false;
            load = false;
            return;
        }
        load = true;
        showDeviceGalleryWindow = true;
    }

    function toggleRotation() {
        if (loadedSimulator && loadedSimulator.selectedDevice)
            loadedSimulator.rotate90DegreesClockwise = !loadedSimulator.rotate90DegreesClockwise;
    }

    active: App.devMode && load

    sourceComponent: Item {
        id: simulator

        property int deviceIndex: -1
        readonly property var devices: [iPhone11, iPhone11Pro, huaweiP30Lite, iPhone8, iPhone8Plus, iPadPro11, wasm]
        property bool rotate90DegreesClockwise: false
        property DeviceCentralDevice selectedDevice: null
        readonly property size selectedScreenSize: {
            if (!selectedDevice)
                return Qt.size(0, 0);
            const s = selectedDevice.screenSize;
            return rotate90DegreesClockwise ? Qt.size(s.height, s.width) : s;
        }
        property bool showSafeArea: false

        function reset() {
            Platform.forcedUIMode = Platform.UIModeAutomatic;
            Platform.forcedPlatform = Platform.ForcedPlatformOff;
            Platform.mobileDeviceUtils.safeAreaSimulator.deviceName = "";
            Platform.mobileDeviceUtils.safeAreaSimulator.rotate90DegreesClockwise = false;
            rotate90DegreesClockwise = false;
            selectedDevice = null;
            deviceIndex = -1;
            const w = root.mainWindow;
            if (!w)
                return;
            w.windowFlagEnableFullscreenButton = true;
            w.windowFlagEnableMinMaxButtons = true;
            w.windowFlagStaysOnTop = false;
            w.minimumWidth = Style.appMinimumWidth;
            w.minimumHeight = Style.appMinimumHeight;
            if (w.windowUtils && typeof w.windowUtils.init === "function")
                w.windowUtils.init();
        }

        function selectIndex(index) {
            if (index === deviceIndex) {
                reset();
                return;
            }
            deviceIndex = index;
            rotate90DegreesClockwise = false;
            const device = devices[index];
            selectedDevice = device;
            const w = root.mainWindow;
            const mobile = device.type !== DeviceCentralDevice.DeviceTypeDesktop;
            if (w) {
                w.windowFlagStaysOnTop = true;
                w.windowFlagEnableFullscreenButton = !mobile;
                w.windowFlagEnableMinMaxButtons = !mobile;
                if (mobile) {
                    w.minimumWidth = 1;
                    w.minimumHeight = 1;
                    if (w.visibility !== Window.Windowed)
                        w.showNormal();
                }
            }
            Platform.mobileDeviceUtils.safeAreaSimulator.deviceName = mobile ? device.name : "";
            if (device.type === DeviceCentralDevice.DeviceTypePhone)
                Platform.forcedUIMode = Platform.UIModePhone;
            else if (device.type === DeviceCentralDevice.DeviceTypeTablet)
                Platform.forcedUIMode = Platform.UIModeTablet;
            else
                Platform.forcedUIMode = Platform.UIModeDesktop;
            if (device.platform === DeviceCentralDevice.DevicePlatformAndroid)
                Platform.forcedPlatform = Platform.ForcedPlatformAndroid;
            else if (device.platform === DeviceCentralDevice.DevicePlatformWasm)
                Platform.forcedPlatform = Platform.ForcedPlatformWasm;
            else
                Platform.forcedPlatform = Platform.ForcedPlatformIOS;
        }

        function __applyScreenSize() {
            if (!selectedDevice)
                return;
            const size = selectedScreenSize;
            console.info("[DeviceCentral] device screen size changed. Size:",
                         JSON.stringify({ "width": size.width, "height": size.height }));
            const w = root.mainWindow;
            if (!w)
                return;
            const centreX = w.x + w.width / 2;
            const centreY = w.y + w.height / 2;
            w.width = Math.round(size.width);
            w.height = Math.round(size.height);
            w.x = Math.round(centreX - w.width / 2);
            w.y = Math.round(centreY - w.height / 2);
        }

        Component.onDestruction: reset()
        onRotate90DegreesClockwiseChanged: {
            Platform.mobileDeviceUtils.safeAreaSimulator.rotate90DegreesClockwise = rotate90DegreesClockwise;
        }
        onSelectedScreenSizeChanged: __applyScreenSize()

        DeviceCentralDevice {
            id: iPhone11

            displayName: "iPhone 11"
            name: Platform.mobileDeviceUtils.deviceNames.apple.iPhone11
            screenSize: Platform.mobileDeviceUtils.deviceScreenSizes.apple.iPhone11
        }
        DeviceCentralDevice {
            id: iPhone11Pro

            displayName: "iPhone 11 Pro"
            name: Platform.mobileDeviceUtils.deviceNames.apple.iPhone11Pro
            screenSize: Platform.mobileDeviceUtils.deviceScreenSizes.apple.iPhone11Pro
        }
        DeviceCentralDevice {
            id: huaweiP30Lite

            displayName: "Huawei P30 Lite"
            name: Platform.mobileDeviceUtils.deviceNames.android.huaweiE30Lite
            platform: DeviceCentralDevice.DevicePlatformAndroid
            screenSize: Platform.mobileDeviceUtils.deviceScreenSizes.android.huaweiE30Lite
        }
        DeviceCentralDevice {
            id: iPhone8

            displayName: "iPhone 8"
            name: Platform.mobileDeviceUtils.deviceNames.apple.iPhone8
            screenSize: Platform.mobileDeviceUtils.deviceScreenSizes.apple.iPhone8
        }
        DeviceCentralDevice {
            id: iPhone8Plus

            displayName: "iPhone 8+"
            name: Platform.mobileDeviceUtils.deviceNames.apple.iPhone8Plus
            screenSize: Platform.mobileDeviceUtils.deviceScreenSizes.apple.iPhone8Plus
        }
        DeviceCentralDevice {
            id: iPadPro11

            displayName: "iPad Pro 11"
            name: Platform.mobileDeviceUtils.deviceNames.apple.iPadPro11inch2ndGen
            screenSize: Platform.mobileDeviceUtils.deviceScreenSizes.apple.iPadPro11inch2ndGen
            type: DeviceCentralDevice.DeviceTypeTablet
        }
        DeviceCentralDevice {
            id: wasm

            displayName: "Wasm"
            name: "wasm"
            platform: DeviceCentralDevice.DevicePlatformWasm
            screenSize: Qt.size(800, 600)
            type: DeviceCentralDevice.DeviceTypeDesktop
        }

        // The gallery: one card per device; clicking the selected one resets.
        DevWindow {
            height: 310
            show: root.showDeviceGalleryWindow
            staysOnTop: true
            title: "Device Central"
            width: (120 + DesignTokens.sizeSpacingSmall) * simulator.devices.length + DesignTokens.sizeSpacingSmall

            component: Item {
                Row {
                    anchors.left: parent.left
                    anchors.leftMargin: DesignTokens.sizeSpacingSmall
                    anchors.top: parent.top
                    anchors.topMargin: DesignTokens.sizeSpacingSmall
                    spacing: DesignTokens.sizeSpacingSmall

                    Repeater {
                        model: simulator.devices.length

                        delegate: Rectangle {
                            id: card

                            required property int index
                            readonly property bool selected: simulator.deviceIndex === index

                            border.color: DesignTokens.isDarkTheme ? "white" : DesignTokens.colorFeedbackInfoBase
                            border.width: selected || cardMouse.containsMouse ? 3 : 0
                            color: DesignTokens.colorBackgroundPanelBase
                            height: 120 * 1.3
                            radius: DesignTokens.sizeRadiusSmall
                            width: 120

                            Accessible.name: simulator.devices[index].displayName
                            Accessible.role: Accessible.Button
                            Accessible.onPressAction: simulator.selectIndex(index)

                            Text {
                                anchors.centerIn: parent
                                color: DesignTokens.colorFontPrimary
                                font.weight: card.selected ? Font.Medium : Font.Normal
                                horizontalAlignment: Text.AlignHCenter
                                text: simulator.devices[card.index].displayName + "\n"
                                      + simulator.devices[card.index].screenSize.width.toFixed(0) + "x"
                                      + simulator.devices[card.index].screenSize.height.toFixed(0)
                                textFormat: Text.PlainText
                                width: parent.width - 8
                                wrapMode: Text.Wrap
                            }
                            MouseArea {
                                id: cardMouse

                                anchors.fill: parent
                                hoverEnabled: true

                                onClicked: simulator.selectIndex(card.index)
                            }
                        }
                    }
                }
                Row {
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: DesignTokens.sizeSpacingSmall
                    anchors.left: parent.left
                    anchors.leftMargin: DesignTokens.sizeSpacingSmall
                    spacing: DesignTokens.sizeSpacingSmall

                    Switch {
                        checked: simulator.showSafeArea
                        text: "Show safe area"

                        onToggled: simulator.showSafeArea = !simulator.showSafeArea
                    }
                    ButtonRound {
                        enabled: !!simulator.selectedDevice
                        icon.name: simulator.rotate90DegreesClockwise ? Icons.iconLandscape : Icons.iconPortrait
                        text: "Rotate"

                        onClicked: root.toggleRotation()
                    }
                }
            }

            onShowChanged: {
                if (!show && root.showDeviceGalleryWindow) {
                    root.showDeviceGalleryWindow = false;
                    root.load = false;
                }
            }
        }
    }
}
