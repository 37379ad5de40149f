import QtQuick
import Corvane.Assets.Icons
import Corvane.Components
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu
import "FileShareReportUtil.js" as FileShareReportUtil

// The reasons to report a file. Choosing one builds the report and asks for
// its dialog; either way the menu is done (reportSent).
ListSubView {
    id: root

    required property FileShareEntry fileEntry

    signal reportDialogRequested(string recipient, string subject, string body, string mailtoUrl)
    signal reportSent

    // Builds the report for the reason given in English and in German.
    function report(categoryEN, categoryDE) {
        const service = App.clientService;
        const record = FileShareReportUtil.buildReportData(root.fileEntry, service ? service.roomId : "",
                                                           service ? service.companyId : "",
                                                           service ? service.subroomId : "",
                                                           app.settings.language.value, categoryEN, categoryDE);
        if (record)
            root.reportDialogRequested(record.recipient, record.subject, record.body, record.mailtoUrl);
        root.reportSent();
    }

    autoSizeHeight: true
    preferredHeaderHeight: DesignTokens.sizeHeightListItemXxSmall
    title: I18n.dTr("file_share", "tr_file_share_context_menu_report")

    Column {
        width: parent ? parent.width : 0

        Repeater {
            model: [
                { "key": "tr_file_share_report_inappropriate", "en": "Inappropriate content",
                  "de": "Unangemessener Inhalt" },
                { "key": "tr_file_share_report_copyright", "en": "Copyright infringement",
                  "de": "Urheberrechtsverletzung" },
                { "key": "tr_file_share_report_malware", "en": "Malicious file", "de": "Schädliche Datei" },
                { "key": "tr_file_share_report_harassment", "en": "Harassment or threats",
                  "de": "Belästigung oder Drohungen" },
                { "key": "tr_file_share_report_other", "en": "Other", "de": "Sonstiges" }
            ]

            ListItemSelectMenuSingleLine {
                required property var modelData

                objectName: "FileShareMenuReport " + modelData.key
                text: I18n.dTr("file_share", modelData.key)
                width: parent ? parent.width : 0

                onClicked: root.report(modelData.en, modelData.de)

                secondary.children: Icon {
                    anchors.verticalCenter: parent.verticalCenter
                    color: DesignTokens.colorIconHint
                    name: Icons.iconOutlinedFlag
                    size: DesignTokens.sizeIconSmall
                }
            }
        }
    }
}
