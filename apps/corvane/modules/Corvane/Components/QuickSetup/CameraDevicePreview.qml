import QtQuick
import Zentra
import Corvane.Components
import Corvane.Style.Tokens
import Corvane.UIKit

// The face camera's picture with a thin border and the status or error text
// of the first problem that applies.
Item {
    id: root

    property color backgroundColor: DesignTokens.colorBackgroundPanelBase
    readonly property alias preview: previewItem
    property alias radius: previewItem.radius
    property bool show: true

    visible: show

    CameraPreview {
        id: previewItem

        activeFocusOnTab: false
        anchors.fill: parent
        background.color: root.backgroundColor
        device: app.video ? app.video.selectedFaceVideoCameraCaptureDevice : null
        errorMessage: {
            if (cameraAccessDenied)
                return I18n.dTr("infomessage", "tr_camera_access_denied_title");
            if (cameraDisabled || noCameraAttached)
                return "";
            if (captureError || invalidFrameSize)
                return I18n.dTr("infomessage", "tr_camera_error_title");
            return "";
        }
        focus: false
        respectBandwidthSavingMode: true
        statusText: {
            if (cameraAccessDenied)
                return "";
            if (cameraDisabled)
                return I18n.dTr("device", "tr_camera_disabled");
            if (noCameraAttached)
                return I18n.dTr("device", "tr_no_camera_available");
            return "";
        }
    }
    ContrastBorder {
        anchors.fill: parent
        radius: previewItem.radius
    }
}
