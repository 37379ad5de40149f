import QtQuick
import QtQuick as QtQuick
import QtQuick.Controls as QQC
import Zentra
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import Corvane.Util

// Shows an abuse report and the ways to send it: copy its text, open it in
// the desktop's mail client, or go to the contact form. Without a mail
// client nothing opens, and the other two ways remain.
DialogLoader {
    id: root

    property string body: ""
    property string mailtoUrl: ""
    property string recipient: ""
    readonly property string reportText: recipient + "\n" + subject + "\n\n" + body
    property string subject: ""

    function openWithData(recipient, subject, body, mailtoUrl) {
        root.recipient = recipient;
        root.subject = subject;
        root.body = body;
        root.mailtoUrl = mailtoUrl;
        root.open();
    }

    sourceComponent: DialogAlert {
        id: alert

        dialogActions.visible: false
        preferredWidth: DesignTokens.sizeWidthDialogSmall
        title.text: I18n.dTr("file_share", "tr_file_share_report_dialog_title")

        ButtonRoundClose {
            anchors.right: parent ? parent.right : undefined
            anchors.margins: DesignTokens.sizeSpacingSmall
            anchors.top: parent ? parent.top : undefined
            objectName: "FileShareDialogReport close"
            parent: alert.panel
            z: 1

            onClicked: root.close()
        }
        Rectangle {
            id: reportBox

            color: DesignTokens.colorBackgroundBase
            height: Math.min(reportTextItem.implicitHeight + 2 * DesignTokens.sizeSpacingSmall, 200)
            parent: alert.footerColumn
            radius: DesignTokens.sizeRadiusMedium
            width: parent ? parent.width : 0

            Flickable {
                anchors.fill: parent
                anchors.margins: DesignTokens.sizeSpacingSmall
                anchors.rightMargin: DesignTokens.sizeSpacingSmall + copyButton.width
                clip: true
                contentHeight: reportTextItem.implicitHeight
                contentWidth: width

                // Plain text: the report holds the file's id as the service gave it.
                QtQuick.TextEdit {
                    id: reportTextItem

                    Accessible.name: text
                    Accessible.role: Accessible.StaticText
                    color: DesignTokens.colorFontSecondary
                    font.pixelSize: DesignTokens.sizeFontSmall
                    objectName: "FileShareDialogReport text"
                    readOnly: true
                    selectByMouse: true
                    text: root.reportText
                    textFormat: QtQuick.TextEdit.PlainText
                    width: parent.width
                    wrapMode: QtQuick.TextEdit.Wrap
                }
            }
            ButtonRound {
                id: copyButton

                Accessible.name: text
                anchors.right: parent.right
                anchors.top: parent.top
                display: QQC.AbstractButton.IconOnly
                flat: true
                icon.name: Icons.iconContentCopy
                iconSize: DesignTokens.sizeIconSmall
                objectName: "FileShareDialogReport copy"
                size: DesignTokens.sizeHeightButtonSmall
                text: I18n.dTr("file_share", "tr_file_share_report_copy")

                onClicked: ZentraUtils.copyToClipboard(root.reportText)
            }
        }
        Column {
            parent: alert.footerColumn
            spacing: DesignTokens.sizeSpacingXSmall
            topPadding: DesignTokens.sizeSpacingSmall
            width: parent ? parent.width : 0

            ButtonAccent {
                Accessible.name: text
                icon.name: Icons.iconEmail
                implicitHeight: DesignTokens.sizeHeightButtonXxLarge
                objectName: "FileShareDialogReport email"
                text: I18n.dTr("file_share", "tr_file_share_report_open_email")
                width: parent.width

                onClicked: ExternalLink.openUrl(root.mailtoUrl)
            }
            Button {
                Accessible.name: text
                icon.name: Icons.iconOpenInNew
                implicitHeight: DesignTokens.sizeHeightButtonXxLarge
                objectName: "FileShareDialogReport contact form"
                text: I18n.dTr("file_share", "tr_file_share_report_contact_form")
                width: parent.width

                onClicked: ExternalLink.contactForm()
            }
        }
    }
}
