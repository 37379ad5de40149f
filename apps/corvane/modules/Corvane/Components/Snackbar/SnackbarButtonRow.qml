import QtQuick
import QtQuick.Layouts
import Corvane.Style.Tokens

// The buttons of a card: two equal columns side by side, or one column while
// the card is narrower than singleColumnBelow.
GridLayout {
    id: root

    // The card (as wide as its column) whose width decides the layout.
    property Item card: null
    property real singleColumnBelow: 0
    readonly property bool singleColumn: !!card && card.width < singleColumnBelow

    columnSpacing: DesignTokens.sizeSpacingXSmall
    columns: singleColumn ? 1 : 2
    rowSpacing: DesignTokens.sizeSpacingXSmall
    width: parent ? parent.width : 0

    // The width each button takes (Layout.preferredWidth of both).
    readonly property real cellWidth: singleColumn ? width : (width - columnSpacing) / 2
}
