import QtQuick
import Zentra
import Corvane.UIKit

// "You're about to join" above the room's name; read as one sentence.
Column {
    id: root

    readonly property string headline: I18n.dTr("entry", "tr_quick_setup_headline")
    property string roomName: ""

    TextH2 {
        id: headlineText

        activeFocusOnTab: true
        font.weight: Font.Normal
        horizontalAlignment: Text.AlignHCenter
        objectName: "QuickSetupTitle headline"
        text: root.headline
        width: root.width
        wrapMode: Text.Wrap

        Accessible.name: root.headline + ": " + Utils.shownName(root.roomName)
        Accessible.role: Accessible.Heading
    }
    SpacingXSmall {}
    TextH2 {
        elide: Text.ElideMiddle
        horizontalAlignment: Text.AlignHCenter
        objectName: "QuickSetupTitle room"
        text: Utils.shownName(root.roomName)
        width: root.width

        Accessible.ignored: true
    }
}
