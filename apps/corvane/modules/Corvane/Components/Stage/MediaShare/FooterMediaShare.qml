import QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit

// The media share menu's bottom while something is shared: Stop.
Column {
    id: root

    readonly property alias stopButton: stopButtonItem

    signal stopped

    objectName: "FooterMediaShare"

    DividerFullBleed {}
    Item {
        height: DesignTokens.sizeHeightListItemMedium
        width: root.width

        ButtonDanger {
            id: stopButtonItem

            anchors.left: parent.left
            anchors.leftMargin: DesignTokens.sizeSpacingSmall
            anchors.right: parent.right
            anchors.rightMargin: DesignTokens.sizeSpacingSmall
            anchors.verticalCenter: parent.verticalCenter
            implicitHeight: DesignTokens.sizeHeightButtonXLarge
            objectName: "FooterMediaShare stop"
            text: I18n.dTr("control", "tr_stop")

            onClicked: {
                app.video.stopAndResetMediaInput();
                root.stopped();
            }
        }
    }
}
