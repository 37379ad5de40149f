import QtQuick
import Corvane.Assets.Icons

// Tears of joy rising from the bottom edge.
RisingStageEffect {
    assetSource: EmojiIcons.assetJoy
    particleGroup: "joy"
    triggerString: "\uD83D\uDE02"
}
