import QtQuick
import Zentra
// After the library, so that the icon slot and the label are the design kit's
// EmojiIcon and Text. The import resolves in the application, which holds both
// modules; the library's build names no dependency on the kit.
import Corvane.UIKit

// A pill with a count (participants, raised hands, people waiting), optionally
// an icon glyph or an emoji picture before it. The style chooses the colour of
// the glyph and of the accent ring; a plain border and a cut-out ring outside
// the chip (which separates it from what it overlaps) are independent of it.
// The chip hides itself when there is nothing to count and shows counts above
// maxCount as "<maxCount>+". Colours, paddings and icon size come from the
// kit's styled chip.
Item {
    id: root

    enum Style {
        Default = 0,
        Info = 1,
        Warning = 2,
        Danger = 3
    }

    property color colorBackground
    property color colorBorder
    property color colorCutoutBorder
    property color colorDanger
    property color colorDefault
    property color colorInfo
    property color colorWarning
    // (Held untyped so that a value that is not a number hides the chip rather
    // than leaving the last count on show.)
    property var count: 0
    property bool displayAccentBorder: false
    property bool displayBorder: false
    property bool displayCutoutBorder: false
    property bool displayLabel: true
    property bool displayPreferred: true
    property alias emojiIcon: iconItem.emojiIcon
    property alias iconSource: iconItem.text
    property int maxCount: 99
    property real paddingLeft: 0
    property real paddingRight: 0
    property real radius: height / 2
    property real sizeIcon: 0
    // One of the Style values; any other applies no style colour.
    property int style: 0 // NotificationChip.Style.Default
    property alias textItem: textItem
    property int widthAccentBorder: 2

    implicitHeight: 24
    implicitWidth: Math.max(row.implicitWidth, implicitHeight)
    visible: displayPreferred && internal.value > 0

    Item {
        id: internal

        // The count as a whole number; NaN for anything that is not a number.
        readonly property real value: typeof root.count === "number" ? Math.trunc(root.count) : NaN
        readonly property string displayValue: value > root.maxCount ? root.maxCount + "+" : String(value)
        property color indicationColor

        // (The style values are compared as numbers: a styled chip of the same
        // name in the kit would shadow this type's name here.)
        states: [
            State {
                name: "default"
                when: root.style === 0

                PropertyChanges {
                    target: internal
                    indicationColor: root.colorDefault
                }
            },
            State {
                name: "info"
                when: root.style === 1

                PropertyChanges {
                    target: internal
                    indicationColor: root.colorInfo
                }
            },
            State {
                name: "warning"
                when: root.style === 2

                PropertyChanges {
                    target: internal
                    indicationColor: root.colorWarning
                }
            },
            State {
                name: "danger"
                when: root.style === 3

                PropertyChanges {
                    target: internal
                    indicationColor: root.colorDanger
                }
            }
        ]
    }

    // The fill, and the cut-out ring just outside the chip: a border lies
    // inside its rectangle, so with the ring the rectangle reaches beyond every
    // edge by the ring's width and the fill covers exactly the chip.
    Rectangle {
        anchors.fill: parent
        anchors.margins: -border.width
        border.color: root.colorCutoutBorder
        border.width: root.displayCutoutBorder ? 2 : 0
        color: root.colorBackground
        radius: root.radius - anchors.margins
    }

    Rectangle {
        id: defaultBorder

        anchors.fill: parent
        border.color: root.colorBorder
        border.width: 1
        color: "transparent"
        radius: root.radius
        visible: root.displayBorder
    }

    // Straddles the chip's edge, half outside and half inside.
    Rectangle {
        id: accentBorder

        anchors.fill: parent
        anchors.margins: -border.width / 2
        border.color: internal.indicationColor
        border.pixelAligned: true
        border.width: root.widthAccentBorder
        color: "transparent"
        radius: root.radius
        visible: root.displayAccentBorder && root.style !== 0
    }

    // Starts at the left (not centred in a wider chip). A slot of size 0 takes
    // no room and no spacing, since a row skips items without size.
    Row {
        id: row

        height: root.height
        leftPadding: root.paddingLeft - 1
        rightPadding: root.paddingRight
        spacing: 2

        EmojiIcon {
            id: iconItem

            anchors.verticalCenter: parent.verticalCenter
            color: internal.indicationColor
            size: Math.max(0, root.sizeIcon)
        }

        Text {
            id: textItem

            anchors.verticalCenter: parent.verticalCenter
            text: internal.displayValue
            visible: root.displayLabel
        }
    }
}
