import QtQuick
import QtMultimedia
import Zentra
import Corvane.Style.Tokens
import Corvane.UIKit
import Corvane.Util
import ruzazu

// The large picture of one participant's shared media (screen, region, window
// or second camera). While visible it keeps the participant's screen
// downstream open and asks for its quality; it fades the picture in only once
// the picture on screen has the shape of the source, shows a busy indicator
// while the stream is not live, writes the participant's name at the
// picture's lower edge, rounds its corners, draws a thin border around it and
// offers a control layer that covers exactly the picture.
Item {
    id: root

    readonly property alias busyIndicator: busyIndicatorItem
    readonly property alias controlContainer: controlContainerItem
    property bool displayVideoBorderOutside: true
    property alias fillMode: mediaOutput.fillMode
    property bool floating: true
    property real radius: DesignTokens.sizeRadiusLarge
    property alias requestStreamQuality: qualityController.requestStreamQuality
    property bool restrictControlContainerToMediaSize: true
    // Only the web build restricts its mask; no effect here.
    property bool restrictMaskSize: false
    property bool showBorder: true
    property bool showNameLabel: true
    property User user: null
    readonly property alias videoBorder: videoBorderItem
    readonly property alias videoOutput: videoContainer
    // The web build's frame-rate cap, handed to the output adapter, which
    // accepts it and reads 0 here.
    property alias wasmMaxFPS: mediaOutput.wasmMaxFPS

    QtObject {
        id: internal

        objectName: "internal"

        readonly property VideoCapture capture: !!root.user && root.user.self && !!app.video
                                                ? app.video.screenCapture : null
        readonly property bool isStreamLive: {
            if (!root.user)
                return false;
            const streamManager = App.streamManager;
            // The self user's share is an upstream, which the platform lists
            // without a screen downstream medium of the self user's own: its
            // liveness needs none.
            if (root.user.self && !(streamManager && streamManager.selfVideoDownstreamEnabled)) {
                if (!streamManager)
                    return false;
                const handler = streamManager.videoScreenUpstreamHandler;
                if (handler && handler.state === StreamState.Live)
                    return true;
                const relay = streamManager.screenSkarnUpstream;
                return !!relay && relay.status === SkarnStream.Live;
            }
            if (!userMedia)
                return false;
            if (userMedia.streamState === StreamState.Live)
                return true;
            const downstream = userMedia.videoDownstream;
            return !!downstream && downstream.status === SkarnStream.Live;
        }
        readonly property UserMedia userMedia: root.user ? root.user.videoScreen : null
        readonly property VideoDecoder videoDecoder: userMedia ? userMedia.videoDecoder : null
    }

    // The video layer: transparent until the output is ready.
    Item {
        id: videoContainer

        // The rectangle that the picture covers.
        readonly property rect uiRect: mediaOutput.contentRect

        anchors.fill: parent
        objectName: "videoContainer"
        opacity: 0

        Behavior on opacity {
            id: fadeBehavior

            enabled: false

            NumberAnimation {
                duration: DesignTokens.timeDurationNormal
            }
        }

        MediaVideoOutput {
            id: mediaOutput

            anchors.fill: parent
            fillMode: VideoOutput.PreserveAspectFit
            objectName: "mediaOutput"
            videoCapture: internal.capture
            videoDecoder: internal.videoDecoder
            videoVisible: internal.isStreamLive

            // A fade in when the picture has the source's shape; gone at once otherwise.
            onReadyToShowChanged: {
                fadeBehavior.enabled = readyToShow;
                videoContainer.opacity = readyToShow ? 1 : 0;
            }

            UserVideoDownstreamEnabler {
                objectName: "downstreamEnabler"
                userMedia: internal.userMedia
            }
            StreamQualityController {
                id: qualityController

                objectName: "qualityController"
                userMedia: internal.userMedia
            }
        }

        Loader {
            id: nameLabelLoader

            readonly property int margin: DesignTokens.sizeSpacingXSmall

            active: root.showNameLabel && videoContainer.opacity > 0
            height: item ? (item as Item).implicitHeight : 0
            objectName: "nameLabel"
            width: Math.max(0, videoContainer.uiRect.width - 2 * margin)
            x: videoContainer.uiRect.x + margin
            y: videoContainer.uiRect.y + videoContainer.uiRect.height - margin - height

            sourceComponent: VideoNameLabel {
                id: nameLabel

                backgroundRadius: Math.trunc(0.2 * height)
                isTalking: false
                opacity: labelHover.hovered ? 0 : 1
                referenceHeight: videoContainer.uiRect.height
                showStatusIcons: false
                user: root.user

                // Covers the label up to the end of its name background.
                Item {
                    height: parent.height
                    objectName: "nameLabelHoverArea"
                    width: nameLabel.labelBackground.width

                    HoverHandler {
                        id: labelHover

                        enabled: Platform.primaryInputDeviceMouse
                        margin: DesignTokens.sizeSpacingXSmall
                    }
                }
            }
        }

        Loader {
            // The developer overlay is not part of this build: nothing is loaded.
            readonly property int contentType: StreamContent.VideoScreen
            readonly property User user: root.user
            readonly property UserMedia userMedia: internal.userMedia

            active: App.devMode && !!root.user
                    && (root.user.debugOverlay || (!!App.featureManager && App.featureManager.flashOnKeyframe === true))
            height: videoContainer.uiRect.height
            objectName: "developerOverlay"
            width: videoContainer.uiRect.width
            x: videoContainer.uiRect.x
            y: videoContainer.uiRect.y
        }

        RadiusOverlay {
            color: DesignTokens.colorBackgroundBase
            height: videoContainer.uiRect.height
            objectName: "cornerMasks"
            radius: root.radius
            width: videoContainer.uiRect.width
            x: videoContainer.uiRect.x
            y: videoContainer.uiRect.y
        }
    }

    Item {
        id: controlContainerItem

        height: videoContainer.uiRect.height
        objectName: "controlContainer"
        width: videoContainer.uiRect.width
        x: videoContainer.uiRect.x
        y: videoContainer.uiRect.y

        states: State {
            name: "unrestricted"
            when: !root.restrictControlContainerToMediaSize

            PropertyChanges {
                controlContainerItem.height: mediaOutput.height
                controlContainerItem.width: mediaOutput.width
                controlContainerItem.x: 0
                controlContainerItem.y: 0
            }
        }
    }

    BusyIndicator {
        id: busyIndicatorItem

        Accessible.name: I18n.dTr("accessible", "tr_connecting_video_stream")
        anchors.centerIn: parent
        objectName: "busyIndicator"
        visible: !mediaOutput.readyToShow || !internal.isStreamLive
    }

    // The border, with the video layer's opacity.
    Item {
        anchors.fill: videoContainer
        objectName: "borderLayer"
        opacity: videoContainer.opacity
        visible: opacity > 0 && root.floating && root.showBorder

        Rectangle {
            id: videoBorderItem

            readonly property real offset: root.displayVideoBorderOutside ? border.width : 0

            border.color: DesignTokens.colorBackgroundDividerBase
            color: DesignTokens.colorBaseTransparent
            height: Math.round(videoContainer.uiRect.height + 2 * offset)
            objectName: "videoBorder"
            radius: root.radius + 2 * offset
            width: Math.round(videoContainer.uiRect.width + 2 * offset)
            x: Math.round(videoContainer.uiRect.x - offset)
            y: Math.round(videoContainer.uiRect.y - offset)
        }
    }
}
