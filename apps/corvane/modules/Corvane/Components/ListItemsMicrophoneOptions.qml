import QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit

// Echo and noise cancellation and the microphone test.
Column {
    id: root

    property bool show: true

    visible: show
    width: parent ? parent.width : 0

    ListItemSwitchEchoCancellation {
        contentVerticalPadding: DesignTokens.sizeSpacingXxSmall
        preferredHeight: DesignTokens.sizeHeightListItemXSmall
        width: parent.width
    }
    ListItemSwitchNoiseCancellation {
        contentVerticalPadding: DesignTokens.sizeSpacingXxSmall
        preferredHeight: DesignTokens.sizeHeightListItemXSmall
        width: parent.width
    }
    ListDivider {
        addSpacing: false
    }
    ListItemMicrophoneTest {
        width: parent.width
    }
}
