import QtQuick
import Corvane.UIKit
import ruzazu

// The share sub-view of whole screens. It tells the menu which screen's
// badge to highlight while a tile is hovered.
VideoDeviceSelectionLoader {
    id: root

    readonly property int highlightScreenIndex: active && internal.hoveredIndex >= 0 ? internal.hoveredIndex : -1

    gridItemWidthSetting: app.settings.layoutGridItemWidthScreenShareMenu
    layoutSetting: app.settings.layoutTypeScreenShareMenu
    model: app.video.screenCaptureDeviceProxyModel
    objectName: "MediaShareScreenSelection"

    sourceComponent: VideoDeviceSelection {
        description: I18n.dTr("dialog", "tr_share_screen_description")
        gridSpacing: root.gridSpacing
        layoutType: root.layoutType
        maximumAutoHeight: root.maximumAutoHeight
        model: root.model
        preferredGridColumnCount: root.gridColumnCount
        preferredGridItemWidth: root.gridItemWidth
        previewFps: 2
        title: I18n.dTr("dialog", "tr_share_screen")
        viewType: VideoDeviceSelection.ViewType.Screen

        onGoBack: root.goBack()
        onMouseEntered: device => internal.hoveredIndex = device ? device.index : -1
        onMouseExited: internal.hoveredIndex = -1
        onToggleLayout: root.toggleLayout()
        onToggleShareDevice: device => root.toggleShareDevice(device)
        onWantsToAlterGridItemWidth: delta => root.alterGridItemWidth(delta)
    }

    onActiveChanged: {
        if (!active)
            internal.hoveredIndex = -1;
    }

    QtObject {
        id: internal

        property int hoveredIndex: -1
    }
    Connections {
        function onMultiScreenCaptureSupportedChanged() {
            if (!app.video.multiScreenCaptureSupported && root.active)
                root.goBack();
        }

        target: app.video
    }
}
