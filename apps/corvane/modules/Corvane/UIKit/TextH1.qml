import QtQuick
import QtQuick as QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit

// The first heading level, announced by screen readers as a heading. Headings
// are drawn by Qt's own glyph rendering at every size.
Text {
    heading: true
    renderType: QtQuick.Text.QtRendering
    size: DesignTokens.sizeFontXxxLarge
    weight: DesignTokens.weightFontBold
}
