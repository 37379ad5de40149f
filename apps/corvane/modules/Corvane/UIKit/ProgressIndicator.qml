import QtQuick
import Zentra.Controls as ZentraControls
import Corvane.Assets.Icons
import Corvane.Style.Tokens

// The library's progress indicator in the design tokens, with its completion state.
ZentraControls.ProgressIndicator {
    backgroundColor: DesignTokens.colorBackgroundBusyIndicatorBackground
    borderWidth: DesignTokens.sizeBorderBusyIndicator
    color: DesignTokens.colorBackgroundButtonAccentBase
    completionBackgroundColor: DesignTokens.colorFeedbackSuccessBase
    completionIconSource: Icons.iconCheck
    showCompletionState: true
    size: DesignTokens.sizeIconMedium
}
