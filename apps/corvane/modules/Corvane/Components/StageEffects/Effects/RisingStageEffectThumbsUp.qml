import QtQuick
import Corvane.Assets.Icons

// Thumbs up rising from the bottom edge, hardly turned.
RisingStageEffect {
    assetSource: EmojiIcons.assetLike
    particleGroup: "thumbs_up"
    rotationVariation: 1
    rotationVelocityVariation: 1
    triggerString: "\uD83D\uDC4D"
}
