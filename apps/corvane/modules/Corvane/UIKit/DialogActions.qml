import QtQuick
import Zentra.Controls as ZentraControls
import Corvane.Style.Tokens

// The action buttons of a dialog: primary at the right, secondary at the left.
ZentraControls.DialogActions {
    anchors.left: parent ? parent.left : undefined
    anchors.leftMargin: DesignTokens.sizeSpacingMedium
    anchors.right: parent ? parent.right : undefined
    anchors.rightMargin: DesignTokens.sizeSpacingMedium
    bottomPadding: DesignTokens.sizeSpacingSmall
    primaryRow.spacing: DesignTokens.sizeSpacingXSmall
    secondaryRow.spacing: DesignTokens.sizeSpacingXSmall
    topPadding: DesignTokens.sizeSpacingMedium
}
