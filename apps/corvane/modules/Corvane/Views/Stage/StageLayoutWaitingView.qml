import QtQuick
import QtQuick.Layouts
import Corvane.Components
import Corvane.Style.Tokens

// The stage while the local user waits to be admitted: the waiting-room card
// and the local camera side by side, or stacked where the window is narrow.
// Holds no items while inactive.
Loader {
    id: root

    sourceComponent: Item {
        id: layout

        readonly property bool horizontallySqueezed: preferredItemWidth > width - DesignTokens.sizeSpacingSmall
        readonly property real itemAspectRatio: app.video.faceVideoAspectRatio
        readonly property real itemHeightRatio: height < 900 ? 0.8 : 0.6
        property real itemRadius: DesignTokens.sizeRadiusMedium
        readonly property real itemSpacing: DesignTokens.sizeSpacingXxSmall
        readonly property int preferredItemHeight: Math.ceil(height * itemHeightRatio)
        readonly property int preferredItemWidth: Math.ceil(itemAspectRatio * preferredItemHeight)
        readonly property int preferredMinimumHeight: 450
        readonly property bool verticallySqueezed: itemSpacing + 2 * preferredItemHeight > height - DesignTokens.sizeSpacingSmall

        objectName: "StageLayoutWaitingView layout"
        state: !cameraCell.visible ? "video_element_unavailable"
             : horizontallySqueezed && verticallySqueezed ? "horizontally_and_vertically_squeezed"
             : horizontallySqueezed ? "horizontally_squeezed"
             : verticallySqueezed ? "vertically_squeezed" : ""

        states: [
            State {
                name: "video_element_unavailable"

                PropertyChanges {
                    grid.height: Math.min(Math.max(layout.preferredMinimumHeight, layout.height / 2), layout.height)
                    grid.width: Math.min(layout.itemAspectRatio * Math.max(layout.preferredMinimumHeight, layout.height / 2), layout.width)
                }
            },
            State {
                name: "horizontally_and_vertically_squeezed"

                PropertyChanges {
                    grid.height: layout.preferredItemHeight
                    grid.width: Math.min(((layout.preferredItemHeight - layout.itemSpacing) / 2) * layout.itemAspectRatio, layout.width)
                    layout.itemRadius: DesignTokens.sizeRadiusSmall
                }
            },
            State {
                name: "horizontally_squeezed"

                PropertyChanges {
                    grid.height: Math.max(layout.height - DesignTokens.sizeSpacingMedium, layout.preferredMinimumHeight)
                    grid.width: Math.min(((Math.max(layout.height - DesignTokens.sizeSpacingMedium, layout.preferredMinimumHeight) - layout.itemSpacing) / 2)
                                         * layout.itemAspectRatio, layout.width)
                }
            },
            State {
                name: "vertically_squeezed"

                PropertyChanges {
                    grid.height: Math.min(layout.height - DesignTokens.sizeSpacingMedium, layout.preferredMinimumHeight)
                    grid.width: Math.min(Math.min(layout.height - DesignTokens.sizeSpacingMedium, layout.preferredMinimumHeight)
                                         * layout.itemAspectRatio * 2 + layout.itemSpacing, layout.width)
                }
            }
        ]

        GridLayout {
            id: grid

            anchors.centerIn: parent
            columnSpacing: layout.itemSpacing
            columns: layout.horizontallySqueezed ? 1 : 2
            height: layout.preferredItemHeight
            objectName: "StageLayoutWaitingView grid"
            rowSpacing: layout.itemSpacing
            width: layout.itemSpacing + 2 * layout.preferredItemWidth

            Item {
                Layout.fillHeight: true
                Layout.fillWidth: true
                Layout.preferredWidth: 1

                WaitingViewInfo {
                    anchors.fill: parent
                    anchors.margins: DesignTokens.sizeSpacingXSmall
                    objectName: "StageLayoutWaitingView info"
                    radius: layout.itemRadius
                }
            }
            Item {
                id: cameraCell

                Layout.fillHeight: true
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                visible: cameraCard.show

                WaitingViewUserVideoElement {
                    id: cameraCard

                    anchors.fill: parent
                    anchors.margins: DesignTokens.sizeSpacingXSmall
                    objectName: "StageLayoutWaitingView camera"
                    radius: layout.itemRadius
                }
            }
        }
    }
}
