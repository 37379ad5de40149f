import QtQuick
import Zentra
import Corvane.Style.Tokens

// The gallery: the participants' video grid, and beside it the shared media
// while it is shown on the stage. The grid comes 100 ms after the rest of the
// stage. Holds no items while inactive.
Loader {
    id: root

    // The stage's tool menu, so that the media view may use the space beside it.
    property size toolMenuSize: Qt.size(0, 0)

    sourceComponent: Item {
        id: layout

        readonly property bool embedMedia: !!app.userMediaSelector && app.userMediaSelector.mediaAvailable === true
                                           && !app.mediaWindowPoppedOut
        property bool gridDue: false
        readonly property bool limitGridSize: !app.userProxyModelStageVideo || app.userProxyModelStageVideo.size < 3
        readonly property real mediaBottomOffset: toolMenuOverflows || !app.userMediaSelector || app.userMediaSelector.mediaCount < 2
                                                  ? 0 : -(root.toolMenuSize.height + DesignTokens.sizeSpacingXSmall)
        readonly property var mediaView: mediaLoader.item
        readonly property bool toolMenuOverflows: width - (mediaView ? mediaView.mediaSelectorFlickableWidth : 0)
                                                  < root.toolMenuSize.width + DesignTokens.sizeSpacingXSmall

        objectName: "StageLayoutGalleryView layout"
        state: Platform.deviceDesktop && app.slimWindowMode && limitGridSize ? "hidden_media_view_and_limited_grid_size"
             : Platform.deviceDesktop && app.slimWindowMode ? "hidden_media_view"
             : embedMedia ? "embedded_media_view"
             : limitGridSize ? "limited_grid_size" : ""

        states: [
            State {
                name: "hidden_media_view_and_limited_grid_size"

                extend: "limited_grid_size"
            },
            State {
                name: "hidden_media_view"
            },
            State {
                name: "embedded_media_view"

                PropertyChanges {
                    gridLoader.anchors.rightMargin: layout.width * 0.8
                    mediaLoader.active: true
                }
            },
            State {
                name: "limited_grid_size"

                // Centred at 80 % of the height.
                PropertyChanges {
                    gridLoader.anchors.bottomMargin: layout.height * 0.1
                    gridLoader.anchors.topMargin: layout.height * 0.1
                }
            }
        ]

        Timer {
            interval: 100
            running: true

            Component.onCompleted: console.debug("stage grid waits for the rest of the stage:", interval, "ms")
            onTriggered: layout.gridDue = true
        }
        Loader {
            id: gridLoader

            active: layout.gridDue
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            objectName: "StageLayoutGalleryView grid"

            sourceComponent: VideoGrid {
                centerVertically: !layout.embedMedia || app.slimWindowMode
            }
        }
        Loader {
            id: mediaLoader

            active: false
            anchors.bottom: parent.bottom
            anchors.bottomMargin: layout.mediaBottomOffset
            anchors.left: gridLoader.right
            anchors.leftMargin: DesignTokens.sizeSpacingSmall
            anchors.right: parent.right
            anchors.top: parent.top
            objectName: "StageLayoutGalleryView media"

            sourceComponent: MediaView {}
        }
    }
}
