import QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit

// A round button laid over video, in the video-control colours with white content.
ButtonRound {
    colorBackground.hover: DesignTokens.colorBackgroundButtonVideoControlHover
    colorBackground.pressed: DesignTokens.colorBackgroundButtonVideoControlPressed
    colorBackground.up: DesignTokens.colorBackgroundButtonVideoControlBase
    colorBackgroundDisabled: DesignTokens.colorBackgroundButtonVideoControlDisabled
    colorContent: DesignTokens.colorBaseWhite
    colorContentFlat: DesignTokens.colorBaseWhite
    size: DesignTokens.sizeHeightButtonXLarge
}
