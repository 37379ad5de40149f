import QtQuick
import Zentra
import Corvane.Style.Tokens
import Corvane.UIKit

// The card that fills a pop-up window: as high as its content, as wide as the
// window, with the pop-up border where a border shows (Windows and the dark theme).
Panel {
    autoSizeHeight: true
    borderColor: DesignTokens.colorBorderPanelPopup
    borderWidth: Platform.osWindows || DesignTokens.darkTheme ? DesignTokens.sizeBorderPanelPopup : 0
    width: parent ? parent.width : 0
}
