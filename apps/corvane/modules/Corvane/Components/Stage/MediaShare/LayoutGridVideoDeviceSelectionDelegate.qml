import QtQuick
import QtQuick.Controls as QQC
import Zentra
import Zentra.Controls as ZentraControls
import Corvane.Components
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// One device of the share grid: its live preview over its name. A click
// starts or stops sharing it; while it is shared a "Stop" button shows.
Item {
    id: root

    required property VideoDeviceInfo device
    readonly property alias deviceInfo: deviceInfoObject
    readonly property bool isHovered: control.isHovered
    property real previewFps: 2
    readonly property alias preview: previewItem

    signal mouseEntered(VideoDeviceInfo device)
    signal mouseExited(VideoDeviceInfo device)
    signal toggleShareDevice(VideoDeviceInfo device)

    objectName: "LayoutGridVideoDeviceSelectionDelegate"

    Behavior on scale {
        NumberAnimation {
            duration: DesignTokens.timeDurationXFast
        }
    }

    SharableVideoDeviceInfo {
        id: deviceInfoObject

        device: root.device
    }

    Item {
        id: videoArea

        anchors.bottom: nameLabel.top
        anchors.bottomMargin: DesignTokens.sizeSpacingXxSmall
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top

        VideoDevicePreview {
            id: previewItem

            anchors.fill: parent
            device: root.device
            forceCrop: false
            fps: root.previewFps
            radius: DesignTokens.sizeRadiusSmall
            radiusOverlayColor: DesignTokens.colorBackgroundPanelSelectMenu
        }
        FrameDeviceState {
            activelyShared: deviceInfoObject.isActivelySharedDevice
            frameRadius: DesignTokens.sizeRadiusSmall
            visible: control.isHovered || deviceInfoObject.isActivelySharedDevice
        }
    }
    ZentraControls.BaseControl {
        id: control

        Accessible.checkable: true
        Accessible.checked: deviceInfoObject.isActivelySharedDevice
        Accessible.name: shareButton.text + " " + deviceInfoObject.name
        Accessible.role: Accessible.Button
        QQC.ToolTip.text: Utils.shownName(deviceInfoObject.name)
        QQC.ToolTip.visible: (control.mouseArea.containsMouse || control.hasKeyboardFocus) && deviceInfoObject.name !== ""
        acceptedButtons: Qt.LeftButton
        anchors.fill: videoArea
        hoverEnabled: true
        mouseArea.hoverEnabled: Platform.primaryInputDeviceMouse
        objectName: "LayoutGridVideoDeviceSelectionDelegate control"

        onClicked: root.toggleShareDevice(root.device)
        onIsHoveredChanged: {
            if (isHovered)
                root.mouseEntered(root.device);
            else
                root.mouseExited(root.device);
        }

        ButtonControlMediaShare {
            id: shareButton

            anchors.centerIn: parent
            deviceInfo: deviceInfoObject
            implicitHeight: DesignTokens.sizeHeightButtonXLarge
            maximumWidth: root.width - 2 * DesignTokens.sizeSpacingXSmall
            preferredWidth: DesignTokens.sizeWidthButtonMinWidthLarge
            visible: deviceInfoObject.isActivelySharedDevice

            onClicked: root.toggleShareDevice(root.device)
        }
    }
    Text {
        id: nameLabel

        accessible: false
        anchors.bottom: parent.bottom
        elide: Text.ElideMiddle
        horizontalAlignment: Text.AlignHCenter
        leftPadding: DesignTokens.sizeSpacingXxSmall
        maximumLineCount: 1
        objectName: "LayoutGridVideoDeviceSelectionDelegate name"
        rightPadding: DesignTokens.sizeSpacingXxSmall
        size: DesignTokens.sizeFontSmall
        text: deviceInfoObject.name
        textFormat: Text.PlainText
        weight: control.isHovered || deviceInfoObject.isActivelySharedDevice ? DesignTokens.weightFontMedium
                                                                             : DesignTokens.weightFontNormal
        width: parent.width
        wrapMode: Text.NoWrap
    }
}
