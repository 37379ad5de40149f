import QtQuick
import Corvane.UIKit
import ruzazu

// The share sub-view of cameras shared as a presentation.
VideoDeviceSelectionLoader {
    id: root

    gridItemWidthSetting: app.settings.layoutGridItemWidthSecondCamShareMenu
    layoutSetting: app.settings.layoutTypeSecondCamShareMenu
    model: app.video.cameraDeviceProxyModel
    objectName: "MediaShareSecondCamSelection"

    sourceComponent: VideoDeviceSelection {
        description: I18n.dTr("dialog", "tr_share_second_camera_description")
        gridSpacing: root.gridSpacing
        layoutType: root.layoutType
        maximumAutoHeight: root.maximumAutoHeight
        model: root.model
        preferredGridColumnCount: root.gridColumnCount
        preferredGridItemWidth: root.gridItemWidth
        previewFps: 24
        title: I18n.dTr("dialog", "tr_share_second_camera")
        viewType: VideoDeviceSelection.ViewType.SecondCamera

        onGoBack: root.goBack()
        onToggleLayout: root.toggleLayout()
        onToggleShareDevice: device => root.toggleShareDevice(device)
        onWantsToAlterGridItemWidth: delta => root.alterGridItemWidth(delta)
    }

    Connections {
        function onSecondCameraCaptureSupportedChanged() {
            if (!app.video.secondCameraCaptureSupported && root.active)
                root.goBack();
        }

        target: app.video
    }
}
