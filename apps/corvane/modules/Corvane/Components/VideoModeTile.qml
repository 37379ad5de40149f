import QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit

// A background mode tile (no effect, blur and the like): a picture tile with
// a centred caption whose click action the embedding selector supplies.
VideoEffectTile {
    id: root

    property color fontColor: DesignTokens.colorBaseGray975
    property string text: ""

    Accessible.name: text
    objectName: "VideoModeTile"
    setBackgroundImageClick: false

    Text {
        id: caption

        color: root.fontColor
        fontSizeMode: Text.HorizontalFit
        height: root.height
        horizontalAlignment: Text.AlignHCenter
        leftPadding: DesignTokens.sizeSpacingXSmall
        minimumPixelSize: 6
        objectName: "VideoModeTile caption"
        renderType: Text.QtRendering
        rightPadding: DesignTokens.sizeSpacingXSmall
        size: DesignTokens.sizeFontMedium
        text: root.text
        verticalAlignment: Text.AlignVCenter
        weight: DesignTokens.weightFontBold
        width: root.width
    }
}
