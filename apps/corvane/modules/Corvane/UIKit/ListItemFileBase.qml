import QtQuick
import QtQuick as QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// The row of a shared file: its name on one line, elided in the middle. A
// collapsed row takes no room, so that a collapsed section of a list view
// leaves no gap.
ListItemTwoLine {
    id: root

    property bool collapsed: false
    property string fileName: ""
    property int fileType: FileShareFileType.Unknown

    column.spacing: DesignTokens.sizeSpacingXxSmall
    contentLeftMargin: 0
    contentVerticalPadding: DesignTokens.sizeSpacingXSmall
    implicitHeight: collapsed ? 0 : Math.max(effectivePreferredHeight, contentHeight + 2 * contentVerticalPadding)
    multilineText: false
    preferredHeight: DesignTokens.sizeHeightListItemSmall
    primaryText.elide: QtQuick.Text.ElideMiddle
    primaryText.maximumLineCount: 1
    primaryText.weight: DesignTokens.weightFontNormal
    text: fileName
    visible: !collapsed
}
