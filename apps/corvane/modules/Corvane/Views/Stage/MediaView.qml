import QtQuick
import Zentra
import Corvane.Assets.Icons
import Corvane.Components
import Corvane.Components.Stage
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// The room's shared screens and media: the selected share large and, with more
// than one share, a selector row below it (live thumbnails or name buttons);
// without a share the logo and an empty state.
Item {
    id: root

    property bool displayThumbVideosOnSelector: !Platform.osWasm
    readonly property real mediaSelectorFlickableWidth: internal.selector ? internal.selector.flickableWidth : 0
    property int thumbSize: 72
    property bool windowedMode: false

    state: internal.hasMedia ? "show_media" : ""

    states: State {
        name: "show_media"

        PropertyChanges {
            emptyState.visible: false
            mediaLoader.active: true
        }
    }

    QtObject {
        id: internal

        readonly property bool hasMedia: !!app.userMediaSelector && app.userMediaSelector.mediaAvailable === true
        readonly property bool multiMedia: hasMedia && !soloMedia
        readonly property var content: mediaLoader.item
        readonly property var selector: content ? content.selector : null
        readonly property bool soloMedia: !app.userMediaSelector || !app.userMediaSelector.model || app.userMediaSelector.model.size < 2
    }

    // The view brings its own display controls.
    MediaViewPopoutArea {
        displayMediaDisplayControls: false
        objectName: "MediaView popout area"
    }
    Item {
        id: emptyState

        anchors.fill: parent
        anchors.margins: DesignTokens.sizeSpacingSmall
        objectName: "MediaView empty state"

        Logo {
            anchors.left: parent.left
            anchors.top: parent.top
            height: DesignTokens.sizeHeightButtonLarge
            objectName: "MediaView logo"
            showCustomLogo: !!App.clientService.company && App.clientService.company.showCustomLogoInRoom === true
        }
        Column {
            anchors.centerIn: parent
            spacing: DesignTokens.sizeSpacingXSmall
            width: parent.width

            Icon {
                anchors.horizontalCenter: parent.horizontalCenter
                color: DesignTokens.colorIconHint
                name: Icons.iconSharedMediaOff
                size: DesignTokens.sizeIconXxLarge
            }
            Text {
                color: DesignTokens.colorFontHint
                horizontalAlignment: Text.AlignHCenter
                objectName: "MediaView empty text"
                text: I18n.dTr("media", "tr_no_media_active")
                width: parent.width
                wrapMode: Text.WordWrap
            }
        }
    }
    Loader {
        id: mediaLoader

        active: false
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.leftMargin: root.windowedMode ? 0 : DesignTokens.sizeSpacingXSmall
        anchors.right: parent.right
        anchors.top: parent.top
        objectName: "MediaView media"

        sourceComponent: MediaViewContent {
            displayThumbVideos: root.displayThumbVideosOnSelector
            multiMedia: internal.multiMedia
            thumbSize: root.thumbSize
            windowedMode: root.windowedMode

            onToggleThumbVideos: root.displayThumbVideosOnSelector = !root.displayThumbVideosOnSelector
        }
    }
}
