import QtQuick
import QtQml.Models
import Zentra
import Corvane.Assets.Icons
import Corvane.Components.AdvancedSettings
import Corvane.Components.Metric
import Corvane.Settings
import Corvane.Style.Tokens
import Corvane.UIKit
import Corvane.Util
import ruzazu

// "Advanced settings" of the audio: live diagnostics (where extended
// diagnostics are offered), the echo canceller's noise suppression and its
// level, microphone optimization, the microphone and push-to-talk behaviour,
// headset treatment of the chosen devices and, in the footer, a reset of
// their settings. While the page's body exists the microphone and speaker are
// open and the input level runs, so its meters react outside a room too.
ListSubView {
    id: root

    signal goToAudioProcessingSettings

    objectName: "ListSubViewExpertAudioSettings"
    title: I18n.dTr("setting", "tr_expert_audio_settings")

    // One level of the noise suppression: checked while the setting holds it;
    // a click writes it.
    component ListItemAccordionNoiseSuppressionLevel: ListItemAccordionRadioButton {
        property int level: 0
        readonly property var setting: app.settingsAudioInputDevice ? app.settingsAudioInputDevice.webRTCAudioNoiseSuppressionLevel
                                                                    : null

        checked: !!setting && Number(setting.value) === level
        width: parent ? parent.width : 0

        onClicked: {
            if (setting)
                setting.value = level;
        }
    }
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

    footer: Column {
        objectName: "ListSubViewExpertAudioSettings footer"
        width: parent ? parent.width : 0

        Divider {}
        ListItemTwoLine {
            id: resetRow

            interactive: false
            objectName: "ListSubViewExpertAudioSettings current devices"
            text: width > 320 ? I18n.dTr("setting", "tr_current_audio_devices") : ""
            width: parent.width

            secondary.children: Button {
                id: resetButton

                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                objectName: "ListSubViewExpertAudioSettings set default values"
                text: I18n.dTr("setting", "tr_load_default_settings")
                type: containsMouse ? ComponentStyle.ButtonType.Danger : ComponentStyle.ButtonType.Base

                onClicked: {
                    if (app.settingsAudioInputDevice)
                        app.settingsAudioInputDevice.reset();
                    if (app.settingsAudioOutputDevice)
                        app.settingsAudioOutputDevice.reset();
                    App.notificationManager.notify(app.notificationContext, NotificationInfo.Priority_High,
                                                   I18n.dTr("infomessage", "tr_current_audio_devices_default_settings_loaded"),
                                                   "");
                }
            }
        }
        SpacingXSmall {}
    }

    ListItemColumn {
        readonly property var inputSettings: app.settingsAudioInputDevice
        readonly property var outputSettings: app.settingsAudioOutputDevice

        height: Math.min(implicitHeight, parent ? parent.height : implicitHeight)
        objectName: "ListSubViewExpertAudioSettings rows"
        topPadding: DesignTokens.sizeSpacingXSmall
        width: parent ? parent.width : 0

        AudioInputEnabler {}
        AudioOutputEnabler {}
        DecibelUpdateEnabler {}

        ListItemAccordion {
            id: diagnostics

            exclusiveItemGroup: ExclusiveActiveItemGroup {}
            icon.name: Icons.iconAssignment
            objectName: "ListSubViewExpertAudioSettings diagnostics"
            text: I18n.dTr("setting", "tr_diagnostics")
            visible: !!app.uiFeatureAccessManager && app.uiFeatureAccessManager.featureExtendedDiagnosticsAvailable === true
            width: parent ? parent.width : 0

            // Made on every expansion, gone on collapse: each showing takes a
            // new snapshot and nothing samples while it is closed.
            model: Component {
                ObjectModel {
                    ListItemAudioGaugeCluster {
                        objectName: "ListSubViewExpertAudioSettings gauges"
                        width: diagnostics.width
                    }
                    Item {
                        height: graph.height
                        width: diagnostics.width

                        LineGraphVAD {
                            id: graph

                            anchors.horizontalCenter: parent.horizontalCenter
                            objectName: "ListSubViewExpertAudioSettings graph"
                            width: parent.width - DesignTokens.sizeSpacingMedium
                        }
                    }
                    ListDivider {
                        addSpacing: false
                        width: diagnostics.width
                    }
                    Item {
                        height: logOutput.height
                        width: diagnostics.width

                        LogOutput {
                            id: logOutput

                            anchors.left: parent.left
                            anchors.leftMargin: DesignTokens.sizeSpacingSmall
                            anchors.right: parent.right
                            anchors.rightMargin: DesignTokens.sizeSpacingSmall
                            implicitHeight: 200
                            objectName: "ListSubViewExpertAudioSettings log"
                            prefixWithTime: false

                            Component.onCompleted: {
                                if (app.audio)
                                    insertLogs(app.audio.logDiagnostics());
                            }
                        }
                    }
                    SpacingXxSmall {}
                    ListItemAccordionSingleLine {
                        interactive: true
                        objectName: "ListSubViewExpertAudioSettings copy to clipboard"
                        text: I18n.dTr("control", "tr_copy_to_clipboard")
                        width: diagnostics.width

                        primary.children: IconListItem {
                            anchors.centerIn: parent
                            name: Icons.iconFileCopy
                        }

                        onClicked: logOutput.copyToClipboard()
                    }
                }
            }
        }
        ListItemAccordion {
            id: noiseSuppression

            icon.name: Icons.iconNoiseSuppressionVariant
            objectName: "ListSubViewExpertAudioSettings noise suppression"
            text: I18n.dTr("setting", "tr_noise_suppression")
            visible: !!App.audioDeviceManager && !!App.audioDeviceManager.webRTCAudioProcessor
                     && App.audioDeviceManager.webRTCAudioProcessor.noiseSuppressionAllowed === true
            width: parent ? parent.width : 0

            ListItemSwitchWebRTCNoiseSuppression {
                style: ComponentStyle.ListItem.Accordion
                width: parent ? parent.width : 0
            }
            ListDivider {
                addSpacing: false
            }
            ListItemAccordionNoiseSuppressionLevel {
                level: WebRTCAudioNoiseSuppression.Low
                objectName: "ListSubViewExpertAudioSettings noise suppression low"
                text: I18n.dTr("setting", "tr_noise_suppression_level_low")
            }
            ListItemAccordionNoiseSuppressionLevel {
                level: WebRTCAudioNoiseSuppression.Moderate
                objectName: "ListSubViewExpertAudioSettings noise suppression moderate"
                text: I18n.dTr("setting", "tr_noise_suppression_level_moderate")
            }
            ListItemAccordionNoiseSuppressionLevel {
                level: WebRTCAudioNoiseSuppression.High
                objectName: "ListSubViewExpertAudioSettings noise suppression high"
                text: I18n.dTr("setting", "tr_noise_suppression_level_high")
            }
            ListItemAccordionNoiseSuppressionLevel {
                level: WebRTCAudioNoiseSuppression.VeryHigh
                objectName: "ListSubViewExpertAudioSettings noise suppression very high"
                text: I18n.dTr("setting", "tr_noise_suppression_level_veryhigh")
            }
        }
        ListItemAccordionVoiceActivationSettings {}
        ListItemEnterSubView {
            description: I18n.dTr("setting_expert", "tr_audio_processing_description")
            icon.name: Icons.iconSettingsInputComposite
            objectName: "ListSubViewExpertAudioSettings signal processing"
            text: I18n.dTr("setting_expert", "tr_audio_processing")
            width: parent ? parent.width : 0

            onClicked: root.goToAudioProcessingSettings()
        }
        ListDivider {}
        SettingSwitch {
            icon.name: Icons.iconMic
            objectName: "ListSubViewExpertAudioSettings microphone on join"
            setting: app.settings.autoActivateMic
            text: I18n.dTr("setting", "tr_enable_microphone_on_join")
        }
        SettingSwitch {
            id: pushToTalk

            icon.name: Icons.iconKeyboard
            objectName: "ListSubViewExpertAudioSettings push to talk"
            setting: app.settings.pushToTalk
            text: I18n.dTr("setting", "tr_enable_push_to_talk")
            visible: Platform.deviceNativeDesktop
        }
        PanelPttAccessibilityPrompt {
            id: pttPrompt

            objectName: "ListSubViewExpertAudioSettings push to talk prompt"
            width: parent ? parent.width - 2 * DesignTokens.sizeSpacingSmall : 0
            x: DesignTokens.sizeSpacingSmall
        }
        ListItem {
            height: Math.max(preferredHeight, recorder.implicitHeight)
            objectName: "ListSubViewExpertAudioSettings push to talk keys"
            preferredHeight: DesignTokens.sizeHeightListItemLarge
            visible: !pttPrompt.visible && pushToTalk.visible && app.settings.pushToTalk.value === true
            width: parent ? parent.width : 0

            PTTKeyRecorderItem {
                id: recorder

                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
            }
        }
        SettingSwitch {
            icon.name: Icons.iconInfoOutline
            objectName: "ListSubViewExpertAudioSettings speaker status"
            setting: app.settings.alwaysShowSpeakerStatus
            text: I18n.dTr("setting", "tr_always_show_speaker_status")
        }
        ListDivider {}
        ListItemSwitch {
            readonly property bool bothHeadset: !!inputSettings && !!outputSettings
                                                && Number(inputSettings.userDeviceType.value) === DynSettingsAudioDeviceBase.Headset
                                                && Number(outputSettings.userDeviceType.value) === DynSettingsAudioDeviceBase.Headset
            readonly property var inputSettings: app.settingsAudioInputDevice
            readonly property var outputSettings: app.settingsAudioOutputDevice

            checked: bothHeadset
            description: I18n.dTr("setting", "tr_treat_current_device_set_is_headset_description")
            icon.name: Icons.iconHeadsetMic
            objectName: "ListSubViewExpertAudioSettings headset"
            text: I18n.dTr("setting", "tr_treat_current_device_set_is_headset")
            visible: !(!!inputSettings && !!outputSettings && inputSettings.isDetectedAsLikelyHeadset === true
                       && outputSettings.isDetectedAsLikelyHeadset === true)
            width: parent ? parent.width : 0

            onClicked: {
                const type = bothHeadset ? DynSettingsAudioDeviceBase.Auto : DynSettingsAudioDeviceBase.Headset;
                if (inputSettings)
                    inputSettings.userDeviceType.value = type;
                if (outputSettings)
                    outputSettings.userDeviceType.value = type;
            }
        }
    }
}
