import QtQuick
import Corvane.Assets.Icons
import Corvane.Components.StageEffects

// Astonished faces rising from the bottom edge.
RisingStageEffect {
    assetSource: EmojiIcons.assetAstonished
    particleGroup: "astonished"
    triggerString: "\uD83D\uDE32"
}
