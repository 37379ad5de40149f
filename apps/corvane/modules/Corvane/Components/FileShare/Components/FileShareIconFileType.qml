import QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// The coloured icon of a file type.
IconListItem {
    property int fileType: FileShareFileType.Unknown

    color: FileShareInfoFileType.getInfo(fileType).color
    name: FileShareInfoFileType.getInfo(fileType).icon
    size: DesignTokens.sizeIconMedium
}
