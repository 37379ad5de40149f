import QtQuick
import QtQuick.Window
import Zentra
import Corvane.Components
import Corvane.Components.Stage.SpeakerView
import Corvane.Models
import Corvane.Style.Tokens

// The speaker view: the current speaker or the shared media large, or both
// side by side, over a strip of participant thumbnails. Holds no items while
// inactive.
Loader {
    id: root

    sourceComponent: Item {
        id: layout

        readonly property bool atWidthBreakpoint: breakpoints.widthBelowMD
        readonly property bool displayEmbeddedMedia: !!app.userMediaSelector && app.userMediaSelector.mediaAvailable === true
                                                     && !app.mediaWindowPoppedOut
        readonly property bool displayLayoutControl: displayEmbeddedMedia
                                                     && ((Platform.deviceDesktop && atWidthBreakpoint) || (Platform.devicePhone && !landscape)
                                                         || (Platform.deviceTablet && !landscape))
        readonly property bool landscape: Screen.orientation === Qt.LandscapeOrientation || Screen.orientation === Qt.InvertedLandscapeOrientation
        readonly property real largestSpeakerVideoAspectRatio: 16 / 9
        readonly property alias logic: speakerLogic
        property int selectedLayout: SpeakerViewLayoutControl.TypeMedia
        readonly property int userCount: speakerModel.size

        objectName: "StageLayoutSpeakerView layout"
        state: displayEmbeddedMedia && speakerModel.size === 0 ? "layout_media"
             : displayLayoutControl && selectedLayout === SpeakerViewLayoutControl.TypeSpeaker ? "layout_control_selected_speaker"
             : displayLayoutControl && displayEmbeddedMedia ? "layout_control_selected_media"
             : displayEmbeddedMedia ? "layout_speaker_media_split" : "layout_speaker"

        states: [
            State {
                name: "layout_speaker_media_split"

                PropertyChanges {
                    splitLoader.active: true
                    thumbRow.center: false
                }
            },
            State {
                name: "layout_media"

                extend: "layout_speaker_media_split"

                PropertyChanges {
                    splitLoader.showLeftColumn: false
                }
            },
            State {
                name: "layout_speaker"

                PropertyChanges {
                    speakerLoader.active: true
                }
            },
            State {
                name: "layout_control_selected_speaker"

                extend: "layout_speaker"

                PropertyChanges {
                    layoutControlLoader.active: true
                }
            },
            State {
                name: "layout_control_selected_media"

                extend: "layout_media"

                PropertyChanges {
                    layoutControlLoader.active: true
                    thumbRow.center: true
                }
            }
        ]

        UserProxyModelSpeakerView {
            id: speakerModel
        }
        SpeakerViewLogic {
            id: speakerLogic

            model: speakerModel
        }
        ScreenBreakpointHelper {
            id: breakpoints
        }
        Column {
            id: mainStage

            anchors.bottom: thumbRow.show ? thumbRow.top : parent.bottom
            anchors.bottomMargin: thumbRow.show ? DesignTokens.sizeSpacingXSmall : 0
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            objectName: "StageLayoutSpeakerView main stage"
            spacing: DesignTokens.sizeSpacingXSmall

            Loader {
                id: layoutControlLoader

                active: false
                anchors.horizontalCenter: parent.horizontalCenter
                objectName: "StageLayoutSpeakerView layout control"
                visible: active

                sourceComponent: SpeakerViewLayoutControl {
                    layoutType: layout.selectedLayout

                    onClicked: type => layout.selectedLayout = type
                }

                // When the control goes away, keyboard focus goes back to the window's keyboard control.
                onActiveChanged: {
                    if (!active && app.keyboardControl)
                        app.keyboardControl.forceActiveFocus(FocusTool.lastFocusReason);
                }
            }
            Item {
                id: contentArea

                height: mainStage.height - (layoutControlLoader.active ? layoutControlLoader.height + mainStage.spacing : 0)
                width: parent.width

                Loader {
                    id: speakerLoader

                    active: false
                    anchors.bottom: parent.bottom
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.top: parent.top
                    objectName: "StageLayoutSpeakerView speaker"
                    width: Math.min(parent.width, parent.height * layout.largestSpeakerVideoAspectRatio)

                    sourceComponent: SpeakerVideo {
                        assignedUser: speakerLogic.speaker
                        userStateIconSize: Math.min(layout.width * 0.08, DesignTokens.sizeIconXxxLarge)
                    }
                }
                Loader {
                    id: splitLoader

                    property bool showLeftColumn: true

                    active: false
                    anchors.fill: parent
                    objectName: "StageLayoutSpeakerView split"

                    sourceComponent: StageLayoutSpeakerViewSplit {
                        showLeftColumn: splitLoader.showLeftColumn
                        speaker: speakerLogic.speaker
                    }
                }
            }
        }
        SpeakerViewThumbRow {
            id: thumbRow

            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            height: Platform.devicePhone ? (layout.landscape ? app.speakerViewSettings.participantThumbVideosPhoneLandscapeHeight
                                                             : app.speakerViewSettings.participantThumbVideosPhonePortraitHeight)
                                         : implicitHeight
            maxAutoHeight: app.speakerViewSettings.participantThumbVideosMaxAutoHeight
            maxSupportedThumbItemAspectRatio: 16 / 9
            maxThumbCount: app.speakerViewSettings.maxFaceVideoThumbVideoCount
            minHeight: app.speakerViewSettings.participantThumbVideosMinHeight
            model: speakerModel
            objectName: "StageLayoutSpeakerView thumbnails"
            show: layout.userCount >= 2 && maxThumbCount !== 0
            showDedicatedSpeakerVideo: layout.state === "layout_control_selected_media" && !!app.vipUserProxyModel
                                       && app.vipUserProxyModel.size === 0 && listView.contentWidth > 1.5 * width
            speaker: speakerLogic.speaker
        }
    }
}
