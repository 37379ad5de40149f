import QtQuick
import Zentra.Controls as ZentraControls
import Corvane.Style.Tokens

// The library's busy indicator in the design tokens.
ZentraControls.BusyIndicator {
    backgroundColor: DesignTokens.colorBackgroundBusyIndicatorBackground
    borderWidth: DesignTokens.sizeBorderBusyIndicator
    color: DesignTokens.colorBackgroundBusyIndicatorBase
    size: DesignTokens.sizeIconXLarge
}
