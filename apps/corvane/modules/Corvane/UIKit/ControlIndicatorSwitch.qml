import QtQuick
import Zentra as Zentra
import Corvane.Style.Tokens
import Corvane.UIKit
import "SwitchSizes.js" as SwitchSizes

// The bare track and handle of a switch, for the trailing slot of a row; the
// extra-small switch unless the owner sets another track height.
Zentra.ControlIndicatorSwitch {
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
    handleHeight: internal.size.handleHeight
    handleRadius: internal.size.handleRadius
    indicatorBottomMargin: DesignTokens.sizeSpacingXxxSmall
    indicatorHeight: DesignTokens.sizeHeightSwitchXSmall
    indicatorTopMargin: DesignTokens.sizeSpacingXxxSmall

    QtObject {
        id: internal

        readonly property var size: SwitchSizes.forHeight(DesignTokens, root.indicatorHeight)
    }
}
