import QtQuick
import Corvane.Assets.Icons
import Corvane.Components.StageEffects

// Trophies rising from the bottom edge.
RisingStageEffect {
    assetSource: EmojiIcons.assetTrophy
    particleGroup: "trophy"
    triggerString: "\uD83C\uDFC6"
}
