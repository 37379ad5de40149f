import QtQuick
import QtQuick.Controls as QQC
import Zentra
import Zentra.Controls as ZentraControls
import Corvane
import Corvane.Assets.Icons
import Corvane.Components
import Corvane.Components.StageCapture
import Corvane.Components.StageEffects
import Corvane.Style.Tokens
import Corvane.UIKit
import Corvane.Util
import ruzazu

// The status chips at the stage's bottom-left corner: participants and
// spectators, the stage layout, the host tools, the capture, the hand, the
// stage effects, search, the speaker's mute, the shared
// content's window, the content choice on phones, an update, the developer's
// CPU meter and, at the end, what other participants capture.
ControlRow {
    id: root

    readonly property alias audioCpuMeter: cpuMeter
    readonly property alias captureIndicatorRow: indicatorRow
    readonly property alias chipContentSelector: contentSelectorChip
    readonly property alias chipParticipants: participantsChip
    readonly property alias chipPopout: popoutChip
    readonly property alias chipRaiseHand: raiseHandChip
    readonly property alias chipSearch: searchChip
    readonly property alias chipSpeakerMute: speakerMuteChip
    readonly property alias chipSpectators: spectatorsChip
    readonly property alias chipHostTools: hostToolsChip
    readonly property alias chipStageCapture: stageCaptureChip
    readonly property alias chipStageEffect: stageEffectChip
    readonly property alias chipStageLayout: stageLayoutChip
    readonly property alias chipUpdate: updateChip
    readonly property var access: app.uiFeatureAccessManager ? app.uiFeatureAccessManager : null

    Accessible.name: I18n.dTr("accessible", "tr_tool_menu")
    objectName: "ToolMenu"
    spacing: DesignTokens.sizeSpacingXxSmall

    ToolMenuChip {
        id: participantsChip

        readonly property int count: app.userProxyModel ? Math.max(0, app.userProxyModel.size) : 0

        Accessible.description: I18n.dTr("accessible", "tr_press_to_open") + " " + I18n.dTr("accessible", "tr_participant_list")
        Accessible.name: I18n.dTr("accessible", "tr_room_info") + " " + count + " " + I18n.dTr("tooltip", "tr_room_participants")
        QQC.ToolTip.text: I18n.dTr("tooltip", "tr_room_participants")
        enabled: !!root.access && root.access.featureRoomSubroomsListAvailable === true
        focus: true
        icon.name: Icons.iconPerson
        objectName: "ToolMenu participants"
        show: !!root.access && root.access.featureUserCountIndicationAvailable === true
        text: String(count)

        onClicked: {
            if (app.contentPanelManager)
                app.contentPanelManager.toggleContentTypeGroup(ContentPanelManagerTypeGroup.Attendees);
        }
    }
    ToolMenuChip {
        id: spectatorsChip

        readonly property int count: app.spectatorUtilities ? Math.max(0, app.spectatorUtilities.spectatorCount) : 0

        Accessible.description: I18n.dTr("accessible", "tr_press_to_open") + " " + I18n.dTr("accessible", "tr_settings")
        Accessible.name: I18n.dTr("accessible", "tr_room_info") + " " + count + " " + I18n.dTr("tooltip", "tr_room_spectators")
        QQC.ToolTip.text: I18n.dTr("tooltip", "tr_room_spectators")
        enabled: !!root.access && root.access.featureRoomSubroomsListAvailable === true
        icon.name: Icons.iconRemoveRedEye
        objectName: "ToolMenu spectators"
        show: !!root.access && root.access.featureSpectatorIndicationAvailable === true
        state: count > 0 ? "spectators_joined" : ""
        text: String(count)

        states: State {
            name: "spectators_joined"

            PropertyChanges {
                spectatorsChip.iconColor: DesignTokens.colorIconFeedbackDanger
            }
        }

        onClicked: {
            if (Platform.osSupportsMultiWindow)
                app.helpers.showAdvancedSettings(3); // The Appearance page.
            else if (app.contentPanelManager)
                app.contentPanelManager.toggleContentType(ContentPanelManager.Settings);
        }
    }
    ToolMenuChipStageLayout {
        id: stageLayoutChip
    }
    ToolMenuChipHostTools {
        id: hostToolsChip
    }
    ToolMenuChipStageCapture {
        id: stageCaptureChip
    }
    ToolMenuChipMiniWindow {}
    ToolMenuChip {
        id: raiseHandChip

        readonly property bool handRaised: !!app.selfUser && app.selfUser.handState === UserHandState.Raised

        display: QQC.AbstractButton.IconOnly
        icon.name: Icons.iconHandFrontRight
        objectName: "ToolMenu raise hand"
        remoteChecked: handRaised
        show: !!app.settings && app.settings.showReactionControlInMainMenu.value !== true && !!root.access
              && root.access.featureHandRaiseAvailable === true && !(App.clientService && App.clientService.coffeeBreak)
        text: handRaised ? I18n.dTr("control", "tr_lower_hand_and_reactions") : I18n.dTr("control", "tr_raise_hand_and_reactions")
        type: ComponentStyle.ButtonType.Warning

        onClicked: reactionMenu.toggle()

        DialogLoader {
            id: reactionMenu

            objectName: "ToolMenu reaction menu"

            sourceComponent: SelectMenuReaction {
                behavior.attached.target: raiseHandChip
                behavior.attached.verticalMargin: raiseHandChip.height + DesignTokens.sizeSpacingXSmall
                behavior.attached.verticalPreference: ZentraControls.DialogStyleAttached.LeftOrTop
            }
        }
    }
    ToolMenuChipStageEffect {
        id: stageEffectChip

        active: !!root.access && root.access.featureStageEffectsAvailable === true
    }
    ToolMenuChip {
        id: searchChip

        display: QQC.AbstractButton.IconOnly
        icon.name: Icons.iconSearch
        objectName: "ToolMenu search"
        remoteChecked: !!app.dialogPlatformSearch && app.dialogPlatformSearch.active === true
        shortcut: UserShortcuts.searchToggle
        show: !!root.access && root.access.featurePlatformSearchAvailable === true
        text: I18n.dTr("control", "tr_search")
        type: ComponentStyle.ButtonType.Accent

        onClicked: {
            if (!app.dialogPlatformSearch)
                return;
            app.dialogPlatformSearch.toggle();
            if (app.analytics)
                app.analytics.trackUsageEvent("PlatformSearch", {});
        }
    }
    ToolMenuChip {
        id: speakerMuteChip

        readonly property var manager: App.audioDeviceManager
        readonly property bool muted: !!manager && manager.muteOutput === true
        readonly property bool outputOpen: !!manager && manager.outputState === AudioDeviceManager.Open
        readonly property bool silent: outputOpen && !(manager.volumeOutputModifier > manager.volumeOutputModifierMin)
        // "muted", "open_silent" or "" (the first that holds).
        readonly property string speakerState: muted ? "muted" : silent ? "open_silent" : ""

        display: QQC.AbstractButton.IconOnly
        icon.name: speakerState !== "" ? Icons.iconVolumeOff : Icons.iconVolumeUp
        objectName: "ToolMenu speaker mute"
        remoteChecked: muted
        show: speakerState !== "" || (!!app.settings && app.settings.alwaysShowSpeakerStatus.value === true)
        text: muted ? I18n.dTr("control", "tr_speaker_unmute") : I18n.dTr("control", "tr_speaker_mute")
        type: muted ? ComponentStyle.ButtonType.Warning : ComponentStyle.ButtonType.Base

        onClicked: {
            if (outputOpen)
                manager.muteOutput = !manager.muteOutput;
        }
    }
    ToolMenuChip {
        id: popoutChip

        readonly property int count: app.userMediaSelector ? Math.max(0, app.userMediaSelector.mediaCount) : 0
        readonly property bool slimGallery: app.activeStageLayout === StageLayout.GalleryView && count > 0
                                            && app.slimWindowMode === true

        Accessible.name: I18n.dTr("tooltip", "tr_show_media_share_popout")
        QQC.ToolTip.text: I18n.dTr("tooltip", "tr_show_media_share_popout")
        display: text !== "" ? QQC.AbstractButton.TextBesideIcon : QQC.AbstractButton.IconOnly
        icon.name: Icons.iconSharedMedia
        objectName: "ToolMenu popout"
        remoteChecked: count > 0
        show: Platform.osWasm ? slimGallery : Platform.osSupportsMultiWindow && (app.mediaWindowPoppedOut === true || slimGallery)
        text: count > 0 ? String(count) : ""
        type: ComponentStyle.ButtonType.Accent

        onClicked: {
            if (Platform.osWasm)
                app.helpers.toggleTopLayerMediaView();
            else if (app.mediaWindowPoppedOut)
                app.restoreAndRaiseMediaViewPopout();
            else
                app.showPopoutMediaView();
        }
    }
    ToolMenuChip {
        id: contentSelectorChip

        icon.name: Icons.iconDesktopWindows
        objectName: "ToolMenu content selector"
        show: app.activeStageLayout === StageLayout.SpeakerView && popoutChip.count > 1 && Platform.devicePhone
              && app.phoneDeviceIsInLandscapeOrientation === true
        text: I18n.dTr("control", "tr_content")

        onClicked: {
            if (contentMenu.item)
                (contentMenu.item as SelectMenuMedia).toggle();
        }

        Loader {
            id: contentMenu

            active: contentSelectorChip.visible

            sourceComponent: SelectMenuMedia {
                behavior.attached.target: contentSelectorChip
                behavior.attached.verticalMargin: contentSelectorChip.height + DesignTokens.sizeSpacingXSmall
                behavior.attached.verticalPreference: ZentraControls.DialogStyleAttached.LeftOrTop
                behavior.preferredStylePhone: ZentraControls.DialogBehavior.PopupCentered
            }
        }
    }
    ToolMenuChip {
        id: updateChip

        readonly property int buildEnv: App.appInfo ? App.appInfo.buildEnv : BuildEnv.Production

        display: QQC.AbstractButton.IconOnly
        icon.name: Icons.iconUpdate
        objectName: "ToolMenu update"
        remoteChecked: true
        show: buildEnv !== BuildEnv.Production && buildEnv !== BuildEnv.ProductionInsider && app.updateAvailable === true
        text: I18n.dTr("control", "tr_update")
        type: ComponentStyle.ButtonType.Accent

        onClicked: App.startUpdateProcess()
    }
    Loader {
        id: cpuMeter

        active: App.devMode === true && !!app.settingsDev && app.settingsDev.showAudioCpuUsage.value === true
        visible: active

        sourceComponent: ToolMenuChip {
            id: cpuChip

            display: QQC.AbstractButton.IconOnly
            icon.name: Icons.iconMemory
            objectName: "ToolMenu audio CPU"
            text: "Audio CPU usage"

            Timer {
                interval: 500
                repeat: true
                running: cpuChip.visible

                onTriggered: {
                    const load = App.audioDeviceManager ? Number(App.audioDeviceManager.getCPU()) : 0;
                    cpuChip.text = "Audio CPU " + (isFinite(load) ? load : 0).toFixed(2);
                }
            }
        }
    }
    Row {
        id: indicatorRow

        readonly property var model: app.stageCapture ? app.stageCapture.model : null
        readonly property var self: app.selfUser ? app.selfUser : null

        spacing: DesignTokens.sizeSpacingXxSmall
        visible: indicator.active

        Item {
            height: 1
            width: DesignTokens.sizeSpacingXxSmall
        }
        DividerVertical {
            anchors.verticalCenter: parent.verticalCenter
            height: DesignTokens.sizeHeightChipMedium / 2
        }
        StageCaptureIndicator {
            id: indicator

            anchors.verticalCenter: parent.verticalCenter
            isLiveStreaming: !!indicatorRow.model && indicatorRow.model.streamingUsersCount > 0
                             && !(!!indicatorRow.self && indicatorRow.self.liveStreamingState === UserStageCaptureState.Active
                                  && indicatorRow.model.streamingUsersCount === 1)
            isRecording: !!indicatorRow.model && indicatorRow.model.recordingUsersCount > 0
                         && !(!!indicatorRow.self && indicatorRow.self.localRecordingState === UserStageCaptureState.Active
                              && indicatorRow.model.recordingUsersCount === 1)
        }
    }
}
