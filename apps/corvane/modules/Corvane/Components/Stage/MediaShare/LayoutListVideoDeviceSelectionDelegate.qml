import QtQuick
import Corvane.Components
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// One device of the share list: a square preview, the name and, while the
// row is hovered or the device shared, the share button.
ListItemSelectMenuSingleLine {
    id: root

    required property VideoDeviceInfo device
    readonly property alias deviceInfo: deviceInfoObject
    property real previewFps: 2

    signal mouseEntered(VideoDeviceInfo device)
    signal mouseExited(VideoDeviceInfo device)
    signal toggleShareDevice(VideoDeviceInfo device)

    Accessible.checkable: true
    Accessible.checked: deviceInfoObject.isActivelySharedDevice
    Accessible.name: shareButton.text + " " + deviceInfoObject.name
    boldLabel: isHovered
    contentLeftMargin: DesignTokens.sizeSpacingSmall
    highlight: checked || deviceInfoObject.isActivelySharedDevice
    hoverEnabled: true
    objectName: "LayoutListVideoDeviceSelectionDelegate"
    preferredHeight: DesignTokens.sizeHeightListItemXSmall
    primarySize: DesignTokens.sizeIconLarge
    primaryText.elide: Text.ElideMiddle
    primaryText.weight: isHovered ? DesignTokens.weightFontBold
                                  : deviceInfoObject.isActivelySharedDevice ? DesignTokens.weightFontMedium
                                                                            : DesignTokens.weightFontNormal
    text: deviceInfoObject.name

    onClicked: root.toggleShareDevice(root.device)
    onIsHoveredChanged: {
        if (isHovered)
            root.mouseEntered(root.device);
        else
            root.mouseExited(root.device);
    }

    primary.children: VideoDevicePreview {
        anchors.centerIn: parent
        device: root.device
        forceCrop: true
        fps: root.previewFps
        height: DesignTokens.sizeIconLarge
        radius: DesignTokens.sizeRadiusSmall
        radiusOverlayColor: root.checked || root.isHovered || root.highlight ? root.background.color
                                                                            : DesignTokens.colorBackgroundPanelSelectMenu
        width: DesignTokens.sizeIconLarge
    }
    secondary.children: ButtonControlMediaShare {
        id: shareButton

        anchors.verticalCenter: parent.verticalCenter
        deviceInfo: deviceInfoObject
        visible: root.isHovered || deviceInfoObject.isActivelySharedDevice

        onClicked: root.toggleShareDevice(root.device)
    }

    SharableVideoDeviceInfo {
        id: deviceInfoObject

        device: root.device
    }
    FrameDeviceState {
        activelyShared: deviceInfoObject.isActivelySharedDevice
        anchors.fill: root.background
        parent: root.background
        frameRadius: root.background.radius
        visible: root.isHovered || deviceInfoObject.isActivelySharedDevice
        z: -1
    }
}
