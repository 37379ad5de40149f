import QtQuick
import Corvane.Components
import Corvane.Components.StageCapture
import Corvane.Style.Tokens
import Corvane.Views.Stage
import ruzazu

// The gallery capture: every captured participant in the video grid, and the
// shared media beside it, the grid then shrinking to a left column. Nothing
// reacts to input and no tile shows a recording badge.
StageCaptureLayoutBase {
    id: root

    property bool enableLayoutAnimations: true
    readonly property bool hasContent: userProxyModel.size > 0 || hasMedia
    readonly property alias media: mediaElement
    readonly property bool shouldShowEmbeddedMedia: !!app.userMediaSelector && app.userMediaSelector.mediaAvailable
                                                    && (!excludeSelfVideo || !app.userMediaSelector.selectedUser
                                                        || !app.userMediaSelector.selectedUser.self)
                                                    && showSharedMedia
    readonly property real videoBarWidthPct: 0.2
    readonly property alias videoGrid: grid

    Item {
        id: inner

        anchors.fill: parent
        anchors.margins: DesignTokens.sizeSpacingSmall

        VideoGrid {
            id: grid

            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: root.shouldShowEmbeddedMedia ? undefined : parent.right
            anchors.top: parent.top
            animationsEnabled: root.enableLayoutAnimations
            centerVertically: !root.hasMedia
            enableParticipantNameLabels: root.showParticipantNameLabels
            enableRadiusMask: true
            enableRecordingIndicator: false
            enableVIPNameLabels: root.showVIPNameLabels
            interactiveVideos: false
            lastRowCenterAligned: true
            legacyMode: false
            model: root.userProxyModel
            objectName: "captureVideoGrid"
            relaxedAspectRatioTolerance: true
            width: root.shouldShowEmbeddedMedia ? (root.userProxyModel.size > 0 ? root.videoBarWidthPct * root.width : 0)
                                                : parent.width
        }
        UserVideoElement {
            id: mediaElement

            readonly property User sharingUser: app.userMediaSelector ? app.userMediaSelector.selectedUser : null

            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.leftMargin: grid.width + DesignTokens.sizeSpacingXSmall
            anchors.right: parent.right
            anchors.top: parent.top
            enableNameLabel: !!sharingUser && (sharingUser.vip ? root.showVIPNameLabels : root.showParticipantNameLabels)
            enableRadiusLayerMask: true
            enableRecordingIndicator: false
            interactive: false
            objectName: "captureGalleryMedia"
            opacity: root.shouldShowEmbeddedMedia ? 1 : 0
            radius: DesignTokens.sizeRadiusMedium
            scale: root.shouldShowEmbeddedMedia ? 1 : 0.95
            type: UserVideoElement.Type.TypeScreen
            user: sharingUser
            visible: opacity > 0

            Behavior on opacity {
                enabled: root.enableLayoutAnimations

                NumberAnimation {
                    duration: StageCaptureAnimations.galleryMediaOpacityDuration
                    easing.type: StageCaptureAnimations.galleryMediaEasing
                }
            }
            Behavior on scale {
                enabled: root.enableLayoutAnimations

                NumberAnimation {
                    duration: StageCaptureAnimations.galleryMediaScaleDuration
                    easing.type: StageCaptureAnimations.galleryMediaScaleEasing
                }
            }
        }
    }
}
