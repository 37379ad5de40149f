import QtQuick
import Corvane.Assets.Icons

// Hearts rising from the bottom edge.
RisingStageEffect {
    assetSource: EmojiIcons.assetLove
    particleGroup: "heart"
    triggerString: "\u2764\uFE0F"
}
