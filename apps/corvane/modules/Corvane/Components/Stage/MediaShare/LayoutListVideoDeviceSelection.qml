import QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// The devices of a share sub-view as a list of rows with small square previews.
Item {
    id: root

    property var model: null
    property real previewFps: 2

    signal mouseEntered(VideoDeviceInfo device)
    signal mouseExited(VideoDeviceInfo device)
    signal toggleShareDevice(VideoDeviceInfo device)

    height: implicitHeight
    implicitHeight: column.height
    implicitWidth: DesignTokens.sizeWidthDialogSmall
    objectName: "LayoutListVideoDeviceSelection"

    Column {
        id: column

        bottomPadding: DesignTokens.sizeSpacingXSmall
        spacing: DesignTokens.sizeSpacingXxSmall
        topPadding: DesignTokens.sizeSpacingXSmall
        width: root.width

        Repeater {
            model: root.model

            LayoutListVideoDeviceSelectionDelegate {
                previewFps: root.previewFps
                width: column.width

                onMouseEntered: device => root.mouseEntered(device)
                onMouseExited: device => root.mouseExited(device)
                onToggleShareDevice: device => root.toggleShareDevice(device)
            }
        }
    }
}
