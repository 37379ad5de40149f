import QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit

// The third heading level.
TextH1 {
    size: DesignTokens.sizeFontXLarge
}
