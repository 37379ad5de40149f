import QtQuick
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit

// The audio device menu's background while there is no audio device at all;
// the menu's controller shows it.
InfoEmptyState {
    bottomPadding: DesignTokens.sizeSpacingSmall
    icon.name: Icons.iconHeadsetMic
    objectName: "EmptyStateAudioDeviceSelect"
    show: false
    text: I18n.dTr("device", "tr_no_audio_device")
    topPadding: DesignTokens.sizeSpacingSmall
    width: parent ? parent.width - 2 * DesignTokens.sizeSpacingSmall : 0
    x: DesignTokens.sizeSpacingSmall
}
