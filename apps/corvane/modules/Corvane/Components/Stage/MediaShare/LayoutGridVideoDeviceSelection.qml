import QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// The devices of a share sub-view as a grid of live preview tiles. Plus and
// Minus ask to widen or narrow the tiles by 10 (never below 130).
ItemGrid {
    id: root

    property real previewFps: 2

    signal mouseEntered(VideoDeviceInfo device)
    signal mouseExited(VideoDeviceInfo device)
    signal toggleShareDevice(VideoDeviceInfo device)

    bottomMargin: DesignTokens.sizeSpacingSmall
    itemMinimumWidth: 130
    leftPadding: DesignTokens.sizeSpacingSmall
    objectName: "LayoutGridVideoDeviceSelection"
    rightPadding: DesignTokens.sizeSpacingSmall
    spacing: DesignTokens.sizeSpacingXSmall
    topMargin: DesignTokens.sizeSpacingSmall

    delegate: LayoutGridVideoDeviceSelectionDelegate {
        height: root.itemSize.height
        previewFps: root.previewFps
        width: root.itemSize.width

        onMouseEntered: device => root.mouseEntered(device)
        onMouseExited: device => root.mouseExited(device)
        onToggleShareDevice: device => root.toggleShareDevice(device)
    }
}
