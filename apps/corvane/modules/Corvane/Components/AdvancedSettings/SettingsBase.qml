import QtQuick
import Corvane.Style.Tokens

// The layout of every page of the advanced settings window: a main row of a
// left and a right column at the top (one column while the right one is
// empty), a secondary row below it, and two bottom columns.
FocusScope {
    id: root

    readonly property alias bottomLeft: bottomLeftColumn
    readonly property alias bottomRight: bottomRightColumn
    readonly property alias leftColumn: leftColumnItem
    readonly property alias mainRow: mainRowItem
    readonly property alias rightColumn: rightColumnItem
    readonly property alias secondaryRow: secondaryRowItem

    // Pages place their controls with "parent:"; the engine sets those parents
    // from the last declared object to the first, so each container's
    // children are put back into the order of the page's document once.
    function __restoreDocumentOrder(container) {
        const items = [];
        for (let i = container.children.length - 1; i >= 0; --i)
            items.push(container.children[i]);
        for (const item of items) {
            item.parent = null;
            item.parent = container;
        }
    }

    readonly property bool __bottomExists: bottomLeftColumn.children.length > 0 || bottomRightColumn.children.length > 0
    readonly property bool __twoColumns: rightColumnItem.visibleChildren.length > 0

    Component.onCompleted: {
        for (const container of [leftColumnItem, rightColumnItem, secondaryRowItem, bottomLeftColumn, bottomRightColumn])
            __restoreDocumentOrder(container);
    }

    Item {
        id: mainRowItem

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: Math.max(leftColumnItem.implicitHeight, root.__twoColumns ? rightColumnItem.implicitHeight : 0)

        Column {
            id: leftColumnItem

            spacing: DesignTokens.sizeSpacingSmall
            width: root.__twoColumns ? mainRowItem.width / 2 - DesignTokens.sizeSpacingLarge / 2 : mainRowItem.width
        }
        Column {
            id: rightColumnItem

            spacing: DesignTokens.sizeSpacingSmall
            visible: root.__twoColumns
            width: mainRowItem.width / 2 - DesignTokens.sizeSpacingLarge / 2
            x: leftColumnItem.width + DesignTokens.sizeSpacingLarge
        }
    }
    Item {
        id: secondaryRowItem

        anchors.bottom: bottomLeftColumn.top
        anchors.bottomMargin: root.__bottomExists ? DesignTokens.sizeSpacingMedium : 0
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: mainRowItem.bottom
        anchors.topMargin: mainRowItem.height > 0 ? DesignTokens.sizeSpacingMedium : 0
        visible: children.length > 0
    }
    Column {
        id: bottomLeftColumn

        anchors.bottom: parent.bottom
        anchors.left: parent.left
        spacing: DesignTokens.sizeSpacingXSmall
    }
    Column {
        id: bottomRightColumn

        anchors.bottom: parent.bottom
        anchors.left: bottomLeftColumn.right
        anchors.leftMargin: bottomLeftColumn.width > 0 ? DesignTokens.sizeSpacingMedium : 0
        spacing: DesignTokens.sizeSpacingXSmall
    }
}
