import QtQuick
import Corvane.Assets.Icons
import Corvane.Components.StageEffects

// Tears of joy rising from the bottom edge.
RisingStageEffect {
    assetSource: EmojiIcons.assetJoy
    particleGroup: "joy"
    triggerString: "\uD83D\uDE02"
}
