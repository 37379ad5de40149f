import QtQuick
import Zentra
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import Corvane.Util
import Corvane.Views.Stage
import ruzazu

// What the stage shows between its controls: the layout the main window
// picks, or, while absent participants are hidden and nobody (and no shared
// content) is left, a notice that the room is empty.
Item {
    id: root

    readonly property bool noUserOrMediaPresent: (!app.userProxyModelStageVideo || app.userProxyModelStageVideo.size === 0)
                                                 && !(app.userMediaSelector && app.userMediaSelector.mediaAvailable === true)
    property alias toolMenuSize: galleryView.toolMenuSize

    objectName: "StageContent"

    states: [
        State {
            name: "empty_room"
            when: root.noUserOrMediaPresent && !!app.settings && app.settings.hideOnBreakUsers.value === true

            PropertyChanges {
                emptyRoomNotice.active: true
            }
        },
        State {
            name: "waiting_view_layout"
            when: app.activeStageLayout === StageLayout.WaitingRoom

            PropertyChanges {
                waitingView.active: true
            }
        },
        State {
            name: "speaker_view_layout"
            when: app.activeStageLayout === StageLayout.SpeakerView

            PropertyChanges {
                speakerView.active: true
            }
        },
        State {
            name: "gallery_view_layout"
            when: app.activeStageLayout === StageLayout.GalleryView

            PropertyChanges {
                galleryView.active: true
            }
        }
    ]

    // Where several windows are possible, the request to pop the shared
    // content out moves it into a window of its own.
    Connections {
        function onShowPopoutMediaView() {
            if (Platform.osSupportsMultiWindow)
                app.settings.mediaWindowPoppedOut.value = true;
        }

        target: app
    }
    StageLayoutWaitingView {
        id: waitingView

        active: false
        anchors.fill: parent
        objectName: "StageContent waiting view"
    }
    StageLayoutSpeakerView {
        id: speakerView

        active: false
        anchors.fill: parent
        objectName: "StageContent speaker view"
    }
    StageLayoutGalleryView {
        id: galleryView

        active: false
        anchors.fill: parent
        objectName: "StageContent gallery view"
    }
    Loader {
        id: emptyRoomNotice

        active: false
        anchors.fill: parent
        objectName: "StageContent empty room"

        sourceComponent: Item {
            id: notice

            opacity: 0

            Component.onCompleted: opacity = 1

            Behavior on opacity {
                NumberAnimation {
                    duration: DesignTokens.timeDurationSlow
                }
            }

            Column {
                anchors.verticalCenter: parent.verticalCenter
                spacing: DesignTokens.sizeSpacingSmall
                width: parent.width

                Icon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    color: DesignTokens.colorIconSecondary
                    name: Icons.iconDiversity3
                    size: DesignTokens.sizeIconXxxLarge
                }
                TextH3 {
                    anchors.horizontalCenter: parent.horizontalCenter
                    horizontalAlignment: Text.AlignHCenter
                    objectName: "StageContent empty room text"
                    text: I18n.dTr("info", "tr_empty_stage_message")
                    width: Math.min(implicitWidth, 512, parent.width)
                    wrapMode: Text.WordWrap
                }
            }
        }
    }
}
