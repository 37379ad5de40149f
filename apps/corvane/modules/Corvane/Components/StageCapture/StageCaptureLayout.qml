import QtQuick
import Corvane.Components.StageCapture
import Corvane.Style.Tokens
import Corvane.UIKit
import Corvane.Util

// The scene the capture renders, one frame at a time, at the frame size: the
// gallery or the speaker layout, as the mode says, with the word mark over
// it; the intermission instead during a pause, or when the layout has had
// nothing to show for 100 ms. Both layouts stay made, so the hidden one keeps
// its models.
Loader {
    id: root

    enum LayoutMode {
        Auto,
        Gallery,
        Speaker
    }
    enum MediaSharePipPosition {
        BottomRight,
        BottomLeft,
        TopRight,
        TopLeft
    }

    property int backgroundColorMode: StageCaptureLayoutBase.Auto
    readonly property int effectiveLayoutMode: {
        if (layoutMode !== StageCaptureLayout.Auto)
            return layoutMode;
        const stageLayout = app.settings ? app.settings.stageLayout.value : StageLayout.GalleryView;
        return stageLayout === StageLayout.SpeakerView ? StageCaptureLayout.Speaker
                                                       : StageCaptureLayout.Gallery;
    }
    property bool excludeSelfVideo: false
    property int layoutMode: StageCaptureLayout.Gallery
    property int mediaSharePipPosition: StageCaptureLayout.BottomRight
    property real mediaSharePipSizeFactor: 0.15
    property bool programPause: false
    property bool showMediaSharePip: true
    property bool showParticipantNameLabels: false
    property bool showSharedMedia: true
    property bool showThumbRow: true
    property bool showVIPNameLabels: true
    property bool vipOnly: false

    asynchronous: true

    sourceComponent: Rectangle {
        id: content

        readonly property bool enableLayoutAnimations: !!app.stageCapture && !!app.stageCapture.settings
                                                       && app.stageCapture.settings.enableLayoutAnimations.value === true
        readonly property alias galleryLayout: galleryLayout
        readonly property bool hasContent: {
            switch (root.effectiveLayoutMode) {
            case StageCaptureLayout.Gallery:
                return galleryLayout.hasContent;
            case StageCaptureLayout.Speaker:
                return speakerLayout.hasContent;
            default:
                return false;
            }
        }
        readonly property alias hideDelayTimer: hideDelayTimerObject
        readonly property alias intermissionView: intermissionViewObject
        readonly property alias mainContent: mainContentItem
        readonly property bool noContentTimedOut: noFeedTimerObject.timedOut
        readonly property alias noFeedTimer: noFeedTimerObject
        readonly property bool shouldShowIntermissionView: root.programPause
                                                           || (noContentTimedOut && !hideDelayTimerObject.running)
        readonly property alias speakerLayout: speakerLayout
        readonly property alias wordMark: wordMarkItem

        color: app.color
        height: root.height
        width: root.width

        Timer {
            id: noFeedTimerObject

            // Set when the timer fires, cleared whenever it starts.
            property bool timedOut: false

            interval: 100
            running: !content.hasContent

            onRunningChanged: {
                if (running)
                    timedOut = false;
            }
            onTriggered: timedOut = true
        }
        Timer {
            id: hideDelayTimerObject

            interval: 4000
            running: content.hasContent && noFeedTimerObject.timedOut

            onTriggered: noFeedTimerObject.timedOut = false
        }
        Item {
            id: mainContentItem

            readonly property bool show: !intermissionViewObject.show

            anchors.fill: parent
            objectName: "captureMainContent"
            opacity: show ? 1 : 0
            scale: show ? 1 : 0.9

            Behavior on opacity {
                NumberAnimation {
                    duration: StageCaptureAnimations.mainContentOpacityDuration
                    easing.type: StageCaptureAnimations.mainContentEasing
                }
            }
            Behavior on scale {
                NumberAnimation {
                    duration: StageCaptureAnimations.layoutTransitionScaleDuration
                    easing.type: StageCaptureAnimations.layoutTransitionScaleEasing
                }
            }

            StageCaptureGalleryLayout {
                id: galleryLayout

                anchors.fill: parent
                backgroundColorMode: root.backgroundColorMode
                enableLayoutAnimations: content.enableLayoutAnimations
                excludeSelfVideo: root.excludeSelfVideo
                objectName: "captureGalleryLayout"
                showParticipantNameLabels: root.showParticipantNameLabels
                showSharedMedia: root.showSharedMedia
                showVIPNameLabels: root.showVIPNameLabels
                vipOnly: root.vipOnly
                visible: root.effectiveLayoutMode === StageCaptureLayout.Gallery

                onVisibleChanged: {
                    if (visible)
                        galleryGrowIn.restart();
                }
            }
            StageCaptureSpeakerLayout {
                id: speakerLayout

                anchors.fill: parent
                backgroundColorMode: root.backgroundColorMode
                enableLayoutAnimations: content.enableLayoutAnimations
                excludeSelfVideo: root.excludeSelfVideo
                mediaSharePipPosition: root.mediaSharePipPosition
                mediaSharePipSizeFactor: root.mediaSharePipSizeFactor
                objectName: "captureSpeakerLayout"
                showMediaSharePip: root.showMediaSharePip
                showParticipantNameLabels: root.showParticipantNameLabels
                showSharedMedia: root.showSharedMedia
                showThumbRow: root.showThumbRow
                showVIPNameLabels: root.showVIPNameLabels
                vipOnly: root.vipOnly
                visible: root.effectiveLayoutMode === StageCaptureLayout.Speaker

                onVisibleChanged: {
                    if (visible)
                        speakerGrowIn.restart();
                }
            }
            GrowIn {
                id: galleryGrowIn

                layout: galleryLayout
            }
            GrowIn {
                id: speakerGrowIn

                layout: speakerLayout
            }
            LogoStock {
                id: wordMarkItem

                anchors.bottom: parent.bottom
                anchors.margins: root.width * 0.002
                anchors.right: parent.right
                color: DesignTokens.colorIconPrimary
                height: root.height * 0.016
                objectName: "captureWordMark"
                opacity: 0.85
            }
        }
        StageCaptureIntermissionView {
            id: intermissionViewObject

            readonly property bool show: content.shouldShowIntermissionView

            anchors.fill: parent
            objectName: "captureIntermissionView"
            opacity: show ? 1 : 0
            scale: show ? 1 : 1.2
            visible: show

            Behavior on opacity {
                enabled: intermissionViewObject.show
                NumberAnimation {
                    duration: StageCaptureAnimations.standbyOpacityDuration
                    easing.type: StageCaptureAnimations.standbyEasing
                }
            }
            Behavior on scale {
                enabled: intermissionViewObject.show
                NumberAnimation {
                    duration: StageCaptureAnimations.layoutTransitionScaleDuration
                    easing.type: StageCaptureAnimations.layoutTransitionScaleEasing
                }
            }
        }
    }

    // A layout that becomes the shown one fades in from 0 and grows from 0.95.
    component GrowIn: ParallelAnimation {
        id: growIn

        required property Item layout

        NumberAnimation {
            duration: StageCaptureAnimations.layoutTransitionDuration
            easing.type: StageCaptureAnimations.layoutTransitionEasing
            from: 0
            property: "opacity"
            target: growIn.layout
            to: 1
        }
        NumberAnimation {
            duration: StageCaptureAnimations.layoutTransitionScaleDuration
            easing.type: StageCaptureAnimations.layoutTransitionScaleEasing
            from: 0.95
            property: "scale"
            target: growIn.layout
            to: 1
        }
    }
}
