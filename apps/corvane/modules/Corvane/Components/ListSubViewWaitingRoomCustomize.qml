import QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// The waiting room's welcome note: an editor of at most 300 characters over
// the room's note, and a preview of the waiting users' card with the text as
// typed (plain text). Saving hands the note to the room, whose answer comes
// back as the stored note; leaving the page drops what was not saved.
ListSubView {
    id: root

    autoSizeHeight: false
    objectName: "ListSubViewWaitingRoomCustomize"
    title: I18n.dTr("waitingroom", "tr_edit_welcome_text")

    Flickable {
        id: flickable

        anchors.fill: parent
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        contentHeight: column.implicitHeight + DesignTokens.sizeSpacingXSmall
        contentWidth: width
        objectName: "ListSubViewWaitingRoomCustomize flickable"

        Column {
            id: column

            x: DesignTokens.sizeSpacingXSmall
            y: DesignTokens.sizeSpacingXSmall
            width: flickable.width - 2 * DesignTokens.sizeSpacingXSmall

            TextH4 {
                color: DesignTokens.colorFontPrimary
                objectName: "ListSubViewWaitingRoomCustomize heading"
                text: I18n.dTr("waitingroom", "tr_about_welcome_text")
                width: parent.width
            }
            TextSecondary {
                size: DesignTokens.sizeFontSmall
                text: I18n.dTr("waitingroom", "tr_welcome_text_description")
                width: parent.width
                wrapMode: Text.Wrap
            }
            SpacingXSmall {}
            SpacingXSmall {
                visible: !editor.updateConflictErrorMessage.visible
            }
            Column {
                spacing: DesignTokens.sizeSpacingMedium
                width: parent.width

                ListItemTextUpdate {
                    id: editor

                    maxCharactersCount: 300
                    objectName: "ListSubViewWaitingRoomCustomize editor"
                    placeholder.text: I18n.dTr("waitingroom", "tr_welcome_text_placeholder")
                    remoteText: App.clientService.waitingRoomWelcomeNote
                    width: parent.width

                    onSave: text => App.clientService.waitingRoomWelcomeNote = text
                }
                Column {
                    spacing: DesignTokens.sizeSpacingXSmall
                    width: parent.width

                    TextH4 {
                        color: DesignTokens.colorFontPrimary
                        text: I18n.dTr("waitingroom", "tr_preview")
                        width: parent.width
                    }
                    Item {
                        height: 240
                        width: parent.width

                        WaitingViewInfo {
                            anchors.fill: parent
                            anchors.leftMargin: DesignTokens.sizeSpacingXSmall
                            anchors.rightMargin: DesignTokens.sizeSpacingXSmall
                            color: DesignTokens.colorBackgroundBase
                            customMessageText: editor.inputText !== "" ? editor.inputText
                                                                       : I18n.dTr("waitingroom", "tr_preview_welcome_note_placeholder")
                            objectName: "ListSubViewWaitingRoomCustomize preview"
                        }
                    }
                }
            }
        }
    }
}
