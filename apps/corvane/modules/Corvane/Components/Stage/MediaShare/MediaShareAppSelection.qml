import QtQuick
import Zentra
import Corvane.UIKit
import ruzazu

// The share sub-view of application windows. While it exists the device list
// carries the windows; before a pick it checks that the window's program may
// share its sound, and shares without sound otherwise.
VideoDeviceSelectionLoader {
    id: root

    // The audio controller's sound capture, asked about the picked window.
    property var systemAudioCapture: app.audio ? app.audio.systemAudioCapture : null

    // Before a pick with "Share application sound": a window whose program
    // may not share its own sound alone switches the choice to no sound.
    function checkApplicationSound(device) {
        const capture = systemAudioCapture;
        if (!capture || !device || capture.typeForApplicationSharing !== SystemAudioCapture.SingleApplication)
            return;
        if (device === app.video.selectedApplicationCaptureDevice)
            return;
        if (!capture.processIsAllowedToShareAudio(device.index)
                || capture.processMayIncludeSoundFromOtherProcesses(device.index))
            capture.typeForApplicationSharing = SystemAudioCapture.NoApplication;
    }

    gridItemWidthSetting: app.settings.layoutGridItemWidthAppShareMenu
    layoutSetting: app.settings.layoutTypeAppShareMenu
    model: app.video.applicationCaptureDeviceProxyModel
    objectName: "MediaShareAppSelection"

    sourceComponent: VideoDeviceSelection {
        description: I18n.dTr("dialog", "tr_share_application_description")
        gridSpacing: root.gridSpacing
        layoutType: root.layoutType
        maximumAutoHeight: root.maximumAutoHeight
        model: root.model
        preferredGridColumnCount: root.gridColumnCount
        preferredGridItemWidth: root.gridItemWidth
        previewFps: 2
        title: I18n.dTr("dialog", "tr_share_application")
        viewType: VideoDeviceSelection.ViewType.Application

        // (Screen-capture access is asked for on macOS 11 and newer only.)
        Component.onCompleted: {
            if (App.videoDeviceManager)
                App.videoDeviceManager.enableApplicationCaptureDevices = true;
        }
        Component.onDestruction: {
            if (App.videoDeviceManager)
                App.videoDeviceManager.enableApplicationCaptureDevices = false;
        }
        onGoBack: root.goBack()
        onToggleLayout: root.toggleLayout()
        onToggleShareDevice: device => {
            root.checkApplicationSound(device);
            root.toggleShareDevice(device);
        }
        onWantsToAlterGridItemWidth: delta => root.alterGridItemWidth(delta)
    }

    Connections {
        function onApplicationCaptureSupportedChanged() {
            if (!app.video.applicationCaptureSupported && root.active)
                root.goBack();
        }

        target: app.video
    }
}
