import QtQuick
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit

// Where to upload from: files, or the photo library.
Column {
    id: root

    signal requestOpenFilePicker
    signal requestOpenPhotoLibraryFilePicker

    Repeater {
        model: [
            { "photos": false, "icon": Icons.iconFileDocument, "text": I18n.dTr("file_share", "tr_file_share_upload_files") },
            { "photos": true, "icon": Icons.iconPhotoLibrary, "text": I18n.dTr("file_share", "tr_file_share_upload_photos") }
        ]

        ListItemSelectMenuSingleLine {
            required property var modelData

            objectName: "FileShareMenuUpload " + (modelData.photos ? "photos" : "files")
            text: modelData.text
            width: parent ? parent.width : 0

            onClicked: {
                if (modelData.photos)
                    root.requestOpenPhotoLibraryFilePicker();
                else
                    root.requestOpenFilePicker();
            }

            primary.children: IconListItem {
                anchors.centerIn: parent
                name: modelData.icon
                size: DesignTokens.sizeIconSmall
            }
        }
    }
}
