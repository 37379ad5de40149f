import QtQuick
import Corvane.Assets.Icons
import Corvane.Components.StageEffects

// Clapping hands rising from the bottom edge, with applause.
RisingStageEffect {
    assetSource: EmojiIcons.assetApplause
    particleGroup: "clapping_hands"
    soundEffects: AbstractParticleEffect.Applause
    triggerString: "\uD83D\uDC4F"
}
