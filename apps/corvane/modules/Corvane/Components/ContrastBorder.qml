import QtQuick
import Corvane.Style.Tokens

// A thin border over a video preview, so the picture stands out from the
// background. Fill it over the preview and give it the preview's radius.
Rectangle {
    border.color: DesignTokens.colorBackgroundDividerBase
    border.width: 1
    color: "transparent"
}
