import QtQuick
import QtQuick.Window
import Corvane.UIKit
import "MissingPictures.js" as MissingPictures

// A square that shows an icon glyph when one is set, and otherwise the emoji
// picture at emojiIcon, decoded at its size in device pixels. A picture that
// is missing leaves it empty, with one warning per address.
Item {
    id: root

    property alias color: glyph.color
    property string emojiIcon: ""
    readonly property bool emojiIconIsSet: emojiIcon !== ""
    property alias name: glyph.name
    property int size: 24
    property alias source: glyph.source
    property alias sourceIsSet: glyph.sourceIsSet
    property alias text: glyph.text

    height: size
    implicitHeight: size
    implicitWidth: size
    width: size

    Icon {
        id: glyph

        anchors.centerIn: parent
        size: root.size
    }

    Loader {
        anchors.fill: parent
        active: !glyph.sourceIsSet && root.emojiIconIsSet && root.visible
            && !MissingPictures.isMissing(root.emojiIcon)

        sourceComponent: Image {
            fillMode: Image.PreserveAspectFit
            source: root.emojiIcon
            sourceSize.height: Math.ceil(root.size * Screen.devicePixelRatio)
            sourceSize.width: Math.ceil(root.size * Screen.devicePixelRatio)

            onStatusChanged: {
                if (status === Image.Error)
                    MissingPictures.markMissing(source);
            }
        }
    }
}
