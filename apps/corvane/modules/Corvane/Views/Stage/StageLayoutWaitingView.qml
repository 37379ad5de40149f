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
        readonly property real itemRadius: state === "horizontally_and_vertically_squeezed" ? DesignTokens.sizeRadiusSmall : DesignTokens.sizeRadiusMedium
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

        // The grid's size follows the state through plain bindings: sizes set by
        // the states' own bindings were left behind (leaked) by the engine once
        // the layout went while a squeezed state was active.
        states: [
            State {
                name: "video_element_unavailable"
            },
            State {
                name: "horizontally_and_vertically_squeezed"
            },
            State {
                name: "horizontally_squeezed"
            },
            State {
                name: "vertically_squeezed"
            }
        ]

        function gridHeight() {
            switch (state) {
            case "video_element_unavailable":
                return Math.min(Math.max(preferredMinimumHeight, height / 2), height);
            case "horizontally_and_vertically_squeezed":
                return preferredItemHeight;
            case "horizontally_squeezed":
                return Math.max(height - DesignTokens.sizeSpacingMedium, preferredMinimumHeight);
            case "vertically_squeezed":
                return Math.min(height - DesignTokens.sizeSpacingMedium, preferredMinimumHeight);
            default:
                return preferredItemHeight;
            }
        }

        function gridWidth() {
            switch (state) {
            case "video_element_unavailable":
                return Math.min(itemAspectRatio * Math.max(preferredMinimumHeight, height / 2), width);
            case "horizontally_and_vertically_squeezed":
                return Math.min(((preferredItemHeight - itemSpacing) / 2) * itemAspectRatio, width);
            case "horizontally_squeezed":
                return Math.min(((Math.max(height - DesignTokens.sizeSpacingMedium, preferredMinimumHeight) - itemSpacing) / 2) * itemAspectRatio, width);
            case "vertically_squeezed":
                return Math.min(Math.min(height - DesignTokens.sizeSpacingMedium, preferredMinimumHeight) * itemAspectRatio * 2 + itemSpacing, width);
            default:
                return itemSpacing + 2 * preferredItemWidth;
            }
        }

        GridLayout {
            id: grid

            anchors.centerIn: parent
            columnSpacing: layout.itemSpacing
            columns: layout.horizontallySqueezed ? 1 : 2
            height: layout.gridHeight()
            objectName: "StageLayoutWaitingView grid"
            rowSpacing: layout.itemSpacing
            width: layout.gridWidth()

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
