import QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit

// The leading icon of a row, centred in its slot.
Icon {
    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
    color: DesignTokens.colorIconSecondary
}
