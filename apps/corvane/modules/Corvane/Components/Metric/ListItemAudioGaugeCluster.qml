import QtQuick
import Corvane.UIKit

// The workload, voice probability and voice activation gauges side by side.
ListItem {
    id: root

    contentVerticalPadding: 0
    preferredHeight: row.implicitHeight

    Row {
        id: row

        readonly property real itemWidth: (width + spacing) / 3 - spacing

        anchors.verticalCenter: parent.verticalCenter
        objectName: "ListItemAudioGaugeCluster row"
        spacing: width * 0.03
        width: root.width

        GaugeAudioCPU {
            itemWidth: row.itemWidth
            objectName: "ListItemAudioGaugeCluster workload"
        }
        GaugeRNN {
            itemWidth: row.itemWidth
            objectName: "ListItemAudioGaugeCluster rnn"
        }
        GaugeVAD {
            itemWidth: row.itemWidth
            objectName: "ListItemAudioGaugeCluster vad"
        }
    }
}
