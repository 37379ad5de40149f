import QtQuick
import Zentra
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// The waiting room's information card: where the user waits, that the
// moderator knows, and the room's welcome note, scrolling when it is long.
// The welcome note's settings page shows the note being typed in it.
Rectangle {
    id: root

    property string customMessageText: App.clientService.waitingRoomWelcomeNote
    readonly property alias flickable: flickableItem

    color: DesignTokens.colorBackgroundPanelBase
    height: parent ? parent.height : 0
    objectName: "WaitingViewInfo"
    radius: DesignTokens.sizeRadiusPanelBase
    state: height < 280 ? "compact" : height < ScreenBreakpoints.breakpointXS ? "small" : ""
    width: parent ? parent.width : 0

    states: [
        State {
            name: "compact"

            PropertyChanges {
                anchors.leftMargin: DesignTokens.sizeSpacingSmall
                anchors.rightMargin: DesignTokens.sizeSpacingSmall
                target: column
            }
            PropertyChanges {
                size: DesignTokens.sizeFontMedium
                target: titleText
            }
            PropertyChanges {
                size: DesignTokens.sizeFontLarge
                target: roomNameText
            }
            PropertyChanges {
                size: DesignTokens.sizeFontMedium
                target: descriptionText
            }
            PropertyChanges {
                size: DesignTokens.sizeFontMedium
                target: messageText
            }
            PropertyChanges {
                visible: false
                target: spacer1
            }
            PropertyChanges {
                visible: false
                target: spacer3
            }
            PropertyChanges {
                size: DesignTokens.sizeIconSmall
                target: busyIndicator
            }
        },
        State {
            name: "small"

            PropertyChanges {
                size: DesignTokens.sizeFontLarge
                target: titleText
            }
            PropertyChanges {
                size: DesignTokens.sizeFontXLarge
                target: roomNameText
            }
            PropertyChanges {
                size: DesignTokens.sizeFontLarge
                target: descriptionText
            }
            PropertyChanges {
                size: DesignTokens.sizeFontMedium
                target: messageText
            }
            PropertyChanges {
                visible: false
                target: spacer0
            }
            PropertyChanges {
                visible: false
                target: spacer2
            }
        }
    ]

    Flickable {
        id: flickableItem

        anchors.fill: parent
        clip: true
        contentHeight: Math.max(height, column.implicitHeight)
        contentWidth: width
        flickableDirection: Flickable.VerticalFlick
        objectName: "WaitingViewInfo flickable"

        Item {
            height: flickableItem.contentHeight
            width: flickableItem.contentWidth

            Column {
                id: column

                anchors.left: parent.left
                anchors.leftMargin: root.width > 480 ? DesignTokens.sizeSpacingLarge : DesignTokens.sizeSpacingMedium
                anchors.right: parent.right
                anchors.rightMargin: anchors.leftMargin
                anchors.verticalCenter: parent.verticalCenter
                objectName: "WaitingViewInfo column"

                SpacingXSmall {
                    id: spacer0

                    objectName: "WaitingViewInfo spacer 0"
                }
                SpacingXSmall {
                    id: spacer1

                    objectName: "WaitingViewInfo spacer 1"
                }
                Text {
                    id: titleText

                    horizontalAlignment: Text.AlignHCenter
                    objectName: "WaitingViewInfo title"
                    size: DesignTokens.sizeFontXLarge
                    text: I18n.dTr("waitingroom", "tr_waiting_room_title")
                    width: column.width
                    wrapMode: Text.Wrap
                }
                Text {
                    id: roomNameText

                    horizontalAlignment: Text.AlignHCenter
                    objectName: "WaitingViewInfo room name"
                    size: DesignTokens.sizeFontXxLarge
                    text: app.currentRoom ? Utils.shownName(app.currentRoom.name) : ""
                    textFormat: Text.PlainText
                    weight: DesignTokens.weightFontMedium
                    width: column.width
                    wrapMode: Text.Wrap
                }
                SpacingMedium {}
                Row {
                    id: descriptionRow

                    anchors.horizontalCenter: parent.horizontalCenter
                    leftPadding: DesignTokens.sizeSpacingSmall
                    objectName: "WaitingViewInfo description row"
                    rightPadding: DesignTokens.sizeSpacingSmall
                    spacing: DesignTokens.sizeSpacingXSmall

                    Text {
                        id: descriptionText

                        readonly property real rowSpace: column.width - descriptionRow.leftPadding
                                                         - descriptionRow.rightPadding - descriptionRow.spacing

                        anchors.verticalCenter: parent.verticalCenter
                        horizontalAlignment: Text.AlignHCenter
                        objectName: "WaitingViewInfo description"
                        size: DesignTokens.sizeFontXLarge
                        text: I18n.dTr("waitingroom", "tr_waiting_room_description")
                        weight: DesignTokens.weightFontNormal
                        // The natural width while the row fits the column, else what is left beside the indicator.
                        width: implicitWidth + busyIndicator.size > rowSpace ? Math.max(0, rowSpace - busyIndicator.size)
                                                                             : implicitWidth
                        wrapMode: Text.Wrap
                    }
                    BusyIndicator {
                        id: busyIndicator

                        Accessible.name: I18n.dTr("accessible", "tr_waiting_for_admission")
                        anchors.verticalCenter: parent.verticalCenter
                        borderWidth: 2
                        objectName: "WaitingViewInfo busy indicator"
                        rotationDuration: 1000
                        size: DesignTokens.sizeIconMedium
                    }
                }
                SpacingSmall {}
                SelectableText {
                    id: messageText

                    color: DesignTokens.colorFontSecondary
                    horizontalAlignment: TextEdit.AlignHCenter
                    leftPadding: DesignTokens.sizeSpacingXSmall
                    objectName: "WaitingViewInfo welcome note"
                    size: DesignTokens.sizeFontLarge
                    text: root.customMessageText
                    textFormat: TextEdit.PlainText
                    visible: root.customMessageText !== ""
                    weight: DesignTokens.weightFontNormal
                    width: column.width
                    x: Math.ceil(-busyIndicator.size / 2)
                }
                SpacingXSmall {
                    id: spacer2

                    objectName: "WaitingViewInfo spacer 2"
                }
                SpacingXSmall {
                    id: spacer3

                    objectName: "WaitingViewInfo spacer 3"
                }
            }
        }
    }
    PanelFadeout {
        id: topFadeout

        anchors.top: parent.top
        fadeoutColor: root.color
        objectName: "WaitingViewInfo top fade"
        show: !flickableItem.atYBeginning
    }
    PanelFadeout {
        id: bottomFadeout

        anchors.bottom: parent.bottom
        fadeoutColor: root.color
        invert: true
        objectName: "WaitingViewInfo bottom fade"
        show: !flickableItem.atYEnd
    }
    ContrastBorder {
        anchors.fill: parent
        radius: root.radius
    }
}
