import QtQuick
import QtMultimedia
import QtQuick.Controls as QQC
import Zentra
import Zentra.Controls as ZentraControls
import Corvane.Assets.Icons
import Corvane.Components
import Corvane.Components.Stage
import Corvane.Components.StageCapture
import Corvane.Components.StageCapture.Components
import Corvane.Style
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// The capture chip of the stage's status row: the record icon while idle, a
// stop button with the running time while this user records or streams. Its
// menu shows a live preview, the capture settings, the live stream's set-up
// and the start and stop actions; either start asks for the recording consent
// first. The stream key only ever reaches the controller, never a setting.
Loader {
    id: root

    readonly property var access: app.uiFeatureAccessManager ? app.uiFeatureAccessManager : null
    readonly property var capture: app.stageCapture ? app.stageCapture : null

    // The key as the streamer gets it: control characters (line feeds among
    // them) removed and blanks trimmed at both ends.
    function cleanStreamKey(text) {
        return String(text === undefined || text === null ? "" : text).replace(/[\u0000-\u001f\u007f-\u009f]/g, "").trim();
    }

    active: !!access && access.featureStageCaptureAvailable === true
    objectName: "ToolMenuChipStageCapture"
    visible: active

    sourceComponent: ToolMenuChip {
        id: chip

        readonly property bool capturing: !!root.capture && root.capture.isCasting === true
        readonly property alias consentDialog: consent
        readonly property real duration: capturing && root.capture.mediaGenerator
                                         ? Math.max(0, Number(root.capture.mediaGenerator.sessionDuration) || 0) : 0
        readonly property alias menu: menuLoader
        readonly property bool useHoursFormat: capturing && duration >= 3600000

        // (The running time is the description, so that the name stays put.)
        Accessible.description: text
        Accessible.name: I18n.dTr("recording", "tr_recording_and_streaming")
        QQC.ToolTip.text: I18n.dTr("recording", "tr_recording_and_streaming")
        QQC.ToolTip.visible: hovered
        display: capturing ? QQC.AbstractButton.TextBesideIcon : QQC.AbstractButton.IconOnly
        fontFamily: Platform.osMacOS ? "Menlo" : SystemFont.fontFamily
        icon.name: capturing ? Style.featureIcons.recordingStop : Style.featureIcons.recordingLocal
        minTextContentWidth: useHoursFormat ? 60 : 45
        objectName: "ToolMenuChipStageCapture chip"
        remoteChecked: capturing
        text: capturing ? Utils.formatDuration(duration, useHoursFormat) : ""
        type: remoteChecked ? ComponentStyle.ButtonType.Danger : ComponentStyle.ButtonType.Base
        weightFont: DesignTokens.weightFontBold

        onClicked: menuLoader.toggle()

        DialogRecordingConsentInformation {
            id: consent

            objectName: "ToolMenuChipStageCapture consent"
        }
        DialogLoader {
            id: menuLoader

            objectName: "ToolMenuChipStageCapture menu"

            sourceComponent: SelectMenu {
                id: menu

                readonly property alias stack: stackView
                // The room above and below the chip, read again when the menu
                // opens and when the window's height changes. The menu opens
                // on the roomier side and never grows past it: its pages
                // scroll instead of covering the chip or leaving the window.
                readonly property real chipTop: {
                    overlayHeight;
                    isAboutToShow;
                    return chip.mapToItem(null, 0, 0).y;
                }
                readonly property real roomAbove: Math.max(0, chipTop - DesignTokens.sizeSpacingXSmall - topBottomMargin)
                readonly property real roomBelow: Math.max(0, overlayHeight - chipTop - chip.height - DesignTokens.sizeSpacingXSmall
                                                              - topBottomMargin)

                behavior.attached.horizontalPreference: ZentraControls.DialogStyleAttached.Center
                behavior.attached.target: chip
                behavior.attached.verticalMargin: chip.height + DesignTokens.sizeSpacingXSmall
                behavior.attached.verticalPreference: roomAbove >= roomBelow ? ZentraControls.DialogStyleAttached.LeftOrTop
                                                                             : ZentraControls.DialogStyleAttached.RightOrBottom
                behavior.preferredStylePhone: ZentraControls.DialogBehavior.Attached
                behavior.preferredStyleTablet: ZentraControls.DialogBehavior.Attached
                closeOnSelect: false
                extraVerticalOffset: Math.max(0, overlayHeight - 2 * topBottomMargin - Math.max(roomAbove, roomBelow))
                objectName: "ToolMenuChipStageCapture select menu"
                preferredWidth: DesignTokens.sizeWidthContextMenuLarge

                Component.onCompleted: {
                    if (root.capture)
                        root.capture.registerObserver();
                }
                Component.onDestruction: {
                    if (root.capture)
                        root.capture.unregisterObserver();
                }

                Column {
                    width: parent ? parent.width : 0

                    // The live preview, while the preview window is not shown.
                    Item {
                        height: previewFrame.height + DesignTokens.sizeSpacingSmall
                        objectName: "ToolMenuChipStageCapture preview"
                        visible: !!root.capture && !root.capture.showPreviewWindow
                        width: parent.width

                        Rectangle {
                            id: previewFrame

                            color: "black"
                            height: Math.round(width * 0.56)
                            radius: DesignTokens.sizeRadiusMedium
                            width: parent.width - 2 * DesignTokens.sizeSpacingSmall
                            x: DesignTokens.sizeSpacingSmall
                            y: DesignTokens.sizeSpacingSmall

                            VideoOutput {
                                id: output

                                anchors.fill: parent
                                anchors.margins: previewFrame.radius / 2
                                objectName: "ToolMenuChipStageCapture preview output"
                                opacity: !!root.capture && !root.capture.showPreviewWindow
                                         && output.sourceRect.width + output.sourceRect.height > 0 ? 1 : 0

                                Behavior on opacity {
                                    NumberAnimation {
                                        duration: DesignTokens.timeDurationSlow
                                    }
                                }
                            }
                            VideoOutputAdapter {
                                videoOutput: output
                                videoSource: root.capture ? root.capture.videoSource : null
                            }
                            MouseArea {
                                id: previewArea

                                anchors.fill: parent
                                cursorShape: Qt.PointingHandCursor
                                enabled: Platform.osSupportsMultiWindow || Platform.osWasm
                                hoverEnabled: true

                                onClicked: popButton.clicked()
                            }
                            ButtonVideoOverlay {
                                id: popButton

                                activeFocusOnTab: enabled
                                anchors.centerIn: parent
                                enabled: previewArea.enabled
                                icon.name: Icons.iconPopout
                                objectName: "ToolMenuChipStageCapture pop button"
                                opacity: activeFocus || hovered || previewArea.containsMouse ? 1 : 0
                                size: DesignTokens.sizeHeightButtonXxxLarge
                                text: root.capture && root.capture.showPreviewWindow ? I18n.dTr("dialog", "tr_pop_in")
                                                                                     : I18n.dTr("dialog", "tr_pop_out")

                                Behavior on opacity {
                                    NumberAnimation {
                                        duration: DesignTokens.timeDurationXFast
                                    }
                                }

                                onClicked: {
                                    if (root.capture)
                                        root.capture.showPreviewWindow = true;
                                }
                            }
                        }
                    }
                    ListDivider {
                        visible: stackView.atRoot
                    }
                    StackView {
                        id: stackView

                        height: currentView ? currentView.height : 0
                        objectName: "ToolMenuChipStageCapture stack"
                        rootView: mainView
                        width: parent.width

                        ListSubView {
                            id: mainView

                            autoSizeHeight: true
                            isRootView: true
                            objectName: "ToolMenuChipStageCapture main view"
                            showHeader: false

                            // The back key on the first page closes the menu.
                            onGoBack: menu.close()

                            Column {
                                readonly property bool liveAllowed: !!root.access && root.access.featureLocalLiveStreamingAvailable === true
                                readonly property bool recordingAllowed: !!root.access && root.access.featureLocalRecordingAvailable === true
                                readonly property bool recording: !!root.capture && root.capture.isRecording === true
                                readonly property bool streaming: !!root.capture && root.capture.isStreaming === true
                                readonly property bool hasSelf: !!app.selfUser

                                spacing: 2
                                width: parent ? parent.width : 0

                                NavigationItem {
                                    icon.name: Icons.iconTune
                                    objectName: "ToolMenuChipStageCapture settings"
                                    text: I18n.dTr("recording", "tr_settings")

                                    onClicked: stackView.push(settingsView)
                                }
                                NavigationItem {
                                    icon.name: Style.featureIcons.streaming
                                    objectName: "ToolMenuChipStageCapture live stream"
                                    text: I18n.dTr("recording", "tr_start_live_stream")
                                    visible: parent.liveAllowed && !parent.streaming && !parent.recording

                                    onClicked: stackView.push(liveStreamView)
                                }
                                ListDivider {
                                    visible: parent.recordingAllowed || parent.streaming
                                }
                                ActionItem {
                                    danger: true
                                    symbol: Style.featureIcons.recordingStop
                                    objectName: "ToolMenuChipStageCapture stop stream"
                                    text: I18n.dTr("recording", "tr_stop_live_stream")
                                    visible: parent.hasSelf && parent.liveAllowed && parent.streaming

                                    onClicked: root.capture.stopStreaming()
                                }
                                ActionItem {
                                    danger: true
                                    symbol: Style.featureIcons.recordingStop
                                    objectName: "ToolMenuChipStageCapture stop recording"
                                    text: I18n.dTr("recording", "tr_stop_local_recording")
                                    visible: parent.hasSelf && parent.recordingAllowed && parent.recording

                                    onClicked: root.capture.stopRecording()
                                }
                                ActionItem {
                                    symbol: Style.featureIcons.recordingLocal
                                    objectName: "ToolMenuChipStageCapture start recording"
                                    text: I18n.dTr("recording", "tr_start_local_recording")
                                    visible: parent.hasSelf && parent.recordingAllowed && !parent.recording && !parent.streaming

                                    onClicked: {
                                        consent.open(() => {
                                            if (root.capture)
                                                root.capture.startRecording();
                                        });
                                    }
                                }
                            }
                        }
                        ListSubView {
                            id: settingsView

                            autoSizeHeight: true
                            objectName: "ToolMenuChipStageCapture settings view"
                            preferredHeaderHeight: DesignTokens.sizeHeightListItemSmall
                            title: I18n.dTr("recording", "tr_settings")

                            onGoBack: stackView.pop()

                            StageCaptureUserSettings {
                                onEnterLayoutSettings: stackView.push(layoutPage)
                                onEnterParticipantSettings: stackView.push(participantsPage)
                                onEnterQualitySettings: stackView.push(qualityPage)
                                onEnterSpeakerSettings: stackView.push(speakerPage)
                            }
                        }
                        StageCaptureUserSettingsLayout {
                            id: layoutPage

                            onEnterSpeakerSettings: stackView.push(speakerPage)
                            onGoBack: stackView.pop()
                        }
                        StageCaptureUserSettingsParticipants {
                            id: participantsPage

                            onGoBack: stackView.pop()
                        }
                        StageCaptureUserSettingsQuality {
                            id: qualityPage

                            onGoBack: stackView.pop()
                        }
                        StageCaptureUserSettingsSpeakerView {
                            id: speakerPage

                            onGoBack: stackView.pop()
                        }
                        ListSubView {
                            id: liveStreamView

                            autoSizeHeight: true
                            objectName: "ToolMenuChipStageCapture live stream view"
                            preferredHeaderHeight: DesignTokens.sizeHeightListItemSmall
                            title: I18n.dTr("recording", "tr_start_live_stream")

                            onGoBack: stackView.pop()

                            LiveStreamSetup {
                                onStartRequested: provider => {
                                    consent.open(() => {
                                        if (root.capture)
                                            root.capture.startStreaming(provider);
                                    });
                                }
                            }
                        }
                    }
                }
                // The stack goes back to the main view when a stream starts
                // and when streaming stops being allowed.
                Connections {
                    function onIsStreamingChanged() {
                        if (root.capture.isStreaming)
                            stackView.popToRoot();
                    }

                    target: root.capture
                }
                Connections {
                    function onFeatureLocalLiveStreamingAvailableChanged() {
                        if (!root.access.featureLocalLiveStreamingAvailable)
                            stackView.popToRoot();
                    }

                    target: root.access
                }
            }
        }
    }

    component NavigationItem: ListItemEnterSubView {
        contentLeftMargin: 0
        icon.anchors.verticalCenter: icon.parent ? icon.parent.verticalCenter : undefined
        preferredHeight: DesignTokens.sizeHeightListItemXxSmall
    }
    // A start or stop action: a bold label with its icon in the leading slot;
    // the stops checked, in the danger colours.
    component ActionItem: ListItemSelectMenuSingleLine {
        id: action

        property bool danger: false
        property string symbol: ""

        boldLabel: true
        checked: danger
        state: danger ? "selected_danger" : ""

        primary.children: IconListItem {
            anchors.centerIn: parent
            color: action.danger ? DesignTokens.colorBaseWhite : DesignTokens.colorIconPrimary
            name: action.symbol
        }
        states: State {
            name: "selected_danger"

            PropertyChanges {
                action.colorBackground.hover: DesignTokens.colorBackgroundButtonDangerHover
                action.colorBackground.pressed: DesignTokens.colorBackgroundButtonDangerPressed
                action.colorBackground.up: DesignTokens.colorBackgroundButtonDangerBase
                action.primaryText.color: DesignTokens.colorBaseWhite
            }
        }
    }
    // A streaming provider to pick; checked while it is the stored one.
    component StreamingProviderRadioButton: ListItemSelectMenuRadioButton {
        id: providerButton

        property string providerColor
        property string providerIcon
        property string providerName
        property int providerType
        readonly property var setting: root.capture ? root.capture.settings.streamingProvider : null

        checked: !!setting && setting.value === providerType
        text: providerName

        secondary.children: IconListItem {
            color: providerButton.checked ? providerButton.providerColor : DesignTokens.colorIconSecondary
            name: providerButton.providerIcon
        }

        onClicked: {
            if (setting)
                setting.value = providerType;
        }
    }
    // The live stream's set-up: the provider, for the custom server its URL,
    // the key (in clear only while typed in) and the start.
    component LiveStreamSetup: Column {
        id: setup

        readonly property var settings: root.capture ? root.capture.settings : null
        readonly property int provider: settings ? settings.streamingProvider.value : RTMPStreamer.YouTube
        readonly property string providerIcon: {
            switch (provider) {
            case RTMPStreamer.Twitch:
                return Icons.iconTwitch;
            case RTMPStreamer.Custom:
                return Style.featureIcons.streaming;
            default:
                return Icons.iconYoutube;
            }
        }
        readonly property color providerColor: {
            switch (provider) {
            case RTMPStreamer.Twitch:
                return "#6441a5";
            case RTMPStreamer.Custom:
                return DesignTokens.colorBrandBase;
            default:
                return "#c4302b";
            }
        }

        signal startRequested(int provider)

        function saveServerUrl() {
            if (settings && urlField.visible)
                settings.streamEndpointCustom.value = urlField.text;
        }
        function setStreamKey() {
            if (root.capture)
                root.capture.streamKey = root.cleanStreamKey(keyField.text);
        }

        spacing: 1
        topPadding: DesignTokens.sizeSpacingXSmall
        visible: !(root.capture && root.capture.isStreaming)
        width: parent ? parent.width : 0

        StreamingProviderRadioButton {
            objectName: "ToolMenuChipStageCapture provider youtube"
            providerColor: "#c4302b"
            providerIcon: Icons.iconYoutube
            providerName: I18n.dTr("recording", "tr_stream_to_youtube")
            providerType: RTMPStreamer.YouTube
            width: parent.width
        }
        StreamingProviderRadioButton {
            objectName: "ToolMenuChipStageCapture provider twitch"
            providerColor: "#6441a5"
            providerIcon: Icons.iconTwitch
            providerName: I18n.dTr("recording", "tr_stream_to_twitch")
            providerType: RTMPStreamer.Twitch
            width: parent.width
        }
        StreamingProviderRadioButton {
            objectName: "ToolMenuChipStageCapture provider custom"
            providerColor: DesignTokens.colorBrandBase
            providerIcon: Style.featureIcons.streaming
            providerName: I18n.dTr("recording", "tr_stream_to_server")
            providerType: RTMPStreamer.Custom
            width: parent.width
        }
        ListDivider {
            width: parent.width
        }
        Item {
            height: DesignTokens.sizeHeightListItemXxSmall
            visible: setup.provider === RTMPStreamer.Custom
            width: parent.width

            TextField {
                id: urlField

                Accessible.name: I18n.dTr("recording", "tr_server_url")
                anchors.left: parent.left
                anchors.margins: DesignTokens.sizeSpacingSmall
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                height: DesignTokens.sizeHeightInputMedium
                objectName: "ToolMenuChipStageCapture server url"
                placeholder.text: I18n.dTr("recording", "tr_server_url")
                removeControlCharacters: true
                text: setup.settings ? setup.settings.streamEndpointCustom.value : ""

                onTextInputKeyPressed: setup.saveServerUrl()
                onTextChanged: setup.saveServerUrl()
            }
        }
        Item {
            height: DesignTokens.sizeHeightListItemXxSmall
            width: parent.width

            TextField {
                id: keyField

                Accessible.name: I18n.dTr("recording", "tr_stream_key")
                anchors.left: parent.left
                anchors.margins: DesignTokens.sizeSpacingSmall
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                height: DesignTokens.sizeHeightInputMedium
                input.echoMode: input.activeFocus ? TextInput.Normal : TextInput.Password
                objectName: "ToolMenuChipStageCapture stream key"
                placeholder.text: I18n.dTr("recording", "tr_stream_key")
                removeControlCharacters: true

                onTextChanged: setup.setStreamKey()
                onTextInputKeyPressed: setup.setStreamKey()
            }
        }
        ListDivider {
            width: parent.width
        }
        ListItemSelectMenuSingleLine {
            id: startItem

            boldLabel: true
            enabled: keyField.text.length > 0
            objectName: "ToolMenuChipStageCapture start stream"
            text: I18n.dTr("recording", "tr_start_live_stream")
            width: parent.width

            primary.children: IconListItem {
                anchors.centerIn: parent
                color: startItem.enabled ? setup.providerColor : DesignTokens.colorIconHint
                name: setup.providerIcon
            }

            onClicked: {
                setup.saveServerUrl();
                setup.setStreamKey();
                setup.startRequested(setup.provider);
            }
        }
    }
}
