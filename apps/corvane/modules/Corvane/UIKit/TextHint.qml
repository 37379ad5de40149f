import QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit

// A hint beside a control, in the secondary text colour.
Text {
    color: DesignTokens.colorFontSecondary
}
