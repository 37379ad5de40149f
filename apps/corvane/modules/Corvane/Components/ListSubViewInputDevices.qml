import QtQuick
import Corvane
import Corvane.Style.Tokens
import Corvane.UIKit

// "Camera and audio settings": the audio device accordions and the camera
// accordion in one page, for the welcome view before signing in. Where the
// system offers no audio device choice (phones, tablets) it is the camera's
// page alone.
ListSubView {
    id: root

    // Whether the platform offers a choice of audio devices.
    property bool audioDeviceSelectionSupported: PlatformUIFeatures.audioDeviceSelectionSupport

    objectName: "ListSubViewInputDevices"
    title: audioDeviceSelectionSupported ? I18n.dTr("setting", "tr_device_settings")
                                         : I18n.dTr("setting", "tr_camera_device_settings")

    ListItemColumn {
        bottomPadding: DesignTokens.sizeSpacingXSmall
        height: Math.min(implicitHeight, parent ? parent.height : implicitHeight)
        objectName: "ListSubViewInputDevices rows"
        topPadding: DesignTokens.sizeSpacingXSmall
        width: parent ? parent.width : 0

        ListItemsDeviceSelection {
            objectName: "ListSubViewInputDevices devices"
        }
    }
}
