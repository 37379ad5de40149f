pragma Singleton
import QtQuick
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// Icon, colour and text key (context "file_share") of each file type; a value
// outside the enumeration reads as "Other".
QtObject {
    id: root

    // The keys, listed once so that the catalogue tools collect them.
    readonly property var translationMarkers: [
        QT_TRANSLATE_NOOP("file_share", "tr_file_type_document"),
        QT_TRANSLATE_NOOP("file_share", "tr_file_type_pdf"),
        QT_TRANSLATE_NOOP("file_share", "tr_file_type_presentation"),
        QT_TRANSLATE_NOOP("file_share", "tr_file_type_video"),
        QT_TRANSLATE_NOOP("file_share", "tr_file_type_audio"),
        QT_TRANSLATE_NOOP("file_share", "tr_file_type_image"),
        QT_TRANSLATE_NOOP("file_share", "tr_file_type_archive"),
        QT_TRANSLATE_NOOP("file_share", "tr_file_type_spreadsheet"),
        QT_TRANSLATE_NOOP("file_share", "tr_file_type_source_code"),
        QT_TRANSLATE_NOOP("file_share", "tr_file_type_log_file"),
        QT_TRANSLATE_NOOP("file_share", "tr_file_type_executable"),
        QT_TRANSLATE_NOOP("file_share", "tr_file_type_unknown")
    ]

    // {icon, color, translationKey} of |fileType|.
    function getInfo(fileType) {
        switch (fileType) {
        case FileShareFileType.Document:
            return { "icon": Icons.iconFileDocument, "color": DesignTokens.colorIconFileDocument,
                     "translationKey": "tr_file_type_document" };
        case FileShareFileType.Pdf:
            return { "icon": Icons.iconPictureAsPdf, "color": DesignTokens.colorIconFilePdf,
                     "translationKey": "tr_file_type_pdf" };
        case FileShareFileType.Presentation:
            return { "icon": Icons.iconSlideshow, "color": DesignTokens.colorIconFilePresentation,
                     "translationKey": "tr_file_type_presentation" };
        case FileShareFileType.Video:
            return { "icon": Icons.iconVideoFile, "color": DesignTokens.colorIconFileVideo,
                     "translationKey": "tr_file_type_video" };
        case FileShareFileType.Audio:
            return { "icon": Icons.iconAudioFile, "color": DesignTokens.colorIconFileAudio,
                     "translationKey": "tr_file_type_audio" };
        case FileShareFileType.Image:
            return { "icon": Icons.iconImage, "color": DesignTokens.colorIconFileImage,
                     "translationKey": "tr_file_type_image" };
        case FileShareFileType.Archive:
            return { "icon": Icons.iconArchive, "color": DesignTokens.colorIconFileArchive,
                     "translationKey": "tr_file_type_archive" };
        case FileShareFileType.Spreadsheet:
            return { "icon": Icons.iconTableChart, "color": DesignTokens.colorIconFileSpreadsheet,
                     "translationKey": "tr_file_type_spreadsheet" };
        case FileShareFileType.SourceCode:
            return { "icon": Icons.iconCode, "color": DesignTokens.colorIconFileSourceCode,
                     "translationKey": "tr_file_type_source_code" };
        case FileShareFileType.LogFile:
            return { "icon": Icons.iconDescription, "color": DesignTokens.colorIconFileLogFile,
                     "translationKey": "tr_file_type_log_file" };
        case FileShareFileType.Executable:
            return { "icon": Icons.iconTerminal, "color": DesignTokens.colorIconFileExecutable,
                     "translationKey": "tr_file_type_executable" };
        default:
            return { "icon": Icons.iconInsertDriveFile, "color": DesignTokens.colorIconFileUnknown,
                     "translationKey": "tr_file_type_unknown" };
        }
    }
}
