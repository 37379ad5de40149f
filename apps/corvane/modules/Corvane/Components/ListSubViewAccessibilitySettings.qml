import QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit

// "Accessibility": the accessibility settings and the entry of the keyboard
// shortcut list.
ListSubView {
    id: root

    signal goToKeyboardShortcuts

    objectName: "ListSubViewAccessibilitySettings"
    title: I18n.dTr("setting", "tr_accessibility")

    ListAccessibilitySettings {
        bottomPadding: DesignTokens.sizeSpacingXSmall
        topPadding: DesignTokens.sizeSpacingXSmall

        onGoToKeyboardShortcuts: root.goToKeyboardShortcuts()
    }
}
