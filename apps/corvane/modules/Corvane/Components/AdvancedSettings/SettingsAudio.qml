import QtQuick
import Corvane.Components
import Corvane.Style.Tokens
import Corvane.UIKit
import Corvane.Util
import ruzazu

// The audio page: microphone and speaker with their level and volume, the
// push-to-talk switch and shortcut, and the microphone and speaker switches.
// While it exists the microphone and speaker are open and the level meter runs.
SettingsBase {
    id: root

    readonly property bool pttNoticeShown: app.settings.pushToTalk.value
                                           && (app.macOSProcessTrustChecker.isUntrusted
                                               || (!!app.audio && app.audio.pttListenerFailed === true))

    Component.onCompleted: microphoneSelect.forceActiveFocus()
    Component.onDestruction: {
        if (App.audioDeviceManager)
            App.audioDeviceManager.playTestSound = false;
    }

    AudioInputEnabler {}
    AudioOutputEnabler {}
    DecibelUpdateEnabler {}

    Text {
        parent: root.leftColumn
        text: I18n.dTr("device", "tr_microphone")
    }
    SelectDeviceMicrophone {
        id: microphoneSelect

        parent: root.leftColumn
        width: root.leftColumn.width
    }
    Text {
        parent: root.leftColumn
        text: I18n.dTr("device", "tr_microphone_optimization")
    }
    ListItemVadSlider {
        activeFocusOnTab: true
        enabled: microphoneSelect.enabled
        height: DesignTokens.sizeHeightInputMedium
        parent: root.leftColumn
        width: root.leftColumn.width
    }
    Text {
        color: DesignTokens.colorFontSecondary
        parent: root.leftColumn
        text: I18n.dTr("device", "tr_help_voice_activation_level_description_1")
        width: root.leftColumn.width
        wrapMode: Text.Wrap
    }
    Text {
        parent: root.rightColumn
        text: I18n.dTr("device", "tr_speaker")
    }
    SelectDeviceSpeaker {
        id: speakerSelect

        parent: root.rightColumn
        width: root.rightColumn.width
    }
    Row {
        parent: root.rightColumn
        spacing: DesignTokens.sizeSpacingXxSmall

        Text {
            text: I18n.dTr("device", "tr_speaker_volume")
        }
        TextLink {
            objectName: "SettingsAudio muted"
            text: I18n.dTr("control", "tr_muted")
            visible: App.audioDeviceManager.muteOutput

            onClicked: App.audioDeviceManager.muteOutput = false
        }
    }
    ListItemSliderSpeakerVolume {
        activeFocusOnTab: true
        enabled: speakerSelect.enabled
        height: DesignTokens.sizeHeightInputMedium
        parent: root.rightColumn
        width: root.rightColumn.width
    }
    Column {
        opacity: app.settings.pushToTalk.value ? 1 : 0
        parent: root.secondaryRow
        spacing: DesignTokens.sizeSpacingXSmall
        visible: opacity > 0 && !root.pttNoticeShown
        width: root.rightColumn.width > 0 ? root.rightColumn.width : root.width / 2

        Behavior on opacity {
            NumberAnimation {
                duration: DesignTokens.timeDurationFast
            }
        }

        Text {
            text: I18n.dTr("setting", "tr_push_to_talk_shortcut")
        }
        PTTKeyRecorderItem {
            objectName: "SettingsAudio ptt recorder"
            width: parent.width
        }
    }
    // Where no key tap can be made (a Wayland session), push-to-talk needs an X11 session.
    DialogInline {
        objectName: "SettingsAudio ptt notice"
        parent: root.secondaryRow
        text: I18n.dTr("setting", "tr_ptt_needs_x11_session")
        visible: root.pttNoticeShown

        primaryActions: [
            Button {
                text: I18n.dTr("setting", "tr_disable_ptt")

                onClicked: app.settings.pushToTalk.value = false
            }
        ]
    }
    CheckBox {
        objectName: "SettingsAudio ptt"
        parent: root.bottomLeft
        remoteChecked: app.settings.pushToTalk.value
        text: I18n.dTr("setting", "tr_enable_push_to_talk")

        onWantsToggle: {
            app.settings.pushToTalk.value = !app.settings.pushToTalk.value;
            if (!app.settings.pushToTalk.value && app.pttKeyRecorderHelper)
                app.pttKeyRecorderHelper.cancel();
        }
    }
    CheckBox {
        objectName: "SettingsAudio microphone on join"
        parent: root.bottomLeft
        remoteChecked: app.settings.autoActivateMic.value
        text: I18n.dTr("setting", "tr_enable_microphone_on_join")

        onWantsToggle: app.settings.autoActivateMic.value = !app.settings.autoActivateMic.value
    }
    CheckBox {
        objectName: "SettingsAudio noise cancellation"
        parent: root.bottomRight
        remoteChecked: !!app.settingsAudioInputDevice.enableDenoiser && app.settingsAudioInputDevice.enableDenoiser.value
        text: I18n.dTr("device", "tr_noise_cancellation")

        onWantsToggle: app.settingsAudioInputDevice.enableDenoiser.value = !app.settingsAudioInputDevice.enableDenoiser.value
    }
    CheckBox {
        objectName: "SettingsAudio speaker status"
        parent: root.bottomRight
        remoteChecked: app.settings.alwaysShowSpeakerStatus.value
        text: I18n.dTr("setting", "tr_always_show_speaker_status")

        onWantsToggle: app.settings.alwaysShowSpeakerStatus.value = !app.settings.alwaysShowSpeakerStatus.value
    }
}
