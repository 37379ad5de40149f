import QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit

// One titled group of platform search results: a heading row, announced to
// screen readers as a heading, above one delegate per row of the model. The
// caller supplies the model, the delegate and the heading's text; the group
// neither searches nor filters.
Column {
    id: root

    property alias categoryText: heading
    property alias delegate: results.delegate
    property alias model: results.model
    property alias repeater: results

    ListItemSingleLine {
        id: heading

        Accessible.role: Accessible.Heading
        interactive: false
        leftPadding: DesignTokens.sizeSpacingSmall
        objectName: "PlatformSearchCategoryResults heading"
        preferredHeight: DesignTokens.sizeHeightListItemXxSmall
        primaryText.color: DesignTokens.colorFontSecondary
        primaryText.weight: DesignTokens.weightFontMedium
        width: root.width
    }
    Column {
        width: root.width

        Repeater {
            id: results
        }
    }
}
