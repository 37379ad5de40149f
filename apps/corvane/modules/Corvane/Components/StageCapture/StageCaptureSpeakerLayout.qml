import QtQuick
import Corvane.Components
import Corvane.Components.Stage.SpeakerView
import Corvane.Components.StageCapture
import Corvane.Models
import Corvane.Style.Tokens
import ruzazu

// The speaker capture: the speaker over the whole frame, or the shared media
// with the speaker as a square corner picture, and a row of thumbnails below.
// Nothing reacts to input and no picture shows a recording badge.
StageCaptureLayoutBase {
    id: root

    readonly property alias corner: cornerVideo
    property bool enableLayoutAnimations: true
    readonly property bool hasContent: hasMedia || (!!speaker && (!vipOnly || speaker.vip))
    property int mediaSharePipPosition: StageCaptureLayout.BottomRight
    property real mediaSharePipSizeFactor: 0.15
    readonly property alias media: mediaElement
    property bool showMediaSharePip: true
    property bool showThumbRow: true
    readonly property User speaker: speakerLogic.speaker
    readonly property alias speakerModel: speakerModelObject
    readonly property alias speakerVideo: speakerVideoElement
    readonly property alias thumbRow: thumbRowItem

    function shouldShowUserNameLabel(user) {
        if (showParticipantNameLabels)
            return true;
        return !!user && showVIPNameLabels && user.vip;
    }

    UserProxyModelSpeakerView {
        id: speakerModelObject

        readonly property bool isSolo: size === 1

        excludeSelf: root.excludeSelfVideo
        filterFlagsUserAttribute: root.vipOnly ? UserProxyModel.FilterFlagsUserAttributeVIP : 0
        sortType: !!app.currentRoom && app.currentRoom.sortVideoGridAlphabetically ? UserProxyModel.SortName
                                                                                    : UserProxyModel.SortStageAppearanceTime
    }
    SpeakerViewLogic {
        id: speakerLogic

        model: speakerModelObject
    }
    Item {
        anchors.fill: parent

        SpeakerVideo {
            id: speakerVideoElement

            anchors.fill: parent
            assignedUser: root.speaker
            enableNameLabel: !thumbRowItem.show && root.shouldShowUserNameLabel(root.speaker)
            enableRecordingIndicator: false
            interactive: false
            objectName: "captureSpeakerVideo"
            opacity: !root.hasMedia && !!root.speaker && (!root.vipOnly || root.speaker.vip) ? 1 : 0
            scale: opacity > 0 ? 1 : 0.95
            visible: opacity > 0

            Behavior on opacity {
                enabled: root.enableLayoutAnimations

                NumberAnimation {
                    duration: StageCaptureAnimations.speakerVideoOpacityDuration
                    easing.type: StageCaptureAnimations.speakerVideoEasing
                }
            }
            Behavior on scale {
                enabled: root.enableLayoutAnimations

                NumberAnimation {
                    duration: StageCaptureAnimations.speakerVideoScaleDuration
                    easing.type: StageCaptureAnimations.speakerVideoScaleEasing
                }
            }
        }
        UserVideoElement {
            id: mediaElement

            anchors.fill: parent
            enableNameLabel: false
            enableRecordingIndicator: false
            interactive: false
            objectName: "captureSpeakerMedia"
            opacity: root.hasMedia ? 1 : 0
            radius: 0
            scale: opacity > 0 ? 1 : 0.95
            type: UserVideoElement.Type.TypeScreen
            user: app.userMediaSelector ? app.userMediaSelector.selectedUser : null
            visible: opacity > 0

            Behavior on opacity {
                enabled: root.enableLayoutAnimations

                NumberAnimation {
                    duration: StageCaptureAnimations.speakerVideoOpacityDuration
                    easing.type: StageCaptureAnimations.speakerVideoEasing
                }
            }
            Behavior on scale {
                enabled: root.enableLayoutAnimations

                NumberAnimation {
                    duration: StageCaptureAnimations.speakerVideoScaleDuration
                    easing.type: StageCaptureAnimations.speakerVideoScaleEasing
                }
            }
        }
    }
    SpeakerVideo {
        id: cornerVideo

        readonly property real cornerSize: Math.min(root.width * root.mediaSharePipSizeFactor,
                                                    root.height * root.mediaSharePipSizeFactor * 1.2)
        readonly property int margins: Math.trunc(root.width * 0.02)
        readonly property bool onLeft: root.mediaSharePipPosition === StageCaptureLayout.BottomLeft
                                       || root.mediaSharePipPosition === StageCaptureLayout.TopLeft
        readonly property bool onTop: root.mediaSharePipPosition === StageCaptureLayout.TopRight
                                      || root.mediaSharePipPosition === StageCaptureLayout.TopLeft
        readonly property bool shouldShow: root.showMediaSharePip && !!root.speaker && root.hasMedia
                                           && (!root.vipOnly || root.speaker.vip)

        assignedUser: root.speaker
        enableNameLabel: root.shouldShowUserNameLabel(root.speaker)
        enableRadiusLayerMask: true
        enableRecordingIndicator: false
        height: cornerSize
        interactive: false
        objectName: "captureSpeakerCorner"
        opacity: shouldShow ? 1 : 0
        radiusOverlay.radius: DesignTokens.sizeRadiusLarge
        scale: shouldShow ? 1 : 0.8
        visible: opacity > 0
        width: cornerSize
        // In its corner, "margins" in from both edges.
        x: onLeft ? margins : root.width - margins - width
        y: onTop ? margins : root.height - margins - height

        Behavior on height {
            enabled: root.enableLayoutAnimations

            NumberAnimation {
                duration: StageCaptureAnimations.pipSizeDuration
                easing.type: StageCaptureAnimations.pipSizeEasing
            }
        }
        Behavior on opacity {
            enabled: root.enableLayoutAnimations

            NumberAnimation {
                duration: StageCaptureAnimations.pipOpacityDuration
                easing.type: StageCaptureAnimations.pipOpacityEasing
            }
        }
        Behavior on scale {
            enabled: root.enableLayoutAnimations

            NumberAnimation {
                duration: StageCaptureAnimations.pipScaleDuration
                easing.type: StageCaptureAnimations.pipScaleEasing
            }
        }
        Behavior on width {
            enabled: root.enableLayoutAnimations

            NumberAnimation {
                duration: StageCaptureAnimations.pipSizeDuration
                easing.type: StageCaptureAnimations.pipSizeEasing
            }
        }
        // A move to another corner.
        Behavior on x {
            enabled: root.enableLayoutAnimations

            NumberAnimation {
                duration: StageCaptureAnimations.pipPositionDuration
                easing.type: StageCaptureAnimations.pipPositionEasing
            }
        }
        Behavior on y {
            enabled: root.enableLayoutAnimations

            NumberAnimation {
                duration: StageCaptureAnimations.pipPositionDuration
                easing.type: StageCaptureAnimations.pipPositionEasing
            }
        }
    }
    SpeakerViewThumbRow {
        id: thumbRowItem

        readonly property int margins: DesignTokens.sizeSpacingXxSmall + 4

        anchors.bottom: parent.bottom
        anchors.bottomMargin: show ? margins : -height
        anchors.left: parent.left
        anchors.leftMargin: margins
        anchors.right: parent.right
        anchors.rightMargin: margins
        enableNameLabels: true
        enableParticipantNameLabels: root.showParticipantNameLabels
        enablePipMode: true
        enableRecordingIndicator: false
        enableThumbVideoRadiusLayerMask: true
        enableVIPNameLabels: root.showVIPNameLabels
        forceSquareAspectRatio: true
        height: Math.max(root.height * 0.08, 32)
        interactiveThumbs: false
        listView.interactive: false
        model: visible ? speakerModelObject : null
        objectName: "captureThumbRow"
        opacity: show ? 1 : 0
        show: root.showThumbRow && !root.hasMedia && !speakerModelObject.isSolo
        visible: opacity > 0

        Behavior on anchors.bottomMargin {
            enabled: root.enableLayoutAnimations

            NumberAnimation {
                duration: StageCaptureAnimations.thumbRowMarginDuration
                easing.type: StageCaptureAnimations.thumbRowMarginEasing
            }
        }
        Behavior on opacity {
            enabled: root.enableLayoutAnimations

            NumberAnimation {
                duration: StageCaptureAnimations.thumbRowOpacityDuration
                easing.type: StageCaptureAnimations.thumbRowOpacityEasing
            }
        }
    }
}
