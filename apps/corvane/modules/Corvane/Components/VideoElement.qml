import QtQuick
import QtMultimedia
import Zentra
import Corvane.Style.Tokens
import Corvane.UIKit
import Corvane.Util
import ruzazu

// The base of every video picture: a bottom layer for placeholders, the video
// layer and a top layer for overlays. The picture is loaded only while the
// embedding component activates videoLoader; it is cropped instead of
// letterboxed while the two aspect ratios are close. While visible the element
// keeps the shown participant's downstream fetched and asks for its quality.
Rectangle {
    id: root

    property bool allowCrop: true
    property color backgroundColor: DesignTokens.colorBackgroundPanelBase
    readonly property alias bottomLayer: bottomLayerItem
    property real cropMaxDiffRatio: 1
    property bool enableRadiusLayerMask: false
    property bool enableVideoShaderEffect: false
    property int fillMode: VideoOutput.PreserveAspectFit
    property bool flip: false
    property bool forceCrop: false
    property int requestStreamQuality: StreamQuality.HighQuality
    property bool showVideoOutput: true
    property VideoFrameSource source: null
    readonly property rect sourceRect: videoLoaderItem.videoOutput ? videoLoaderItem.videoOutput.sourceRect
                                                                   : Qt.rect(0, 0, 1, 1)
    readonly property alias topLayer: topLayerItem
    property UserMedia userMedia: null
    property color videoBackgroundColor: "#000000"
    readonly property alias videoLayer: videoLayerItem
    readonly property alias videoLoader: videoLoaderItem
    readonly property rect videoOutputContentRect: videoLoaderItem.videoOutput
                                                   ? videoLoaderItem.videoOutput.contentRect : Qt.rect(0, 0, 1, 1)
    property Component videoShaderEffect: null
    property int wasmMaxFPS: 0

    // Whether a picture of |sourceAspect| shown in |outputAspect| is cropped
    // (an undefined aspect, 0 / 0, never is unless forced).
    function cropHolds(sourceAspect, outputAspect) {
        return allowCrop && (forceCrop || Math.abs(sourceAspect - outputAspect) < cropMaxDiffRatio);
    }

    color: videoLoaderItem.active ? DesignTokens.colorBaseTransparent : backgroundColor
    layer.enabled: enableRadiusLayerMask
    layer.effect: OpacityMask {
        maskSource: Rectangle {
            height: videoLayerItem.height
            radius: root.radius
            width: videoLayerItem.width
        }
    }

    // Children of the element, so they follow its visibility.
    UserVideoDownstreamEnabler {
        userMedia: root.userMedia
    }
    StreamQualityController {
        requestStreamQuality: root.requestStreamQuality
        userMedia: root.userMedia
    }

    Item {
        id: bottomLayerItem

        anchors.fill: parent
    }

    Item {
        id: videoLayerItem

        anchors.fill: parent

        Loader {
            id: videoLoaderItem

            property VideoOutput videoOutput: null

            active: false
            anchors.fill: parent
            asynchronous: true
            opacity: status === Loader.Ready && root.showVideoOutput ? 1 : 0
            transform: root.flip ? [mirror] : []

            sourceComponent: Rectangle {
                id: videoBackground

                // Where an opaque picture covers the whole rectangle (cropped, or
                // of the rectangle's own shape) the colour could not be seen: the
                // rectangle then draws nothing. It shows while no frame is on
                // screen, behind letterbox bars, through the post-processing
                // effect and while the picture fades.
                readonly property bool covered: !root.enableVideoShaderEffect && videoLoaderItem.opacity === 1
                                                && output.sourceRect.width > 0 && output.sourceRect.height > 0
                                                && output.contentRect.x <= 0 && output.contentRect.y <= 0
                                                && output.contentRect.x + output.contentRect.width >= width
                                                && output.contentRect.y + output.contentRect.height >= height

                color: covered ? "transparent" : root.videoBackgroundColor

                Component.onCompleted: videoLoaderItem.videoOutput = output
                Component.onDestruction: {
                    if (videoLoaderItem.videoOutput === output)
                        videoLoaderItem.videoOutput = null;
                }

                VideoOutput {
                    id: output

                    readonly property real aspectRatioDiff: Math.abs(sourceAspectRatio - outputAspectRatio)
                    readonly property real outputAspectRatio: width / height
                    readonly property real sourceAspectRatio: sourceRect.width / sourceRect.height

                    anchors.fill: parent
                    fillMode: root.cropHolds(sourceAspectRatio, outputAspectRatio) ? VideoOutput.PreserveAspectCrop
                                                                                  : root.fillMode

                    VideoOutputAdapter {
                        videoOutput: output
                        videoSource: root.source
                        wasmMaxFPS: root.wasmMaxFPS
                    }
                }

                Loader {
                    active: root.enableVideoShaderEffect
                    anchors.fill: parent
                    asynchronous: true
                    sourceComponent: root.videoShaderEffect
                    visible: status === Loader.Ready
                }
            }

            Behavior on opacity {
                OpacityAnimator {
                    duration: DesignTokens.timeDurationNormal
                }
            }
        }

        Rotation {
            id: mirror

            angle: 180
            axis {
                x: 0
                y: 1
                z: 0
            }
            origin.x: videoLoaderItem.width / 2
            origin.y: videoLoaderItem.height / 2
        }
    }

    Item {
        id: topLayerItem

        anchors.fill: parent
    }
}
