import QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit

// The second heading level.
TextH1 {
    size: DesignTokens.sizeFontXxLarge
}
