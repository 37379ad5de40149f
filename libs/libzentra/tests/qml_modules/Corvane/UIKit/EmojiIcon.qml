import QtQuick
import Zentra as Zentra

// Test double of the design kit's emoji icon, as the library's notification
// chip sees it: a library Icon centred at pixel size |size| and, only while that
// icon shows no glyph, the picture at |emojiIcon| filling the item. With neither
// set nothing shows, but the item keeps its size.
Item {
    id: root

    property alias color: icon.color
    property string emojiIcon: ""
    readonly property bool emojiIconIsSet: emojiIcon !== ""
    property alias name: icon.name
    property alias source: icon.source
    readonly property alias sourceIsSet: icon.sourceIsSet
    property int size: 24
    property alias text: icon.text

    implicitWidth: size
    implicitHeight: size

    Zentra.Icon {
        id: icon

        anchors.centerIn: parent
        // The kit's primary icon colour.
        color: "#1f2937"
        size: root.size
    }

    Loader {
        active: !icon.sourceIsSet && root.emojiIconIsSet && root.visible
        anchors.fill: parent

        sourceComponent: Image {
            source: root.emojiIcon
            sourceSize: Qt.size(root.width * Screen.devicePixelRatio, root.height * Screen.devicePixelRatio)
        }
    }
}
