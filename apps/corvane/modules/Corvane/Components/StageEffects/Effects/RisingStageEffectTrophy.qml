import QtQuick
import Corvane.Assets.Icons

// Trophies rising from the bottom edge.
RisingStageEffect {
    assetSource: EmojiIcons.assetTrophy
    particleGroup: "trophy"
    triggerString: "\uD83C\uDFC6"
}
