import QtQuick
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// Stand-in: replaced by the real type later.
// One row of the port check: the channel's name, then a busy indicator while
// it is under test, else an icon for its result.
Row {
    id: root

    property bool busy: false
    property int state: PortCheckerChannel.NotStarted
    property string text: ""

    spacing: DesignTokens.sizeSpacingXSmall

    Accessible.name: text
    Accessible.role: Accessible.StaticText

    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: root.text
    }
    BusyIndicator {
        anchors.verticalCenter: parent.verticalCenter
        height: DesignTokens.sizeIconSmall
        objectName: "PortCheckerItem busy indicator"
        visible: root.busy
        width: height

        Accessible.name: root.text
    }
    Icon {
        anchors.verticalCenter: parent.verticalCenter
        color: root.state === PortCheckerChannel.Passed ? DesignTokens.colorFeedbackSuccessBase
                                                         : DesignTokens.colorFeedbackDangerBase
        objectName: "PortCheckerItem result"
        size: DesignTokens.sizeIconSmall
        source: root.state === PortCheckerChannel.Passed ? Icons.iconCheck : Icons.iconClose
        visible: !root.busy && (root.state === PortCheckerChannel.Passed || root.state === PortCheckerChannel.Failed)
    }
}
