import QtQuick
import Zentra as Zentra
import Corvane.Style.Tokens

// The library's notification chip in the design tokens.
Zentra.NotificationChip {
    property bool onPanel: false

    colorBackground: onPanel ? DesignTokens.colorBackgroundChipNotificationDefaultOnPanel
        : DesignTokens.colorBackgroundChipNotificationDefaultBase
    colorBorder: DesignTokens.colorBackgroundDividerBase
    colorCutoutBorder: DesignTokens.colorBackgroundBase
    colorDanger: DesignTokens.colorIconFeedbackDanger
    colorDefault: DesignTokens.colorIconPrimary
    colorInfo: DesignTokens.colorIconFeedbackInfo
    colorWarning: DesignTokens.colorFeedbackWarningBase
    displayAccentBorder: false
    implicitHeight: DesignTokens.sizeIconMedium
    paddingLeft: DesignTokens.sizeSpacingXSmall
    paddingRight: DesignTokens.sizeSpacingXSmall
    sizeIcon: DesignTokens.sizeIconSmall
    textItem.color: DesignTokens.colorFontPrimary
    textItem.font.pixelSize: DesignTokens.sizeFontSmall
    textItem.font.weight: DesignTokens.weightFontBold
}
