import QtQuick
import Corvane.UIKit

// The workload, voice probability and voice activation gauges side by side,
// named by their labels (their values change too often to be read out).
ListItem {
    id: root

    Accessible.name: workload.label + ", " + rnn.label + ", " + vad.label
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
            id: workload

            itemWidth: row.itemWidth
            objectName: "ListItemAudioGaugeCluster workload"
        }
        GaugeRNN {
            id: rnn

            itemWidth: row.itemWidth
            objectName: "ListItemAudioGaugeCluster rnn"
        }
        GaugeVAD {
            id: vad

            itemWidth: row.itemWidth
            objectName: "ListItemAudioGaugeCluster vad"
        }
    }
}
