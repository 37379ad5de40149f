import QtQuick
import Zentra
import Corvane
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import Corvane.Util
import ruzazu

// "Video": the camera and its effects, the screen share's bandwidth and the
// second camera's quality, video improvement, mirroring and, where the system
// has one, the older camera access. A quality given on the command line wins
// over the stored one: its row stays checked while a click still stores the
// user's choice.
ListSubView {
    id: root

    objectName: "ListSubViewVideoSettings"
    title: I18n.dTr("setting", "tr_video_settings")

    // A switch row on a boolean setting: a click writes its negation.
    component SettingSwitch: ListItemSwitch {
        property var setting: null

        checked: !!setting && setting.value === true
        width: parent ? parent.width : 0

        onClicked: {
            if (setting)
                setting.value = !(setting.value === true);
        }
    }

    ListItemColumn {
        bottomPadding: DesignTokens.sizeSpacingXSmall
        height: Math.min(implicitHeight, parent ? parent.height : implicitHeight)
        objectName: "ListSubViewVideoSettings rows"
        topPadding: DesignTokens.sizeSpacingXSmall
        width: parent ? parent.width : 0

        ScreenShareQualityModel {
            id: screenShareQualities
        }
        ActionCamQualityModel {
            id: actionCamQualities
        }

        ListItemVideoDeviceSelection {}
        ListItemFaceCameraEffects {}
        Column {
            objectName: "ListSubViewVideoSettings qualities"
            visible: screenShareAccordion.visible || secondCameraAccordion.visible
            width: parent ? parent.width : 0

            ListDivider {}
            ListItemAccordion {
                id: screenShareAccordion

                // The quality in effect: the command line's, else the stored one.
                readonly property string effectiveQuality: App.screenshareQualityOverride !== ""
                                                            ? App.screenshareQualityOverride
                                                            : (app.video ? app.video.screenQuality.quality : "")

                icon.name: Icons.iconMediaShare
                icon.transform: Rotation {
                    angle: screenShareAccordion.effectiveQuality === "low" ? 180 : 0
                    axis.x: 0
                    axis.y: 1
                    axis.z: 0
                    origin.x: screenShareAccordion.icon.width / 2
                }
                objectName: "ListSubViewVideoSettings screen share"
                text: I18n.dTr("setting", "tr_screen_share_bandwidth")
                visible: Platform.deviceDesktop
                width: parent.width

                Repeater {
                    model: screenShareQualities.count

                    ListItemAccordionRadioButton {
                        required property int index
                        readonly property string quality: screenShareQualities.get(index).quality

                        checked: quality === App.screenshareQualityOverride
                                 || quality === screenShareAccordion.effectiveQuality
                        objectName: "ListSubViewVideoSettings screen share " + quality
                        text: screenShareQualities.get(index).name() + App.languageChangeMarker
                        width: parent ? parent.width : 0

                        onClicked: app.settings.screenShareQuality.value = quality
                    }
                }
            }
            ListItemAccordion {
                id: secondCameraAccordion

                icon.name: Icons.iconSecondVideocamVariant
                objectName: "ListSubViewVideoSettings second camera"
                text: I18n.dTr("setting", "tr_action_cam_quality")
                visible: !!app.video && app.video.secondCameraCaptureSupported === true
                width: parent.width

                Repeater {
                    model: actionCamQualities.count

                    ListItemAccordionRadioButton {
                        required property int index
                        readonly property string quality: actionCamQualities.get(index).quality

                        checked: !!app.video && quality === app.video.actionCamQuality.quality
                        objectName: "ListSubViewVideoSettings second camera " + quality
                        text: actionCamQualities.get(index).name()
                        width: parent ? parent.width : 0

                        onClicked: app.settings.actionCamQuality.value = quality
                    }
                }
            }
        }
        ListDivider {}
        SettingSwitch {
            description: I18n.dTr("setting", "tr_improve_video_quality_description")
            icon.name: Icons.iconSparkles
            objectName: "ListSubViewVideoSettings improve video quality"
            setting: app.settings.enableVideoPostProcessing
            text: I18n.dTr("setting", "tr_improve_video_quality")
            visible: Platform.deviceDesktop
        }
        ListItemSwitchMirrorLocalVideo {
            icon.name: Icons.iconMirrorRectangle
        }
        Column {
            objectName: "ListSubViewVideoSettings legacy camera"
            visible: !!app.uiFeatureAccessManager && app.uiFeatureAccessManager.featureLegacyCameraAPIAvailable === true
            width: parent ? parent.width : 0

            ListDivider {}
            SettingSwitch {
                description: I18n.dTr("setting", "tr_legacy_camera_api_description")
                icon.name: Icons.iconLayers
                objectName: "ListSubViewVideoSettings legacy camera switch"
                setting: app.settings.enableLegacyCameraAPI
                text: I18n.dTr("setting", "tr_legacy_camera_api")
            }
        }
    }
}
