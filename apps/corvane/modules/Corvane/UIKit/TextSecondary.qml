import QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit

// Text of lesser weight in a view, in the secondary text colour.
Text {
    color: DesignTokens.colorFontSecondary
}
