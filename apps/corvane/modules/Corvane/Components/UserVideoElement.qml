import QtQuick
import QtQuick.Controls as QQC
import Zentra
import Corvane.Assets.Icons
import Corvane.Components.StageCapture
import Corvane.Style as CorvaneStyle
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// The tile of one participant's camera video or shared screen, wherever a
// participant is shown as video. It picks the participant's medium (or the
// local capture for the self user), hands it to its video element and layers
// around the video what tells the participant's situation: a spinner, the
// state overlay, initials or a person icon, the talking frame, the name label,
// interpreter controls, raised hand and reaction, the recording badge and the
// context-menu corner button. The caller's style switches the layers.
Item {
    id: root

    enum Style {
        StyleFace,
        StyleFacePopout,
        StyleScreen,
        StyleSpeakerViewPrimary,
        StyleSpeakerViewFaceThumb,
        StyleScreenThumb,
        StyleIcon,
        StyleWaitingRoomPreview
    }
    enum Type {
        TypeFace,
        TypeScreen
    }

    property alias backgroundColor: videoElement.backgroundColor
    property alias contextDialogParent: contextHelper.contextDialogParent
    readonly property alias controlContainer: controlContainerItem
    property alias cropMaxDiffRatio: videoElement.cropMaxDiffRatio
    property bool displayIndicatorFrame: false
    property bool enableContrastBorder: false
    property bool enableNameLabel: true
    property bool enablePipMode: false
    property alias enableRadiusLayerMask: videoElement.enableRadiusLayerMask
    property bool enableRecordingIndicator: true
    property bool interactive: true
    property real maxUserStateIconSize: DesignTokens.sizeIconXxxLarge
    property alias radius: videoElement.radius
    property color radiusOverlayColor: DesignTokens.colorBackgroundBase
    property alias requestStreamQuality: videoElement.requestStreamQuality
    property int style: type === UserVideoElement.Type.TypeFace ? UserVideoElement.Style.StyleFace
                                                                : UserVideoElement.Style.StyleScreen
    property int type: UserVideoElement.Type.TypeFace
    property User user: null
    property alias videoBackgroundColor: videoElement.videoBackgroundColor

    // Style flags (defaults of StyleFace).
    property bool displayAvatar: true
    property bool displayCenterNameLabel: false
    property bool displayContrastBorder: enablePipMode
    property bool displayInitials: true
    property bool displayLoadingIndicator: false
    property bool displayNameLabel: true
    property bool displayNameLabelStatusIcons: true
    property bool displayReactionIndicators: true
    property bool displayRecordingIndicator: true
    property bool displayTalkingIndicatorFrame: true
    property bool displayTalkingIndicatorNameLabel: true
    property bool displayUserStates: true
    property bool enableInterpreterControls: true
    property bool enableUserContextMenu: true
    property bool hideNameLabelOnHoverOrTap: false

    // Derived values.
    readonly property bool allowStateLabelDisplay: width > 160
    readonly property real aspectRatioOutput: width / height
    readonly property real aspectRatioSource: videoSourceSize.width / videoSourceSize.height
    readonly property int avatarMaxSize: 128
    readonly property real avatarSizeFactor: 0.3
    readonly property int contentType: !internal.completed ? -1 : type === UserVideoElement.Type.TypeScreen
                                                                ? StreamContent.VideoScreen : StreamContent.VideoFace
    readonly property bool crop: diffRatio < videoCropRatio
    readonly property real diffRatio: Math.abs(aspectRatioSource - aspectRatioOutput)
    readonly property bool enoughSpaceForNameLabel: width > 50
    readonly property real iconSizeFactor: allowStateLabelDisplay ? 0.15 : 0.25
    readonly property int indicatorFrameSize: width >= 300 ? 3 : 2
    readonly property string initials: user ? user.initials : ""
    readonly property int initialsMaxSize: 128
    readonly property real initialsSizeFactor: 0.2
    readonly property bool isInterpreter: !!user && user.interpreter
    readonly property bool isLocalUser: !!user && user.self
    readonly property bool isTalking: !!user && user.talking
    readonly property bool loadVideoElement: {
        if (!internal.completed)
            return false;
        if (user && user.capabilities && !user.capabilities.canSendVideo)
            return false;
        if (internal.remote)
            return !!internal.decoder && internal.decoder.videoSize.width > 0;
        if (type === UserVideoElement.Type.TypeScreen) {
            const capture = internal.localCapture;
            return !!capture && !!capture.device && capture.status === CaptureDeviceBase.Capturing
                    && !capture.captureTimedOut;
        }
        const upstream = internal.upstreamFaceCapture;
        return !!upstream && upstream.status === CaptureDeviceBase.Capturing && !upstream.captureTimedOut;
    }
    readonly property string name: user ? user.name : ""
    readonly property bool userConnected: userState === UserState.Connected
    readonly property int userBandwidthMode: user ? user.bandwidthMode : UserBandwidthMode.Unknown
    readonly property int userState: user ? user.state : UserState.Unknown
    readonly property real videoCropRatio: 0.4
    readonly property real videoImageDownscaleFactor: (width + height) / (videoSourceSize.width + videoSourceSize.height)
    readonly property bool videoLoaderVisible: videoElement.videoLoader.active
                                               && videoElement.videoLoader.status === Loader.Ready
                                               && videoElement.videoLoader.opacity === 1
    readonly property size videoSourceSize: Qt.size(videoElement.sourceRect.width, videoElement.sourceRect.height)
    readonly property bool videoStreamRendered: userConnected && loadVideoElement && videoLoaderVisible

    // The tile names itself with the participant's name (its name label is
    // hidden from assistive technology), so that the people on the stage can
    // be told apart and found by name. A tile without its participant (while
    // the stage is set up again) shows no one and is not announced.
    Accessible.ignored: !root.user
    Accessible.name: Utils.shownName(root.name)
    Accessible.role: Accessible.Graphic

    Component.onCompleted: internal.completed = true

    QtObject {
        id: internal

        objectName: "tileInternal"
        property bool completed: false
        readonly property bool contextMenuAllowed: root.enableUserContextMenu && !!app.helpers
                                                   && app.helpers.canShowUserContextDialog(root.user)
        readonly property var decoder: userMedia ? userMedia.videoDecoder : null
        // False in the styles that never load the developer overlay.
        property bool devOverlayAllowed: true
        property bool enablePostProcessing: true
        readonly property var localCapture: {
            if (!completed || !app.video)
                return null;
            if (root.type === UserVideoElement.Type.TypeScreen)
                return app.video.screenCapture;
            return Platform.osWasm ? app.video.upstreamFaceVideoCapture : app.video.localFaceVideoCapture;
        }
        property bool mirrorAllowed: true
        readonly property bool mirrorLocalVideo: mirrorAllowed && root.isLocalUser && !!upstreamFaceCapture
                                                 && upstreamFaceCapture.mirrorLocalVideo === true
        readonly property bool remote: !root.isLocalUser || (!!App.streamManager
                                                              && App.streamManager.selfVideoDownstreamEnabled)
        readonly property var source: !completed ? null : remote ? decoder : localCapture
        readonly property bool spinnerActive: {
            if (!root.displayLoadingIndicator || !completed)
                return false;
            if (root.user && !root.userConnected)
                return false;
            if (remote) {
                if (!userMedia)
                    return false;
                if (userMedia.videoDownstream && userMedia.videoDownstream.status !== SkarnStream.Live)
                    return true;
                if (userMedia.streamState !== StreamState.NoStream && userMedia.streamState !== StreamState.Live)
                    return true;
                return !decoder || decoder.videoSize.width <= 0 || decoder.videoSize.height <= 0;
            }
            const handler = upstreamHandler;
            const relay = upstreamRelay;
            if (handler && handler.state !== StreamState.NoStream && handler.state !== StreamState.Live)
                return true;
            return !!relay && relay.status !== SkarnStream.Live;
        }
        readonly property var upstreamFaceCapture: completed && app.video ? app.video.upstreamFaceVideoCapture : null
        readonly property var upstreamHandler: {
            if (!completed || !root.isLocalUser || !App.streamManager)
                return null;
            switch (root.type) {
            case UserVideoElement.Type.TypeScreen:
                return App.streamManager.videoScreenUpstreamHandler;
            case UserVideoElement.Type.TypeFace:
                return App.streamManager.videoFaceUpstreamHandler;
            }
            console.warn("unhandled type: " + root.type);
            return null;
        }
        readonly property var upstreamRelay: {
            if (!completed || !root.isLocalUser || !App.streamManager)
                return null;
            return root.type === UserVideoElement.Type.TypeScreen ? App.streamManager.screenSkarnUpstream
                                                                  : App.streamManager.videoSkarnUpstream;
        }
        readonly property var userMedia: !completed || !root.user ? null : root.type
                                                                    === UserVideoElement.Type.TypeScreen
                                                                    ? root.user.videoScreen : root.user.videoFace

        function postProcessingFailed() {
            if (!app.settings || app.settings.enableVideoPostProcessing.value !== true)
                return;
            console.warn("VideoElement shader program failed to compile or link. Video post processing is now disabled.");
            app.settings.enableVideoPostProcessing.value = false;
        }
    }

    VideoElement {
        id: videoElement

        anchors.fill: parent
        enableVideoShaderEffect: internal.enablePostProcessing && !!app.settings
                                 && app.settings.enableVideoPostProcessing.value === true
        flip: internal.mirrorLocalVideo
        showVideoOutput: !internal.spinnerActive
        source: internal.source
        userMedia: internal.userMedia

        videoShaderEffect: Item {
            ShaderEffectSource {
                id: effectSource

                anchors.fill: parent
                hideSource: true
                sourceItem: videoElement.videoLoader.videoOutput
                visible: false
            }
            VideoShaderEffect {
                readonly property bool blending: !(root.videoStreamRendered && root.crop)

                anchors.fill: parent
                bilinearFilterAlpha: {
                    if (!app.settings.videoPostProcessingAllowBilinearFilter.value)
                        return 0;
                    return sharpness > 0 ? 0.5 : 1;
                }
                sharpness: app.settings.videoPostProcessingAllowSharpeningFilter.value
                           && root.videoImageDownscaleFactor > 0.4 ? app.settings.videoPostProcessingSharpness.value : 0
                source: effectSource
                sourceSize: root.videoSourceSize
                vibrance: app.settings.videoPostProcessingAllowVibranceFilter.value
                          ? app.settings.videoPostProcessingVibrance.value : 0
                zoomFactor: app.settings.videoPostProcessingZoomFactor.value

                onStatusChanged: {
                    if (status === ShaderEffect.Error)
                        internal.postProcessingFailed();
                }
            }
        }
    }

    // The placeholders, in the video element's bottom layer.
    Item {
        anchors.fill: parent
        parent: videoElement.bottomLayer

        BusyIndicator {
            id: spinner

            Accessible.name: I18n.dTr("accessible", "tr_connecting_video_stream")
            anchors.centerIn: parent
            objectName: "loadingSpinner"
            size: Math.round(Math.max(Math.min(DesignTokens.sizeIconXLarge, 0.3 * root.height),
                                      DesignTokens.sizeIconXSmall))
            visible: internal.spinnerActive
        }
        UserVideoUserState {
            id: userStateOverlay

            allowStateLabelDisplay: root.allowStateLabelDisplay
            anchors.centerIn: parent
            displayCenterNameLabel: root.displayCenterNameLabel
            iconSize: Math.min(Math.max(root.width * root.iconSizeFactor, DesignTokens.sizeIconXSmall),
                               root.maxUserStateIconSize)
            objectName: "userStateOverlay"
            user: root.user
            width: Math.max(0, root.width - DesignTokens.sizeSpacingSmall)
        }
        Loader {
            id: initialsLoader

            active: false
            anchors.centerIn: parent
            asynchronous: true
            objectName: "initials"

            sourceComponent: Text {
                color: DesignTokens.colorFontSecondary
                size: Math.min(Math.round(root.initialsSizeFactor * root.width), root.initialsMaxSize)
                text: root.initials
                textFormat: Text.PlainText
                weight: DesignTokens.weightFontLight
            }
        }
        Loader {
            id: avatarLoader

            active: false
            anchors.centerIn: parent
            asynchronous: true
            objectName: "avatar"

            sourceComponent: Icon {
                color: DesignTokens.colorFontSecondary
                name: Icons.iconPerson
                size: Math.min(Math.round(root.avatarSizeFactor * root.width), root.avatarMaxSize)
            }
        }
    }

    // The overlays, in the video element's top layer, bottom to top.
    Item {
        anchors.fill: parent
        parent: videoElement.topLayer

        Loader {
            id: frameLoader

            active: root.displayTalkingIndicatorFrame || root.displayIndicatorFrame
            anchors.fill: parent
            asynchronous: true
            objectName: "indicatorFrame"

            sourceComponent: Rectangle {
                border.color: DesignTokens.colorFeedbackInfoBase
                border.width: root.indicatorFrameSize
                color: "transparent"
                opacity: (root.displayTalkingIndicatorFrame && root.isTalking) || root.displayIndicatorFrame ? 1
                                                                                                             : 0
                radius: root.radius

                Behavior on opacity {
                    NumberAnimation {
                        duration: root.displayTalkingIndicatorFrame ? DesignTokens.timeDurationTalkIndicator
                                                                    : DesignTokens.timeDurationFast
                    }
                }
            }
        }
        Loader {
            id: nameLabelLoader

            readonly property int backgroundRadius: root.height < 70 || !item ? 0
                                                    : (item as Item).implicitHeight * DesignTokens.sizeRadiusVideoNameLabelFactorHeight
            readonly property int sideMargin: backgroundRadius === 0 ? 0 : Math.floor(root.indicatorFrameSize
                                                                                      + Math.min(DesignTokens.sizeSpacingXxSmall,
                                                                                                 0.02 * root.height))

            active: root.enableNameLabel && root.enoughSpaceForNameLabel && root.displayNameLabel && root.name !== ""
            anchors.bottom: parent.bottom
            anchors.bottomMargin: sideMargin
            anchors.left: parent.left
            anchors.leftMargin: sideMargin
            anchors.right: parent.right
            anchors.rightMargin: sideMargin
            asynchronous: true
            objectName: "nameLabel"

            sourceComponent: VideoNameLabel {
                backgroundColor: root.videoLoaderVisible ? DesignTokens.colorBackgroundVideoNameLabelBase
                                                         : DesignTokens.colorBackgroundVideoNameLabelNoVideo
                backgroundRadius: nameLabelLoader.backgroundRadius
                isTalking: root.displayTalkingIndicatorNameLabel && root.isTalking
                limitToFirstName: root.enablePipMode
                opacity: root.hideNameLabelOnHoverOrTap && labelHover.hovered ? 0 : 1
                referenceHeight: root.height
                showStatusIcons: root.displayNameLabelStatusIcons
                user: root.user

                Item {
                    height: parent.height
                    width: parent.labelBackground.width

                    HoverHandler {
                        id: labelHover

                        enabled: root.hideNameLabelOnHoverOrTap && Platform.primaryInputDeviceMouse
                        margin: DesignTokens.sizeSpacingXSmall
                    }
                }
            }
        }
        Loader {
            active: !Platform.deviceMobile && root.isInterpreter && root.enableInterpreterControls
                    && !root.isLocalUser
                    && (root.userState === UserState.OnBreak || root.userState === UserState.Connected)
                    && !(app.dialogUserContext && app.dialogUserContext.isOpen
                         && app.dialogUserContext.user === root.user)
            anchors.fill: parent
            asynchronous: true
            objectName: "interpreterControls"

            sourceComponent: UserVideoInterpreterControls {
                user: root.user
            }
        }
        UserReactionIndicatorRow {
            anchors.left: parent.left
            anchors.leftMargin: Math.round(0.01 * root.width)
            anchors.top: parent.top
            anchors.topMargin: Math.round(0.02 * root.width)
            displayReactionIndicators: root.displayReactionIndicators
            objectName: "reactionRow"
            tileWidth: root.width
            user: root.user
            visible: root.displayReactionIndicators
        }
        StageCaptureIndicator {
            anchors.right: parent.right
            anchors.rightMargin: DesignTokens.sizeSpacingXSmall
            anchors.top: parent.top
            anchors.topMargin: DesignTokens.sizeSpacingXSmall
            layout: root.width < 230 ? StageCaptureIndicator.Layout.Dense : StageCaptureIndicator.Layout.Normal
            objectName: "recordingIndicator"
            show: root.enableRecordingIndicator && root.displayRecordingIndicator
            user: root.user
        }
        UserVideoContextMenuHelper {
            id: contextHelper

            anchors.fill: parent
            enableActiveCorner: true
            enabled: root.interactive && internal.contextMenuAllowed
            minActiveCornerSize: DesignTokens.sizeHeightButtonSmall + DesignTokens.sizeSpacingXxSmall
            objectName: "contextHelper"
            user: root.user
        }
        Item {
            id: controlContainerItem

            anchors.fill: parent

            Loader {
                id: cornerButtonLoader

                // The pointer rests on the loaded button.
                property bool buttonHovered: false

                active: buttonHovered || (root.interactive && internal.contextMenuAllowed
                                                    && (contextHelper.activeCornerIsHovered
                                                        || contextHelper.isOpenedDueToInstigator(
                                                            cornerButtonLoader)))
                anchors.right: parent.right
                anchors.rightMargin: DesignTokens.sizeSpacingXxSmall
                anchors.top: parent.top
                anchors.topMargin: DesignTokens.sizeSpacingXxSmall
                asynchronous: true
                objectName: "cornerButton"

                sourceComponent: ButtonVideoOverlay {
                    Accessible.ignored: true
                    Accessible.role: Accessible.NoRole
                    activeFocusOnKeyboardNav: false
                    activeFocusOnTab: false
                    colorBackground.up: root.videoLoaderVisible ? DesignTokens.colorBackgroundButtonVideoControlBase
                                                                : DesignTokens.colorBackgroundButtonVideoControlNoVideo
                    focusPolicy: Qt.NoFocus
                    icon.name: Icons.iconMoreVert
                    size: DesignTokens.sizeHeightButtonSmall
                    text: I18n.dTr("dialog", "tr_user_context_dialog")

                    Component.onDestruction: cornerButtonLoader.buttonHovered = false
                    onClicked: {
                        const corner = mapToGlobal(0, 0);
                        contextHelper.openDialog(corner, Qt.point(-width, height + DesignTokens.sizeSpacingXSmall),
                                                 cornerButtonLoader);
                    }
                    onContainsMouseChanged: cornerButtonLoader.buttonHovered = containsMouse
                }
            }
        }
        Loader {
            // The developer overlay is not part of this build: nothing is loaded.
            active: App.devMode && internal.devOverlayAllowed && !!root.user
                    && (root.user.debugOverlay || (!!App.featureManager && App.featureManager.flashOnKeyframe === true))
            anchors.fill: parent
            asynchronous: true
            objectName: "developerOverlay"
        }
        RadiusOverlay {
            active: !root.enableRadiusLayerMask && root.radius > 0
            anchors.fill: parent
            color: root.radiusOverlayColor
            objectName: "cornerMasks"
            radius: root.radius
        }
        ContrastBorder {
            anchors.fill: parent
            radius: root.radius
            visible: root.displayContrastBorder || root.enableContrastBorder
        }
    }

    StateGroup {
        id: viewStates

        objectName: "viewStates"
        states: [
            State {
                name: "show_video"
                when: root.loadVideoElement

                PropertyChanges {
                    videoElement.videoLoader.active: true
                }
            },
            State {
                name: "busy_indicator_is_visible"
                when: internal.spinnerActive
            },
            State {
                name: "user_state_only"
                when: root.displayUserStates && !!root.user
                      && (root.userState !== UserState.Connected || root.userBandwidthMode === UserBandwidthMode.Reduced
                          || root.userBandwidthMode === UserBandwidthMode.Minimum || root.displayCenterNameLabel
                          || (root.user.userSource !== UserSource.App && root.user.userSource !== UserSource.Fake))

                PropertyChanges {
                    userStateOverlay.active: true
                }
            },
            State {
                name: "initials_only"
                when: root.displayInitials && root.initials !== "" && !root.displayCenterNameLabel

                PropertyChanges {
                    initialsLoader.active: true
                }
            },
            State {
                name: "avatar_only"
                when: root.displayAvatar && root.initials === "" && !root.displayCenterNameLabel

                PropertyChanges {
                    avatarLoader.active: true
                }
            }
        ]
    }

    StateGroup {
        id: styleStates

        objectName: "styleStates"
        states: [
            State {
                name: "style_face_popout"
                when: root.style === UserVideoElement.Style.StyleFacePopout

                PropertyChanges {
                    root.enableUserContextMenu: false
                }
            },
            State {
                name: "style_speaker_view_primary"
                when: root.style === UserVideoElement.Style.StyleSpeakerViewPrimary

                PropertyChanges {
                    root.displayCenterNameLabel: true
                    root.enableInterpreterControls: false
                    videoElement.cropMaxDiffRatio: 2
                }
            },
            State {
                extend: "style_speaker_view_primary"
                when: root.style === UserVideoElement.Style.StyleWaitingRoomPreview

                PropertyChanges {
                    root.displayContrastBorder: true
                }
            },
            State {
                name: "style_speaker_view_face_thumb"
                when: root.style === UserVideoElement.Style.StyleSpeakerViewFaceThumb

                PropertyChanges {
                    videoElement.forceCrop: true
                    videoElement.wasmMaxFPS: 15
                }
            },
            State {
                name: "style_screen"
                when: root.style === UserVideoElement.Style.StyleScreen

                PropertyChanges {
                    internal.enablePostProcessing: false
                    internal.mirrorAllowed: false
                    root.displayAvatar: false
                    root.displayInitials: false
                    root.displayLoadingIndicator: true
                    root.displayNameLabelStatusIcons: false
                    root.displayReactionIndicators: false
                    root.displayRecordingIndicator: false
                    root.displayTalkingIndicatorFrame: false
                    root.displayTalkingIndicatorNameLabel: false
                    root.displayUserStates: false
                    root.enableInterpreterControls: false
                    root.enableUserContextMenu: false
                    root.hideNameLabelOnHoverOrTap: true
                    videoElement.allowCrop: false
                    videoElement.backgroundColor: CorvaneStyle.Style.mediaShareVideoBackgroundColor
                    videoElement.videoBackgroundColor: CorvaneStyle.Style.mediaShareVideoBackgroundColor
                    videoElement.wasmMaxFPS: 24
                }
            },
            State {
                name: "style_screen_thumb"
                extend: "style_screen"
                when: root.style === UserVideoElement.Style.StyleScreenThumb

                PropertyChanges {
                    internal.devOverlayAllowed: false
                    root.displayContrastBorder: true
                    root.displayNameLabel: false
                    root.hideNameLabelOnHoverOrTap: false
                    videoElement.allowCrop: true
                    videoElement.forceCrop: true
                    videoElement.wasmMaxFPS: 1
                }
            },
            State {
                name: "style_icon"
                extend: "style_screen_thumb"
                when: root.style === UserVideoElement.Style.StyleIcon
            }
        ]
    }
}
