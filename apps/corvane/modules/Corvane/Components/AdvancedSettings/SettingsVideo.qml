import QtQuick
import Corvane.Assets.Icons
import Corvane.Components
import Corvane.Style.Tokens
import Corvane.UIKit
import Corvane.Util
import ruzazu

// The video page: the camera with its live picture, the screen-share
// bandwidth and second-camera quality, mirroring and post-processing.
SettingsBase {
    id: root

    readonly property alias screenShareSelect: screenShareSelectItem
    readonly property string screenShareQualityShown: App.screenshareQualityOverride !== ""
                                                      ? App.screenshareQualityOverride
                                                      : (app.video ? app.video.screenQuality.quality : "")

    Component.onCompleted: cameraSelect.forceActiveFocus()

    ScreenShareQualityModel {
        id: screenShareQualities
    }
    ActionCamQualityModel {
        id: actionCamQualities
    }

    Text {
        parent: root.leftColumn
        text: I18n.dTr("device", "tr_camera")
    }
    SelectDeviceCamera {
        id: cameraSelect

        parent: root.leftColumn
        width: root.leftColumn.width
    }
    CameraPreview {
        background.color: DesignTokens.colorBackgroundBase
        device: app.video ? app.video.selectedFaceVideoCameraCaptureDevice : null
        height: Math.ceil(width / (app.video && app.video.faceVideoAspectRatio > 0 ? app.video.faceVideoAspectRatio
                                                                                  : 16 / 9))
        parent: root.leftColumn
        radius: DesignTokens.sizeRadiusSmall
        visible: !!device
        width: root.leftColumn.width
    }
    Text {
        parent: root.rightColumn
        text: I18n.dTr("setting", "tr_screen_share_bandwidth")
    }
    Select {
        id: screenShareSelectItem

        Accessible.name: I18n.dTr("setting", "tr_screen_share_bandwidth")
        enabled: App.screenshareQualityOverride === ""
        leadingIcon.source: Icons.iconNetworkCheck
        objectName: "SettingsVideo screen share"
        parent: root.rightColumn
        text: {
            for (let i = 0; i < screenShareQualities.count; ++i) {
                if (screenShareQualities.get(i).quality === root.screenShareQualityShown)
                    return screenShareQualities.get(i).name() + App.languageChangeMarker;
            }
            return "";
        }
        width: root.rightColumn.width

        Repeater {
            model: screenShareQualities.count

            ListItemSelectMenuSingleLine {
                required property int index

                checked: screenShareQualities.get(index).quality === root.screenShareQualityShown
                objectName: "SettingsVideo screen share " + screenShareQualities.get(index).quality
                text: screenShareQualities.get(index).name() + App.languageChangeMarker

                onClicked: app.settings.screenShareQuality.value = screenShareQualities.get(index).quality
            }
        }
    }
    Text {
        parent: root.rightColumn
        text: I18n.dTr("setting", "tr_action_cam_quality")
    }
    Select {
        id: actionCamSelect

        readonly property string current: app.video ? app.video.actionCamQuality.quality : ""

        Accessible.name: I18n.dTr("setting", "tr_action_cam_quality")
        leadingIcon.source: Icons.iconNetworkCheck
        objectName: "SettingsVideo action cam"
        parent: root.rightColumn
        text: {
            for (let i = 0; i < actionCamQualities.count; ++i) {
                if (actionCamQualities.get(i).quality === current)
                    return actionCamQualities.get(i).name() + App.languageChangeMarker;
            }
            return "";
        }
        width: root.rightColumn.width

        Repeater {
            model: actionCamQualities.count

            ListItemSelectMenuSingleLine {
                required property int index

                checked: actionCamQualities.get(index).quality === actionCamSelect.current
                text: actionCamQualities.get(index).name() + App.languageChangeMarker

                onClicked: app.settings.actionCamQuality.value = actionCamQualities.get(index).quality
            }
        }
    }
    CheckBox {
        objectName: "SettingsVideo mirror"
        parent: root.bottomLeft
        remoteChecked: app.settings.mirrorLocalVideo.value
        text: I18n.dTr("setting", "tr_mirror_local_video")

        onWantsToggle: app.settings.mirrorLocalVideo.value = !app.settings.mirrorLocalVideo.value
    }
    CheckBox {
        objectName: "SettingsVideo post processing"
        parent: root.bottomLeft
        remoteChecked: app.settings.enableVideoPostProcessing.value
        text: I18n.dTr("setting", "tr_improve_video_quality")

        onWantsToggle: app.settings.enableVideoPostProcessing.value = !app.settings.enableVideoPostProcessing.value
    }
}
