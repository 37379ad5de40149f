import QtQuick
import Corvane.Style.Tokens

// Stand-in: replaced by the real type later.
// The snackbar column, still without messages.
Column {
    spacing: DesignTokens.sizeSpacingXSmall
}
