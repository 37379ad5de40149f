import QtQuick
import Zentra.Controls as ZentraControls
import Corvane.Style.Tokens
import Corvane.UIKit

// A slider in the tokens; its halo and handle grow and fade with the shared motion.
ZentraControls.Slider {
    animatorOpacityHalo: OpacityAnimator {
        duration: DesignTokens.timeDurationXFast
    }
    animatorScaleHalo: ScaleAnimator {
        duration: DesignTokens.timeDurationXFast
    }
    animatorScaleHandle: ScaleAnimator {
        duration: DesignTokens.timeDurationXFast
    }
    colorHandle: DesignTokens.colorBackgroundSliderHandleInfo
    colorHandleDisabled: DesignTokens.colorBackgroundSliderDisabledHandle
    colorTrack: DesignTokens.colorBackgroundSliderBase
    colorTrackDisabled: DesignTokens.colorBackgroundSliderDisabledBase
}
