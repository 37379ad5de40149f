import QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit

// A chip of the stage's status row. It fades out before it leaves the row
// (show false) and fades in again, and its width changes glide.
Chip {
    id: root

    property bool show: true

    backdropRectangle.anchors.margins: remoteChecked ? 1 : 0
    colorBackground.up: DesignTokens.colorBackgroundPanelBase
    colorBackgroundDisabled: colorBackground.up
    colorContentDisabled: colorContent
    opacity: show ? 1 : 0
    visible: opacity > 0

    Behavior on opacity {
        NumberAnimation {
            duration: DesignTokens.timeDurationXFast
        }
    }
    Behavior on width {
        NumberAnimation {
            duration: DesignTokens.timeDurationXFast
        }
    }
}
