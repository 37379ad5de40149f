import QtQuick
import Zentra.Controls as ZentraControls
import Corvane.Style.Tokens
import Corvane.UIKit
import "SwitchSizes.js" as SwitchSizes

// A switch with its label; the extra-small switch unless the owner sets another
// track height. Its state is its owner's (remoteChecked, wantsToggle).
ZentraControls.Switch {
    id: root

    animatorHandle: XAnimator {
        duration: DesignTokens.timeDurationXxFast
    }
    backgroundRadius: internal.size.backgroundRadius
    colorBackground: DesignTokens.colorBackgroundSwitchBase
    colorBackgroundChecked: DesignTokens.colorBackgroundSwitchCheckedInfo
    colorBackgroundDisabled: DesignTokens.colorBackgroundSwitchDisabledBase
    colorHandle: DesignTokens.colorBackgroundSwitchHandle
    colorHandleChecked: DesignTokens.colorBackgroundSwitchCheckedHandle
    colorHandleDisabled: DesignTokens.colorBackgroundSwitchDisabledHandle
    colorText: DesignTokens.colorFontSecondary
    colorTextChecked: DesignTokens.colorFontPrimary
    colorTextDisabled: DesignTokens.colorFontHint
    handleHeight: internal.size.handleHeight
    handleRadius: internal.size.handleRadius
    indicatorBottomMargin: DesignTokens.sizeSpacingXxxSmall
    indicatorHeight: DesignTokens.sizeHeightSwitchXSmall
    indicatorTopMargin: DesignTokens.sizeSpacingXxxSmall
    sizeText: DesignTokens.sizeFontMedium
    spacing: DesignTokens.sizeSpacingXSmall
    weightFont: DesignTokens.weightFontNormal

    QtObject {
        id: internal

        readonly property var size: SwitchSizes.forHeight(DesignTokens, root.indicatorHeight)
    }
}
