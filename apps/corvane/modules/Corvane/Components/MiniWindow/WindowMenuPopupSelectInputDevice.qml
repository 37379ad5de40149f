import QtQuick
import Zentra
import Corvane.Components
import Corvane.Style.Tokens
import Corvane.UIKit

// A device list in a pop-up window: the virtual background row above it where
// the new background blur exists, the mirror switch below. A pick leaves the
// window open. Its owner gives the model and the row.
WindowMenuPopup {
    id: root

    property alias delegate: repeater.delegate
    property alias model: repeater.model

    objectName: "WindowMenuPopupSelectInputDevice"
    preferredHeight: Math.ceil(panel.implicitHeight)
    preferredWidth: DesignTokens.sizeWidthContextMenuXLarge

    PanelWindowMenuPopup {
        id: panel

        maximumAutoHeight: root.maxHeight

        header: Column {
            visible: !!app.video && !!app.video.faceVideoVirtualBackground
                     && app.video.faceVideoVirtualBackground.nextGenBackgroundBlurAvailable === true
            width: parent ? parent.width : 0

            ListItemVirtualBackgroundSelector {
                width: parent.width
            }
            Divider {}
        }
        footer: Column {
            width: parent ? parent.width : 0

            Divider {}
            ListItemSwitchMirrorLocalVideo {
                preferredHeight: DesignTokens.sizeHeightListItemXxSmall
            }
            SpacingXSmall {}
        }

        Flickable {
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            contentHeight: list.height
            height: Math.min(contentHeight, panel.maximumContentHeight)
            interactive: contentHeight > height
            objectName: "WindowMenuPopupSelectInputDevice list"
            width: parent ? parent.width : 0

            Column {
                id: list

                bottomPadding: DesignTokens.sizeSpacingXSmall
                topPadding: DesignTokens.sizeSpacingXSmall
                width: parent.width

                Repeater {
                    id: repeater
                }
            }
        }
    }
}
