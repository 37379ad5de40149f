import QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu
import Corvane.Components.FileShare.Components as FileShareParts

// The coloured icon of a file type.
IconListItem {
    property int fileType: FileShareFileType.Unknown

    color: FileShareParts.FileShareInfoFileType.getInfo(fileType).color
    name: FileShareParts.FileShareInfoFileType.getInfo(fileType).icon
    size: DesignTokens.sizeIconMedium
}
