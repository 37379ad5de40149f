import QtQuick
import Zentra
import Corvane.Style.Tokens
import Corvane.UIKit

// Asks before deleting files. The counts it shows follow fileCount (those
// that will be deleted) and selectedCount (those chosen) until "Delete" is
// pressed; from then on they stay as they were until the dialog is gone, so
// that it does not change while it closes.
DialogLoader {
    id: root

    property int fileCount: 0
    property int selectedCount: fileCount

    signal confirmed

    sourceComponent: DialogAlert {
        id: alert

        property bool frozen: false
        property int frozenFileCount: 0
        property int frozenSelectedCount: 0
        readonly property int shownFileCount: frozen ? frozenFileCount : root.fileCount
        readonly property int shownSelectedCount: frozen ? frozenSelectedCount : root.selectedCount

        description.text: alert.shownSelectedCount > alert.shownFileCount
                          ? I18n.dTr("dialog", "tr_file_share_delete_files_partial_description")
                                .arg(alert.shownFileCount).arg(alert.shownSelectedCount)
                          : alert.shownFileCount === 1 ? I18n.dTr("dialog", "tr_file_share_delete_file_description")
                                                        : I18n.dTr("dialog", "tr_file_share_delete_files_description")
        preferredWidth: DesignTokens.sizeWidthDialogSmall
        title.text: alert.shownFileCount === 1 ? I18n.dTr("dialog", "tr_file_share_delete_file_title")
                                               : I18n.dTr("dialog", "tr_file_share_delete_files_title").arg(alert.shownFileCount)

        Button {
            parent: alert.dialogActions.primaryRow
            objectName: "FileShareDialogDelete cancel"
            text: I18n.dTr("control", "tr_cancel")

            onClicked: root.close()
        }
        ButtonDanger {
            parent: alert.dialogActions.primaryRow
            objectName: "FileShareDialogDelete delete"
            text: I18n.dTr("control", "tr_delete")

            onClicked: {
                alert.frozenFileCount = root.fileCount;
                alert.frozenSelectedCount = root.selectedCount;
                alert.frozen = true;
                root.confirmed();
                root.close();
            }
        }
    }
}
