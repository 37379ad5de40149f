import QtQuick
import Zentra.Controls as ZentraControls
import Corvane.Style.Tokens
import Corvane.UIKit
import "ListItemColors.js" as ListItemColors

// A row with a label, a slider and a numeric input, in the list colours of its
// style.
ZentraControls.ListItemSlider {
    id: root

    property int style: ComponentStyle.ListItem.Base

    background.anchors.leftMargin: DesignTokens.sizeSpacingXxSmall
    background.anchors.rightMargin: DesignTokens.sizeSpacingXxSmall
    background.radius: DesignTokens.sizeRadiusMedium
    colorBackground.hover: internal.colors.hover
    colorBackground.pressed: internal.colors.pressed
    colorBackground.up: internal.colors.up
    contentLeftMargin: DesignTokens.sizeSpacingSmall
    contentRightMargin: DesignTokens.sizeSpacingSmall
    divider.color: DesignTokens.colorBackgroundPanelListItemDividerBase
    divider.height: DesignTokens.sizeHeightListItemDividerBase
    errorIndicator.color: DesignTokens.colorFeedbackDangerBase
    errorIndicator.height: DesignTokens.sizeBorderInputError
    input.color: DesignTokens.colorFontSecondary
    input.padding: DesignTokens.sizeSpacingXxSmall
    input.selectionColor: DesignTokens.colorFeedbackInfoDark2
    leftPadding: DesignTokens.sizeSpacingSmall
    preferredHeight: DesignTokens.sizeHeightListItemMedium
    primaryText.color: DesignTokens.colorFontPrimary
    primaryText.size: DesignTokens.sizeFontMedium
    primaryText.weight: checked ? DesignTokens.weightFontMedium : DesignTokens.weightFontNormal
    rightPadding: DesignTokens.sizeSpacingSmall
    slider.animatorOpacityHalo: OpacityAnimator {
        duration: DesignTokens.timeDurationXFast
    }
    slider.animatorScaleHalo: ScaleAnimator {
        duration: DesignTokens.timeDurationXFast
    }
    slider.animatorScaleHandle: ScaleAnimator {
        duration: DesignTokens.timeDurationXFast
    }
    slider.colorHandle: DesignTokens.colorBackgroundSliderHandleInfo
    slider.colorHandleDisabled: DesignTokens.colorBackgroundSliderDisabledHandle
    slider.colorTrack: DesignTokens.colorBackgroundSliderBase
    slider.colorTrackDisabled: DesignTokens.colorBackgroundSliderDisabledBase
    suffix.color: DesignTokens.colorFontSecondary

    QtObject {
        id: internal

        readonly property var colors: ListItemColors.background(DesignTokens, root.style)
    }
}
