import QtQuick
import Corvane.Components.Metric.WebRTCAudio
import Corvane.Style.Tokens
import Corvane.UIKit

// The echo canceller's delay, echo return loss and its enhancement side by side.
ListItem {
    id: root

    contentVerticalPadding: 0
    preferredHeight: column.implicitHeight

    Column {
        id: column

        anchors.verticalCenter: parent.verticalCenter
        spacing: DesignTokens.sizeSpacingXSmall
        width: root.width

        Row {
            id: row

            readonly property real itemWidth: (width + spacing) / 3 - spacing

            objectName: "ListItemAudioGaugeClusterWebRTCAudio row"
            spacing: width * 0.03
            width: column.width

            GaugeWebRTCAudioDelayMs {
                itemWidth: row.itemWidth
            }
            GaugeWebRTCAudioEchoReturnLoss {
                itemWidth: row.itemWidth
            }
            GaugeWebRTCAudioEchoReturnLossEnhancement {
                itemWidth: row.itemWidth
            }
        }
    }
}
